#pragma once
// The playback state of one clip in an AnimationPlayer: where it is, how fast it runs, whether it plays.
// Writing the time while the state plays takes effect at the next sample (the player's late hook).

#include <cstdint>
#include <string>

#include "engine/animation/animation_clip.h"

namespace engine {

class AnimationState {
public:
    AnimationState(std::string name, ClipPtr clip) : name_(std::move(name)), clip_(std::move(clip)) {}

    const std::string& Name() const { return name_; }
    const AnimationClip& Clip() const { return *clip_; }
    const ClipPtr& SharedClip() const { return clip_; }
    float Length() const { return clip_->length; }

    // Seconds into the clip, not wrapped: a looping clip's time keeps growing.
    double Time() const { return time_; }
    void SetTime(double time) {
        time_ = time;
        eventTime_ = time;  // a jump raises no events on the way
    }
    double NormalizedTime() const { return Length() > 0 ? time_ / Length() : 0; }
    void SetNormalizedTime(double t) { SetTime(t * Length()); }
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    bool IsPlaying() const { return playing_; }

private:
    friend class AnimationPlayer;
    std::string name_;
    ClipPtr clip_;
    double time_ = 0;
    double eventTime_ = -1e-9;  // where the last events were raised up to; just below 0 at a start
    float speed_ = 1;
    bool playing_ = false;
    uint64_t startFrame_ = 0;  // the frame Play ran in: that frame shows the first pose, unadvanced
};

}  // namespace engine
