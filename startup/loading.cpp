#include "startup/loading.h"

#include "startup/initializer.h"
#include "engine/fresh_static.h"
#include "engine/log.h"
#include "gameplay/gameplay_controller.h"

namespace UI {
namespace {

// The loading screen carries out every screen change the game asks for.
const bool loaderPlugged = [] {
    Common::SceneSwitch::SetLoader(&Loading::Load);
    return true;
}();

}  // namespace

Loading::Statics& Loading::Shared() { return engine::FreshStatic<Loading::Statics>(); }
Loading* Loading::Instance() { return Shared().instance.Get(); }
bool Loading::LoadsGameplay() { return Shared().loadGameplay; }

bool Loading::IsSwitching() {
    const Loading* screen = Instance();
    return screen && screen->switching;
}

void Loading::Load(bool gameplay) {
    Loading* screen = Instance();
    if (screen && screen->switching) {
        engine::Log::Warning(std::string("Loading: already switching scenes, ignored a request for ") +
                             (gameplay ? "Gameplay" : "Earth"));
        return;
    }
    Shared().loadGameplay = gameplay;
    Common::SceneSwitch::SetScreenShown(false);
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
    // A scene load can bring a new controller, so each change of instance subscribes again; the
    // next line covers one that exists already.
    Controller::OnInstanceChanged().Add(this, follow);
    if (Controller::IsInstanced()) follow(Controller::Instance());
}

void Loading::OnFirstFrame() {
    (void)loaderPlugged;
    engine::Current().MarkPersistent(&Owner());
    Shared().instance = this;
    FollowProgressOf<Gameplay::GameplayController>();
    FollowProgressOf<Gameplay::Initializer>();
    Load(Shared().loadGameplay);
}

void Loading::OnProgress(float progress) {
    Owner().SetActive(progress < 1);
    if (auto* bar = progressBar.Get()) bar->SetValue(progress);
}

engine::Routine Loading::SwitchScene(std::string target) {
    engine::Engine& e = engine::Current();
    // Cleared however the routine ends, also when it is stopped with the screen's object.
    struct Switching {
        engine::Ref<Loading> screen;
        explicit Switching(Loading* s) : screen(s) { s->switching = true; }
        ~Switching() {
            if (Loading* s = screen.Get()) s->switching = false;
        }
    } guard(this);
    // The count is read again before each unload; a refused unload counts as finished.
    for (size_t i = 0; i < e.SceneCount(); ++i) co_await engine::WaitFor(e.UnloadSceneAsync(e.SceneAt(i)));
    // The guard is still alive during this wait, so requests are refused until the target has
    // loaded.
    co_await engine::WaitFor(e.LoadSceneAsync(target, engine::LoadMode::Replace));
}

}  // namespace UI
