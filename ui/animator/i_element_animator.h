#pragma once
// What shows and hides a panel with an animation (element animators, popups, the SDK's screens).

#include <functional>

class IElementAnimator {
public:
    virtual ~IElementAnimator() = default;
    virtual void Init(bool callCallbackAfterAnimation) = 0;
    virtual void Show() = 0;
    virtual void Hide(std::function<void()> onHideCallback) = 0;
    virtual void InstantShow() = 0;
    virtual void InstantHide() = 0;
};
