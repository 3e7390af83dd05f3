/*
 * Runs coroutines across frames. Start pairs a coroutine frame with a RoutineState, each co_await
 * writes into that state what the routine waits for, and the Resume phases walk the states in
 * start order and resume those whose wait is over. Finishing and stopping only set flags; the
 * frame stays allocated until Sweep destroys it, so Sweep must run while no routine is executing.
 */
#include "engine/routine.h"

#include <algorithm>
#include <exception>
#include <new>
#include <string>

#include "engine/async_operation.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/time.h"

namespace engine {

// --- RoutineMemory ---------------------------------------------------------------------------------------

namespace {

#if defined(__SANITIZE_ADDRESS__)
#define ROUTINE_MEMORY_FROM_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ROUTINE_MEMORY_FROM_HEAP 1
#endif
#endif

#ifndef ROUTINE_MEMORY_FROM_HEAP
// Blocks in steps of 64 bytes up to 4 KiB; larger frames are rare and come from the heap.
constexpr std::size_t blockStep = 64, blockClasses = 64;

struct FreeBlock {
    FreeBlock* next;
};

// Returns the list head by reference so that Allocate can pop and Free can push in place. The
// class must be below blockClasses, which both check first.
FreeBlock*& FreeList(std::size_t sizeClass) {
    static FreeBlock* lists[blockClasses] = {};
    return lists[sizeClass];
}

// Sizes 1 to 64 give class 0, 65 gives 1, 4096 gives 63; 4097 gives 64, which has no list and goes
// to the heap. Size 0 counts as 1, as the unsigned subtraction would wrap.
std::size_t ClassOf(std::size_t size) { return (std::max<std::size_t>(size, 1) - 1) / blockStep; }
#endif

}  // namespace

void* RoutineMemory::Allocate(std::size_t size) {
#ifndef ROUTINE_MEMORY_FROM_HEAP
    const std::size_t sizeClass = ClassOf(size);
    if (sizeClass < blockClasses) {
        FreeBlock*& list = FreeList(sizeClass);
        if (FreeBlock* block = list) {
            list = block->next;
            return block;
        }
        // Allocates the full class size, because the block may later serve any size of its class:
        // a request for 70 bytes gets 128.
        return ::operator new((sizeClass + 1) * blockStep);
    }
#endif
    return ::operator new(size);
}

// The size must be the one passed to Allocate, since it alone decides between a list and the heap.
void RoutineMemory::Free(void* block, [[maybe_unused]] std::size_t size) noexcept {
    if (!block) return;
#ifndef ROUTINE_MEMORY_FROM_HEAP
    const std::size_t sizeClass = ClassOf(size);
    if (sizeClass < blockClasses) {
        FreeBlock*& list = FreeList(sizeClass);
        // The link is stored inside the freed block itself, so keeping a free block costs no extra
        // memory.
        list = new (block) FreeBlock{list};
        return;
    }
#endif
    // The plain form: Clang before 16 does not declare the sized one unless -fsized-deallocation is on.
    ::operator delete(block);
}
namespace {

RoutineState& Current(Routine::Handle h) { return *h.promise().state; }

void BeginWait(Routine::Handle h, WaitKind kind) {
    RoutineState& s = Current(h);
    if (s.stopped) return;  // it only runs on to this wait; it is never resumed
    s.wait = kind;
    s.waitFrame = Time::FrameCount();
    // A phase notes this counter when it begins. If it noted 7, a wait begun during that phase
    // gets 8 or more and is left for a later one.
    s.waitSerial = Engine::Current().Routines().NextSerial();
}

// The owner pointer is only compared with what its id resolves to, never dereferenced, so it may
// outlive the component. Routines without an owner count as alive.
bool OwnerAlive(const RoutineState& s) {
    return s.owner == nullptr || ObjectRegistry::Resolve(s.ownerId) == s.owner;
}

}  // namespace

// --- Routine ---------------------------------------------------------------------------------------------

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();  // never started
}

// The exception ends here and the coroutine goes on to its final suspend, so a routine awaiting
// this one resumes as after a normal end.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine ended by an unknown exception");
    }
}

