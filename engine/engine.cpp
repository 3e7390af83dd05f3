#include "engine/engine.h"

#include <algorithm>
#include <cassert>
#include <random>

#include "engine/data_folder.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "engine/web.h"

namespace engine {
namespace {

Engine* currentEngine = nullptr;

// Engines alive, oldest first; the newest is the current one.
std::vector<Engine*>& LiveEngines() {
    static std::vector<Engine*> engines;
    return engines;
}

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

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
    LiveEngines().push_back(this);
    currentEngine = this;
    for (auto& reset : StaticResets()) reset();
    if (config_.dataDir.empty()) {
        tempDataDir_ = MakeTempDataDir();
        config_.dataDir = tempDataDir_;
    }
    dataFolder_ = std::make_unique<DataFolder>(config_.dataDir);
    std::string error;
    if (!dataFolder_->EnsureExists(&error)) Log::Error("Data folder unusable: " + error);
    settings_ = std::make_unique<Settings>(*dataFolder_);
    settings_->Load();
    assets_ = std::make_unique<Assets>(*this);
    persistent_ = std::make_unique<Scene>("Persistent");
    persistent_->loaded_ = true;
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
    deadObjects_.clear();
    deadComponents_.clear();
    deadScenes_.clear();
    assetStore_.reset();
    assets_->UnloadAll();
    settings_->Save();
    assets_.reset();
    settings_.reset();
    dataFolder_.reset();
    if (!tempDataDir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(tempDataDir_, ec);
    }
    std::erase(LiveEngines(), this);
    currentEngine = LiveEngines().empty() ? nullptr : LiveEngines().back();
}

Engine& Engine::Current() {
    assert(currentEngine && "no engine is running");
    return *currentEngine;
}

bool Engine::HasCurrent() { return currentEngine != nullptr; }

void Engine::AddStaticReset(std::function<void()> reset) { StaticResets().push_back(std::move(reset)); }

// --- frame loop ------------------------------------------------------------------------------------------

void Engine::Step(double unscaledFrameTime) {
    AdvanceTime(unscaledFrameTime);
    DeliverNotices();
    Web::Poll();
    RunFixedSteps();
    RunFirstFrameHooks();
    RunFrameList([](Component* c) { c->OnFrame(); });
    routines_.ResumeFrameWaits();
    RunFrameList([](Component* c) { c->OnLateFrame(); });
    RunSceneOps();
    RunDeferredDestruction();
    if (render_) {
        FillCanvas();
        render_();
    }
    routines_.ResumeEndOfFrameWaits();
    routines_.Sweep();
    CompactFrameList();
    if (settings_->IsDirty()) settings_->Save();
}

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

void Engine::FillCanvas() {
    canvas_.Clear();
    std::vector<Drawable*> drawables = FindComponents<Drawable>(false);
    std::erase_if(drawables, [](Drawable* d) { return !d->IsActiveAndEnabled(); });
    std::stable_sort(drawables.begin(), drawables.end(), [](Drawable* a, Drawable* b) { return a->layer < b->layer; });
    for (Drawable* d : drawables) d->Draw(canvas_);
}

void Engine::RunFixedSteps() {
    TimeState& t = time_;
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
        std::vector<Ref<Component>> queue;
        queue.swap(firstFrameQueue_);
        for (auto& ref : queue) {
            Component* c = ref.Get();
            if (!c) continue;
            c->queuedForFirstFrame_ = false;
            if (!c->enabledState_ || c->started_) continue;
            c->started_ = true;
            c->OnFirstFrame();
            if (c->enabledState_ && c->IsAlive() && c->frameListIndex_ < 0) {
                c->frameListIndex_ = static_cast<int32_t>(frameList_.size());
                frameList_.push_back(c);
            }
        }
    }
}

template <class Hook>
void Engine::RunFrameList(Hook hook) {
    const size_t count = frameList_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = frameList_[i];
        if (c) hook(c);
    }
}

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

void Engine::ComponentDisabled(Component* c) {
    if (c->frameListIndex_ < 0) return;
    frameList_[static_cast<size_t>(c->frameListIndex_)] = nullptr;
    c->frameListIndex_ = -1;
    ++frameListHoles_;
}

// --- life-cycle ------------------------------------------------------------------------------------------

void Engine::NotifyPause(bool paused) { notices_.push_back(paused ? Notice::Pause : Notice::Resume); }
void Engine::NotifyFocus(bool focused) { notices_.push_back(focused ? Notice::Focus : Notice::Blur); }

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
    notices.swap(notices_);
    for (Notice n : notices) {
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
            case Notice::Focus: OnAppFocus.Raise(true); break;
            case Notice::Blur: OnAppFocus.Raise(false); break;
            case Notice::Quit:
                assets_->NotifyQuit();
                OnAppQuit.Raise();
                quitDelivered_ = true;
                break;
        }
        if (n == Notice::Pause || n == Notice::Quit) settings_->Save();
    }
}

// --- objects ---------------------------------------------------------------------------------------------

Scene* Engine::SceneForNewObjects() const { return buildingScene_ ? buildingScene_ : activeScene_; }

