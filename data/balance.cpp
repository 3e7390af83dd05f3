#include "data/balance.h"

#include <cmath>

#include "data/balance_table_reader.h"
#include "data/elements.h"
#include "engine/log.h"

namespace Data {

Balance::Balance() : bankTime(std::make_shared<UpgradableValue>()) {}

Balance::~Balance() {
    // The mocks are shared by every balance; do not leave them pointing at this one.
    if (BuildingBalance::Mock().owner == this) BuildingBalance::Mock().owner = nullptr;
}

const Balance::BuildingBalance& Balance::operator[](std::string_view name) const {
    auto it = namedBuildings.find(name);
    return it == namedBuildings.end() ? BuildingBalance::Mock() : *it->second;
}

void Balance::OnData(const Table& table, const ElementLookup& findElement) {
    BalanceTableReader(*this, table, findElement).Read();
}

void Balance::OnEnable() {
    // One handler per enable, so a second enable still initialises the balance once.
    OnDataReady.Remove(dataReadyListener);
    dataReadyListener = OnDataReady.Add([this](bool withFetching) {
        engine::Log::Info(std::string("Balance fetched: ") + (withFetching ? "True" : "False"));
        Init();
    });
    RemoteData<Balance>::OnEnable();
}

bool Balance::Accepts(std::string_view text, const Table& table, std::string& reason) const {
    return BalanceTableReader::IsBalanceTable(text, table, reason);
}

void Balance::OnData(const Table& table) {
    if (const Elements* elements = Elements::Instance())
        OnData(table, *elements);
    else
        OnData(table, ElementLookup([](std::string_view) -> const Element* { return nullptr; }));
}

void Balance::OnBalanceLinked() { Common::InitFramework::SetInitialized(this); }

void Balance::OnData(const Table& table, const Elements& elements) {
    OnData(table, [&elements](std::string_view name) { return elements[name]; });
}

void Balance::Init() {
    BuildingBalance::Mock().Init(*this);
    ElementBalance::Mock().Init(BuildingBalance::Mock());
    namedBuildings.clear();
    for (auto& building : buildings) {
        namedBuildings.emplace(building->Name(), building.get());
        building->Init(*this);
    }
    OnBalanceLinked();
}

void Balance::ResetMultipliers() {
    BuildingBalance::Mock().SetMultiplier(1);
    ElementBalance::Mock().SetMultiplier(1);
    bankTime->SetMultiplier(1);
}

double Balance::ApplyMultiplier(std::string_view name, double factor) {
    auto it = namedBuildings.find(name);
    if (it == namedBuildings.end()) return factor;
    BuildingBalance& building = *it->second;
    building.SetMultiplier(factor);

    // The growth of the increment from its first to its last level, read after scaling (so it does not
    // depend on the factor). A building without growth must not turn every later price into NaN or 0.
    const UpgradableValue& increment = building.MoneySoftIncrement();
    double growth = increment.GetValueLast() / increment.GetValueFirst();
    if (!std::isfinite(growth) || growth <= 0) {
        engine::Log::Warning("Balance: the money increment of " + building.Name() +
                             " does not grow; later buildings keep the factor of the buildings before it");
        return factor;
    }
    return factor * growth;
}

const Balance::UpgradableValue* Balance::IncrementWithin(std::string_view name, int& level) const {
    const UpgradableValue& increment = (*this)[name].MoneySoftIncrement();
    if (increment.UpgradesCount() >= level) return &increment;
    level -= increment.UpgradesCount();
    return nullptr;
}

int Balance::IncrementLevelsCount(std::string_view name) const {
    return (*this)[name].MoneySoftIncrement().UpgradesCount();
}

}  // namespace Data
