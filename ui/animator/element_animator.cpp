/*
 * Moves, scales or fades a panel between a shown state, recorded once, and a hidden one. Prepare
 * takes that record on the first Init, Show, Hide or instant call. Show and Hide then start
 * coroutines that change one property frame by frame and finish through InstantShow or
 * InstantHide, which settle the end state. There are two routine handles because showing may also
 * have to undo a hide effect on another property.
 */
#include "ui/animator/element_animator.h"

#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace {

float UnscaledDt() { return static_cast<float>(engine::Time::UnscaledFrameTime()); }

}  // namespace

void ElementAnimator::Init(bool showNextAfterAnim) {
    showNextAfterAnimation = showNextAfterAnim;
    Prepare();
}

void ElementAnimator::Prepare() {
    // A second pass would record a hidden or half-moved panel as the shown state and wrap the
    // content in another child.
    if (initialized_) return;
    initialized_ = true;
    Owner().SetActive(true);
    engine::SceneObject* moving = &Owner();
    if (Owner().GetComponent<engine::ui::Canvas>()) {
        // The canvas itself cannot move: its content does, in a child that fills it.
        engine::SceneObject* child = engine::Current().CreateObject("MovingObject", &Owner());
        // Collected first, because SetParent changes the child list this loop walks.
        std::vector<engine::SceneObject*> former;
        for (size_t i = 0; i < Owner().ChildCount(); ++i)
            if (Owner().Child(i) != child) former.push_back(Owner().Child(i));
        for (engine::SceneObject* c : former) c->SetParent(child);
        engine::ui::RectTransform& r = engine::ui::RectTransform::Of(*child);
        r.SetPivot({0.5f, 0.5f});
        r.Stretch();
        child->SetLocalScale({1, 1, 1});
        // The new child needs its stretched size now, since EdgePosition reads it below.
        engine::Current().Ui().UpdateLayout();
        moving = child;
    }
    moving_ = moving;
    showPosition_ = hidePosition_ = startPosition_ = Position();
    showSize_ = moving->LocalScale();
    hidePosition_ = EdgePosition(showPosition_, HideType);
    startPosition_ = EdgePosition(showPosition_, ShowType);
    if (ShowType == HideSideType::Alpha || HideType == HideSideType::Alpha) {
        engine::ui::CanvasGroup* group = Owner().GetComponent<engine::ui::CanvasGroup>();
        if (!group) group = Owner().AddComponent<engine::ui::CanvasGroup>();
        canvasGroup_ = group;
        // The shown alpha is whatever the group has now, so a half-transparent panel returns to
        // that and not to 1.
        startAlpha_ = group->alpha;
    }
}

// Gives the point just outside the canvas on the side of `type`, changing one axis only; types
// that do not move return p. On a 1080 x 1920 canvas a panel 400 high goes to y = 2320 for MoveTop
// and y = -400 for MoveBottom. Without rectangles, a screen 1920 high gives 2304 and -2304.
glm::vec3 ElementAnimator::EdgePosition(glm::vec3 p, HideSideType type) const {
    const engine::SceneObject* moving = moving_.Get();
    const engine::ui::RectTransform* rect = moving ? moving->GetComponent<engine::ui::RectTransform>() : nullptr;
    const engine::ui::RectTransform* canvasRect = nullptr;
    for (const engine::SceneObject* o = Owner().Parent(); o && !canvasRect; o = o->Parent())
        if (o->GetComponent<engine::ui::CanvasScaler>()) canvasRect = o->GetComponent<engine::ui::RectTransform>();
    glm::vec2 size{0, 0}, canvas{0, 0};
    if (rect && canvasRect) {
        size = rect->Size();
        canvas = canvasRect->Size();
    } else {
        // Without rectangles a screen and a fifth takes the place of the distances.
        const glm::vec2 screen = engine::Current().Ui().ScreenSize() * 1.2f;
        size = screen;
        canvas = {0, 0};
    }
    switch (type) {
        case HideSideType::MoveTop: return {p.x, canvas.y + size.y, p.z};
        case HideSideType::MoveBottom: return {p.x, -size.y, p.z};
        case HideSideType::MoveLeft: return {-size.x, p.y, p.z};
        case HideSideType::MoveRight: return {canvas.x + size.x, p.y, p.z};
        default: return p;
    }
}

