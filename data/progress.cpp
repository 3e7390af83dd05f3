/*
 * Holds the player's progress in memory. Money, owned buildings, levels and the boost queue live
 * in `global`, while element records live in one slot per building, and each side has its own
 * dirty flag. A change is stored and marked dirty before its event is raised, so listeners already
 * read the new state. Element reads go through FindElement, which adds nothing; element writes go
 * through EditElement, which may add a record but no building slot. Boosts are purged of ended
 * entries before the queue is shown or extended.
 */
#include "data/progress.h"

#include <cmath>
#include <limits>

#include "data/sync_time.h"
#include "engine/log.h"

namespace Data {
namespace {

// With an end at 100, a boost is still kept at 99.5 (100 > 100 is false) and dropped at 99.6.
constexpr double expiryTolerance = 0.5;  // seconds: a boost this close to its end counts as ended

size_t Index(Common::Currency currency) { return static_cast<size_t>(currency); }

// The cast makes a negative value a huge size_t, so this one comparison guards both ends of the
// money array.
bool IsKnown(Common::Currency currency) { return Index(currency) < Common::currencyCount; }

}  // namespace

// --- money -----------------------------------------------------------------------------------------------

double Progress::GetMoney(Common::Currency currency) const {
    return IsKnown(currency) ? global.money[Index(currency)] : 0;
}

void Progress::SetMoney(Common::Currency currency, double amount) {
    if (!IsKnown(currency)) return;
    // A non-finite amount would poison the money for good (and could not even be saved).
    if (!std::isfinite(amount)) {
        engine::Log::Warning("Progress: refused to set money to a non-finite amount");
        return;
    }
    // Listeners get the clamped amount, not the requested one: setting -20 stores and reports 0.
    double stored = std::max(0.0, amount);
    global.money[Index(currency)] = stored;
    global.isDirty = true;
    OnMoneyChanged.Raise(currency, stored);
}

// A negative amount takes what there is instead of failing: 30 plus -50 ends at 0. Use TryPayMoney
// where a price must be paid in full.
void Progress::AddMoney(Common::Currency currency, double amount) {
    // SetMoney clamps at 0 and refuses a sum that is not finite.
    SetMoney(currency, GetMoney(currency) + amount);
}

bool Progress::IsEnoughMoney(Common::Currency currency, double amount) const { return amount <= GetMoney(currency); }

// All or nothing: with 100 held, paying 100 leaves 0 and succeeds, while paying 101 would leave
// -1, so it answers false and raises no event.
bool Progress::TryPayMoney(Common::Currency currency, double amount) {
    if (!IsKnown(currency)) return false;
    double rest = GetMoney(currency) - amount;
    if (!(rest >= 0) || !std::isfinite(rest)) return false;  // also refuses a rest that is not a number
    SetMoney(currency, rest);
    return true;
}

// --- buildings -------------------------------------------------------------------------------------------

std::optional<std::string> Progress::OwnedBuildingLast() const {
    // back() on an empty vector is undefined, hence the check. The last entry is the latest taken,
    // because OwnBuilding appends.
    if (global.ownedBuildings.empty()) return std::nullopt;
    return global.ownedBuildings.back().name;
}

bool Progress::IsBuildingOwned(std::string_view name) const {
    for (const OwnedBuildingData& owned : global.ownedBuildings)
        if (owned.name == name) return true;
    return false;
}

void Progress::OwnBuilding(const std::string& name, int slotId) {
    if (name.empty()) {
        engine::Log::Warning("Progress: a building without a name cannot be owned");
        return;
    }
    if (IsBuildingOwned(name)) return;  // the slot of an owned building never changes
    const std::string taken = name;     // listeners may change the list that `name` could point into
    global.ownedBuildings.push_back(OwnedBuildingData{taken, slotId});
    global.isDirty = true;
    OnNewBuildingOwned.Raise(taken);
    // Passes the live list, so it includes whatever listeners of the first event changed.
    OnOwnedBuildingsChanged.Raise(global.ownedBuildings);
}

// --- levels ----------------------------------------------------------------------------------------------

void Progress::SetMoneySoftIncrementLevel(int level) {
    // Stored as given, without a range check, and the event is raised even when the level stays
    // the same.
    global.moneySoftIncrementLevel = level;
    global.isDirty = true;
    OnMoneySoftIncrementLevelChanged.Raise(level);
}

void Progress::SetBankTimeLevel(int level) {
    global.bankLevel = level;
    global.isDirty = true;
    OnBankTimeLevelChanged.Raise(level);
}

// Also overwrites the stored boot id and boot time, so a reading from an earlier start is never
// paired with the new time.
void Progress::SetOfflineIncomeStartTime(double time) { SetOfflineIncomeStart(time, {}); }

void Progress::SetOfflineIncomeStart(double time, const engine::Device::BootClockReading& boot) {
    global.offlineIncomeStartTime = time;
    global.offlineIncomeStartBootId = boot.bootId;
    // Boot seconds mean something only together with the id of their boot, so without an id 0 is
    // stored.
    global.offlineIncomeStartBootTime = boot.bootId.empty() ? 0 : boot.seconds;
    global.isDirty = true;
}

// --- elements --------------------------------------------------------------------------------------------

const Progress::BuildingSlot* Progress::FindBuilding(std::string_view building) const {
    auto it = buildings.find(building);
    return it == buildings.end() ? nullptr : &it->second;
}

Progress::BuildingSlot* Progress::FindBuilding(std::string_view building) {
    auto it = buildings.find(building);
    return it == buildings.end() ? nullptr : &it->second;
}

// Null for an unknown building, a null element or an element without a record; the getters turn
// that into 0 or false.
const ProgressModel::ElementData* Progress::FindElement(std::string_view building, const Element* element) const {
    const BuildingSlot* slot = FindBuilding(building);
    return slot && element ? slot->elements.Find(element) : nullptr;
}

// On null, `buildingName` is left untouched, so callers test the result before they use it.
// Otherwise it points to the slot's own key, which gives the events a std::string without building
// one from the view.
ProgressModel::ElementData* Progress::EditElement(std::string_view building, const Element* element,
                                                  const std::string*& buildingName) {
    auto it = buildings.find(building);
    if (it == buildings.end() || !element) return nullptr;
    buildingName = &it->first;
    return &it->second.elements.FindOrAdd(element);
}

int Progress::GetElementStep(std::string_view building, const Element* element) const {
    const auto* data = FindElement(building, element);
    return data ? data->step : 0;
}

void Progress::SetElementStep(std::string_view building, const Element* element, int step) {
    const std::string* name = nullptr;
    auto* data = EditElement(building, element, name);
    if (!data) return;
    data->step = step;
    // Cannot be null here, since EditElement has just found the same slot.
    FindBuilding(building)->isDirty = true;
    OnElementStepChanged.Raise(*name, element, step);
}

void Progress::AddElementSteps(std::string_view building, const Element* element, int delta) {
    SetElementStep(building, element, GetElementStep(building, element) + delta);
}

int Progress::GetElementLevel(std::string_view building, const Element* element) const {
    const auto* data = FindElement(building, element);
    return data ? data->level : 0;
}

void Progress::AddElementLevel(std::string_view building, const Element* element, int delta) {
    const std::string* name = nullptr;
    auto* data = EditElement(building, element, name);
    if (!data) return;
    data->level += delta;
    // Copied so that the event reports this change even if a listener alters the record.
    int level = data->level;
    FindBuilding(building)->isDirty = true;
    OnElementLevelChanged.Raise(*name, element, level);
}

bool Progress::GetElementRewardStatus(std::string_view building, const Element* element) const {
    const auto* data = FindElement(building, element);
    return data && data->isRewarded;
}

void Progress::SetElementRewardStatus(std::string_view building, const Element* element, bool rewarded) {
    const std::string* name = nullptr;
    auto* data = EditElement(building, element, name);
    // Unlike steps and levels, an unchanged status marks nothing dirty and raises nothing.
    if (!data || data->isRewarded == rewarded) return;
    data->isRewarded = rewarded;
    FindBuilding(building)->isDirty = true;
    OnElementRewardStatusChanged.Raise(*name, element, rewarded);
}

// Lists only elements that have a record in the slot, not everything the building is made of.
std::vector<const Element*> Progress::GetElements(std::string_view building) const {
    std::vector<const Element*> elements;
    if (const BuildingSlot* slot = FindBuilding(building))
        for (const auto& [element, data] : slot->elements) elements.push_back(element);
    return elements;
}

// --- times -----------------------------------------------------------------------------------------------

double Progress::GetSaveTime(std::string_view building) const {
    const BuildingSlot* slot = FindBuilding(building);
    // Without a slot the answer is the largest double, which compares later than any real save
    // time; check for it before doing arithmetic.
    return slot ? static_cast<double>(slot->time) : std::numeric_limits<double>::max();
}

// --- timed boosts ----------------------------------------------------------------------------------------

Progress::BoostQueue& Progress::Queue() {
    if (!global.temporalBoosts) global.temporalBoosts.emplace();
    return *global.temporalBoosts;
}

// Raises no event itself; the count tells the caller whether one is due.
size_t Progress::PurgeExpiredBoosts() {
    BoostQueue& queue = Queue();
    const double now = Common::SyncTime::SyncedTime();
    // Counting stops at the first boost still running, so only a run of ended ones at the front is
    // removed.
    size_t count = 0;
    while (count < queue.size() && now + expiryTolerance > queue[count].expireTime) ++count;
    if (count == 0) return 0;
    queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(count));
    global.isDirty = true;
    return count;
}

