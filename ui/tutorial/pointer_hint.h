#pragma once
// The pointing hand of the tutorial. A copy of its template is laid over the thing it points at: it
// hangs from the screen's root canvas (so no list or panel that clips the target clips the hand too),
// follows the target's rectangle on the screen every frame and hides while the target is hidden. The
// fingertip rests on the target's edge and the hand reaches in from outside it, from the lower right
// unless that would leave the screen: then from the lower left, the upper right or the upper left. It
// draws above the whole screen it is on, never takes a tap, and plays one of two gestures: a tap (the hand presses in and lets go, a soft ring spreading from the
// fingertip) or a press (the hand presses in and stays, the ring pulsing slowly).
//
// Gestures are clips of its animation player, told apart by name: a clip whose name contains "tap"
// (in any case) is the tap, else one containing "press" the press. The clip last shown is played again
// whenever the hint is shown again.

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/animation/animation_player.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"

namespace UI::Tutorial {

class PointerHint : public engine::Cloneable<PointerHint> {
public:
    std::string tapAnimationName;
    std::string pressAnimationName;
    std::string lastAnimation;
    engine::Ref<engine::AnimationPlayer> animation;
    // Optional: the point at the fingertip, anchored in the target's rectangle.
    engine::Ref<engine::ui::RectTransform> tip;
    // Optional: what turns the hand (pressing shrinks it toward the fingertip).
    engine::Ref<engine::SceneObject> arm;
    // The arm's turn (degrees) for a hand reaching in from the lower right.
    float armAngle = 24;
    // What it points at (set by Create); none: it stays where it was put.
    engine::Ref<engine::SceneObject> target;

    // A copy of the template at templatePath laid over target, turned by `turn` degrees about the axis
    // that faces the viewer (positive: counter-clockwise); null, with an error logged, without one.
    static PointerHint* Create(std::string_view templatePath, engine::SceneObject& target, float turn = 0);

    void ShowTap();
    void ShowPress();
    void Dispose();
    // Where in the target's rectangle the fingertip rests (0 … 1 each way); the bottom edge's middle
    // unless told otherwise. A hand that reaches in from above rests on the mirrored point.
    void SetTipAnchor(glm::vec2 anchor);
    glm::vec2 TipAnchor() const { return tipAnchor_; }

    // Lays the hint over its target now (done every frame, after everything has moved).
    void Follow();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnLateFrame() override { Follow(); }

private:
    void Show(const std::string& clip);
    // Picks where the hand reaches in from so that it stays on the screen.
    void Place(glm::vec2 screenSize);
    // How much of the hand is on the screen (0 … 1) when it reaches in from that side.
    float TryPlacement(int placement, glm::vec2 screenSize);

    glm::vec2 tipAnchor_{0.5f, 0};
    int placement_ = 0;
};

}  // namespace UI::Tutorial
