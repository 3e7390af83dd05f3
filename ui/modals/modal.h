#pragma once
// The base of every window that pops up over the game. A modal is made on demand as a copy of its
// template (by default at its type's path, "UI/Modals/MessageModal"), draws above every modal opened
// before it, and is destroyed when hidden.
//
// The back key closes the topmost window as its BackButton would (see CloseByBack).
//
// T names itself with `static constexpr std::string_view FullTypeName = "UI.Modals.MessageModal";`.

#include <string>
#include <string_view>

#include "engine/assets.h"
#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "framework/type_names.h"
#include "ui/modals/modal_order.h"

namespace UI::Modals {

template <class T>
class Modal : public engine::Component {
public:
    // A live copy of the template at customPath (or T's path) and its T; null, with an error logged,
    // when there is no such template or it holds no T.
    static T* Instantiate(std::string_view customPath = {}) {
        std::string path = customPath.empty() ? Common::AssetPathOf(T::FullTypeName) : std::string(customPath);
        engine::Engine& engine = engine::Current();
        engine::SceneObject* source = engine.GetAssets().LoadTemplate(path);
        T* modal = nullptr;
        if (source) {
            engine::SceneObject* copy = engine.Instantiate(*source);
            modal = copy ? copy->GetComponent<T>() : nullptr;
            if (copy && !modal) engine.Destroy(copy);
        }
        if (!modal) engine::Log::Error("No modal template with a " + std::string(T::FullTypeName) + " at " + path);
        return modal;
    }

    // Applies the window's result (OnHide), then destroys it unless it hides or keeps itself.
    void Hide() {
        engine::Current().Ui().Back().Remove(*this);
        OnHide();
        if (!TryHideAnimated()) engine::Current().Destroy(&Owner());
    }

    // The order this window draws in; 0 before it was created.
    int SortingOrder() const { return sortingOrder_; }

protected:
    void OnCreate() override {
        sortingOrder_ = ModalOrder::Acquire();
        OnSortingOrder(sortingOrder_);
        if (TakesBackKey()) {
            engine::Current().Ui().Back().Push(*this, sortingOrder_, [this] { return CloseByBack(); });
            engine::Audio::Play("window");
        }
    }
    // False for windows that block nothing (a message that fades by itself): the back key passes them.
    virtual bool TakesBackKey() const { return true; }
    // The back key (Escape) on the topmost window: what its BackButton does, and nothing while that
    // button is hidden or cannot be pressed; a window without one is hidden.
    virtual engine::ui::Button* BackButton() const { return nullptr; }
    virtual bool CloseByBack() {
        engine::ui::Button* button = BackButton();
        if (!button) {
            Hide();
            return true;
        }
        if (!button->Owner().ActiveInHierarchy() || !button->IsActiveAndEnabled() || !button->IsInteractable()) return false;
        button->OnClick.Raise();
        return true;
    }
    void OnDestroy() override { ModalOrder::Release(sortingOrder_); }
    // True when the window hides itself (animated) or must stay; then Hide does not destroy it.
    virtual bool TryHideAnimated() { return false; }
    // Runs once per Hide, before any destruction.
    virtual void OnHide() {}
    // The window's canvas takes its drawing order.
    virtual void OnSortingOrder(int order) {
        if (auto* canvas = Owner().template GetComponent<engine::ui::Canvas>()) {
            canvas->SetOverrideSorting(true);
            canvas->SetSortingOrder(order);
        }
    }

private:
    int sortingOrder_ = 0;
};

}  // namespace UI::Modals
