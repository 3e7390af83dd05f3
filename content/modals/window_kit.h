#pragma once
// Building blocks of the game's windows, in the look of a casual mobile game: a dimmed screen, a
// rounded cream panel with a ribbon title band, big rounded buttons with an icon and a label, and a
// round close button. Sizes are canvas units of the 540 × 960 reference screen; y up.

#include <string>

#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/ui_kit.h"

namespace content::windows {

using Common::UiKit::referenceResolution;

struct Palette {
    static engine::Color Cream() { return engine::Color::Rgb(252, 248, 238); }
    static engine::Color Ink() { return engine::Color::Rgb(54, 58, 86); }
    static engine::Color Muted() { return engine::Color::Rgb(128, 126, 140); }
    static engine::Color Ribbon() { return engine::Color::Rgb(255, 138, 76); }
    static engine::Color Green() { return engine::Color::Rgb(72, 188, 108); }
    static engine::Color Blue() { return engine::Color::Rgb(74, 140, 240); }
    static engine::Color Gold() { return engine::Color::Rgb(255, 184, 48); }
    static engine::Color Glow() { return engine::Color::Rgb(255, 236, 170); }
};

struct WindowButton {
    engine::ui::Button* button = nullptr;
    engine::ui::Text* label = nullptr;
    engine::ui::Image* icon = nullptr;
};

// A root canvas (its order is set when the window opens) over a dimmed screen.
engine::SceneObject* MakeWindowRoot(engine::SceneObject& root, float dim = 0.62f);
using Common::UiKit::At;
using Common::UiKit::Centered;
using Common::UiKit::Rounded;
// The rounded panel with a soft shadow under it.
engine::SceneObject* Panel(engine::SceneObject* parent, glm::vec2 size, glm::vec2 shift = {0, 0});
// The ribbon across the panel's top edge with the title in it.
engine::ui::Text* TitleBand(engine::SceneObject* panel, float panelHeight, const std::string& textKey);
engine::ui::Text* Label(engine::SceneObject* parent, const std::string& name, glm::vec2 size, glm::vec2 shift,
                        float fontSize, engine::Color color, const std::string& textKey = "");
// An icon on a soft glowing disc.
engine::ui::Image* IconOnGlow(engine::SceneObject* parent, glm::vec2 shift, float size, const std::string& iconName);
WindowButton BigButton(engine::SceneObject* parent, const std::string& name, glm::vec2 size, glm::vec2 shift,
                       engine::Color color, const std::string& iconName, const std::string& labelKey);
engine::ui::Button* CloseButton(engine::SceneObject* panel, glm::vec2 panelSize);

}  // namespace content::windows
