/*
 * Fades a window by driving the alpha of its canvas group from a timer, and passes each init, show
 * and hide on to the extra animators. Show and Hide share that one timer, so starting either stops
 * the fade under way. The instant variants set the end state at once and call neither OnShow nor
 * OnHide.
 */
#include "ui/animator/base_popup.h"

#include "engine/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "framework/timer.h"

namespace Default {

// The clone's timer stays null, since a copied shared_ptr would let one popup stop the other's
// fade. Its canvas group is looked up again on first use, and OnShow and OnHide start empty.
BasePopup::BasePopup(const BasePopup& other)
    : Cloneable(other),
      mainWindow(other.mainWindow),
      additionAnimators(other.additionAnimators),
      showTime(other.showTime),
      hideTime(other.hideTime) {}

engine::SceneObject& BasePopup::Window() const { return mainWindow ? *mainWindow.Get() : Owner(); }

engine::ui::CanvasGroup& BasePopup::Group() {
    if (!mainWindowCanvasGroup_) {
        engine::ui::CanvasGroup* g = Window().GetComponent<engine::ui::CanvasGroup>();
        mainWindowCanvasGroup_ = g ? g : Window().AddComponent<engine::ui::CanvasGroup>();
    }
    return *mainWindowCanvasGroup_.Get();
}

void BasePopup::Init(bool callCallbackAfterAnimation) {
    callCallbackAfterAnimation_ = callCallbackAfterAnimation;
    Group();
    // The animators prepare before InstantHide deactivates the window, because their first Init
    // records the present position and scale as the shown state.
    for (const auto& a : additionAnimators)
        if (ElementAnimator* animator = a.Get()) animator->Init(callCallbackAfterAnimation);
    InstantHide();
}

void BasePopup::Show() {
    if (showTimer_) showTimer_->Stop();
    Window().SetActive(true);
    if (!showTimer_) showTimer_ = Timer::Create();
    const float duration = showTime;
    // The fade starts from 0 even out of a half-finished hide. With showTime 0.4 and 0.1 left,
    // alpha is 1 - 0.1 / 0.4 = 0.75.
    showTimer_->Play(
        duration, [this] {
            Group().alpha = 1;
            if (OnShow) OnShow();
        },
        true, [this, duration](float left) { Group().alpha = duration > 0 ? 1 - left / duration : 1; });
    for (const auto& a : additionAnimators)
        if (ElementAnimator* animator = a.Get()) animator->Show();
}

void BasePopup::Hide(std::function<void()> callback) {
    if (showTimer_) showTimer_->Stop();
    if (!callCallbackAfterAnimation_ && callback) callback();
    if (!showTimer_) showTimer_ = Timer::Create();
    const float duration = hideTime;
    // Copied so that an Init during the fade cannot make the callback run twice or not at all.
    const bool after = callCallbackAfterAnimation_;
    showTimer_->Play(
        duration, [this, callback, after] {
            Group().alpha = 0;
            Window().SetActive(false);
            if (OnHide) OnHide();
            if (after && callback) callback();
        },
        true, [this, duration](float left) { Group().alpha = duration > 0 ? left / duration : 0; });
    // The animators get no callback of their own, so the caller's runs once, from this popup.
    for (const auto& a : additionAnimators)
        if (ElementAnimator* animator = a.Get()) animator->Hide(nullptr);
}

void BasePopup::InstantShow() {
    if (showTimer_) showTimer_->Stop();
    Group().alpha = 1;
    Window().SetActive(true);
    for (const auto& a : additionAnimators)
        if (ElementAnimator* animator = a.Get()) animator->InstantShow();
}

void BasePopup::InstantHide() {
    if (showTimer_) showTimer_->Stop();
    Group().alpha = 0;
    Window().SetActive(false);
    for (const auto& a : additionAnimators)
        if (ElementAnimator* animator = a.Get()) animator->InstantHide();
}

void BasePopup::OnDestroy() {
    // The timer's lambdas hold this and must not run once the popup is gone.
    if (showTimer_) showTimer_->Stop();
}

}  // namespace Default
