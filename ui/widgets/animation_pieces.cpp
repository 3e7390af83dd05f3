/*
 * Drives an object's animation player, either through its clips in index order or by one call that
 * starts the default clip.
 */
#include "ui/widgets/animation_pieces.h"

#include "engine/animation/animation_player.h"
#include "engine/scene_object.h"

namespace Utils {

void AnimationAsSequence::OnCreate() {
    if (auto* player = Owner().GetComponent<engine::AnimationPlayer>()) player->playAutomatically = false;
}

void AnimationAsSequence::OnEnable() { StartRoutine(PlayAll()); }

engine::Routine AnimationAsSequence::PlayAll() {
    // The player is looked up again after every wait: it may have been taken away meanwhile.
    for (current_ = 0;; ++current_) {
        auto* player = Owner().GetComponent<engine::AnimationPlayer>();
        // A missing or empty player ends the run here. Past the last clip current_ equals the clip
        // count; if the player was taken away, it stays at the clip that would have come next.
        if (!player || current_ >= player->ClipCount()) break;
        engine::AnimationState& state = player->StateAt(current_);
        const double length = state.Length();
        player->Play(state.Name());
        co_await engine::WaitSeconds(length);
    }
}

bool AnimationCallsWrapper::Play() {
    auto* player = Owner().GetComponent<engine::AnimationPlayer>();
    return player && player->ClipCount() > 0 && player->Play();
}

}  // namespace Utils
