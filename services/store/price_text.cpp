/*
 * Rewrites a price in two passes, currency first, then cents.
 */
#include "services/store/price_text.h"

#include <regex>

namespace Store {

std::string ShownPrice(std::string_view localizedPrice) {
    // "руб" stands before "р": the other way round, "руб." would turn into "₽уб.".
    static const std::regex roubles("(RUR|RUB|(руб|р)\\.?)");
    static const std::regex zeroCents("(\\.00|\\,00)");
    const std::string withSign = std::regex_replace(std::string(localizedPrice), roubles, "₽");
    return std::regex_replace(withSign, zeroCents, "");
}

}  // namespace Store