coro::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    RoutineState* s = h.promise().state;
    if (!s) return coro::noop_coroutine();
    s->done = true;
    s->wait = WaitKind::None;
    RoutineState* parent = s->parent;
    if (parent && parent->child == s) {
        parent->child = nullptr;
        // The parent may have been stopped or lost its owner while the child ran; then control
        // returns to whoever resumed the child.
        if (!parent->stopped && parent->wait == WaitKind::Nested && OwnerAlive(*parent)) {
            parent->wait = WaitKind::None;
            return parent->handle;  // the parent goes on in the same breath
        }
    }
    return coro::noop_coroutine();
}

coro::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    RoutineState& p = Current(parent);
    RoutineScheduler& scheduler = Engine::Current().Routines();
    RoutineHandle started = scheduler.Start(Routine(child), nullptr);  // started below, not here
    (void)started;
    // Start() ran the child already when given an owner; for nesting we wire the parent first, so Start
    // was asked for no owner and did not run it. Adopt the parent's owner and run the first pass now.
    std::shared_ptr<RoutineState> c = started.State();
    // With the same owner, StopAll and the owner check in ResumeMatching cover the nested routine
    // too.
    c->owner = p.owner;
    c->ownerId = p.ownerId;
    c->parent = &p;
    p.child = c.get();
    p.wait = WaitKind::Nested;
    // Returning the handle transfers control straight to the child, which runs to its first wait
    // without a nested resume() call.
    return c->handle;
}

// --- RoutineHandle ---------------------------------------------------------------------------------------

bool RoutineHandle::IsRunning() const {
    auto s = state_.lock();
    return s && !s->done && !s->stopped;
}

void RoutineHandle::Stop() {
    if (auto s = state_.lock()) RoutineScheduler::Stop(*s);
}

// --- Waits -----------------------------------------------------------------------------------------------

void NextFrame::await_suspend(Routine::Handle h) const { BeginWait(h, WaitKind::Frame); }
void EndOfFrame::await_suspend(Routine::Handle h) const { BeginWait(h, WaitKind::EndOfFrame); }
void NextFixedStep::await_suspend(Routine::Handle h) const { BeginWait(h, WaitKind::FixedStep); }

// The deadline is absolute but checked once per frame: 0.5 seconds begun at game time 10.0 ends in
// the first later frame whose time is at least 10.5. Zero or less still waits for the next frame.
void WaitSeconds::await_suspend(Routine::Handle h) const {
    BeginWait(h, WaitKind::GameSeconds);
    Current(h).wakeAt = Time::GameTime() + seconds;
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    BeginWait(h, WaitKind::RealSeconds);
    Current(h).wakeAt = Time::RealTime() + seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) {
    BeginWait(h, WaitKind::Until);
    Current(h).condition = std::move(condition);
}

void WaitWhile::await_suspend(Routine::Handle h) {
    BeginWait(h, WaitKind::While);
    Current(h).condition = std::move(condition);
}

// The lambda shares ownership, so the operation stays alive as long as the wait does.
WaitUntil WaitFor(std::shared_ptr<AsyncOperation> operation) {
    return WaitUntil([op = std::move(operation)] { return !op || op->IsDone(); });
}

// The captured handle is weak: an empty one, or one whose state is already gone, ends the wait at
// its first check.
WaitUntil WaitFor(RoutineHandle routine) {
    return WaitUntil([r = std::move(routine)] { return !r.IsRunning(); });
}

// --- Scheduler -------------------------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() { Clear(); }

// Takes the frame over from the Routine, whose destructor would otherwise destroy it. Without an
// owner the coroutine is left at its initial suspend for the caller to resume.
RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto state = std::allocate_shared<RoutineState>(RoutineMemory::Allocator<RoutineState>());
    state->handle = h;
    state->owner = owner;
    if (owner) state->ownerId = owner->Id();
    // Must be set before the first resume, because the awaiters reach the state through the
    // promise.
    h.promise().state = state.get();
    states_.push_back(state);
    RoutineHandle handle(state);
    if (owner) h.resume();  // the first pass runs inside the start call
    return handle;
}

