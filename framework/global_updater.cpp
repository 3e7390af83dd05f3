/*
 * Calls registered functions at several rhythms, each with its own listener list and its own
 * routine on one persistent host object. The first listener of a type starts the routine, which
 * alternates a pass over the list with a wait and ends once a pass finds the list empty; a later
 * add starts a new one. A listener leaves by its key, by the loss of its owner or by throwing.
 */
#include "framework/global_updater.h"

#include <array>
#include <memory>
#include <vector>

#include "engine/fresh_static.h"
#include "engine/log.h"

namespace Default {
namespace {

struct Entry {
    engine::ListenerKey key;
    GlobalUpdater::Action action;
    engine::ObjectRegistry::Id owner;  // slot 0: no owner
    bool removed = false;
};

struct TypeState {
    // Shared, so that a pass keeps an entry (and what its function holds) alive while calling it.
    std::vector<std::shared_ptr<Entry>> listeners;
    engine::RoutineHandle routine;
    bool starting = false;  // inside the start of the routine, which runs its first pass
};

struct State {
    engine::Ref<GlobalUpdater> host;
    std::array<TypeState, GlobalUpdater::typeCount> types;
};

State& GetState() { return engine::FreshStatic<State>(); }

TypeState& StateOf(GlobalUpdater::UpdaterType type) {
    return GetState().types[static_cast<size_t>(type)];
}

engine::ListenerKey NextKey() {
    static engine::ListenerKey next = 0;  // never reused, also across engines
    return ++next;
}

// Marks the entry as well as unlisting it, because a pass under way walks a snapshot that still
// contains it.
bool Erase(TypeState& t, engine::ListenerKey key) {
    for (auto it = t.listeners.begin(); it != t.listeners.end(); ++it) {
        if ((*it)->key != key) continue;
        (*it)->removed = true;
        t.listeners.erase(it);
        return true;
    }
    return false;
}

bool OwnerGone(const Entry& e) {
    return e.owner.slot != 0 && engine::ObjectRegistry::Resolve(e.owner) == nullptr;
}

}  // namespace

engine::ListenerKey GlobalUpdater::AddListener(UpdaterType type, Action action) {
    return Add(type, nullptr, std::move(action));
}

engine::ListenerKey GlobalUpdater::AddListener(UpdaterType type, const engine::Object* owner, Action action) {
    return Add(type, owner, std::move(action));
}

engine::ListenerKey GlobalUpdater::Add(UpdaterType type, const engine::Object* owner, Action action) {
    if (!action) return 0;
    TypeState& t = StateOf(type);
    const engine::ListenerKey key = NextKey();
    // Listed before the routine starts, whose first pass would otherwise find an empty list and
    // end it. The listener that starts a routine is thus called before its key is returned.
    t.listeners.push_back(std::make_shared<Entry>(
        Entry{key, std::move(action), owner ? owner->Id() : engine::ObjectRegistry::Id{}}));
    if (!IsServing(type)) {
        GlobalUpdater& host = Host();
        // Until StartRoutine returns, t.routine does not hold the new handle; without this flag a
        // listener adding another of its type during the first pass would start a second routine.
        t.starting = true;
        engine::RoutineHandle routine = host.StartRoutine(Serve(type));  // runs the first pass now
        t.starting = false;
        t.routine = routine;
    }
    return key;
}

bool GlobalUpdater::RemoveListener(engine::ListenerKey key) {
    for (int i = 0; i < typeCount; ++i)
        if (RemoveListener(static_cast<UpdaterType>(i), key)) return true;
    return false;
}

bool GlobalUpdater::RemoveListener(UpdaterType type, engine::ListenerKey key) {
    return key != 0 && Erase(StateOf(type), key);
}

size_t GlobalUpdater::ListenerCount(UpdaterType type) {
    // Listeners whose owner is gone still count until the next pass drops them.
    return StateOf(type).listeners.size();
}

bool GlobalUpdater::IsServing(UpdaterType type) {
    const TypeState& t = StateOf(type);
    return t.starting || t.routine.IsRunning();
}

GlobalUpdater& GlobalUpdater::Host() {
    State& state = GetState();
    if (GlobalUpdater* host = state.host.Get()) return *host;
    engine::Engine& engine = engine::Current();
    engine::SceneObject* object = engine.CreateObject("GlobalUpdater");
    engine.MarkPersistent(object);
    GlobalUpdater* host = object->AddComponent<GlobalUpdater>();
    state.host = host;
    return *host;
}

engine::Routine GlobalUpdater::Serve(UpdaterType type) {
    // Removing the last listener does not end the routine at once: it finishes its wait, and a
    // listener added meanwhile joins it.
    while (Pass(type)) {
        switch (type) {
            case UpdaterType::Update:
                co_await engine::EndOfFrame();
                break;
            case UpdaterType::FixedUpdate:
                co_await engine::NextFixedStep();
                break;
            case UpdaterType::Seconds100ms:
                co_await engine::WaitSeconds(0.1);
                break;
            case UpdaterType::Seconds100msRealtime:
                co_await engine::WaitRealSeconds(0.1);
                break;
            case UpdaterType::Seconds1000msRealtime:
                co_await engine::WaitRealSeconds(1.0);
                break;
        }
    }
}

bool GlobalUpdater::Pass(UpdaterType type) {
    TypeState& t = StateOf(type);
    if (t.listeners.empty()) return false;
    // Functions may add or remove listeners during the pass, which would invalidate iterators into
    // the live list. One added now is first called in the next pass.
    const std::vector<std::shared_ptr<Entry>> snapshot = t.listeners;
    for (const std::shared_ptr<Entry>& e : snapshot) {
        if (e->removed) continue;
        if (OwnerGone(*e)) {
            Erase(t, e->key);
            continue;
        }
        // A throwing listener loses only its own place and the pass goes on. Erase just answers
        // false if the function had already removed itself.
        try {
            e->action();
        } catch (const ActionDisableExeption&) {
            Erase(t, e->key);
        } catch (const std::exception& error) {
            engine::Log::Error(error.what());
            Erase(t, e->key);
        } catch (...) {
            engine::Log::Error("GlobalUpdater: a listener threw something that is not an exception");
            Erase(t, e->key);
        }
    }
    return true;
}

}  // namespace Default
