// Any downloaded text: split it, read it into a balance, link it, and use every number the game reads.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/balance.h"
#include "data/elements.h"

namespace {

// The catalogue is built on the first call and never deleted, so references to its elements hold
// for every later input in the same process.
const Data::Elements& FuzzElements() {
    static const Data::Elements* elements = [] {
        auto* catalogue = new Data::Elements();
        std::vector<std::unique_ptr<Data::Element>> definitions;
        for (const char* name : {"Stone", "Steel", "Wood", "Glass"}) definitions.push_back(std::make_unique<Data::Element>(name));
        catalogue->SetElements(std::move(definitions));
        return catalogue;
    }();
    return *elements;
}

volatile double sink;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The input has no terminating zero and may contain zeros, so the view carries its length.
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const Data::Elements& elements = FuzzElements();
    Data::Balance balance;
    balance.OnData(Data::SplitTable(text), elements);
    balance.Init();

    // The extra name goes in first, so the loop over names below runs even when the text yields no
    // building.
    std::vector<std::string> owned{"Unlisted"};
    for (const auto& building : balance.Buildings()) owned.push_back(building->Name());
    balance.UpdateMultipliers(owned);

    double total = balance.MoneyHardInitial() + balance.MoneySoftInitial() + balance.MoneyHardMultiplyIncomeBonus() +
                   balance.BankRate() + balance.BankTime().GetValue(3) + balance.BankTime().GetUpgradePrice(3);
    const int levels = balance.GetMoneySoftIncrementLevelsCount(owned);
    // Probes both ends, the middle and one past the last level: 5 levels give 0, 1, 2, 5 and 6,
    // while 0 levels give only 0 and 1.
    for (int global : {0, 1, levels / 2, levels, levels + 1}) {
        int level = global;
        const auto& increment = balance.GetMoneySoftIncrement(owned, level);
        total += increment.GetValue(level) + increment.GetUpgradePrice(level) + increment.Value().Sum(level);
    }
    for (const std::string& name : owned) {
        const auto& building = balance[name];
        total += building.StartBonusSoft();
        for (const Data::Element* element : elements.All()) {
            const auto& record = building[element];
            total += record.GetPrice(7) + record.GetPrice(3, 40) + record.Profit().GetValueLast();
            total += record.Price().ToString().size();
        }
    }
    // The write to a volatile keeps the compiler from dropping the sum, and with it the reads that
    // exist only to be exercised.
    sink = total;
    return 0;
}
