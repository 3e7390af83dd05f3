#pragma once
// A store's localised price as the game shows it, the same in the shop's rows and in the confirm
// window: roubles as "₽" and no ",00" or ".00" ("99,00 руб." -> "99 ₽"; "$4.99" stays, "$3.00" is "$3").

#include <string>
#include <string_view>

namespace Store {

std::string ShownPrice(std::string_view localizedPrice);

}  // namespace Store
