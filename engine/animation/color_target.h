#pragma once
// A component whose colour animation clips can drive (images, labels). Clips write whole colours: the
// channels a clip does not animate keep the value AnimatedColor returns. Without one, a clip drives
// the "_Color" of the object's renderer.

// engine::Color: in the UI folder once the UI toolkit lands there, in the canvas header before.
#if __has_include("engine/ui/color.h")
#include "engine/ui/color.h"
#else
#include "engine/canvas.h"
#endif

namespace engine {

class ColorTarget {
public:
    virtual ~ColorTarget() = default;
    virtual Color AnimatedColor() const = 0;
    virtual void SetAnimatedColor(const Color& color) = 0;
};

}  // namespace engine
