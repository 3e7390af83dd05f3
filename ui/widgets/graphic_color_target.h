#pragma once
// Lets animation clips drive the colour of the UI graphic on the same object (a hint's ring fading in
// and out, say). Without a graphic the clips change nothing.

#include "engine/animation/color_target.h"
#include "engine/component.h"
#include "engine/ui/graphic.h"

namespace Common::UI {

class GraphicColorTarget : public engine::Cloneable<GraphicColorTarget>, public engine::ColorTarget {
public:
    engine::Color AnimatedColor() const override {
        const engine::ui::Graphic* graphic = GetComponent<engine::ui::Graphic>();
        return graphic ? graphic->color : engine::Color{1, 1, 1, 1};
    }
    void SetAnimatedColor(const engine::Color& color) override {
        if (engine::ui::Graphic* graphic = GetComponent<engine::ui::Graphic>()) graphic->color = color;
    }
};

}  // namespace Common::UI
