/*
 * A popup can stand wherever an IElementAnimator is expected. Init comes first: it hides the
 * window and fixes when the callback of Hide runs.
 */
#pragma once
// A window that fades in and out (unscaled time) and drives any number of element animators with it.

#include <functional>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "ui/animator/element_animator.h"
#include "ui/animator/i_element_animator.h"

namespace engine::ui {
class CanvasGroup;
}

namespace Default {

class Timer;

class BasePopup : public engine::Cloneable<BasePopup>, public IElementAnimator {
public:
    std::function<void()> OnShow, OnHide;
    engine::Ref<engine::SceneObject> mainWindow;
    std::vector<engine::Ref<ElementAnimator>> additionAnimators;
    float showTime = 0.4f;
    float hideTime = 0.4f;

    void Init(bool callCallbackAfterAnimation) override;
    void Show() override;
    void Hide(std::function<void()> onHideCallback) override;
    void InstantShow() override;
    void InstantHide() override;
    // Null until Init or a later show or hide has found or added the group.
    engine::ui::CanvasGroup* WindowGroup() const { return mainWindowCanvasGroup_.Get(); }

    BasePopup() = default;
    BasePopup(const BasePopup& other);

protected:
    void OnDestroy() override;

private:
    engine::SceneObject& Window() const;
    engine::ui::CanvasGroup& Group();

    engine::Ref<engine::ui::CanvasGroup> mainWindowCanvasGroup_;
    // Created by the first Show or Hide and then reused by both.
    std::shared_ptr<Timer> showTimer_;
    // True holds the callback of Hide back until the fade has ended; false runs it before the fade
    // starts.
    bool callCallbackAfterAnimation_ = false;
};

}  // namespace Default
