#pragma once
// The shop body: one fixed button per product (shop_button.h), part of the body's template. Nothing
// depends on the building, so a refill changes nothing.

#include "engine/object.h"
#include "ui/menu/menu_body.h"

namespace UI::Menu {

class MenuBodyShop : public engine::Cloneable<MenuBodyShop, MenuBody> {
public:
    void Refill(Gameplay::Building*) override {}
};

}  // namespace UI::Menu
