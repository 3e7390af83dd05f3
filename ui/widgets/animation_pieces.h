#pragma once
// Two helpers over an object's animation player:
//   AnimationAsSequence   - plays every clip of the player in turn, each for its length, once it is
//                           enabled (the player's own automatic start is switched off; add the
//                           player first);
//   AnimationCallsWrapper - Play() plays the player's default clip (for a button or an event to call).

#include <cstddef>

#include "engine/component.h"
#include "engine/routine.h"

namespace engine {
class AnimationPlayer;
}

namespace Utils {

class AnimationAsSequence : public engine::Cloneable<AnimationAsSequence> {
public:
    // The clip playing now (its index), or the clip count once the sequence is over.
    size_t Current() const { return current_; }

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    engine::Routine PlayAll();
    size_t current_ = 0;
};

class AnimationCallsWrapper : public engine::Cloneable<AnimationCallsWrapper> {
public:
    // False when there is no player or it has no clip.
    bool Play();
};

}  // namespace Utils
