#pragma once
// The settings window's template, at "UI/Modals/SettingsModal".

#include "engine/engine.h"

namespace content {

void RegisterSettingsWindow(engine::Engine& engine);

}  // namespace content