SceneObject* Engine::CreateObject(std::string name, SceneObject* parent, bool active) {
    if (!parent) {
        Scene* scene = SceneForNewObjects();
        if (!scene) scene = persistent_.get();
        return scene->CreateObject(std::move(name), active);
    }
    std::unique_ptr<SceneObject> object(new SceneObject(std::move(name)));
    object->activeSelf_ = active;
    SceneObject* raw = object.get();
    object->parent_ = parent;
    object->SetScene(parent->scene_);
    parent->children_.push_back(std::move(object));
    raw->RefreshActivation();
    return raw;
}

namespace {

void ReserveIds(const SceneObject& source, CloneScope& scope) {
    scope.Map(source.Id(), ObjectRegistry::Reserve());
    for (size_t i = 0; i < source.ComponentCount(); ++i) scope.Map(source.ComponentAt(i)->Id(), ObjectRegistry::Reserve());
    for (size_t i = 0; i < source.ChildCount(); ++i) ReserveIds(*source.Child(i), scope);
}

}  // namespace

SceneObject* Engine::Instantiate(const SceneObject& source, SceneObject* parent) {
    std::unique_ptr<SceneObject> copy;
    {
        CloneScope scope;
        ReserveIds(source, scope);
        struct Copier {
            CloneScope& scope;
            std::unique_ptr<SceneObject> Copy(const SceneObject& from) {
                std::unique_ptr<SceneObject> to(new SceneObject(from));
                for (size_t i = 0; i < from.ComponentCount(); ++i) {
                    const Component* c = from.ComponentAt(i);
                    if (c->destroyed_) continue;
                    std::unique_ptr<Component> cc = c->Clone();
                    if (!cc) {
                        ObjectRegistry::Release(scope.Remap(c->Id()));
                        Log::Error("A component of '" + from.Name() + "' cannot be copied; the copy lacks it");
                        continue;
                    }
                    cc->owner_ = to.get();
                    to->components_.push_back(std::move(cc));
                }
                for (size_t i = 0; i < from.ChildCount(); ++i) {
                    if (from.Child(i)->destroyed_) continue;
                    std::unique_ptr<SceneObject> child = Copy(*from.Child(i));
                    child->parent_ = to.get();
                    to->children_.push_back(std::move(child));
                }
                return to;
            }
        } copier{scope};
        copy = copier.Copy(source);
    }
    SceneObject* raw = copy.get();
    if (parent) {
        copy->parent_ = parent;
        copy->SetScene(parent->scene_);
        parent->children_.push_back(std::move(copy));
    } else {
        Scene* scene = SceneForNewObjects();
        scene->AddRoot(std::move(copy));
    }
    raw->RefreshActivation();
    return raw;
}

void Engine::Destroy(SceneObject* object) {
    if (!object || object->destroyed_ || object->pendingDestroy_) return;
    object->pendingDestroy_ = true;
    pendingObjectDestroy_.emplace_back(object);
}

void Engine::Destroy(Component* component) {
    if (!component || component->destroyed_ || component->pendingDestroy_) return;
    component->pendingDestroy_ = true;
    pendingComponentDestroy_.emplace_back(component);
}

void Engine::MarkPersistent(SceneObject* object) {
    if (!object || object->destroyed_) return;
    if (object->parent_) object->SetParent(nullptr);
    if (object->scene_ == persistent_.get()) return;
    Scene* from = object->scene_;
    std::unique_ptr<SceneObject> self = from ? from->TakeRoot(object) : nullptr;
    if (!self) return;
    persistent_->AddRoot(std::move(self));
    object->RefreshActivation();
}


void Engine::DestroyNow(SceneObject* object) {
    if (!object || object->destroyed_) return;
    // Disable hooks first (the whole subtree), then destroy hooks, then the identities end.
    object->destroyed_ = true;
    object->RefreshActivation();  // destroyed objects are never active: runs OnDisable, stops routines
    struct Finisher {
        Engine& engine;
        void Finish(SceneObject& o) {
            o.destroyed_ = true;
            o.activeInHierarchy_ = false;
            for (size_t i = 0; i < o.components_.size(); ++i) {
                Component* c = o.components_[i].get();
                if (c->destroyed_) continue;
                engine.Routines().StopAll(c);
                if (c->enabledState_) {
                    c->enabledState_ = false;
                    engine.ComponentDisabled(c);
                    c->OnDisable();
                }
                c->destroyed_ = true;
                if (c->created_) c->OnDestroy();
            }
            for (size_t i = 0; i < o.children_.size(); ++i) Finish(*o.children_[i]);
            for (auto& c : o.components_) c->ReleaseIdentity();
            o.ReleaseIdentity();
        }
    } finisher{*this};
    finisher.Finish(*object);
    std::unique_ptr<SceneObject> self =
        object->parent_ ? object->parent_->DetachChild(object) : (object->scene_ ? object->scene_->TakeRoot(object) : nullptr);
    if (self) deadObjects_.push_back(std::move(self));
}

