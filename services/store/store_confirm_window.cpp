#include "services/store/store_confirm_window.h"

#include "engine/scene_object.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace Store {

void StoreConfirmWindow::OnCreate() {
    if (auto* canvas = Owner().GetComponent<engine::ui::Canvas>()) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(SortingOrder);
    }
    if (auto* b = buy.Get()) b->OnClick.Add(this, [this] { Answer(onBuy); });
    if (auto* b = cancel.Get()) b->OnClick.Add(this, [this] { Answer(onCancel); });
    // The back key cancels, as the Cancel button does.
    engine::Current().Ui().Back().Push(*this, SortingOrder, cancel);
    for (auto& [reason, button] : failButtons)
        if (auto* b = button.Get())
            b->OnClick.Add(this, [this, r = reason] { Answer([this, r] { if (onFail) onFail(r); }); });
}

void StoreConfirmWindow::Show(const std::string& title, const std::string& priceText) {
    if (auto* t = productTitle.Get()) t->SetText(title);
    if (auto* t = price.Get()) t->SetText(priceText);
}

// Null when no button is listed for the reason, or when its reference is empty.
engine::ui::Button* StoreConfirmWindow::FailButton(PurchaseFailureReason reason) const {
    for (const auto& [r, button] : failButtons)
        if (r == reason) return button.Get();
    return nullptr;
}

// A second tap in the same frame (or on another button before the window went) is ignored.
void StoreConfirmWindow::Answer(const std::function<void()>& answer) {
    if (answered_) return;
    answered_ = true;
    if (answer) answer();
}

}  // namespace Store
