#pragma once
// The test store's confirm window: what the player sees instead of a platform's payment sheet. It
// names the product and its price and offers Buy, Cancel, and one button per failure the store can
// report, so every outcome of a purchase can be tried by hand. A canvas of its own over every window
// of the game; its dimmed backdrop catches every tap while it shows.
//
// Only the view and its buttons: the test store (local_test_store.h) decides what each answer does.
// Its template is built with the content, at its type's path.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "services/store/purchase_failure_reason.h"

namespace Store {

class StoreConfirmWindow : public engine::Cloneable<StoreConfirmWindow> {
public:
    static constexpr std::string_view FullTypeName = "Store.StoreConfirmWindow";
    static constexpr int SortingOrder = 29000;  // over the game's windows, under an advert

    engine::Ref<engine::ui::Text> productTitle;
    engine::Ref<engine::ui::Text> price;
    engine::Ref<engine::ui::Button> buy;
    engine::Ref<engine::ui::Button> cancel;
    // One button per failure the player can choose.
    std::vector<std::pair<PurchaseFailureReason, engine::Ref<engine::ui::Button>>> failButtons;

    // Each answer is reported once; the window is closed by whoever listens.
    std::function<void()> onBuy;
    std::function<void()> onCancel;
    std::function<void(PurchaseFailureReason)> onFail;

    void Show(const std::string& title, const std::string& priceText);
    engine::ui::Button* FailButton(PurchaseFailureReason reason) const;

protected:
    void OnCreate() override;

private:
    void Answer(const std::function<void()>& answer);
    bool answered_ = false;
};

}  // namespace Store
