#pragma once
// Routines: work that spans frames, written as C++20 coroutines returning engine::Routine.
//
//   engine::Routine Blink(Lamp& lamp) {
//       while (true) {
//           lamp.Toggle();
//           co_await engine::WaitSeconds(0.5);
//       }
//   }
//   component.StartRoutine(Blink(*this));
//
// - Starting a routine runs it at once, inside the start call, up to its first wait.
// - A routine belongs to a component; stopping the owner, deactivating its object or destroying it stops
//   the routine (its coroutine frame is freed at a safe point at the end of the frame).
// - Waits: NextFrame, EndOfFrame, NextFixedStep, WaitSeconds (game time, stands still at time scale 0),
//   WaitRealSeconds, WaitUntil / WaitWhile (checked once per frame), another routine (`co_await Other()`
//   runs it nested and resumes when it ends), WaitFor(operation) for an AsyncOperation.
// - A routine never resumes in the frame in which it started waiting, except for EndOfFrame (same frame's
//   end) and NextFixedStep (next fixed step, which may be in the same frame).

#include "engine/coroutine.h"
#include <functional>
#include <memory>
#include <vector>

#include "engine/object.h"

namespace engine {

class Component;
class AsyncOperation;
struct RoutineState;

// Memory of routine frames and their states: blocks of a few sizes, recycled, so that starting a
// routine allocates nothing once as many have run at once as run now. Main thread only, as routines
// are. Under the address sanitizer every block comes from the heap, so misuse is still caught.
class RoutineMemory {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* block, std::size_t size) noexcept;

    // For std::allocate_shared.
    template <class T>
    struct Allocator {
        using value_type = T;
        Allocator() = default;
        template <class U>
        Allocator(const Allocator<U>&) {}
        T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
        void deallocate(T* p, std::size_t n) noexcept { Free(p, n * sizeof(T)); }
        template <class U>
        bool operator==(const Allocator<U>&) const { return true; }
    };
};

class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        coro::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        static void* operator new(std::size_t size) { return RoutineMemory::Allocate(size); }
        static void operator delete(void* block, std::size_t size) noexcept { RoutineMemory::Free(block, size); }
        RoutineState* state = nullptr;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Nested routine: the awaiting routine waits until this one has ended.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() noexcept { return !child; }
        coro::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() noexcept {}
    };
    NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{Release()}; }

    Handle Release() noexcept {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// A weak handle to a started routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
    // True while the routine has neither ended nor been stopped.
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    void Stop();
    std::shared_ptr<RoutineState> State() const { return state_.lock(); }

private:
    std::weak_ptr<RoutineState> state_;
};

enum class WaitKind { None, Frame, EndOfFrame, FixedStep, GameSeconds, RealSeconds, Until, While, Nested };

struct RoutineState {
    Routine::Handle handle;
    Component* owner = nullptr;
    ObjectRegistry::Id ownerId;
    WaitKind wait = WaitKind::None;
    uint64_t waitFrame = 0;   // frame in which the wait began
    uint64_t waitSerial = 0;  // order of waits, so a phase only serves waits that began before it
    double wakeAt = 0;
    std::function<bool()> condition;
    RoutineState* parent = nullptr;  // the routine waiting for this one
    RoutineState* child = nullptr;   // the nested routine this one waits for
    bool done = false;
    bool stopped = false;
};

// Awaitables. Each one records the kind of wait on the current routine; the scheduler resumes it.
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
struct NextFrame : WaitBase {
    void await_suspend(Routine::Handle h) const;
};
struct EndOfFrame : WaitBase {
    void await_suspend(Routine::Handle h) const;
};
struct NextFixedStep : WaitBase {
    void await_suspend(Routine::Handle h) const;
};
struct WaitSeconds : WaitBase {
    explicit WaitSeconds(double s) : seconds(s) {}
    double seconds;
    void await_suspend(Routine::Handle h) const;
};
struct WaitRealSeconds : WaitBase {
    explicit WaitRealSeconds(double s) : seconds(s) {}
    double seconds;
    void await_suspend(Routine::Handle h) const;
};
struct WaitUntil : WaitBase {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    void await_suspend(Routine::Handle h);
};
struct WaitWhile : WaitBase {
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    void await_suspend(Routine::Handle h);
};
// Waits until an asynchronous operation (a scene load, say) is done. A missing operation is done.
WaitUntil WaitFor(std::shared_ptr<AsyncOperation> operation);
// Waits until another routine has ended or was stopped.
WaitUntil WaitFor(RoutineHandle routine);

// Runs every routine of the engine. The frame loop calls the Resume* phases.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(Routine routine, Component* owner);
    void StopAll(const Component* owner);
    static void Stop(RoutineState& state);

    void ResumeFrameWaits();  // frame, game and real seconds, until / while
    void ResumeFixedStepWaits();
    void ResumeEndOfFrameWaits();
    // Frees the frames of routines that ended or were stopped. Only at points where none is running.
    void Sweep();
    void Clear();

    size_t RunningCount() const;
    uint64_t NextSerial() { return ++serial_; }

private:
    void ResumeMatching(WaitKind a, WaitKind b, bool (*ready)(const RoutineState&));
    std::vector<std::shared_ptr<RoutineState>> states_;
    uint64_t serial_ = 0;
};

}  // namespace engine