glm::vec3 ElementAnimator::Position() const {
    const engine::SceneObject* moving = moving_.Get();
    if (!moving) return {0, 0, 0};
    // SetPosition must make the same choice between anchored and world coordinates, or a value
    // read here would be written back in another space.
    if (const auto* rect = moving->GetComponent<engine::ui::RectTransform>()) return {rect->AnchoredPosition(), 0};
    return moving->WorldPosition();
}

void ElementAnimator::SetPosition(glm::vec3 p) {
    engine::SceneObject* moving = moving_.Get();
    if (!moving) return;
    if (auto* rect = moving->GetComponent<engine::ui::RectTransform>()) rect->SetAnchoredPosition({p.x, p.y});
    else moving->SetWorldPosition(p);
}

// Takes effect only after Prepare has run, which otherwise overwrites all three positions on first
// use.
void ElementAnimator::SetShowHidePosition(glm::vec3 show, glm::vec3 start, glm::vec3 hide) {
    showPosition_ = show;
    startPosition_ = start;
    hidePosition_ = hide;
}

void ElementAnimator::StopRoutines() {
    showRoutine_.Stop();
    hideRoutine_.Stop();
}

void ElementAnimator::PutShown(HideSideType type) {
    engine::SceneObject* moving = moving_.Get();
    if (IsMoveType(type)) SetPosition(showPosition_);
    else if (type == HideSideType::Scale && moving) moving->SetLocalScale(showSize_);
    else if (type == HideSideType::Alpha && canvasGroup_) canvasGroup_->alpha = startAlpha_;
}

void ElementAnimator::PutHidden(HideSideType type) {
    engine::SceneObject* moving = moving_.Get();
    // The panel waits at the start position, not the hide position, because the next Move begins
    // wherever the panel stands.
    if (IsMoveType(type)) SetPosition(startPosition_);
    else if (type == HideSideType::Scale && moving) moving->SetLocalScale({0, 0, 0});
    else if (type == HideSideType::Alpha && canvasGroup_) canvasGroup_->alpha = 0;
}

// Callers must rule out None first: whatever is neither a move nor a scale is treated as a fade.
engine::Routine ElementAnimator::Effect(HideSideType type, bool toShown, bool showing, Action done) {
    if (IsMoveType(type)) return Move(toShown ? showPosition_ : hidePosition_, showing ? ShowTime : HideTime, showing, std::move(done));
    if (type == HideSideType::Scale) return ScaleTo(toShown ? showSize_ : glm::vec3(0), showing ? ShowTime : HideTime, showing, std::move(done));
    return Fade(toShown ? startAlpha_ : 0.0f, std::move(done));
}

void ElementAnimator::Show() {
    Prepare();
    Owner().SetActive(true);
    active_ = true;
    StopRoutines();
    if (OnStartShow) OnStartShow();
    if (ShowType == HideSideType::None) {
        InstantShow();
        if (OnShow) OnShow();
        return;
    }
    // A hide cut short may have left its own property halfway, for example alpha at 0.3 on a panel
    // that shows by scaling. This brings it back while the show effect runs.
    if (TypesCombine() && HideType != HideSideType::None) hideRoutine_ = StartRoutine(Effect(HideType, true, true, nullptr));
    showRoutine_ = StartRoutine(Effect(ShowType, true, true, [this] {
        InstantShow();
        if (OnShow) OnShow();
    }));
}

