#pragma once
// The engine: scenes, objects, the frame loop, routines, time and the services behind them.
//
// One engine runs at a time; Engine::Current() reaches it. Tests create their own and step it with the
// headless driver. Everything here is main-thread only.
//
// One frame (Step), in this order:
//   1. life-cycle notifications (pause, focus, quit; after the quit the local notifications still to come
//      are handed over), input (Input::BeginFrame, the ambient motion's weight, then the UI's layout
//      pass and pointer events, UiSystem::ProcessInput), finished web requests, finished background
//      writes and due local notifications
//   2. fixed steps (as many as game time calls for), each followed by routines waiting for a fixed step
//   3. first-frame hooks of components enabled since the last frame
//   4. per-frame hooks
//   5. routines waiting for a frame, for game or real seconds, or for a condition, then tweens
//   6. late per-frame hooks
//   7. scene loads and unloads that were requested as operations
//   8. deferred destruction (Destroy), then freeing what was destroyed this frame
//   9. render: the 3D frame list is built (RenderWorld), then the UI's layout pass and draw list
//      (UiSystem::BuildDrawList), then the render callback
//  10. routines waiting for the end of the frame
//  11. stored settings written when they changed

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ambient_motion.h"
#include "engine/assets.h"
#include "engine/async_operation.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_world.h"
#include "engine/input/input.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "engine/tween/tween_scheduler.h"

namespace engine {

class Settings;
class DataFolder;
class BackgroundWriter;
namespace ui {
class UiSystem;
}

struct EngineConfig {
    // Holds stored settings, the player's files and the log. Empty: a fresh temporary folder.
    std::filesystem::path dataDir;
    // Holds the stored settings when set (a desktop keeps them apart from the saves); empty: dataDir.
    std::filesystem::path settingsDir;
    // Saves go to disk on the background writer's thread, so a frame never waits for the disk (the
    // game does this); off, they are written at once, which tests that read the files rely on.
    bool backgroundWrites = false;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();
    // Runs `reset` whenever a new engine starts. The machinery behind engine::FreshStatic
    // (engine/fresh_static.h), which is how the game keeps state that must start afresh with every engine.
    static void AddStaticReset(std::function<void()> reset);

    // --- frame loop
    void Step(double unscaledFrameTime);
    // Called in the render phase, after the UI has built its draw list (Ui().GetDrawList()).
    void SetRenderCallback(std::function<void()> render) { render_ = std::move(render); }

    // --- app life-cycle; delivered at the start of the next frame, in the order given
    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    void RequestQuit();
    bool HasQuit() const { return quitDelivered_; }
    bool IsQuitting() const { return quitRequested_; }
    Event<bool> OnAppPause;
    Event<bool> OnAppFocus;
    Event<> OnAppQuit;

