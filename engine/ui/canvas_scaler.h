#pragma once
// Scales a root canvas so that its layout, authored for a reference resolution, fits the screen: the
// scale follows the screen's width (match 0), its height (match 1) or a blend of the two in log space.

#include <glm/glm.hpp>

#include "engine/component.h"

namespace engine::ui {

class CanvasScaler : public Cloneable<CanvasScaler> {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1080, 1920};  // portrait, like a phone
    float matchWidthOrHeight = 0;               // 0: width, 1: height
    float scaleFactor = 1;                      // ConstantPixelSize only

    // Screen pixels per canvas unit on a screen of this size.
    float ScaleFor(glm::vec2 screenSize) const;

protected:
    void OnEnable() override;
};

}  // namespace engine::ui
