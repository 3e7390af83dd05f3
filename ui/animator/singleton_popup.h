/*
 * Drives an object's visibility through an animating component on it, looked up anew on each call.
 * The popup variant initialises its popup once, on whichever call first finds it; the animator
 * variant prepares its animator again before each Show. With no such component, the calls fall
 * back to the object's active state.
 */
#pragma once
// Singletons that show and hide through a popup (SingletonPopup) or any element animator
// (AnimatorHolder) on their object; without one they only switch the object on and off.

#include "framework/singleton_behaviour.h"
#include "ui/animator/base_popup.h"

namespace Default {

template <class T>
class SingletonPopup : public Movrelle::Helpers::Singletons::SingletonBehaviour<T> {
public:
    void Show() {
        BasePopup* popup = Popup();
        if (!popup) return this->Owner().SetActive(true);
        popup->Show();
    }
    void Hide() {
        BasePopup* popup = Popup();
        if (!popup) return this->Owner().SetActive(false);
        // Animates only on an active, enabled object; otherwise the popup goes straight to its
        // hidden state.
        if (this->Owner().ActiveInHierarchy() && this->IsActiveAndEnabled()) popup->Hide(nullptr);
        else popup->InstantHide();
    }
    void InstantHide() {
        BasePopup* popup = Popup();
        if (!popup) return this->Owner().SetActive(false);
        popup->InstantHide();
    }

protected:
    bool initializedPopup = false;

private:
    BasePopup* Popup() {
        BasePopup* popup = this->template GetComponent<BasePopup>();
        if (popup && !initializedPopup) {
            // Raised before Init, so a call that comes back here from within Init does not
            // initialise the popup twice.
            initializedPopup = true;
            popup->Init(false);
        }
        return popup;
    }
};

template <class T>
class AnimatorHolder : public Movrelle::Helpers::Singletons::SingletonBehaviour<T> {
public:
    void Show() {
        IElementAnimator* animator = Animator();
        if (!animator) return this->Owner().SetActive(true);
        animator->Init(true);
        // The hidden state comes first, so that Show starts from it even when the element is
        // already on screen.
        animator->InstantHide();
        animator->Show();
    }
    void Hide() {
        IElementAnimator* animator = Animator();
        if (!animator) return this->Owner().SetActive(false);
        animator->Hide(nullptr);
    }

private:
    IElementAnimator* Animator() const {
        const engine::SceneObject& o = this->Owner();
        // The first component in the object's order that implements the interface wins.
        for (size_t i = 0; i < o.ComponentCount(); ++i)
            if (auto* a = dynamic_cast<IElementAnimator*>(o.ComponentAt(i))) return a;
        return nullptr;
    }
};

}  // namespace Default
