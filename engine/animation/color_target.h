#pragma once
// A component whose colour animation clips can drive (renderers, images). Clips write whole colours:
// the channels a clip does not animate keep the value AnimatedColor returns.

#include "engine/canvas.h"

namespace engine {

class ColorTarget {
public:
    virtual ~ColorTarget() = default;
    virtual Color AnimatedColor() const = 0;
    virtual void SetAnimatedColor(const Color& color) = 0;
};

}  // namespace engine
