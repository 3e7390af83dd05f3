#pragma once
// The menu panel of the gameplay screen, built in code: "/UI/Menu" with its resizer and handle, the
// see-through toggle, the multiplier button, "Bodies" and "Tabs". Its bodies come from the list in
// content/menu/menu_bodies.def; each body's object template is registered at "UI/Menu/Bodies/<Name>".

#include <vector>

#include "engine/engine.h"
#include "ui/menu/menu.h"

namespace content::menu {

// The presets of the panel, by index: 0 minimised (the tabs and one row), 1 half, 2 tall.
const std::vector<float>& PanelPresetHeights();
// Every body of the list, release and developer ones, in list order.
std::vector<UI::Menu::Menu::MenuBodyPreset> MenuBodyPresets(bool developerOnly);
// The tab's and the bodies' object templates.
void RegisterMenuTemplates(engine::Engine& engine);
// Builds the panel under the gameplay UI root (a canvas).
UI::Menu::Menu* BuildMenu(engine::SceneObject& uiRoot);

}  // namespace content::menu
