#pragma once
// Clips everything below it to its rectangle (screen-aligned): drawing is cut at its edges and taps
// outside it do not reach its children.

#include "engine/component.h"

namespace engine::ui {

class RectMask : public Cloneable<RectMask> {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::ui