void ElementAnimator::Hide(std::function<void()> callback) {
    Prepare();
    if (!Owner().ActiveInHierarchy()) Owner().SetActive(true);
    active_ = false;
    // When both types drive the same property, a show still running would fight the hide over it.
    if (!TypesCombine()) showRoutine_.Stop();
    hideRoutine_.Stop();
    if (OnStartHide) OnStartHide();
    // Copied, so a change of the flag during the animation can neither drop the callback nor run
    // it twice.
    const bool wait = showNextAfterAnimation;
    Action done = [this, callback, wait] {
        InstantHide();
        if (OnHide) OnHide();
        if (wait && callback) callback();
    };
    if (HideType == HideSideType::None) done();
    else hideRoutine_ = StartRoutine(Effect(HideType, false, false, std::move(done)));
    if (!wait && callback) callback();
}

void ElementAnimator::InstantShow() {
    Prepare();
    StopRoutines();
    active_ = true;
    PutShown(ShowType);
    if (TypesCombine()) PutShown(HideType);
}

void ElementAnimator::InstantHide() {
    Prepare();
    StopRoutines();
    active_ = false;
    PutHidden(ShowType);
    // Showing by MoveTop and hiding by Scale ends a hide at scale 0. The scale is restored here,
    // so the panel waits off screen at full size. A hide position is left alone, as it would undo
    // nothing the next Show does not bring back itself.
    if (TypesCombine() && !IsMoveType(HideType)) PutShown(HideType);
    Owner().SetActive(false);
}

engine::Routine ElementAnimator::Move(glm::vec3 target, float duration, bool showing, Action done) {
    const glm::vec3 from = Position();
    float t = 0;
    while (t < 1 && duration > 0) {
        // An elastic show overshoots and settles: with ElasticJump 2, e is 1 at t = 0.5, about
        // 1.03 at t = 0.75 and 1 again at t = 1. An elastic hide starts slowly, with e = 0.25 at t
        // = 0.5.
        const float e = !Elastic ? t : showing ? EaseOut(t, ElasticJump) : t * t;
        SetPosition(from + (target - from) * e);
        co_await engine::NextFrame();
        t += UnscaledDt() / duration;
    }
    // The loop ends without drawing t = 1, and a duration of 0 skips it, so the target is set
    // here.
    SetPosition(target);
    // The next show then enters from where the panel left, and the next hide goes to the other
    // side. This must precede done, whose InstantHide places the panel at startPosition_.
    if (!showing && ShowFromHide) std::swap(hidePosition_, startPosition_);
    if (done) done();
}

engine::Routine ElementAnimator::ScaleTo(glm::vec3 target, float duration, bool showing, Action done) {
    engine::SceneObject* moving = moving_.Get();
    if (!moving) co_return;
    const glm::vec3 from = moving->LocalScale();
    float t = 0;
    while (t < 1 && duration > 0) {
        const float e = !Elastic ? t : showing ? EaseOut(t, ElasticJump) : t * t;
        moving->SetLocalScale(from + (target - from) * e);
        co_await engine::NextFrame();
        t += UnscaledDt() / duration;
    }
    moving->SetLocalScale(target);
    if (done) done();
}

engine::Routine ElementAnimator::Fade(float target, Action done) {
    engine::ui::CanvasGroup* group = canvasGroup_.Get();
    if (!group) {
        // Without a group there is nothing to fade, but done still has to finish the show or hide.
        if (done) done();
        co_return;
    }
    float distance = std::fabs(target - group->alpha);
    // Signed alpha per second: from 0 to 1 with ShowTime 0.5 it is 2, so a frame of 0.1 s adds
    // 0.2.
    const float speed = ShowTime > 0 ? (target - group->alpha) / ShowTime : 0;
    if (ShowTime <= 0) distance = 0, group->alpha = target;
    while (true) {
        co_await engine::NextFrame();
        // Checked at the start of a frame: a fade that starts at its target ends on the next frame.
        if (distance <= 0) break;
        const float step = speed * UnscaledDt();
        distance -= std::fabs(step);
        // The step that uses up the distance sets the target itself, so a long frame cannot carry
        // alpha past it.
        group->alpha = distance > 0 ? group->alpha + step : target;
    }
    if (done) done();
}
