#pragma once
// The player's state as it is stored: one global slot and one slot per building. data/progress.h names
// these types Data::Progress::GlobalSlot, Data::Progress::TemporalBoostInfo and so on; use those names.

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/currency.h"
#include "data/purchase_deliveries.h"

namespace Data {

class Element;

namespace ProgressModel {

struct Slot {
    int version = 0;       // data version of the saved slot; 0 for a slot that was never saved
    int64_t time = 0;      // trusted time of the last save, whole seconds since 1970
    bool isDirty = false;  // changed since the last save; never written

    bool operator==(const Slot&) const = default;
};

struct OwnedBuildingData {
    std::string name;
    int slotId = 0;  // globe slot

    bool operator==(const OwnedBuildingData&) const = default;
};

// A queued timed boost. Queues are kept in start order.
struct TemporalBoostInfo {
    // Longest time a boost may last once it is queued behind another one.
    static constexpr double maxDuration = 3600;

    std::string name;
    double startTime = 0;   // trusted time
    double expireTime = 0;  // trusted time

    double Duration() const { return std::min(std::max(0.0, expireTime - startTime), maxDuration); }
    // Running at the trusted time now.
    bool IsActive() const;
    bool IsActive(double now) const { return startTime < now && now < expireTime; }
    // The same boost, starting at newStartTime and lasting Duration().
    TemporalBoostInfo Shifted(double newStartTime) const {
        return TemporalBoostInfo{name, newStartTime, newStartTime + Duration()};
    }
    // By start time: negative, 0 or positive.
    int CompareTo(const TemporalBoostInfo& other) const {
        return startTime < other.startTime ? -1 : (other.startTime < startTime ? 1 : 0);
    }
    bool operator<(const TemporalBoostInfo& other) const { return CompareTo(other) < 0; }
    bool operator==(const TemporalBoostInfo&) const = default;
};

struct GlobalSlot : Slot {
    // A moment in 2038, later than the present: no offline income accrues until the game sets it.
    static constexpr double newGameOfflineIncomeStartTime = 2147483647;

    double offlineIncomeStartTime = newGameOfflineIncomeStartTime;
    // The boot clock when the offline clock started (engine::Device::BootClock): while the machine has
    // not restarted, the absence is also measured on a clock nobody can set. An empty id: not known.
    std::string offlineIncomeStartBootId;
    double offlineIncomeStartBootTime = 0;
    std::array<double, Common::currencyCount> money{};  // by Common::Currency, never negative
    int bankLevel = 0;
    int moneySoftIncrementLevel = 0;
    std::vector<OwnedBuildingData> ownedBuildings;  // in taking order
    std::optional<std::vector<TemporalBoostInfo>> temporalBoosts;  // created empty on first use
    // Kept here, not in files of their own, so that what they pay and their record of it are saved in
    // one write.
    PurchaseDeliveries purchases;
    std::vector<std::string> newBuildingBonuses;  // buildings taken whose start bonus is not paid yet

    bool operator==(const GlobalSlot&) const = default;
};

struct ElementData {
    int step = 0;   // steps built
    int level = 0;  // upgrade level of the element's profit
    bool isRewarded = false;

    bool operator==(const ElementData&) const = default;
};

// The element entries of one building, in the order they were made (which is also the order in the
// file). Buildings have a handful of elements, so a list beats a tree here.
class ElementMap {
public:
    using Entry = std::pair<const Element*, ElementData>;

    const ElementData* Find(const Element* element) const {
        for (const Entry& e : entries)
            if (e.first == element) return &e.second;
        return nullptr;
    }
    ElementData& FindOrAdd(const Element* element) {
        for (Entry& e : entries)
            if (e.first == element) return e.second;
        return entries.emplace_back(element, ElementData{}).second;
    }
    // False, changing nothing, when the element has an entry already.
    bool TryAdd(const Element* element, const ElementData& data) {
        if (Find(element)) return false;
        entries.emplace_back(element, data);
        return true;
    }
    std::vector<Entry>::const_iterator begin() const { return entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries.end(); }
    size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }

    bool operator==(const ElementMap&) const = default;

private:
    std::vector<Entry> entries;
};

struct BuildingSlot : Slot {
    using ElementData = ProgressModel::ElementData;

    ElementMap elements;  // an element has an entry once any of its values was set

    bool operator==(const BuildingSlot&) const = default;
};

}  // namespace ProgressModel
}  // namespace Data
