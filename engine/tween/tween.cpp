/*
 * Passes each call on a handle, with the handle's id, to the scheduler of the current engine,
 * where the tween's state is kept. The setters return the handle so that calls can be chained,
 * whether or not the scheduler took the setting. TweenSequence adds the placing calls; the shared
 * setters return a plain Tween&, so in a chain the placing calls must come first.
 */
#include "engine/tween/tween.h"

#include "engine/engine.h"

namespace engine {

namespace {
// Null when no engine runs (a handle that outlived its engine does nothing).
TweenScheduler* Scheduler() { return Engine::HasCurrent() ? &Engine::Current().Tweens() : nullptr; }
}  // namespace

bool Tween::IsActive() const {
    TweenScheduler* s = Scheduler();
    return s && s->IsLive(id_);
}

// The scheduler answers -1 for a tween that is gone; the IsLive test turns that into 0 here.
double Tween::Elapsed() const {
    TweenScheduler* s = Scheduler();
    return s && s->IsLive(id_) ? s->Elapsed(id_) : 0;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (TweenScheduler* s = Scheduler()) s->SetEase(id_, ease, overshoot);
    return *this;
}

Tween& Tween::SetEase(std::function<float(float)> curve) {
    if (TweenScheduler* s = Scheduler()) s->SetCurve(id_, std::move(curve));
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenScheduler* s = Scheduler()) s->SetDelay(id_, seconds);
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (TweenScheduler* s = Scheduler()) s->SetUnscaled(id_, unscaled);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopMode mode) {
    if (TweenScheduler* s = Scheduler()) s->SetLoops(id_, loops, mode);
    return *this;
}

// A tween holds one completion callback, so a second call replaces the first.
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenScheduler* s = Scheduler()) s->SetOnComplete(id_, std::move(callback));
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (TweenScheduler* s = Scheduler()) s->SetOnUpdate(id_, std::move(callback));
    return *this;
}

void Tween::Kill(bool complete) {
    if (TweenScheduler* s = Scheduler()) s->Kill(id_, complete);
}

// A refused child leaves the sequence and the child as they were. The scheduler's false is dropped
// here, so the chain simply carries on.
TweenSequence& TweenSequence::Append(const Tween& tween) {
    if (TweenScheduler* s = Scheduler()) s->Append(Id(), tween.Id());
    return *this;
}

TweenSequence& TweenSequence::Join(const Tween& tween) {
    if (TweenScheduler* s = Scheduler()) s->Join(Id(), tween.Id());
    return *this;
}

TweenSequence& TweenSequence::Insert(float start, const Tween& tween) {
    if (TweenScheduler* s = Scheduler()) s->Insert(Id(), start, tween.Id());
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    if (TweenScheduler* s = Scheduler()) s->AppendInterval(Id(), seconds);
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback) {
    if (TweenScheduler* s = Scheduler()) s->AppendCallback(Id(), std::move(callback));
    return *this;
}

}  // namespace engine
