#pragma once
// The one rule by which the player buys anything with money: what is asked is priced, the price is paid,
// the things are placed, and whatever could not be placed is paid back; the report says what was placed
// and what it cost in the end. The element rows, the upgrade rows and landmarks-sim all buy through it,
// so what the simulator pays is what the game charges.

#include <functional>
#include <optional>
#include <string>

#include "data/currency.h"

namespace Data {
class Element;
class Progress;
}  // namespace Data

namespace Gameplay {

class Purchase {
public:
    struct Report {
        int placed = 0;   // how many of those asked were placed
        double paid = 0;  // what they cost, after what did not fit was paid back
    };
    // The price of `count` units starting at the `first`-th unit of this purchase (0 = the next one).
    using PriceOf = std::function<double(int first, int count)>;
    // Places up to `count` units and answers how many it placed.
    using Place = std::function<int(int count)>;

    // Buys `count` units; nothing (and nothing paid) when the money is short or `count` is not positive.
    static std::optional<Report> Buy(Data::Progress& progress, Common::Currency currency, int count, const PriceOf& priceOf,
                                     const Place& place);
    // Buys `count` steps of an element of a building with soft money, priced from the element's balance
    // at the step it has reached; `place` lays them (on the building, or straight into the progress).
    static std::optional<Report> BuySteps(Data::Progress& progress, const std::string& buildingName, const Data::Element* element,
                                          int count, const Place& place);
    // Buys one of something at `price` in soft money; `apply` answers whether it was taken.
    static bool BuyOne(Data::Progress& progress, double price, const std::function<bool()>& apply);
};

}  // namespace Gameplay