// Marks the routine and its chain of nested children without touching their frames, so a routine
// may stop itself; it then runs on to its next suspension.
void RoutineScheduler::Stop(RoutineState& state) {
    if (state.done || state.stopped) return;
    state.stopped = true;
    state.wait = WaitKind::None;
    state.condition = nullptr;
    if (state.child) Stop(*state.child);
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& s : states_)
        if (s->owner == owner) Stop(*s);
}

void RoutineScheduler::ResumeMatching(WaitKind a, WaitKind b, bool (*ready)(const RoutineState&)) {
    const uint64_t frame = Time::FrameCount();
    const uint64_t serialLimit = serial_;
    const size_t count = states_.size();  // routines started during this pass wait for the next one
    for (size_t i = 0; i < count; ++i) {
        RoutineState* s = states_[i].get();
        if (s->stopped || (s->wait != a && s->wait != b)) continue;
        if (s->waitSerial > serialLimit) continue;
        // Only the first pass of ResumeFrameWaits relies on this test; its other two compare
        // frames in their ready functions, and fixed step and end of frame waits may end in the
        // frame they began.
        if ((a == WaitKind::Frame || a == WaitKind::GameSeconds) && s->waitFrame >= frame) continue;
        if (!OwnerAlive(*s)) {
            Stop(*s);
            continue;
        }
        if (!ready(*s)) continue;
        std::shared_ptr<RoutineState> keep = states_[i];  // the vector may grow while it runs
        // Cleared before resuming, because the routine records its next wait during resume() and
        // clearing afterwards would erase it.
        s->wait = WaitKind::None;
        s->condition = nullptr;
        s->handle.resume();
    }
}

void RoutineScheduler::ResumeFrameWaits() {
    // Frame, game seconds and real seconds first, then conditions; each kind in start order.
    ResumeMatching(WaitKind::Frame, WaitKind::GameSeconds, [](const RoutineState& s) {
        return s.wait == WaitKind::Frame || Time::GameTime() >= s.wakeAt;
    });
    ResumeMatching(WaitKind::RealSeconds, WaitKind::Until, [](const RoutineState& s) {
        if (s.waitFrame >= Time::FrameCount()) return false;
        if (s.wait == WaitKind::RealSeconds) return Time::RealTime() >= s.wakeAt;
        // An empty condition never ends this wait, whereas in the While pass below it ends the
        // wait in the next frame.
        return s.condition && s.condition();
    });
    ResumeMatching(WaitKind::While, WaitKind::While, [](const RoutineState& s) {
        return s.waitFrame < Time::FrameCount() && !(s.condition && s.condition());
    });
}

void RoutineScheduler::ResumeFixedStepWaits() {
    ResumeMatching(WaitKind::FixedStep, WaitKind::FixedStep, [](const RoutineState&) { return true; });
}

void RoutineScheduler::ResumeEndOfFrameWaits() {
    ResumeMatching(WaitKind::EndOfFrame, WaitKind::EndOfFrame, [](const RoutineState&) { return true; });
}

void RoutineScheduler::Sweep() {
    std::erase_if(states_, [](const std::shared_ptr<RoutineState>& s) {
        if (!s->done && !s->stopped) return false;
        // A stopped parent may still be linked from its child and the other way round.
        if (s->parent && s->parent->child == s.get()) s->parent->child = nullptr;
        // The child may outlive this state, and its final suspend would otherwise follow a
        // dangling parent pointer.
        if (s->child && s->child->parent == s.get()) s->child->parent = nullptr;
        // Destroying the frame also runs the destructors of the routine's live locals.
        s->handle.destroy();
        s->handle = {};
        return true;
    });
}

// Destroys the frames at once instead of at the next Sweep, so it must not be called from inside a
// routine.
void RoutineScheduler::Clear() {
    for (auto& s : states_) Stop(*s);
    for (auto& s : states_) s->done = true;
    Sweep();
}

// A parent waiting for a nested routine counts as well, so such a pair gives 2.
size_t RoutineScheduler::RunningCount() const {
    size_t n = 0;
    for (auto& s : states_)
        if (!s->done && !s->stopped) ++n;
    return n;
}

}  // namespace engine