void Engine::DestroyComponentNow(Component* c) {
    if (!c || c->destroyed_) return;
    routines_.StopAll(c);
    if (c->enabledState_) {
        c->enabledState_ = false;
        ComponentDisabled(c);
        c->OnDisable();
    }
    c->destroyed_ = true;
    if (c->created_) c->OnDestroy();
    c->ReleaseIdentity();
    SceneObject* owner = c->owner_;
    if (!owner) return;
    for (auto it = owner->components_.begin(); it != owner->components_.end(); ++it) {
        if (it->get() == c) {
            deadComponents_.push_back(std::move(*it));
            owner->components_.erase(it);
            break;
        }
    }
}

void Engine::RunDeferredDestruction() {
    // Destroy hooks may destroy more; those go in the same phase.
    for (int rounds = 0; rounds < 64 && (!pendingObjectDestroy_.empty() || !pendingComponentDestroy_.empty()); ++rounds) {
        std::vector<Ref<Component>> components;
        components.swap(pendingComponentDestroy_);
        for (auto& ref : components) DestroyComponentNow(ref.Get());
        std::vector<Ref<SceneObject>> objects;
        objects.swap(pendingObjectDestroy_);
        for (auto& ref : objects) DestroyNow(ref.Get());
    }
    deadComponents_.clear();
    deadObjects_.clear();
    deadScenes_.clear();
}

SceneObject* Engine::FindObject(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return nullptr;
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    SceneObject* found = nullptr;
    ForEachRunningScene([&](Scene& s) {
        for (size_t i = 0; i < s.RootCount() && !found; ++i) {
            SceneObject* root = s.Root(i);
            if (root->Name() != rootName || root->IsDestroyed()) continue;
            found = rest.empty() ? root : root->Find(rest);
        }
        return found != nullptr;
    });
    return found;
}

// --- scenes ----------------------------------------------------------------------------------------------

void Engine::RegisterScene(std::string name, Scene::Builder builder) { builders_[std::move(name)] = std::move(builder); }

Scene* Engine::FindScene(std::string_view name) const {
    for (auto& s : scenes_)
        if (s->Name() == name) return s.get();
    return nullptr;
}

void Engine::SetActiveScene(Scene* scene) {
    for (auto& s : scenes_)
        if (s.get() == scene) activeScene_ = scene;
}

void Engine::UnloadNow(Scene* scene) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == scene; });
    if (it == scenes_.end()) return;
    scene->loaded_ = false;
    while (scene->RootCount() > 0) DestroyNow(scene->Root(scene->RootCount() - 1));
    deadScenes_.push_back(std::move(*it));
    scenes_.erase(it);
    if (activeScene_ == scene) activeScene_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

Scene* Engine::BuildScene(const std::string& name, LoadMode mode) {
    auto builder = builders_.find(name);
    if (builder == builders_.end()) {
        Log::Error("Scene '" + name + "' is not registered");
        return nullptr;
    }
    if (mode == LoadMode::Replace)
        while (!scenes_.empty()) UnloadNow(scenes_.back().get());
    scenes_.push_back(std::make_unique<Scene>(name, false));
    Scene* scene = scenes_.back().get();
    Scene* outer = buildingScene_;
    buildingScene_ = scene;
    builder->second(*scene);
    buildingScene_ = outer;
    scene->loaded_ = true;
    scene->running_ = true;
    if (mode == LoadMode::Replace || !activeScene_) {
        activeScene_ = scene;
        time_.sceneStartTime = time_.gameTime;
    }
    // Roots become active in order, now that the whole scene exists.
    for (size_t i = 0; i < scene->RootCount(); ++i) scene->Root(i)->RefreshActivation();
    return scene;
}

bool Engine::LoadScene(const std::string& name, LoadMode mode) { return BuildScene(name, mode) != nullptr; }

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name, LoadMode mode) {
    auto op = std::make_shared<AsyncOperation>("load " + name);
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' is not registered");
        op->Complete(true);
        return op;
    }
    sceneOps_.push_back({op, name, mode, nullptr, time_.frameCount});
    return op;
}

std::shared_ptr<AsyncOperation> Engine::UnloadSceneAsync(Scene* scene) {
    auto op = std::make_shared<AsyncOperation>("unload " + (scene ? scene->Name() : std::string("?")));
    bool loaded = std::any_of(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == scene; });
    if (!loaded || scenes_.size() <= 1) {
        op->Complete(true);
        return op;
    }
    sceneOps_.push_back({op, {}, LoadMode::Beside, scene, time_.frameCount});
    return op;
}

void Engine::RunSceneOps() {
    std::vector<PendingSceneOp> due;
    std::vector<PendingSceneOp> later;
    for (auto& op : sceneOps_) (op.requestFrame < time_.frameCount ? due : later).push_back(std::move(op));
    sceneOps_ = std::move(later);
    for (auto& op : due) {
        if (op.unload) {
            bool loaded = std::any_of(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == op.unload; });
            if (loaded && scenes_.size() > 1) UnloadNow(op.unload);
            op.op->Complete(!loaded);
        } else {
            op.op->Complete(BuildScene(op.name, op.mode) == nullptr);
        }
    }
}

}  // namespace engine
