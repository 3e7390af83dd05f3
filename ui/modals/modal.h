#pragma once
// The base of every window that pops up over the game. A modal is made on demand as a copy of its
// template (by default at its type's path, "UI/Modals/MessageModal"), draws above every modal opened
// before it, and is destroyed when hidden.
//
// T names itself with `static constexpr std::string_view FullTypeName = "UI.Modals.MessageModal";`.

#include <string>
#include <string_view>

#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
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
        OnHide();
        if (!TryHideAnimated()) engine::Current().Destroy(&Owner());
    }

    // The order this window draws in; 0 before it was created.
    int SortingOrder() const { return sortingOrder_; }

protected:
    void OnCreate() override {
        sortingOrder_ = ModalOrder::Acquire();
        OnSortingOrder(sortingOrder_);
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
