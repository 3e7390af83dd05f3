#pragma once
// One product of the shop: a button that shows the product's price and what it holds (a title and a
// hint per boost) and starts its purchase when pressed. It stays non-interactable until the store has
// the product; before that it shows the price of the product's tier. What a purchase grants is the
// store's business (economy/shop_controller.h).

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/init_framework.h"
#include "economy/shop_controller.h"

namespace UI::Menu {

class ShopButton : public engine::Cloneable<ShopButton>, public Common::IDependOnInit<Gameplay::ShopController> {
public:
    struct ProductStuffUI {
        engine::Ref<engine::ui::Text> title;  // optional
        engine::Ref<engine::ui::Text> hint;   // optional
        engine::ui::Text* Title() const { return title.Get(); }
        engine::ui::Text* Hint() const { return hint.Get(); }
    };

    std::string productId;
    engine::Ref<engine::ui::Text> price;  // optional
    std::vector<ProductStuffUI> productStuff;

    engine::ui::Button* Button() const { return button.Get(); }

    void Purchase();
    // Each entry shows the title and hint of the product's boost at its index, as far as both go.
    void UpdateProductStuff();
    // The price label, and the button interactable once the store sells the product.
    void UpdateProduct();

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    engine::Ref<engine::ui::Button> button;
};

}  // namespace UI::Menu