// Not a plain getter: it may shorten the queue and raise OnTemporalBoostsChanged before it
// returns.
const Progress::BoostQueue& Progress::TemporalBoosts() {
    CheckTemporalBoosts();
    return Queue();
}

void Progress::CheckTemporalBoosts() {
    if (PurgeExpiredBoosts() > 0) OnTemporalBoostsChanged.Raise(Queue());
}

void Progress::AddBoost(const std::string& name, double duration) {
    if (!std::isfinite(duration)) {
        engine::Log::Warning("Progress: refused to queue boost \"" + name + "\" with a non-finite duration");
        return;
    }
    // Ended boosts go first: chained behind one that ended while the game was closed, the new boost
    // would start in the past and lose that time, or all of it.
    PurgeExpiredBoosts();
    BoostQueue& queue = Queue();
    const double now = Common::SyncTime::SyncedTime();
    queue.push_back(TemporalBoostInfo{name, now, now + duration});
    // Each boost is moved to start where the one before it ends, front to back because each step
    // needs the end just computed. At 1000, with one boost ending at 1060, a new one of 30 seconds
    // runs from 1060 to 1090. The front boost keeps its times.
    for (size_t i = 1; i < queue.size(); ++i) queue[i] = queue[i].Shifted(queue[i - 1].expireTime);
    global.isDirty = true;
    // Raised even if nothing else changed, which also covers the silent purge above.
    // TemporalBoosts purges once more first, so a boost of 0.3 seconds in an empty queue is gone
    // before listeners see it.
    OnTemporalBoostsChanged.Raise(TemporalBoosts());
}

}  // namespace Data
