#pragma once
// All numbers of the economy: initial money, the bank, and one record per building with its money
// increment and its elements. Every price and income is a term or a partial sum of a Progression.
//
// Life of the data: the table reader (OnData) creates the records with every progression multiplier 0,
// Init links them, and UpdateMultipliers gives them their multipliers once the owned buildings are known.
// After that only UpdateMultipliers changes anything.
//
// Include this header only: it pulls in the nested records (progression.h, upgradable_value.h,
// element_balance.h, building_balance.h) in the order they need.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/remote_data.h"
#include "data/table.h"
#include "framework/init_framework.h"

namespace Data {

class Element;
class Elements;

// The asset singleton at Data/Balance. Its stored values come with the asset (the shipped copy of the
// table); when fetching is switched on, the downloaded table replaces them. It reports initialised once
// its data is ready, downloaded or not.
class Balance : public Common::RemoteData<Balance>, public Common::IInitIndicator {
public:
    static constexpr std::string_view FullTypeName = "Data.Balance";
    class Progression;
    class UpgradableValue;
    class ElementBalance;
    class BuildingBalance;

    // Finds an element definition by its exact name; null when there is none.
    using ElementLookup = std::function<const Element*(std::string_view name)>;

    Balance();
    Balance(const Balance&) = delete;
    Balance& operator=(const Balance&) = delete;
    ~Balance() override;

    // Listens for the data first, so that a synchronous ready (fetching off) already reaches Init.
    void OnEnable() override;

    double MoneyHardInitial() const { return moneyHardInitial; }
    double MoneySoftInitial() const { return moneySoftInitial; }
    double MoneyHardMultiplyIncomeBonus() const { return moneyHardMultiplyIncomeBonus; }
    const UpgradableValue& BankTime() const { return *bankTime; }
    double BankRate() const { return bankRate; }
    // In table order.
    const std::vector<std::unique_ptr<BuildingBalance>>& Buildings() const { return buildings; }

    // The building's record, or BuildingBalance::Mock() for a name the table does not list.
    const BuildingBalance& operator[](std::string_view name) const;

    // Reads a downloaded (or shipped) table; see balance_table_reader.h for the layout. Replaces the
    // building list; top-level values whose row is missing keep what they had.
    void OnData(const Table& table, const ElementLookup& findElement);
    void OnData(const Table& table, const Elements& elements);
    // A downloaded table, read against the element catalogue.
    void OnData(const Table& table) override;
    // A balance table is UTF-8 text with its two note rows and at least one row that the reader knows.
    bool Accepts(std::string_view text, const Table& table, std::string& reason) const override;

    // Links the records: mocks first, then every building under its name in table order (the first of
    // equally named buildings wins), then OnBalanceLinked.
    void Init();

    // Scales each owned building by the money-increment growth of the owned buildings before it.
    // `owned` is any range of building names (strings) or of records with a `name` member, in ownership
    // order; names the table does not list are skipped.
    template <class OwnedRange>
    void UpdateMultipliers(const OwnedRange& owned);

    // The money increment that the player's global level falls into; `level` becomes the level within
    // it. Past the last owned building the answer is UpgradableValue::Ones() with `level` reduced by all.
    template <class OwnedRange>
    const UpgradableValue& GetMoneySoftIncrement(const OwnedRange& owned, int& level) const;

    // The highest global money-increment level: the owned buildings' level counts summed.
    template <class OwnedRange>
    int GetMoneySoftIncrementLevelsCount(const OwnedRange& owned) const;

protected:
    // Runs at the end of Init, once every record is linked: the place to report the balance initialised.
    virtual void OnBalanceLinked();

private:
    friend class BalanceTableReader;

    template <class Owned>
    static std::string_view OwnedName(const Owned& owned) {
        if constexpr (std::is_convertible_v<const Owned&, std::string_view>) {
            return owned;
        } else {
            return owned.name;
        }
    }

    void ResetMultipliers();
    // Sets the named building's multiplier to `factor` and returns the factor for the next building.
    double ApplyMultiplier(std::string_view name, double factor);
    // One step of the global level walk: true when `level` falls inside the named building.
    const UpgradableValue* IncrementWithin(std::string_view name, int& level) const;
    int IncrementLevelsCount(std::string_view name) const;

    double moneyHardInitial = 10;
    double moneySoftInitial = 1000;
    double moneyHardMultiplyIncomeBonus = 10;
    std::shared_ptr<UpgradableValue> bankTime;
    double bankRate = 1;
    std::vector<std::unique_ptr<BuildingBalance>> buildings;
    std::map<std::string, BuildingBalance*, std::less<>> namedBuildings;
    engine::ListenerKey dataReadyListener = 0;
};

}  // namespace Data

#include "data/progression.h"
#include "data/upgradable_value.h"
#include "data/element_balance.h"
#include "data/building_balance.h"

namespace Data {

template <class OwnedRange>
void Balance::UpdateMultipliers(const OwnedRange& owned) {
    ResetMultipliers();
    double factor = 1;
    for (const auto& building : owned) factor = ApplyMultiplier(OwnedName(building), factor);
}

template <class OwnedRange>
const Balance::UpgradableValue& Balance::GetMoneySoftIncrement(const OwnedRange& owned, int& level) const {
    for (const auto& building : owned) {
        if (const UpgradableValue* increment = IncrementWithin(OwnedName(building), level)) return *increment;
    }
    return UpgradableValue::Ones();
}

template <class OwnedRange>
int Balance::GetMoneySoftIncrementLevelsCount(const OwnedRange& owned) const {
    int count = 0;
    for (const auto& building : owned) count += IncrementLevelsCount(OwnedName(building));
    return count;
}

}  // namespace Data
