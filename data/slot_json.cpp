#include "data/slot_json.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "data/element.h"
#include "data/slot_json_purchases.h"
#include "data/sync_time.h"
#include "engine/log.h"

namespace Data {
namespace {

using Json = nlohmann::ordered_json;
using ProgressModel::ElementData;
using ProgressModel::OwnedBuildingData;
using ProgressModel::Slot;
using ProgressModel::TemporalBoostInfo;

// The flag changes the layout alone: -1 puts everything on one line, 2 indents it. Read accepts
// either form.
std::string Dump(const Json& json, bool obfuscate) {
    // Names come from outside the program's control (content, boosts): bad UTF-8 must not throw.
    return json.dump(obfuscate ? -1 : 2, ' ', false, Json::error_handler_t::replace);
}

// --- reading values; each leaves `out` alone when the value is absent or unusable, and says so in the
// log when it was there but unusable (a few lines per file, then only a count)

constexpr size_t maxReplacedLines = 5;
thread_local size_t replacedValues = 0;

std::string Shown(const Json& value) {
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return text.size() > 40 ? text.substr(0, 40) + "..." : text;
}

template <class T>
void Replaced(const char* key, const Json& value, const T& became) {
    // Counts before it checks the limit, so that ReplacedScope can report the rest: 8 unusable
    // values give 5 lines and then "3 more".
    if (++replacedValues > maxReplacedLines) return;
    std::string kept;
    if constexpr (std::is_same_v<T, std::string>) kept = "\"" + became + "\"";
    else if constexpr (std::is_same_v<T, bool>) kept = became ? "true" : "false";
    else kept = Json(became).dump();
    engine::Log::Warning("Progress: saved value \"" + std::string(key) + "\" = " + Shown(value) +
                         " cannot be used; it became " + kept);
}

// Counts the unusable values of one read and sums up those not logged one by one.
struct ReplacedScope {
    // Starts each read from zero; without this, values counted by an earlier read on the same
    // thread would use up the lines of this one.
    ReplacedScope() { replacedValues = 0; }
    ~ReplacedScope() {
        if (replacedValues > maxReplacedLines)
            engine::Log::Warning("Progress: " + std::to_string(replacedValues - maxReplacedLines) +
                                 " more saved values could not be used and took their defaults");
    }
};

// Null means the key is absent. A key holding a JSON null gives a real pointer, so the readers
// report it as unusable. The pointer refers into `object` and must not outlive it.
const Json* Member(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Silent, unlike ReadDouble, for callers that log a bad value in their own way. Whole numbers are
// accepted too.
bool TryDouble(const Json* value, double& out) {
    if (!value || !value->is_number()) return false;
    double v = value->get<double>();
    if (!std::isfinite(v)) return false;
    out = v;
    return true;
}

bool ReadDouble(const Json* value, double& out, const char* key) {
    if (TryDouble(value, out)) return true;
    if (value) Replaced(key, *value, out);
    return false;
}

// Levels and steps count up from 0; the upper limit keeps every sum over them finite.
template <class Int>
void ReadInteger(const Json* value, Int& out, const char* key, Int low = std::numeric_limits<Int>::min(),
                 Int high = std::numeric_limits<Int>::max()) {
    // The limits are cast to 64-bit types below, which keeps their meaning for signed types with a
    // `high` of 0 or more.
    static_assert(std::is_signed_v<Int>);
    if (!value) return;
    bool read = false;
    Int v = 0;
    // Must come before the next test: the parser stores non-negative whole numbers as unsigned,
    // and is_number_integer is true for those as well.
    if (value->is_number_unsigned()) {
        uint64_t u = value->get<uint64_t>();
        // Compared as unsigned, so a number of 2^63 or more is refused instead of wrapping to a
        // negative one. `low` is checked further down.
        read = u <= static_cast<uint64_t>(high);
        if (read) v = static_cast<Int>(u);
    } else if (value->is_number_integer()) {
        int64_t i = value->get<int64_t>();
        read = i >= static_cast<int64_t>(low) && i <= static_cast<int64_t>(high);
        if (read) v = static_cast<Int>(i);
    } else if (value->is_number_float()) {
        // Only written by hand; whole-number part, when it fits.
        double d = std::trunc(value->get<double>());
        // 3.7 becomes 3. The largest int64_t rounds up to 2^63 as a double, so `high` alone would
        // let 2^63 through to a cast that cannot hold it; the fixed bounds stop below that.
        read = std::isfinite(d) && d >= static_cast<double>(low) && d <= static_cast<double>(high) &&
               d < 9.2e18 && d > -9.2e18;
        if (read) v = static_cast<Int>(d);
    }
    if (read && v >= low && v <= high) {
        out = v;
        return;
    }
    // Out of range is not clamped: a level of 2000000 with a limit of 1000000 leaves `out` at its
    // default.
    Replaced(key, *value, out);
}

constexpr int maxLevel = 1'000'000;

void ReadBool(const Json* value, bool& out, const char* key) {
    if (value && value->is_boolean()) out = value->get<bool>();
    else if (value) Replaced(key, *value, out);
}

void ReadString(const Json* value, std::string& out, const char* key) {
    if (value && value->is_string()) out = value->get<std::string>();
    else if (value) Replaced(key, *value, out);
}

bool ParseObject(std::string_view text, Json& json, std::string& error) {
    try {
        // The parser throws on malformed text; caught here, it becomes an ordinary failure with a
        // reason, on which SlotFiles goes on to the backup.
        json = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        error = std::string("not valid JSON: ") + e.what();
        return false;
    }
    // Valid JSON such as [] or 5 is refused too, because the slot readers look up members by key.
    if (!json.is_object()) {
        error = "not a JSON object";
        return false;
    }
    return true;
}

// --- slot parts

void WriteBase(const Slot& slot, Json& json) {
    json["version"] = slot.version;
    json["time"] = slot.time;
}

// A version that is not a data version (negative, not a whole number) cannot say which migrations the
// data needs: it is read as data of the current version, as the next save would write it.
void ReadBase(const Json& json, Slot& slot, int currentVersion) {
    if (const Json* version = Member(json, "version")) {
        slot.version = currentVersion;
        ReadInteger(version, slot.version, "version", 0);
    }
    ReadInteger(Member(json, "time"), slot.time, "time");
}

// A time stamp of the trusted clock: between 1970 and the latest time the clock believes.
void ReadTimeStamp(const Json* value, double& out, const char* key) {
    double read = 0;
    if (TryDouble(value, read) && read >= 0 && read <= Common::SyncTime::latestPlausibleTime) {
        out = read;
        return;
    }
    if (value) Replaced(key, *value, out);
}

// A list that is not one is replaced by an empty list, and said so.
const Json* ReadList(const Json& object, const char* key) {
    const Json* list = Member(object, key);
    if (!list || list->is_array()) return list;
    Replaced(key, *list, Json::array());
    return nullptr;
}

Json OwnedToJson(const std::vector<OwnedBuildingData>& owned) {
    Json list = Json::array();
    for (const OwnedBuildingData& building : owned) {
        Json entry;
        entry["name"] = building.name;
        entry["slotId"] = building.slotId;
        list.push_back(std::move(entry));
    }
    return list;
}

// Entries that are not objects are dropped; an entry without a name keeps an empty one, which the
// loader removes.
std::vector<OwnedBuildingData> OwnedFromJson(const Json& list) {
    std::vector<OwnedBuildingData> owned;
    for (const Json& entry : list) {
        if (!entry.is_object()) continue;
        OwnedBuildingData building;
        ReadString(Member(entry, "name"), building.name, "ownedBuildings.name");
        ReadInteger(Member(entry, "slotId"), building.slotId, "ownedBuildings.slotId");
        owned.push_back(std::move(building));
    }
    return owned;
}

// A list that is not set is written as [], so it comes back as a list that is present but empty.
Json BoostsToJson(const std::optional<std::vector<TemporalBoostInfo>>& boosts) {
    Json list = Json::array();
    if (!boosts) return list;
    for (const TemporalBoostInfo& boost : *boosts) {
        Json entry;
        entry["name"] = boost.name;
        entry["startTime"] = boost.startTime;
        entry["expireTime"] = boost.expireTime;
        list.push_back(std::move(entry));
    }
    return list;
}

// A boost without both times could not be placed in the queue; it is dropped.
std::vector<TemporalBoostInfo> BoostsFromJson(const Json& list) {
    std::vector<TemporalBoostInfo> boosts;
    for (const Json& entry : list) {
        if (!entry.is_object()) continue;
        TemporalBoostInfo boost;
        ReadString(Member(entry, "name"), boost.name, "temporalBoosts.name");
        // TryDouble rather than ReadDouble, so that a bad or absent time gives one log line
        // showing the whole entry.
        if (!TryDouble(Member(entry, "startTime"), boost.startTime) ||
            !TryDouble(Member(entry, "expireTime"), boost.expireTime)) {
            Replaced("temporalBoosts", entry, std::string("dropped"));
            continue;
        }
        boosts.push_back(std::move(boost));
    }
    return boosts;
}

void ReadMoney(const Json* list, std::array<double, Common::currencyCount>& money) {
    if (!list) return;
    if (!list->is_array()) {
        Replaced("money", *list, Json(money));
        return;
    }
    for (size_t i = 0; i < money.size() && i < list->size(); ++i) {
        double amount = 0;
        const std::string key = "money[" + std::to_string(i) + "]";
        if (!ReadDouble(&(*list)[i], amount, key.c_str())) continue;
        money[i] = std::max(0.0, amount);
        if (amount < 0) Replaced(key.c_str(), (*list)[i], money[i]);
    }
}

// The boot clock's reading goes with the start, or neither is used.
void ReadOfflineStartBoot(const Json& json, ProgressModel::GlobalSlot& slot) {
    std::string id;
    double seconds = 0;
    ReadString(Member(json, "offlineIncomeStartBootId"), id, "offlineIncomeStartBootId");
    if (id.empty() || id.size() > 64) return;
    if (!ReadDouble(Member(json, "offlineIncomeStartBootTime"), seconds, "offlineIncomeStartBootTime") || seconds < 0)
        return;
    slot.offlineIncomeStartBootId = std::move(id);
    slot.offlineIncomeStartBootTime = seconds;
}

void ReadElements(const Json& list, ProgressModel::ElementMap& elements, const SlotJson::FindElement& findElement) {
    for (const Json& entry : list) {
        if (!entry.is_object()) continue;
        std::string name;
        ReadString(Member(entry, "e"), name, "_elements.e");
        // Elements are saved by name and held by pointer. With no lookup function, or one that
        // finds nothing, the entry is skipped, so it is also absent from the next text written
        // from this slot.
        const Element* element = findElement ? findElement(name) : nullptr;
        if (!element) {
            engine::Log::Warning("Progress: saved element \"" + name + "\" is not defined, skipped");
            continue;
        }
        ElementData data;
        // Without an object under "d" the element is still added, with default data.
        if (const Json* d = Member(entry, "d"); d && d->is_object()) {
            ReadInteger(Member(*d, "step"), data.step, "_elements.step", 0, maxLevel);
            ReadInteger(Member(*d, "level"), data.level, "_elements.level", 0, maxLevel);
            ReadBool(Member(*d, "isRewarded"), data.isRewarded, "_elements.isRewarded");
        }
        if (!elements.TryAdd(element, data))
            engine::Log::Warning("Progress: element \"" + name + "\" is saved twice, the first entry is kept");
    }
}

// More start bonuses than a catalogue has buildings were not saved by the game.
constexpr size_t maxNewBuildingBonuses = 64;

void ReadPurchases(const Json& json, SlotJson::GlobalSlot& slot) {
    if (const Json* purchases = Member(json, "purchases");
        purchases && !SlotJsonPurchases::FromJson(*purchases, slot.purchases, "Progress", false))
        Replaced("purchases", *purchases, std::string("none"));
    if (const Json* bonuses = Member(json, "newBuildingBonuses"))
        slot.newBuildingBonuses = SlotJsonPurchases::NamesFromJson(*bonuses, maxNewBuildingBonuses, "Progress: newBuildingBonuses");
}

}  // namespace

std::string SlotJson::Write(const GlobalSlot& slot, bool obfuscate) {
    Json json;
    WriteBase(slot, json);
    // A game whose offline clock never started stores no start (reading it back gives the same): the
    // moment in 2038 that stands for it must never be taken for a time.
    if (slot.offlineIncomeStartTime != GlobalSlot::newGameOfflineIncomeStartTime)
        json["offlineIncomeStartTime"] = slot.offlineIncomeStartTime;
    if (!slot.offlineIncomeStartBootId.empty()) {
        json["offlineIncomeStartBootId"] = slot.offlineIncomeStartBootId;
        json["offlineIncomeStartBootTime"] = slot.offlineIncomeStartBootTime;
    }
    json["money"] = Json::array();
    for (double amount : slot.money) json["money"].push_back(amount);
    json["bankLevel"] = slot.bankLevel;
    json["moneySoftIncrementLevel"] = slot.moneySoftIncrementLevel;
    json["ownedBuildings"] = OwnedToJson(slot.ownedBuildings);
    json["temporalBoosts"] = BoostsToJson(slot.temporalBoosts);
    json["purchases"] = SlotJsonPurchases::ToJson(slot.purchases);
    json["newBuildingBonuses"] = SlotJsonPurchases::NamesToJson(slot.newBuildingBonuses);
    return Dump(json, obfuscate);
}

std::string SlotJson::Write(const BuildingSlot& slot, bool obfuscate) {
    Json json;
    WriteBase(slot, json);
    Json elements = Json::array();
    for (const auto& [element, data] : slot.elements) {
        Json d;
        d["step"] = data.step;
        d["level"] = data.level;
        d["isRewarded"] = data.isRewarded;
        Json entry;
        // The name is what findElement gets when the slot is read again. The pointer must not be
        // null; ReadElements adds no null ones.
        entry["e"] = element->Name();
        entry["d"] = std::move(d);
        elements.push_back(std::move(entry));
    }
    json["_elements"] = std::move(elements);
    return Dump(json, obfuscate);
}

bool SlotJson::Read(std::string_view text, GlobalSlot& slot, std::string& error, int currentVersion) {
    Json json;
    if (!ParseObject(text, json, error)) return false;
    ReplacedScope replaced;
    GlobalSlot read;
    ReadBase(json, read, currentVersion);
    ReadTimeStamp(Member(json, "offlineIncomeStartTime"), read.offlineIncomeStartTime, "offlineIncomeStartTime");
    ReadOfflineStartBoot(json, read);
    ReadMoney(Member(json, "money"), read.money);
    ReadInteger(Member(json, "bankLevel"), read.bankLevel, "bankLevel", 0, maxLevel);
    ReadInteger(Member(json, "moneySoftIncrementLevel"), read.moneySoftIncrementLevel, "moneySoftIncrementLevel", 0, maxLevel);
    if (const Json* owned = ReadList(json, "ownedBuildings")) read.ownedBuildings = OwnedFromJson(*owned);
    if (const Json* boosts = ReadList(json, "temporalBoosts")) read.temporalBoosts = BoostsFromJson(*boosts);
    ReadPurchases(json, read);
    slot = std::move(read);
    return true;
}

bool SlotJson::Read(std::string_view text, BuildingSlot& slot, const FindElement& findElement, std::string& error,
                    int currentVersion) {
    Json json;
    if (!ParseObject(text, json, error)) return false;
    ReplacedScope replaced;
    BuildingSlot read;
    ReadBase(json, read, currentVersion);
    if (const Json* elements = ReadList(json, "_elements")) ReadElements(*elements, read.elements, findElement);
    slot = std::move(read);
    return true;
}

}  // namespace Data
