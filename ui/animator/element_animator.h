#pragma once
// Shows and hides a panel: slides it in from a screen edge, scales it or fades it, in unscaled time (so
// it runs while the game is paused). A panel with a canvas of its own gets a "MovingObject" child that
// carries its content, and that child moves.

#include <functional>
#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/routine.h"
#include "ui/animator/i_element_animator.h"

namespace engine::ui {
class CanvasGroup;
class RectTransform;
}  // namespace engine::ui

class ElementAnimator : public engine::Cloneable<ElementAnimator>, public IElementAnimator {
public:
    enum class HideSideType { None = 0, MoveTop = 1, MoveBottom = 2, MoveLeft = 3, MoveRight = 4, Scale = 5, Alpha = 6 };
    using Action = std::function<void()>;

    Action OnShow, OnHide, OnStartShow, OnStartHide;
    HideSideType ShowType = HideSideType::MoveTop;
    float ShowTime = 0.5f;
    HideSideType HideType = HideSideType::MoveTop;
    float HideTime = 0.5f;
    bool ShowFromHide = false;
    bool Elastic = false;
    float ElasticJump = 2;

    void Init(bool showNextAfterAnim) override;
    void Show() override;
    void Hide() { Hide(nullptr); }
    void Hide(std::function<void()> onHideCallback) override;
    void InstantShow() override;
    void InstantHide() override;
    void SetShowHidePosition(glm::vec3 show, glm::vec3 hide) { SetShowHidePosition(show, hide, hide); }
    void SetShowHidePosition(glm::vec3 show, glm::vec3 start, glm::vec3 hide);

    static float EaseIn(float t, float jump) { return t * t * (1 - jump) + t * t * t * jump; }
    static float EaseOut(float t, float jump) { return t * t * t * jump + (jump + 2) * t - t * t * (2 * jump + 1); }
    static bool IsMoveType(HideSideType type) { return type >= HideSideType::MoveTop && type <= HideSideType::MoveRight; }

    bool IsActive() const { return active_; }
    bool IsInitialized() const { return initialized_; }
    glm::vec3 ShowPosition() const { return showPosition_; }
    glm::vec3 HidePosition() const { return hidePosition_; }
    glm::vec3 StartPosition() const { return startPosition_; }
    engine::SceneObject* MovingObject() const { return moving_.Get(); }
    // Whether the callback of Hide waits for the animation.
    bool showNextAfterAnimation = false;

private:
    void Prepare();
    glm::vec3 EdgePosition(glm::vec3 p, HideSideType type) const;
    glm::vec3 Position() const;
    void SetPosition(glm::vec3 p);
    bool TypesCombine() const { return ShowType != HideType && !(IsMoveType(ShowType) && IsMoveType(HideType)); }
    // Puts the property of `type` to its shown (or hidden) value at once.
    void PutShown(HideSideType type);
    void PutHidden(HideSideType type);
    // The effect of `type` toward shown (or hidden), then `done`.
    engine::Routine Effect(HideSideType type, bool toShown, bool showing, Action done);
    engine::Routine Move(glm::vec3 target, float duration, bool showing, Action done);
    engine::Routine ScaleTo(glm::vec3 target, float duration, bool showing, Action done);
    engine::Routine Fade(float target, Action done);
    void StopRoutines();

    glm::vec3 showPosition_{0}, hidePosition_{0}, startPosition_{0};
    glm::vec3 showSize_{1};
    float startAlpha_ = 1;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup_;
    bool active_ = false, initialized_ = false;
    engine::Ref<engine::SceneObject> moving_;
    engine::RoutineHandle showRoutine_, hideRoutine_;
};
