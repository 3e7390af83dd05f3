#pragma once
// The central ticker: plain functions (not components) called every frame, every fixed step or every
// 0.1 s / 1 s, from one object "GlobalUpdater" that survives scene loads and is made on the first
// AddListener.
//
// Each type has a listener list and a routine that serves it. The routine starts inside the AddListener
// that finds none running and makes its first pass there and then; each pass calls the listeners in the
// order of adding, then waits for the type's interval; a pass that finds the list empty ends the routine.
// A listener that throws ActionDisableExeption is removed quietly, one that throws anything else is
// logged as an error and removed, so one faulty listener never stops the others.
//
// A std::function has no identity to compare, so AddListener answers a key and RemoveListener takes it.
// Listeners added during a pass are first called in the next pass; listeners removed during a pass are
// not called any more.

#include <exception>
#include <functional>

#include "engine/engine.h"
#include "engine/event.h"

namespace Default {

// Thrown by a listener to unsubscribe itself.
class ActionDisableExeption : public std::exception {
public:
    const char* what() const noexcept override { return "listener disabled"; }
};

class GlobalUpdater final : public engine::Component {
public:
    enum class UpdaterType {
        Update = 0,                 // every frame, at the end of the frame
        FixedUpdate = 1,            // every fixed step
        Seconds100ms = 2,           // every 0.1 s of game time
        Seconds100msRealtime = 3,   // every 0.1 s of real time
        Seconds1000msRealtime = 4,  // every 1 s of real time
    };
    static constexpr int typeCount = 5;
    using Action = std::function<void()>;

    // Appends the action to the type's list; answers the key that removes it (0 for an empty action).
    static engine::ListenerKey AddListener(UpdaterType type, Action action);
    // The same, ended with owner: once it is destroyed, the action is dropped uncalled.
    static engine::ListenerKey AddListener(UpdaterType type, const engine::Object* owner, Action action);
    static engine::ListenerKey AddUpdateListener(Action action) {
        return AddListener(UpdaterType::Update, std::move(action));
    }
    static engine::ListenerKey AddFixedUpdateListener(Action action) {
        return AddListener(UpdaterType::FixedUpdate, std::move(action));
    }
    // Removes the listener from the first list, in type order, that holds it; false when none does.
    static bool RemoveListener(engine::ListenerKey key);
    static bool RemoveListener(UpdaterType type, engine::ListenerKey key);

    static size_t ListenerCount(UpdaterType type);
    // Whether a routine currently serves the type.
    static bool IsServing(UpdaterType type);

private:
    static engine::ListenerKey Add(UpdaterType type, const engine::Object* owner, Action action);
    static GlobalUpdater& Host();
    static engine::Routine Serve(UpdaterType type);
    // One pass over the type's listeners; false when the list was empty.
    static bool Pass(UpdaterType type);
};

}  // namespace Default
