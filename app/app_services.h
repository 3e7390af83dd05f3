#pragma once
// What the desktop program and the browser page both set up from the game's options: before the engine
// starts, the forced language and the advert and store back ends; once the content is registered, the
// developer's shortcuts.

#include "app/app_options.h"

namespace app {

void ConfigureServices(const AppOptions& options);
// The developer's menu tab (--dev), steps added once the first building is shown (--dev-add-steps), and
// a start as a player who has been through the tutorial (--skip-tutorial).
void ConfigureDeveloperShortcuts(const AppOptions& options);

}  // namespace app
