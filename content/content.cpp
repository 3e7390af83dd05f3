#include "content/content.h"

#include "content/data_assets.h"
#include "content/landmarks/landmark_meshes.h"
#include "content/menu/menu_builder.h"
#include "content/modals/window_templates.h"
#include "content/scenes.h"
#include "content/selection/selection_content.h"
#include "content/tutorial/tutorial_content.h"
#include "framework/localization_setup.h"

void LandmarksRegisterEmbeddedContent();  // generated from the files of content/

namespace content {

void RegisterEmbeddedTexts() {
    static bool done = false;
    if (done) return;
    done = true;
    LandmarksRegisterEmbeddedContent();
}

void RegisterContent(engine::Engine& engine, const ContentOptions& options) {
    RegisterEmbeddedTexts();
    Movrelle::LocalizationSetup::UseEngineSources();
    RegisterDataAssets(engine, options);
    landmarks::RegisterLandmarkMeshes(engine.GetAssets());
    RegisterScenes(engine);
    RegisterWindowTemplates(engine);
    selection::RegisterSelectionContent(engine);
    menu::RegisterMenuTemplates(engine);
    tutorial::RegisterTutorialContent(engine);
}

}  // namespace content
