/*
 * Plays named clips by moving a time per state and posing the object from it. Play rewinds a state
 * and samples it at once; after that the late frame hook runs Advance on the playing states, which
 * moves the time, samples, and raises the events passed. Times stay unwrapped and are folded into
 * the clip only for sampling, while a second mark in each state remembers how far events have been
 * raised.
 */
#include "engine/animation/animation_player.h"

#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/time.h"

namespace engine {

// The copy shares the clips but gets new states, stopped at time 0 with speed 1, whatever the
// source was playing.
AnimationPlayer::AnimationPlayer(const AnimationPlayer& other)
    : Cloneable(other), playAutomatically(other.playAutomatically), defaultClip_(other.defaultClip_) {
    for (const auto& s : other.states_) states_.push_back(std::make_unique<AnimationState>(s->Name(), s->SharedClip()));
}

AnimationState& AnimationPlayer::AddClip(ClipPtr clip, std::string name) {
    if (name.empty()) name = clip->name;
    // A known name is overwritten in place, so pointers to that state stay valid, but its time,
    // speed and playing flag start over.
    if (AnimationState* existing = GetState(name)) {
        *existing = AnimationState(name, std::move(clip));
        return *existing;
    }
    if (defaultClip_.empty()) defaultClip_ = name;
    states_.push_back(std::make_unique<AnimationState>(std::move(name), std::move(clip)));
    return *states_.back();
}

AnimationState* AnimationPlayer::GetState(std::string_view name) {
    for (auto& s : states_)
        if (s->Name() == name) return s.get();
    return nullptr;
}

bool AnimationPlayer::Play(std::string_view name) {
    AnimationState* state = GetState(name.empty() ? std::string_view(defaultClip_) : name);
    if (!state) {
        Log::Warning("The animation state '" + std::string(name) + "' could not be played: '" + Owner().Name() +
                     "' has no such clip");
        return false;
    }
    for (auto& s : states_) s->playing_ = false;
    state->SetTime(0);
    // Must follow SetTime, which moves the event mark to 0 as well; just below 0, an event at time
    // 0 still counts as passed.
    state->eventTime_ = -1e-9;
    state->playing_ = true;
    state->startFrame_ = Time::FrameCount();
    SampleState(*state);
    return true;
}

void AnimationPlayer::Stop() {
    for (auto& s : states_) s->playing_ = false;
}

void AnimationPlayer::Stop(std::string_view name) {
    if (AnimationState* s = GetState(name)) s->playing_ = false;
}

bool AnimationPlayer::IsPlaying() const {
    for (const auto& s : states_)
        if (s->playing_) return true;
    return false;
}

bool AnimationPlayer::IsPlaying(std::string_view name) {
    AnimationState* s = GetState(name);
    return s && s->playing_;
}

void AnimationPlayer::Sample() {
    for (auto& s : states_)
        if (s->playing_) SampleState(*s);
}

void AnimationPlayer::OnFirstFrame() {
    // A Play call made before the first frame wins over the default clip.
    if (playAutomatically && !defaultClip_.empty() && !IsPlaying()) Play();
}

void AnimationPlayer::OnLateFrame() {
    const double dt = Time::FrameTime();
    // Event handlers run inside Advance and may add clips; an index survives the vector growing,
    // an iterator would not.
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i]->playing_) Advance(*states_[i], dt);
}

void AnimationPlayer::Advance(AnimationState& state, double dt) {
    if (state.startFrame_ == Time::FrameCount()) dt = 0;
    state.time_ += dt * state.speed_;
    const AnimationClip& clip = state.Clip();
    const bool ends = clip.wrap == ClipWrap::Once && state.speed_ >= 0 && state.time_ >= clip.length;
    // With length 1, a step from 0.95 by 0.1 is cut from 1.05 to 1, so the last pose is sampled
    // exactly and the events up to the end are raised before the state stops.
    if (ends) state.time_ = clip.length;
    SampleState(state);
    if (state.time_ > state.eventTime_) {
        const double from = state.eventTime_;
        // Moved before the events are raised, so that a handler that sets the time or restarts the
        // clip does not have its new mark overwritten.
        state.eventTime_ = state.time_;
        ClipSampler::RaiseEvents(clip, from, state.time_, [this](const std::string& e) { OnClipEvent.Raise(e); });
    } else {
        state.eventTime_ = state.time_;  // playing backwards or held: raise nothing
    }
    if (ends) state.playing_ = false;
}

void AnimationPlayer::SampleState(AnimationState& state) {
    sampler_.Sample(Owner(), state.Clip(), WrapClipTime(state.Clip(), state.time_));
}

}  // namespace engine
