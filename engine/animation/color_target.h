#pragma once
// A component whose colour animation clips can drive (images, labels). Clips write whole colours: the
// channels a clip does not animate keep the value AnimatedColor returns. Without one, a clip drives
// the "_Color" of the object's renderer.

#include "engine/ui/color.h"

namespace engine {

class ColorTarget {
public:
    virtual ~ColorTarget() = default;
    virtual Color AnimatedColor() const = 0;
    virtual void SetAnimatedColor(const Color& color) = 0;
};

}  // namespace engine
