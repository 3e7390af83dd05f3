#include "startup/loading.h"

#include "startup/initializer.h"
#include "gameplay/gameplay_controller.h"

namespace UI {
namespace {

const bool staticsReset = [] {
    engine::Engine::AddStaticReset(&Loading::ResetStatics);
    return true;
}();

}  // namespace

void Loading::ResetStatics() {
    BuildingName.clear();
    SlotID = 0;
    loadGameplay = false;
    instance = nullptr;
}

void Loading::Load(bool gameplay) {
    loadGameplay = gameplay;
    Loading* screen = instance.Get();
    if (!screen) {
        engine::Current().LoadScene("Loading");  // the screen goes on with the load when it starts
        return;
    }
    screen->Owner().SetActive(true);
    screen->StartRoutine(screen->SwitchScene(gameplay ? "Gameplay" : "Earth"));
}

template <class Controller>
void Loading::FollowProgressOf() {
    auto follow = [this](Controller* controller) {
        if (controller) controller->OnLoading.Add(this, [this](float p) { OnProgress(p); });
    };
    Controller::OnInstanceChanged().Add(this, follow);
    if (Controller::IsInstanced()) follow(Controller::Instance());
}

void Loading::OnFirstFrame() {
    (void)staticsReset;
    engine::Current().MarkPersistent(&Owner());
    instance = this;
    FollowProgressOf<Gameplay::GameplayController>();
    FollowProgressOf<Gameplay::Initializer>();
    Load(loadGameplay);
}

void Loading::OnProgress(float progress) {
    Owner().SetActive(progress < 1);
    if (auto* bar = progressBar.Get()) bar->SetValue(progress);
}

engine::Routine Loading::SwitchScene(std::string target) {
    engine::Engine& e = engine::Current();
    // The count is read again before each unload; a refused unload counts as finished.
    for (size_t i = 0; i < e.SceneCount(); ++i) co_await engine::WaitFor(e.UnloadSceneAsync(e.SceneAt(i)));
    co_await engine::WaitFor(e.LoadSceneAsync(target, engine::LoadMode::Replace));
}

}  // namespace UI
