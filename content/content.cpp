/*
 * Sets up the game's content on an engine in one fixed sequence, passing the caller's options on
 * to the data assets.
 */
#include "content/content.h"

#include "content/data_assets.h"
#include "content/landmarks/landmark_meshes.h"
#include "content/menu/menu_builder.h"
#include "content/modals/window_templates.h"
#include "content/scenes.h"
#include "content/selection/selection_content.h"
#include "content/sounds/sound_recipes.h"
#include "content/tutorial/tutorial_content.h"
#include "framework/localization_setup.h"
#include "framework/player_settings.h"

void LandmarksRegisterEmbeddedContent();  // generated from the files of content/

namespace content {

void RegisterEmbeddedTexts() {
    // Once per process, not per engine: registering content with a second engine skips this step
    // and repeats the others.
    static bool done = false;
    if (done) return;
    done = true;
    LandmarksRegisterEmbeddedContent();
}

void RegisterContent(engine::Engine& engine, const ContentOptions& options) {
    // The texts must come first: RegisterDataAssets lists the boost files while it registers, and
    // would find none before this.
    RegisterEmbeddedTexts();
    Movrelle::LocalizationSetup::UseEngineSources();
    RegisterDataAssets(engine, options);
    landmarks::RegisterLandmarkMeshes(engine.GetAssets());
    RegisterScenes(engine);
    RegisterWindowTemplates(engine);
    selection::RegisterSelectionContent(engine);
    menu::RegisterMenuTemplates(engine);
    sounds::RegisterSounds();
    Common::PlayerSettings::Apply();
    tutorial::RegisterTutorialContent(engine);
}

}  // namespace content
