#pragma once
// Runs every tween of the engine once per frame, after the routines and before the late per-frame hooks
// (so cameras placed in late hooks see this frame's values).
//
// A tween belongs to a component: it ends, without completing, when that component is destroyed or its
// object stops being active, and when the object it moves is destroyed. Tweens started while tweens run
// take their first step in the next frame. Steady frames allocate nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <deque>
#include <vector>

#include "engine/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_track.h"

namespace engine {

class Component;

enum class LoopMode { Restart, Yoyo };

class TweenScheduler {
public:
    struct Id {
        uint32_t index = 0;
        uint64_t serial = 0;  // 0 is never live
    };

    // A new tween, waiting for its first frame. Owner must be active and enabled (else an empty id).
    Id Add(Component& owner, std::unique_ptr<TweenTrack> track, float duration);
    Id AddSequence(Component& owner);
    bool IsLive(Id id) const { return Find(id) != nullptr; }

    // Settings of a tween that has not begun yet (ease, loops, callbacks may change at any time).
    void SetEase(Id id, Ease ease, float overshoot);
    void SetCurve(Id id, std::function<float(float)> curve);
    void SetDelay(Id id, float seconds);
    void SetUnscaled(Id id, bool unscaled);
    void SetLoops(Id id, int loops, LoopMode mode);
    void SetOnComplete(Id id, std::function<void()> callback);
    void SetOnUpdate(Id id, std::function<void()> callback);
    // Seconds since the tween started, its delay included; -1 for a tween that is gone.
    double Elapsed(Id id) const;

    // Sequences: `child` stops running on its own and plays at `start` seconds of the sequence.
    // Append places it after everything so far, Join beside the last one placed.
    bool Append(Id sequence, Id child);
    bool Join(Id sequence, Id child);
    bool Insert(Id sequence, float start, Id child);
    void AppendInterval(Id sequence, float seconds);
    void AppendCallback(Id sequence, std::function<void()> callback);

    // Ends a tween. Completing puts it on its end value first and calls its completion callback.
    void Kill(Id id, bool complete);
    // Ends every tween that `owner` owns; returns how many.
    int KillAll(const Component* owner, bool complete);
    size_t RunningCount() const { return running_; }

    void Update(double frameTime, double unscaledFrameTime);
    void Clear();

private:
    struct SequenceItem {
        Id child;  // serial 0 for a callback
        double start = 0;
        std::function<void()> callback;
        bool fired = false;
    };
    struct Entry {
        uint64_t serial = 0;
        Ref<Component> owner;
        std::unique_ptr<TweenTrack> track;
        double duration = 0, delay = 0, elapsed = 0;
        Ease ease = kDefaultEase;
        float overshoot = kDefaultOvershoot;
        std::function<float(float)> curve;
        bool unscaled = false, begun = false, addedDuringUpdate = false;
        int loops = 1;  // -1: for ever
        LoopMode loopMode = LoopMode::Restart;
        std::function<void()> onComplete, onUpdate;
        int64_t parent = -1;  // index of the sequence that plays it
        bool isSequence = false;
        std::vector<SequenceItem> items;
        double length = 0, lastStart = 0;
    };

    Entry* Find(Id id);
    const Entry* Find(Id id) const;
    Id Allocate(Component& owner);
    bool PlaceInSequence(Id sequence, double start, Id child);
    // Seconds a tween takes, delay and loops included (a tween looping for ever counts one loop).
    double Span(const Entry& e) const;
    // Puts a tween at `active` seconds after its start (delay included); true when it has finished.
    bool ApplyAt(uint32_t index, double active);
    bool ApplySequenceAt(uint32_t index, double active);
    // Removes a finished or killed tween and calls what should be called; the entry is gone afterwards.
    void Finish(uint32_t index, bool callComplete);
    void CompleteNow(uint32_t index);
    // The id reads as gone at once; the entry is emptied after the running update (callbacks may run
    // inside it).
    void MarkDead(uint32_t index);
    void Sweep();
    bool OwnerGone(const Entry& e) const;

    // A deque, so that entries stay where they are while callbacks add tweens.
    std::deque<Entry> entries_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> dead_;
    size_t running_ = 0;
    int depth_ = 0;  // > 0 while tweens run or are being ended: emptying entries waits until it is 0
};

}  // namespace engine
