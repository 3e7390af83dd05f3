// The developer body's template: two columns of buttons, each running one operation of the body.

#include <string>
#include <vector>

#include "content/menu/cheats_body_builder.h"

#include "content/menu/menu_kit.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "ui/menu/cheats/cheat_button.h"
#include "ui/menu/cheats/menu_body_cheats.h"

namespace content::menu {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::ui::RectTransform;
using Action = UI::Menu::CheatButton::Action;

// One button's data; the name becomes its scene object's name, and steps is passed on whatever the
// action, though just the AddSteps lines set it.
struct CheatLine {
    std::string name;
    std::string label;  // developer tools are not translated
    std::string icon;
    Action action;
    int steps = 0;
    Color color;
};

const std::vector<CheatLine>& CheatLines() {
    const Color green = MenuPalette::Green(), blue = windows::Palette::Blue(), gold = MenuPalette::Gold();
    const Color coral = Color::Rgb(236, 110, 92), violet = Color::Rgb(150, 110, 220);
    // Built on the first call, so the colours are those the palette had then, and the returned
    // reference stays valid. Labels such as "\xC3\x97" "10" are split in two because a hex escape
    // would otherwise swallow the digits after it.
    static const std::vector<CheatLine> lines = {
        {"AddSteps10", "+10 steps", "star", Action::AddSteps, 10, green},
        {"AddSteps100", "+100 steps", "star", Action::AddSteps, 100, green},
        {"AddMoneySoft", "Coins \xC3\x97" "10", "coin", Action::AddMoneySoft, 0, gold},
        {"SubMoneySoft", "Coins \xC3\xB7" "10", "coin", Action::SubMoneySoft, 0, coral},
        {"AddMoneyHard", "Gems \xC3\x97" "10", "gem", Action::AddMoneyHard, 0, blue},
        {"SubMoneyHard", "Gems \xC3\xB7" "10", "gem", Action::SubMoneyHard, 0, coral},
        {"GetOfflineIncome", "Offline income", "boost_money_soft", Action::GetOfflineIncome, 0, violet},
        {"OwnAllBuildings", "Own all buildings", "star", Action::OwnAllBuildings, 0, violet},
        {"ResetBoostsAdsCooldown", "Reset ad timers", "play", Action::ResetBoostsAdsCooldown, 0, blue},
    };
    return lines;
}

// Layers a darker lip, a coloured face, an icon and a label, then attaches the action to the
// object that holds the button.
void CheatButtonAt(SceneObject* parent, const CheatLine& line, glm::vec2 anchor, glm::vec2 size, glm::vec2 shift) {
    RectTransform& rect = At(line.name, parent, anchor, size, shift);
    SceneObject* object = &rect.Owner();
    // The same size as the face but 4 units lower, so a strip shows beneath it. It takes no
    // raycasts, which leaves the face as the button's target.
    windows::Rounded(windows::Centered("Lip", object, size, {0, -4}),
                     Color{line.color.r * 0.72f, line.color.g * 0.72f, line.color.b * 0.72f, 1}, 22)
        ->raycastTarget = false;
    engine::ui::Image* face = windows::Rounded(windows::Centered("Face", object, size), line.color, 22);
    auto* button = object->AddComponent<engine::ui::Button>();
    button->targetGraphic = face;
    MenuIcon(&face->Owner(), "Icon", {0, 0.5f}, {36, 36}, {30, 1}, line.icon);
    // The offsets follow from the width: at 236 the label is 172 wide and shifted by 56 + 86 =
    // 142, past the icon.
    MenuLabel(&face->Owner(), "Label", {0, 0.5f}, {size.x - 64, 40}, {56 + (size.x - 64) / 2, 2}, 21, Color::Rgb(255, 255, 255))
        ->SetText(line.label);
    auto* cheat = object->AddComponent<UI::Menu::CheatButton>();
    cheat->action = line.action;
    cheat->steps = line.steps;
}

}  // namespace

void BuildCheatsBody(SceneObject& root) {
    RectTransform::Of(root).Stretch();
    root.AddComponent<UI::Menu::MenuBodyCheats>();
    SceneObject* grid = &Inset("Buttons", &root, 16, 16, 8, 10).Owner();
    const glm::vec2 size{236, 72};
    const float rowStep = 88;
    const std::vector<CheatLine>& lines = CheatLines();
    for (size_t i = 0; i < lines.size(); ++i) {
        // Even indices go left and odd ones right, anchored at 0.25 and 0.75 of the grid's width.
        const float column = static_cast<float>(i % 2);
        const float rowIndex = static_cast<float>(i / 2);
        // Rows hang from the top edge: the first is shifted by -36 - 6 = -42 and the second by
        // -130. A step of 88 leaves 16 between buttons 72 high, so a larger button needs a larger
        // step.
        CheatButtonAt(grid, lines[i], {column * 0.5f + 0.25f, 1}, size, {0, -size.y / 2 - 6 - rowIndex * rowStep});
    }
}

}  // namespace content::menu
