#pragma once
// One product of the shop: a button that shows the product's price and what it holds (a title and a
// hint per boost) and starts its purchase when pressed. Until the store sells the product it shows the
// price of the product's tier on a grey price pill, and a tap says why nothing can be bought: the shop
// is still opening, or the store failed to start. What a purchase grants is the store's business
// (economy/shop_controller.h).

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/color.h"
#include "engine/ui/graphic.h"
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
    // Optional: the price pill's face and edge, grey while the product cannot be bought.
    engine::Ref<engine::ui::Graphic> priceFace;
    engine::Ref<engine::ui::Graphic> priceLip;
    engine::Color unavailableColor = engine::Color::Rgb(186, 184, 196);

    // The messages a tap shows while nothing can be bought (title and body keys: id + "_Title", "_Body").
    static constexpr const char* storeOpeningMessage = "Message_StoreOpening";
    static constexpr const char* storeUnavailableMessage = "Message_StoreUnavailable";

    engine::ui::Button* Button() const { return button.Get(); }

    // Buys the product, or, while the store cannot sell it, says why.
    void Purchase();
    // Whether the store sells this product now.
    bool IsAvailable() const;
    // Each entry shows the title and hint of the product's boost at its index, as far as both go.
    void UpdateProductStuff();
    // The price label, and the button interactable once the store sells the product.
    void UpdateProduct();

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void ShowAvailability(bool available);

    engine::Ref<engine::ui::Button> button;
    engine::Color faceColor_, lipColor_;  // the pill's own colours, taken at creation
};

}  // namespace UI::Menu
