/*
 * Runs the game frame by frame. Step advances the clocks, delivers queued notices and input, calls
 * the component hooks, applies scene changes and destruction, then builds the draw lists and
 * renders; later phases rely on what earlier ones settled. An enabled component waits in
 * firstFrameQueue_ for its first-frame hook and then joins frameList_, which drives the fixed,
 * frame and late hooks. Disabling leaves a null hole there until the frame ends. Engines may
 * overlap in lifetime, and the newest one alive is the current one.
 */
#include "engine/engine.h"

#include "engine/audio/audio.h"

#include <algorithm>
#include <cassert>
#include <random>

#include "engine/background_writer.h"
#include "engine/data_folder.h"
#include "engine/log.h"
#include "engine/notifications/local_notifications.h"
#include "engine/render/stats_overlay.h"
#include "engine/settings.h"
#include "engine/ui/ui_system.h"
#include "engine/web.h"

namespace engine {
namespace {

Engine* currentEngine = nullptr;

// Engines alive, oldest first; the newest is the current one.
std::vector<Engine*>& LiveEngines() {
    static std::vector<Engine*> engines;
    return engines;
}

// Callbacks run at the start of every engine's construction. The list is created on first use, so
// code in other files can register during static initialisation, whatever the order.
std::vector<std::function<void()>>& StaticResets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

std::filesystem::path MakeTempDataDir() {
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() / ("landmarks-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

Engine::Engine(EngineConfig config) : config_(std::move(config)), ui_(std::make_unique<ui::UiSystem>(screen_)) {
    // Registered before the resets run, so they can already reach this engine through Current().
    // The writer, folders, settings and scenes do not exist yet at that point, so a reset must not
    // use them.
    LiveEngines().push_back(this);
    currentEngine = this;
    for (auto& reset : StaticResets()) reset();
    if (config_.dataDir.empty()) {
        tempDataDir_ = MakeTempDataDir();
        config_.dataDir = tempDataDir_;
    }
    writer_ = std::make_unique<BackgroundWriter>();
    dataFolder_ = std::make_unique<DataFolder>(config_.dataDir);
    std::string error;
    // A folder that cannot be made is logged and construction goes on.
    if (!dataFolder_->EnsureExists(&error)) Log::Error("Data folder unusable: " + error);
    if (!config_.settingsDir.empty()) {
        settingsFolder_ = std::make_unique<DataFolder>(config_.settingsDir);
        if (!settingsFolder_->EnsureExists(&error)) Log::Error("Settings folder unusable: " + error);
    }
    settings_ = std::make_unique<Settings>(settingsFolder_ ? *settingsFolder_ : *dataFolder_);
    settings_->Load();
    assets_ = std::make_unique<Assets>(*this);
    persistent_ = std::make_unique<Scene>("Persistent");
    persistent_->loaded_ = true;
    // Neither this scene nor persistent_ is in scenes_, so the destructor's unload loop passes
    // them by and each needs its own teardown step.
    assetStore_ = std::make_unique<Scene>("Assets", false);
    // Like a freshly started player: one empty scene is loaded and active.
    scenes_.push_back(std::make_unique<Scene>(""));
    scenes_.back()->loaded_ = true;
    activeScene_ = scenes_.back().get();
}

Engine::~Engine() {
    // Every scene object gets its disable and destroy hooks, then the data assets are disabled.
    while (!scenes_.empty()) UnloadNow(scenes_.back().get());
    while (persistent_->RootCount() > 0) DestroyNow(persistent_->Root(persistent_->RootCount() - 1));
    routines_.Clear();
    tweens_.Clear();
    deadObjects_.clear();
    deadComponents_.clear();
    deadScenes_.clear();
    assetStore_.reset();
    assets_->UnloadAll();
    writer_->Flush();  // whatever is still on its way reaches the disk before the folder goes
    // Settings were built on one of the two folders, so they are saved and destroyed before either
    // folder goes.
    settings_->Save();
    assets_.reset();
    settings_.reset();
    dataFolder_.reset();
    settingsFolder_.reset();
    // Only a folder made by this engine is deleted; a configured dataDir stays. The error_code
    // overload keeps a failed removal from throwing out of the destructor.
    if (!tempDataDir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(tempDataDir_, ec);
    }
    // Erased by value because engines need not die in reverse order. With A then B alive,
    // destroying A leaves B current, while destroying B makes A current again.
    std::erase(LiveEngines(), this);
    currentEngine = LiveEngines().empty() ? nullptr : LiveEngines().back();
}

Engine& Engine::Current() {
    assert(currentEngine && "no engine is running");
    return *currentEngine;
}

bool Engine::HasCurrent() { return currentEngine != nullptr; }

// A reset added while an engine is running is first called when the next engine is constructed,
// and it stays registered for the rest of the process.
void Engine::AddStaticReset(std::function<void()> reset) { StaticResets().push_back(std::move(reset)); }

// --- frame loop ------------------------------------------------------------------------------------------

void Engine::Step(double unscaledFrameTime) {
    renderWorld_->BeginFrame();
    AdvanceTime(unscaledFrameTime);
    DeliverNotices();
    input_.BeginFrame(time_.unscaledTime);
    ambient_.Update(time_.unscaledTime, time_.unscaledFrameTime, !input_.FrameEvents().empty() || input_.PressedCount() > 0,
                    renderWorld_->HasBlur());
    ui_->ProcessInput(input_);
    Web::Poll();
    writer_->Poll();
    Notifications::Poll();
    RunFixedSteps();
    RunFirstFrameHooks();
    RunFrameList([](Component* c) { c->OnFrame(); });
    routines_.ResumeFrameWaits();
    tweens_.Update(time_.frameTime, time_.unscaledFrameTime);
    RunFrameList([](Component* c) { c->OnLateFrame(); });
    // Scene changes and destruction wait until the hook passes are over, and come before the frame
    // list is built so that it reflects them.
    RunSceneOps();
    RunDeferredDestruction();
    renderWorld_->BuildFrameList(activeScene_ ? activeScene_->Environment() : persistent_->Environment());
    ui_->BuildDrawList();
    if (renderWorld_->OverlayVisible()) DrawStatsOverlay(renderWorld_->Stats(), ui_->AppendableDrawList());
    if (render_) render_();
    routines_.ResumeEndOfFrameWaits();
    routines_.Sweep();
    // Compacted here because no pass over the list is in progress, so components can change
    // position.
    CompactFrameList();
    if (settings_->IsDirty()) settings_->Save();
    renderWorld_->EndFrame();
}

// realTime takes the whole step, the other clocks a capped one. With dt 2.0, maxFrameTime 0.1 and
// timeScale 0.5, realTime grows by 2.0, unscaledTime by 0.1 and gameTime by 0.05.
void Engine::AdvanceTime(double dt) {
    if (dt < 0) dt = 0;
    TimeState& t = time_;
    t.frameCount += 1;
    t.realTime += dt;
    t.unscaledFrameTime = std::min(dt, t.maxFrameTime);
    t.frameTime = t.unscaledFrameTime * t.timeScale;
    t.unscaledTime += t.unscaledFrameTime;
    t.gameTime += t.frameTime;
    // A short running average, so that a single long frame does not jolt what follows it.
    t.smoothedFrameTime = t.frameCount == 1 ? t.frameTime : t.smoothedFrameTime + (t.frameTime - t.smoothedFrameTime) * 0.2;
}

void Engine::RunFixedSteps() {
    TimeState& t = time_;
    // Catches up in whole steps and carries the remainder over. From fixedTime 0 with fixedStep
    // 0.02 and gameTime 0.05, it runs at 0.02 and 0.04, then stops because 0.06 is too far. The
    // 1e-9 keeps rounding from delaying a step that is due. fixedStep must be above zero for the
    // loop to end.
    while (t.fixedTime + t.fixedStep <= t.gameTime + 1e-9) {
        t.fixedTime += t.fixedStep;
        t.fixedStepCount += 1;
        t.inFixedStep = true;
        RunFrameList([](Component* c) { c->OnFixedStep(); });
        routines_.ResumeFixedStepWaits();
        t.inFixedStep = false;
    }
}

void Engine::RunFirstFrameHooks() {
    // Components enabled by a first-frame hook get theirs in the same phase.
    for (int rounds = 0; !firstFrameQueue_.empty() && rounds < 64; ++rounds) {
        // The two lists trade places and keep their memory, so enabling components allocates nothing.
        std::vector<Ref<Component>>& queue = firstFrameWork_;
        // Hooks append to the other list, so this one is not changed while it is walked. After 64
        // rounds, whatever is still queued waits for the next frame.
        queue.swap(firstFrameQueue_);
        for (auto& ref : queue) {
            Component* c = ref.Get();
            if (!c) continue;
            // Cleared even when the hook is skipped, so a component disabled while queued can
            // queue again once it is enabled.
            c->queuedForFirstFrame_ = false;
            if (!c->enabledState_ || c->started_) continue;
            // Set before the hook: if the hook disables and re-enables its own component,
            // ComponentEnabled lists it directly instead of queueing it again. The index check
            // below then prevents a second entry.
            c->started_ = true;
            c->OnFirstFrame();
            if (c->enabledState_ && c->IsAlive() && c->frameListIndex_ < 0) {
                c->frameListIndex_ = static_cast<int32_t>(frameList_.size());
                frameList_.push_back(c);
            }
        }
        queue.clear();
    }
}

// The count is fixed up front, so components added by a hook wait for the next pass. Indexing
// stays valid when such an addition reallocates the vector, and removals only write nulls, so the
// list never shrinks mid-pass.
template <class Hook>
void Engine::RunFrameList(Hook hook) {
    const size_t count = frameList_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = frameList_[i];
        if (c) hook(c);
    }
}

// Closes the holes in place and keeps the order: A, null, B becomes A, B, and B's stored index
// goes from 2 to 1. That index must always match the position, since ComponentDisabled uses it to
// find the entry.
void Engine::CompactFrameList() {
    if (frameListHoles_ == 0) return;
    size_t out = 0;
    for (Component* c : frameList_) {
        if (!c) continue;
        c->frameListIndex_ = static_cast<int32_t>(out);
        frameList_[out++] = c;
    }
    frameList_.resize(out);
    frameListHoles_ = 0;
}

void Engine::ComponentEnabled(Component* c) {
    if (!c->started_) {
        if (!c->queuedForFirstFrame_) {
            c->queuedForFirstFrame_ = true;
            firstFrameQueue_.push_back(c);
        }
        return;
    }
    if (c->frameListIndex_ >= 0) return;
    c->frameListIndex_ = static_cast<int32_t>(frameList_.size());
    frameList_.push_back(c);
}

// A component still waiting for its first frame has no entry here; it stays queued and is skipped
// there if it is still disabled.
void Engine::ComponentDisabled(Component* c) {
    if (c->frameListIndex_ < 0) return;
    frameList_[static_cast<size_t>(c->frameListIndex_)] = nullptr;
    c->frameListIndex_ = -1;
    ++frameListHoles_;
}

// --- life-cycle ------------------------------------------------------------------------------------------

void Engine::NotifyPause(bool paused) { notices_.push_back(paused ? Notice::Pause : Notice::Resume); }
void Engine::NotifyFocus(bool focused) { notices_.push_back(focused ? Notice::Focus : Notice::Blur); }

// Later requests are ignored, so the quit handlers run once, during the next delivery of notices.
void Engine::RequestQuit() {
    if (quitRequested_) return;
    quitRequested_ = true;
    notices_.push_back(Notice::Quit);
}

std::vector<Component*> Engine::LiveEnabledComponents() const {
    std::vector<Component*> all = FindComponents<Component>(false);
    std::erase_if(all, [](Component* c) { return !c->IsActiveAndEnabled(); });
    return all;
}

void Engine::DeliverNotices() {
    if (notices_.empty()) return;
    std::vector<Notice> notices;
    // Notices queued by a handler land in the emptied member list and are delivered next frame.
    notices.swap(notices_);
    for (Notice n : notices) {
        // Collected afresh for each notice and rechecked before each call, because an earlier
        // handler may have disabled or destroyed a later target.
        std::vector<Ref<Component>> targets;
        for (Component* c : LiveEnabledComponents()) targets.emplace_back(c);
        for (auto& ref : targets) {
            Component* c = ref.Get();
            if (!c || !c->IsActiveAndEnabled()) continue;
            switch (n) {
                case Notice::Pause: c->OnAppPause(true); break;
                case Notice::Resume: c->OnAppPause(false); break;
                case Notice::Focus: c->OnAppFocus(true); break;
                case Notice::Blur: c->OnAppFocus(false); break;
                case Notice::Quit: c->OnAppQuit(); break;
            }
        }
        switch (n) {
            case Notice::Pause: OnAppPause.Raise(true); break;
            case Notice::Resume: OnAppPause.Raise(false); break;
            case Notice::Focus:
                Audio::SetFocused(true);
                OnAppFocus.Raise(true);
                break;
            case Notice::Blur:
                Audio::SetFocused(false);
                OnAppFocus.Raise(false);
                break;
            case Notice::Quit:
                assets_->NotifyQuit();
                OnAppQuit.Raise();
                quitDelivered_ = true;
                // After every quit handler: what they scheduled is handed over as well.
                Notifications::HandOver();
                break;
        }
        // Saved after the handlers, so settings they changed are included.
        if (n == Notice::Pause || n == Notice::Quit) settings_->Save();
    }
}

}  // namespace engine
