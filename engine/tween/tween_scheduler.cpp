/*
 * Plays tweens kept in a pool of entries, each addressed by slot index and serial. Update advances
 * the clock of each top-level entry and turns it into eased progress, which the entry's track
 * writes; tweens placed in a sequence are set from the sequence's time instead. Ending has two
 * stages: MarkDead zeroes the serial, so ids stop matching at once, and Sweep empties the entry
 * and frees its slot when depth_ is back at 0. Callbacks can end the very tween being stepped, so
 * code that goes on after one compares the serial it saved beforehand.
 */
#include "engine/tween/tween_scheduler.h"

#include <cmath>
#include <limits>

#include "engine/component.h"
#include "engine/log.h"
#include "engine/scene_object.h"

namespace engine {

namespace {
// Process-wide, so that a handle kept from an earlier engine never matches a tween of a later one.
uint64_t nextSerial = 1;
}  // namespace

// --- lookup and allocation ------------------------------------------------------------------------------

TweenScheduler::Entry* TweenScheduler::Find(Id id) {
    // An emptied entry has serial 0, so without the first test an empty id would match a free slot
    // 0. The serial also tells apart users of one slot: after slot 3 passes from serial 7 to
    // serial 12, the id {3, 7} finds nothing.
    if (id.serial == 0 || id.index >= entries_.size()) return nullptr;
    Entry& e = entries_[id.index];
    return e.serial == id.serial ? &e : nullptr;
}

const TweenScheduler::Entry* TweenScheduler::Find(Id id) const {
    return const_cast<TweenScheduler*>(this)->Find(id);
}

// On an inactive owner this gives the empty id, on which later settings and kills do nothing. A
// reused slot needs only a serial and an owner, since Sweep has put the rest back to defaults.
TweenScheduler::Id TweenScheduler::Allocate(Component& owner) {
    if (!owner.IsActiveAndEnabled()) {
        Log::Error("A tween cannot start on '" + owner.Owner().Name() + "': the object is inactive");
        return {};
    }
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    Entry& e = entries_[index];
    e.serial = nextSerial++;
    e.owner = &owner;
    ++running_;
    return {index, e.serial};
}

TweenScheduler::Id TweenScheduler::Add(Component& owner, std::unique_ptr<TweenTrack> track, float duration) {
    Id id = Allocate(owner);
    if (Entry* e = Find(id)) {
        e->track = std::move(track);
        // A negative duration becomes 0; such a tween finishes on its first step after the delay.
        e->duration = std::max(0.0f, duration);
    }
    return id;
}

TweenScheduler::Id TweenScheduler::AddSequence(Component& owner) {
    Id id = Allocate(owner);
    if (Entry* e = Find(id)) e->isSequence = true;
    return id;
}

// --- settings -------------------------------------------------------------------------------------------

void TweenScheduler::SetEase(Id id, Ease ease, float overshoot) {
    if (Entry* e = Find(id)) {
        e->ease = ease;
        e->overshoot = overshoot;
        // ApplyAt prefers a curve to the named easing, so one set earlier would hide this choice.
        e->curve = nullptr;
    }
}

void TweenScheduler::SetCurve(Id id, std::function<float(float)> curve) {
    if (Entry* e = Find(id)) e->curve = std::move(curve);
}

void TweenScheduler::SetDelay(Id id, float seconds) {
    // Progress is measured from the end of the delay, so changing it after the start would make
    // the value jump.
    if (Entry* e = Find(id); e && !e->begun) e->delay = std::max(0.0f, seconds);
}

void TweenScheduler::SetUnscaled(Id id, bool unscaled) {
    if (Entry* e = Find(id)) e->unscaled = unscaled;
}

void TweenScheduler::SetLoops(Id id, int loops, LoopMode mode) {
    if (Entry* e = Find(id); e && !e->isSequence) {
        // Any negative count becomes -1 (for ever), and 0 becomes 1.
        e->loops = loops < 0 ? -1 : std::max(1, loops);
        e->loopMode = mode;
    }
}

void TweenScheduler::SetOnComplete(Id id, std::function<void()> callback) {
    if (Entry* e = Find(id)) e->onComplete = std::move(callback);
}

void TweenScheduler::SetOnUpdate(Id id, std::function<void()> callback) {
    if (Entry* e = Find(id)) e->onUpdate = std::move(callback);
}

double TweenScheduler::Elapsed(Id id) const {
    const Entry* e = Find(id);
    return e ? e->elapsed : -1;
}

// --- sequences ------------------------------------------------------------------------------------------

double TweenScheduler::Span(const Entry& e) const {
    if (e.isSequence) return e.delay + e.length;
    // Delay 0.5, duration 2 and 3 loops give 0.5 + 2 * 3 = 6.5 seconds.
    return e.delay + e.duration * (e.loops < 0 ? 1 : e.loops);
}

// Sequences do not nest, and a child must not have taken its start value yet. Setting its parent
// makes Update pass it over. Example: Append of 1 s and then 2 s gives starts 0 and 1 and length
// 3; a Join of 3 s then starts at 1 and stretches the length to 4.
bool TweenScheduler::PlaceInSequence(Id sequence, double start, Id child) {
    Entry* s = Find(sequence);
    Entry* c = Find(child);
    if (!s || !c || !s->isSequence || c->isSequence || c->parent >= 0 || c->begun || sequence.index == child.index) {
        Log::Error("Only a tween that has not begun can be placed in a sequence, once");
        return false;
    }
    c->parent = sequence.index;
    s->items.push_back({child, start, nullptr, false});
    s->lastStart = start;
    // The child's span is read once, here, so its delay and loops must be set before it is placed.
    s->length = std::max(s->length, start + Span(*c));
    return true;
}

bool TweenScheduler::Append(Id sequence, Id child) {
    const Entry* s = Find(sequence);
    return s && PlaceInSequence(sequence, s->length, child);
}

bool TweenScheduler::Join(Id sequence, Id child) {
    const Entry* s = Find(sequence);
    return s && PlaceInSequence(sequence, s->lastStart, child);
}

bool TweenScheduler::Insert(Id sequence, float start, Id child) {
    return PlaceInSequence(sequence, std::max(0.0f, start), child);
}

void TweenScheduler::AppendInterval(Id sequence, float seconds) {
    // Only the end moves; lastStart stays, so a Join after an interval still starts with the tween
    // placed last.
    if (Entry* s = Find(sequence); s && s->isSequence) s->length += std::max(0.0f, seconds);
}

void TweenScheduler::AppendCallback(Id sequence, std::function<void()> callback) {
    if (Entry* s = Find(sequence); s && s->isSequence) s->items.push_back({{}, s->length, std::move(callback), false});
}

// --- playing --------------------------------------------------------------------------------------------

bool TweenScheduler::ApplyAt(uint32_t index, double active) {
    Entry& e = entries_[index];
    const uint64_t serial = e.serial;
    if (active < e.delay) return false;
    if (!e.begun) {
        e.begun = true;
        // The start value is read now and not when the tween was added, so it includes whatever
        // moved the target during the delay.
        if (e.track) e.track->Begin();
    }
    const double t = active - e.delay;
    bool finished = false;
    double progress = 1;
    if (e.duration > 0) {
        const double cycles = t / e.duration;
        if (e.loops >= 0 && cycles >= e.loops) {
            finished = true;
            // An even number of Yoyo loops ends on the way back, at the start value.
            progress = (e.loopMode == LoopMode::Yoyo && e.loops % 2 == 0) ? 0 : 1;
        } else {
            const double whole = std::floor(cycles);
            progress = cycles - whole;
            if (e.loopMode == LoopMode::Yoyo && static_cast<int64_t>(whole) % 2 == 1) progress = 1 - progress;
        }
    } else {
        finished = true;
    }
    const float p = static_cast<float>(progress);
    // A custom curve is not asked at exactly 0 or 1, so the tween starts and ends in place
    // whatever the curve returns there.
    const float eased = e.curve ? (p == 0.0f || p == 1.0f ? p : e.curve(p)) : EvaluateEase(e.ease, p, e.overshoot);
    if (e.track) e.track->Apply(eased);
    if (e.onUpdate && e.serial == serial) e.onUpdate();
    // The track's setter or onUpdate may have killed the tween; false then keeps the caller from
    // finishing it again.
    return finished && e.serial == serial;
}

// Items are visited in the order they were placed, not by start time, and a long frame may run
// several. A child's own delay counts from its item's start, and a child that has finished is no
// longer found and is skipped.
bool TweenScheduler::ApplySequenceAt(uint32_t index, double active) {
    const uint64_t serial = entries_[index].serial;
    const double t = active - entries_[index].delay;
    if (t < 0) return false;
    entries_[index].begun = true;
    // By index: a callback may append to this very sequence.
    for (size_t k = 0; k < entries_[index].items.size(); ++k) {
        SequenceItem& item = entries_[index].items[k];
        if (t < item.start) continue;
        if (item.child.serial == 0) {
            if (item.fired) continue;
            item.fired = true;
            // Marked as fired and moved out before the call: the callback may append items, which
            // can move the vector and leave `item` dangling, or complete this sequence, which must
            // not run it twice.
            std::function<void()> callback = std::move(item.callback);
            if (callback) callback();
        } else if (Find(item.child)) {
            const Id child = item.child;
            if (ApplyAt(child.index, t - item.start)) Finish(child.index, true);
        }
        if (entries_[index].serial != serial) return false;  // killed by a callback
    }
    // The length is read after the callbacks, so an item appended by one keeps the sequence going.
    return t >= entries_[index].length;
}

// For a sequence, callbacks not yet fired run and live children complete in placing order, so a
// later child on the same object begins from where the earlier one left it.
void TweenScheduler::CompleteNow(uint32_t index) {
    Entry& e = entries_[index];
    const uint64_t serial = e.serial;
    if (e.isSequence) {
        for (size_t k = 0; k < entries_[index].items.size() && entries_[index].serial == serial; ++k) {
            SequenceItem& item = entries_[index].items[k];
            if (item.child.serial == 0) {
                if (item.fired) continue;
                item.fired = true;
                std::function<void()> callback = std::move(item.callback);
                if (callback) callback();
            } else if (Find(item.child)) {
                CompleteNow(item.child.index);
            }
        }
    } else {
        // The end value of its last loop, also for a tween that loops for ever.
        const double loops = e.loops < 0 ? 1 : e.loops;
        ApplyAt(index, e.delay + std::max(e.duration * loops, std::numeric_limits<double>::min()));
    }
    if (entries_[index].serial == serial) Finish(index, true);
}

// The tween is already dead when its completion runs, so a handle used inside the callback reads
// as inactive and killing it does nothing.
void TweenScheduler::Finish(uint32_t index, bool callComplete) {
    Entry& e = entries_[index];
    std::function<void()> onComplete = std::move(e.onComplete);
    MarkDead(index);
    if (callComplete && onComplete) onComplete();
}

void TweenScheduler::MarkDead(uint32_t index) {
    Entry& e = entries_[index];
    // A second pass would count running_ down twice and put the slot into free_ twice, giving it
    // to two tweens.
    if (e.serial == 0) return;
    e.serial = 0;
    --running_;
    if (e.isSequence)  // its tweens end with it
        for (auto& item : e.items)
            if (item.child.serial != 0 && Find(item.child)) MarkDead(item.child.index);
    dead_.push_back(index);
    if (depth_ == 0) Sweep();
}

void TweenScheduler::Sweep() {
    for (uint32_t index : dead_) {
        Entry& e = entries_[index];
        e.owner = nullptr;
        e.track.reset();
        e.curve = nullptr;
        e.onComplete = nullptr;
        e.onUpdate = nullptr;
        e.items.clear();
        e.duration = e.delay = e.elapsed = e.length = e.lastStart = 0;
        e.ease = kDefaultEase;
        e.overshoot = kDefaultOvershoot;
        e.unscaled = e.begun = e.isSequence = false;
        e.loops = 1;
        e.loopMode = LoopMode::Restart;
        e.parent = -1;
        free_.push_back(index);
    }
    dead_.clear();
}

// Raising depth_ keeps the entry from being emptied while CompleteNow still reads it between
// callbacks.
void TweenScheduler::Kill(Id id, bool complete) {
    if (!Find(id)) return;
    ++depth_;
    if (complete)
        CompleteNow(id.index);
    else
        MarkDead(id.index);
    if (--depth_ == 0) Sweep();
}

int TweenScheduler::KillAll(const Component* owner, bool complete) {
    int count = 0;
    for (uint32_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        // Tweens inside a sequence end with it, so a sequence counts as one.
        if (e.serial == 0 || e.parent >= 0 || e.owner.Get() != owner) continue;
        Kill({i, e.serial}, complete);
        ++count;
    }
    return count;
}

// Looks at the object, not at the component's enabled flag: disabling only the component lets its
// running tweens go on, though it can start no new ones.
bool TweenScheduler::OwnerGone(const Entry& e) const {
    const Component* owner = e.owner.Get();
    return !owner || !owner->Owner().ActiveInHierarchy();
}

void TweenScheduler::Update(double frameTime, double unscaledFrameTime) {
    ++depth_;
    // If nextSerial is 20 here, a tween started by a callback gets 20 or more and waits for the
    // next frame.
    const uint64_t firstNew = nextSerial;
    // Entries added by callbacks land at the end or in swept slots; their serials mark them as new.
    for (uint32_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.serial == 0 || e.serial >= firstNew || e.parent >= 0) continue;
        if (OwnerGone(e) || (e.track && e.track->TargetGone())) {
            MarkDead(i);
            continue;
        }
        e.elapsed += e.unscaled ? unscaledFrameTime : frameTime;
        const uint64_t serial = e.serial;
        const bool finished = e.isSequence ? ApplySequenceAt(i, e.elapsed) : ApplyAt(i, e.elapsed);
        if (finished && entries_[i].serial == serial) Finish(i, true);
    }
    if (--depth_ == 0) Sweep();
}

// Drops every tween without calling completions. Serials keep counting up, so ids handed out
// earlier match nothing added later.
void TweenScheduler::Clear() {
    entries_.clear();
    free_.clear();
    dead_.clear();
    running_ = 0;
}

}  // namespace engine
