/*
 * Charges the full price up front, lets a callback place the units, then refunds the unplaced
 * tail; BuySteps and BuyOne only supply callbacks to Buy, where the charge and refund happen.
 */
#include "economy/purchase.h"

#include "data/balance.h"
#include "data/progress.h"

namespace Gameplay {

std::optional<Purchase::Report> Purchase::Buy(Data::Progress& progress, Common::Currency currency, int count,
                                              const PriceOf& priceOf, const Place& place) {
    if (count <= 0) return std::nullopt;
    const double price = priceOf(0, count);
    if (!progress.TryPayMoney(currency, price)) return std::nullopt;
    Report report{place(count), price};
    if (report.placed < count) {
        // Fewer fitted than were paid for: the rest goes back, priced where the placed ones ended.
        const double back = report.placed > 0 ? priceOf(report.placed, count - report.placed) : price;
        progress.AddMoney(currency, back);
        report.paid -= back;
    }
    return report;
}

std::optional<Purchase::Report> Purchase::BuySteps(Data::Progress& progress, const std::string& buildingName,
                                                   const Data::Element* element, int count, const Place& place) {
    const Data::Balance* balance = Data::Balance::Instance();
    if (!balance || !element) return std::nullopt;
    const Data::Balance::ElementBalance& numbers = (*balance)[buildingName][element];
    // Read once, before anything is placed, so the refund counts from the same step even if
    // placing advances the progress: at step 20, asking 10 and placing 4 charges GetPrice(20, 10)
    // and returns GetPrice(24, 6).
    const int step = progress.GetElementStep(buildingName, element);
    const PriceOf priceOf = [&](int first, int n) { return numbers.GetPrice(step + first, n); };
    return Buy(progress, Common::Currency::Soft, count, priceOf, place);
}

bool Purchase::BuyOne(Data::Progress& progress, double price, const std::function<bool()>& apply) {
    // A flat price is enough: with one unit, a refund happens only when none was placed, and that
    // returns the whole price.
    const auto report = Buy(progress, Common::Currency::Soft, 1, [price](int, int) { return price; },
                            [&](int) { return apply() ? 1 : 0; });
    // A refusal by apply still yields a report, with placed at 0.
    return report && report->placed == 1;
}

}  // namespace Gameplay
