#pragma once
// Plays clips on its object by name. One state per clip; Play starts one (stopping the others) from
// its beginning and shows its first pose at once. From the next frame on, each frame, in the late per-frame hook, a playing state advances by the frame time
// times its speed and its clip is sampled; a Once clip that reaches its end holds the last pose and stops.
//
// Disabling the component pauses it; the states keep their times.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_state.h"
#include "engine/animation/clip_sampler.h"
#include "engine/component.h"
#include "engine/event.h"

namespace engine {

class AnimationPlayer : public Cloneable<AnimationPlayer> {
public:
    AnimationPlayer() = default;
    AnimationPlayer(const AnimationPlayer& other);

    // Adds a clip under its own name (or `name`); the first clip becomes the default one.
    AnimationState& AddClip(ClipPtr clip, std::string name = {});
    size_t ClipCount() const { return states_.size(); }
    AnimationState& StateAt(size_t index) { return *states_[index]; }
    // Null for a name it does not have.
    AnimationState* GetState(std::string_view name);
    const std::string& DefaultClip() const { return defaultClip_; }
    void SetDefaultClip(std::string name) { defaultClip_ = std::move(name); }

    // Plays the default clip when the object first becomes active.
    bool playAutomatically = true;

    // From the beginning; false (and a warning) for a name it does not have. Empty: the default clip.
    bool Play(std::string_view name = {});
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name);
    // Writes the pose of every playing state now, without advancing time.
    void Sample();

    // Raised with an event's name when the playhead passes its clip time.
    Event<const std::string&> OnClipEvent;

protected:
    void OnFirstFrame() override;
    void OnLateFrame() override;

private:
    void Advance(AnimationState& state, double dt);
    void SampleState(AnimationState& state);

    std::vector<std::unique_ptr<AnimationState>> states_;
    std::string defaultClip_;
    ClipSampler sampler_;
};

}  // namespace engine