    // --- objects
    // A new object: under `parent`, else a root of the scene being built, else of the active scene.
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr, bool active = true);
    // A copy of an object (a template or a live object) with its children and components; references
    // inside the copied tree point into the copy. The copy's hooks run before this returns.
    SceneObject* Instantiate(const SceneObject& source, SceneObject* parent = nullptr);
    // Destroyed at the end of this frame.
    void Destroy(SceneObject* object);
    void Destroy(Component* component);
    // The object becomes a root of the persistent scene, which is never unloaded.
    void MarkPersistent(SceneObject* object);

    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachRunningScene([&](Scene& s) {
            for (size_t i = 0; !found && i < s.RootCount(); ++i)
                found = s.Root(i)->GetComponentInChildren<T>(includeInactive);
            return found != nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> all;
        ForEachRunningScene([&](Scene& s) {
            for (size_t i = 0; i < s.RootCount(); ++i) s.Root(i)->GetComponentsInChildren(all, includeInactive);
            return false;
        });
        return all;
    }
    // By absolute path "/Root/Child/...", in the loaded scenes and the persistent scene.
    SceneObject* FindObject(std::string_view path) const;

    // --- scenes
    void RegisterScene(std::string name, Scene::Builder builder);
    bool HasScene(const std::string& name) const { return builders_.count(name) > 0; }
    // Loads now. Replace destroys the loaded scenes first (their hooks run now).
    bool LoadScene(const std::string& name, LoadMode mode = LoadMode::Replace);
    // Loads in the scene phase of the next frame; the operation is done from then on.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadMode mode = LoadMode::Replace);
    // Refused (done at once, IsRefused) for a scene that is not loaded or the last loaded scene.
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
    size_t SceneCount() const { return scenes_.size(); }
    Scene* SceneAt(size_t index) const { return index < scenes_.size() ? scenes_[index].get() : nullptr; }
    Scene* FindScene(std::string_view name) const;
    Scene* ActiveScene() const { return activeScene_; }
    void SetActiveScene(Scene* scene);
    Scene& PersistentScene() { return *persistent_; }

    // --- services
    RoutineScheduler& Routines() { return routines_; }
    TweenScheduler& Tweens() { return tweens_; }
    Assets& GetAssets() { return *assets_; }
    TimeState& TimeData() { return time_; }
    Settings& GetSettings() { return *settings_; }
    DataFolder& Data() { return *dataFolder_; }
    // File work off the main thread (engine/background_writer.h), and whether saves use it.
    BackgroundWriter& Writer() { return *writer_; }
    bool WritesInBackground() const { return config_.backgroundWrites; }
    // The screen drawn to: its size, the one value the 3D view, the UI and input read.
    Screen& GetScreen() { return screen_; }
    // Cameras, renderers and lights, and the frame list built from them in the render phase.
    RenderWorld& GetRenderWorld() { return *renderWorld_; }
    // Colliders and ray casts.
    PhysicsWorld& GetPhysics() { return *physics_; }
    input::Input& GetInput() { return input_; }
    // Motion that settles when nobody touches the game (engine/ambient_motion.h).
    AmbientMotion& Ambient() { return ambient_; }
    // The UI: canvases, layout, hit tests, pointer events and the draw list.
    ui::UiSystem& Ui() { return *ui_; }

    // Internal: used by components and scene objects.
    void ComponentEnabled(Component* c);
    void ComponentDisabled(Component* c);
    void DestroyNow(SceneObject* object);
    void DestroyComponentNow(Component* component);
    Scene* SceneForNewObjects() const;
    Scene& AssetStore() { return *assetStore_; }

private:
    struct PendingSceneOp {
        std::shared_ptr<AsyncOperation> op;
        std::string name;
        LoadMode mode;
        Scene* unload = nullptr;
        uint64_t requestFrame;
    };
    enum class Notice { Pause, Resume, Focus, Blur, Quit };

    template <class F>
    void ForEachRunningScene(F&& f) const {
        for (auto& s : scenes_)
            if (f(*s)) return;
        f(*persistent_);
    }

    void AdvanceTime(double unscaledFrameTime);
    void DeliverNotices();
    void RunFixedSteps();
    void RunFirstFrameHooks();
    template <class Hook>
    void RunFrameList(Hook hook);
    void RunSceneOps();
    void RunDeferredDestruction();
    void CompactFrameList();
    void UnloadNow(Scene* scene);
    Scene* BuildScene(const std::string& name, LoadMode mode);
    std::vector<Component*> LiveEnabledComponents() const;

    EngineConfig config_;
    std::filesystem::path tempDataDir_;  // removed at shutdown when the engine made it
    TimeState time_;
    Screen screen_;  // before the UI and the render world, which read it
    input::Input input_;
    AmbientMotion ambient_;
    std::unique_ptr<ui::UiSystem> ui_;  // outlives every scene object, which unregisters from it
    RoutineScheduler routines_;
    TweenScheduler tweens_;
    std::unique_ptr<BackgroundWriter> writer_;
    std::unique_ptr<DataFolder> dataFolder_;
    std::unique_ptr<DataFolder> settingsFolder_;  // only when settingsDir is set
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<Assets> assets_;
    std::unique_ptr<RenderWorld> renderWorld_ = std::make_unique<RenderWorld>(screen_);
    std::unique_ptr<PhysicsWorld> physics_ = std::make_unique<PhysicsWorld>();

    std::map<std::string, Scene::Builder> builders_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> assetStore_;
    Scene* activeScene_ = nullptr;
    Scene* buildingScene_ = nullptr;
    std::vector<PendingSceneOp> sceneOps_;

    std::vector<Component*> frameList_;
    size_t frameListHoles_ = 0;
    std::vector<Ref<Component>> firstFrameQueue_;
    std::vector<Ref<Component>> firstFrameWork_;  // the queue being run, kept for its memory
    std::vector<Ref<SceneObject>> pendingObjectDestroy_;
    std::vector<Ref<Component>> pendingComponentDestroy_;
    std::vector<std::unique_ptr<SceneObject>> deadObjects_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
    std::vector<std::unique_ptr<Scene>> deadScenes_;

    std::vector<Notice> notices_;
    bool quitRequested_ = false;
    bool quitDelivered_ = false;
    std::function<void()> render_;
};

// Shorthands for game code.
inline Engine& Current() { return Engine::Current(); }

}  // namespace engine
