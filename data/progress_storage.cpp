// Data::Progress: initialisation, the slot files, saving and migration.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <string_view>
#include <unordered_set>

#include "data/balance.h"
#include "data/buildings.h"
#include "data/elements.h"
#include "data/progress.h"
#include "data/saved_boosts.h"
#include "data/slot_files.h"
#include "data/slot_json.h"
#include "data/sync_time.h"
#include "engine/data_folder.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "framework/coroutine_behaviour.h"
#include "framework/save_notice.h"

namespace Data {
namespace {

constexpr double saveInterval = 1;  // seconds of game time between saves of the dirty slots

int64_t WholeSeconds(double time) { return Common::SyncTime::WholeSeconds(time); }

}  // namespace

// --- initialisation --------------------------------------------------------------------------------------

void Progress::OnEnable() {
    Common::InitFramework::AfterInit<Data::Balance>(this, std::function<void()>([this] { OnBalance(); }));
}

void Progress::OnBalance() {
    Balance* balance = Balance::Instance();
    if (!balance) return;
    if (loaded) {
        // The callback stays registered: a later report of the balance brings fresh records, which only
        // need their multipliers. Loading again would drop unsaved changes.
        balance->UpdateMultipliers(global.ownedBuildings);
        return;
    }
    Load();
    StartSaving();
    OnOwnedBuildingsChanged.Add(balance, [balance](const OwnedList& owned) { balance->UpdateMultipliers(owned); });
    balance->UpdateMultipliers(global.ownedBuildings);
    Common::InitFramework::SetInitialized(this);
}

void Progress::StartSaving() {
    if (Common::CoroutineBehaviour* host = Common::CoroutineBehaviour::Instance())
        host->StartRoutine(SaveRoutine());
    else
        engine::Log::Error("Progress: no routine host; progress is saved only when the app is paused or quits");
    // Raised after the components heard of the pause, so what they store on pause is saved too; a
    // paused app may be ended without a word, so this save waits for the disk.
    engine::Current().OnAppPause.Add(this, [this](bool paused) {
        if (!paused) return;
        Save(false);
        FinishSaving();
    });
}

engine::Routine Progress::SaveRoutine() {
    for (;;) {
        co_await engine::WaitSeconds(saveInterval);
        Save(false);
    }
}

void Progress::OnAppQuit() {
    SingletonScriptableObject::OnAppQuit();
    Save(false);
    FinishSaving();
}

// Engine shutdown: whatever changed since the last save is written too, and is on disk before the
// progress goes.
void Progress::OnDisable() {
    Save(false);
    FinishSaving();
}

// --- loading ---------------------------------------------------------------------------------------------

std::string Progress::SlotNameToPath(std::string_view slotName) {
    return engine::Current().Data().Path().string() + "/" + SlotFiles::FileName(slotName);
}

namespace {

// No file at all is what every new game sees: said plainly, not as a failure.
void LogUnusedSlot(std::string_view slotName, const std::string& error) {
    const std::string file = SlotFiles::FileName(slotName);
    engine::DataFolder& data = engine::Current().Data();
    if (!data.Exists(file) && !data.Exists(SlotFiles::BackupName(slotName))) {
        engine::Log::Info("Progress: no " + file + " yet, starting it new");
    } else {
        engine::Log::Info("Progress: " + file + ": " + error);
    }
}

}  // namespace

bool Progress::ReadSlot(std::string_view slotName, GlobalSlot& slot) {
    SlotFiles files(engine::Current().Data());
    std::string error;
    auto parse = [&](std::string_view text, std::string& why) { return SlotJson::Read(text, slot, why, version); };
    SlotFiles::Source source = files.Read(slotName, parse, error);
    if (source == SlotFiles::Source::None) {
        LogUnusedSlot(slotName, error);
        return false;
    }
    slot.isDirty = source == SlotFiles::Source::Backup;  // rewrite the slot's own file soon
    return true;
}

bool Progress::ReadSlot(std::string_view slotName, BuildingSlot& slot) {
    const Elements* elements = Elements::Instance();
    SlotJson::FindElement find = [elements](std::string_view name) -> const Element* {
        return elements ? (*elements)[name] : nullptr;
    };
    SlotFiles files(engine::Current().Data());
    std::string error;
    auto parse = [&](std::string_view text, std::string& why) { return SlotJson::Read(text, slot, find, why, version); };
    SlotFiles::Source source = files.Read(slotName, parse, error);
    if (source == SlotFiles::Source::None) {
        LogUnusedSlot(slotName, error);
        return false;
    }
    slot.isDirty = source == SlotFiles::Source::Backup;
    return true;
}

Progress::GlobalSlot Progress::NewGlobalSlot() const {
    GlobalSlot slot;
    if (const Balance* balance = Balance::Instance()) {
        slot.money[static_cast<size_t>(Common::Currency::Soft)] = balance->MoneySoftInitial();
        slot.money[static_cast<size_t>(Common::Currency::Hard)] = balance->MoneyHardInitial();
    }
    return slot;
}

// Entries without a name cannot be built; of a building listed twice only the first slot counts. One
// pass, so a save with any number of entries loads at once.
void Progress::RemoveUnnamedOwnedBuildings() {
    std::unordered_set<std::string> seen;
    OwnedList kept;
    size_t twice = 0, unnamed = 0;
    for (OwnedBuildingData& owned : global.ownedBuildings) {
        if (owned.name.empty()) {
            ++unnamed;
        } else if (!seen.insert(owned.name).second) {
            if (++twice <= 3)
                engine::Log::Warning("Progress: building \"" + owned.name + "\" is owned twice, the first entry is kept");
        } else {
            kept.push_back(std::move(owned));
        }
    }
    if (twice > 3) engine::Log::Warning("Progress: " + std::to_string(twice) + " owned entries in all were repeats and dropped");
    if (unnamed > 0) engine::Log::Info("Progress: dropped " + std::to_string(unnamed) + " owned entries without a name");
    global.ownedBuildings = std::move(kept);
}

// Boosts no queue of the game could hold are dropped (see SavedBoosts), and the file is written without
// them. The present is the later of the clock and the last trusted time: the clock may be far behind.
void Progress::KeepPossibleBoosts() {
    if (!global.temporalBoosts || global.temporalBoosts->empty()) return;
    const size_t saved = global.temporalBoosts->size();
    const double now = std::max(Common::SyncTime::SyncedTime(), Common::SyncTime::LastTrustedTime());
    *global.temporalBoosts = SavedBoosts::KeepPossible(std::move(*global.temporalBoosts), now);
    if (global.temporalBoosts->size() != saved) global.isDirty = true;
}

// A building the catalogue does not know (a newer version's, or one removed) stays in the save but not
// in the game. Names are compared ignoring case, as the start-up does.
void Progress::SetAsideUnknownOwnedBuildings() {
    unknownOwned.clear();
    const Buildings* catalogue = Buildings::Instance();
    if (!catalogue) return;
    auto lower = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    std::unordered_set<std::string> known;
    for (const Buildings::BuildingInfo& info : catalogue->All()) known.insert(lower(info.Name()));
    OwnedList kept;
    for (OwnedBuildingData& owned : global.ownedBuildings) {
        if (known.count(lower(owned.name)) > 0) {
            kept.push_back(std::move(owned));
            continue;
        }
        if (unknownOwned.size() < 3)
            engine::Log::Warning("Progress: owned building \"" + owned.name +
                                 "\" is not in this game's catalogue; it stays in the save but is not loaded");
        unknownOwned.push_back(std::move(owned));
    }
    if (unknownOwned.size() > 3)
        engine::Log::Warning("Progress: " + std::to_string(unknownOwned.size()) +
                             " owned buildings in all are not in the catalogue");
    global.ownedBuildings = std::move(kept);
}

// A newer program may have written keys and values this one does not know; saving over them would lose them.
void Progress::CheckNewerVersion() {
    int newest = global.version;
    for (const auto& [name, slot] : buildings) newest = std::max(newest, slot.version);
    newerSavedVersion = newest > version ? newest : 0;
    if (newerSavedVersion == 0) return;
    engine::Log::Warning("Progress: the saved game comes from a newer version of the game (data version " +
                         std::to_string(newerSavedVersion) + ", this one knows " + std::to_string(version) +
                         "); it is loaded as far as it is understood and not saved over");
    Common::SaveNotice::Report(Common::SaveNotice::Problem::NewerVersion);
}

void Progress::Load() {
    std::optional<GlobalSlot> loadedGlobal;
    global = Load(globalSlotName, loadedGlobal) ? std::move(*loadedGlobal) : NewGlobalSlot();
    RemoveUnnamedOwnedBuildings();
    KeepPossibleBoosts();

    buildings.clear();
    if (const Buildings* catalogue = Buildings::Instance()) {
        for (const Buildings::BuildingInfo& info : catalogue->All()) {
            const std::string& name = info.Name();
            if (name == globalSlotName) {
                engine::Log::Error("Progress: a building may not be named \"global\"; it is not saved");
                continue;
            }
            if (buildings.count(name) > 0) continue;
            std::optional<BuildingSlot> slot;
            buildings.emplace(name, Load(name, slot) ? std::move(*slot) : BuildingSlot{});
        }
    }
    loaded = true;
    CheckNewerVersion();
    TryMigrate();  // counts every owned building, known here or not
    SetAsideUnknownOwnedBuildings();
}

// --- saving ----------------------------------------------------------------------------------------------

bool Progress::WriteSlot(std::string_view slotName, Slot& slot, const std::string& text) {
    SlotFiles files(engine::Current().Data());
    std::string error;
    const bool written = files.Write(slotName, text, error);
    AfterWrite(slotName, slot, written, error, written ? 0 : engine::DataFolder::LastErrorCode());
    return written;
}

void Progress::AfterWrite(std::string_view slotName, Slot& slot, bool written, const std::string& error, int errorCode) {
    if (!written) {
        // Tried again every second: said once when it starts, and once with the count when it ends.
        if (saveFailures.Fail(SlotFiles::FileName(slotName) + ": " + error + "; slots are written again at the next save"))
            Common::SaveNotice::Report(Common::SaveNotice::FromErrorCode(errorCode));
        slot.isDirty = true;
        return;
    }
    if (saveFailures.IsFailing()) {
        saveFailures.Succeed();
        Common::SaveNotice::Clear();
    }
    slot.isDirty = false;
    ++slotFilesWritten;
}

bool Progress::Save(std::string_view slotName, GlobalSlot& slot) {
    if (newerSavedVersion > 0) return false;
    const Slot before = slot;
    slot.version = version;
    slot.time = WholeSeconds(Common::SyncTime::SyncedTime());
    std::string text;
    if (unknownOwned.empty() || &slot != &global) {
        text = SlotJson::Write(slot, obfuscate);
    } else {
        GlobalSlot written = slot;
        written.ownedBuildings.insert(written.ownedBuildings.end(), unknownOwned.begin(), unknownOwned.end());
        text = SlotJson::Write(written, obfuscate);
    }
    if (WriteSlot(slotName, slot, text)) return true;
    slot.version = before.version;  // what the file still holds
    slot.time = before.time;
    return false;
}

bool Progress::Save(std::string_view slotName, BuildingSlot& slot) {
    if (newerSavedVersion > 0) return false;
    const Slot before = slot;
    slot.version = version;
    slot.time = WholeSeconds(Common::SyncTime::SyncedTime());
    if (WriteSlot(slotName, slot, SlotJson::Write(slot, obfuscate))) return true;
    slot.version = before.version;
    slot.time = before.time;
    return false;
}

bool Progress::SaveGlobal(bool force) {
    if (!loaded) return false;  // the files hold the real progress until it was loaded
    FinishSaving();             // in order, and a write still on its way may have failed
    if (force || global.isDirty) return Save(globalSlotName, global);
    return newerSavedVersion == 0;
}

void Progress::Save(bool force) {
    if (!loaded) return;
    if (engine::Current().WritesInBackground()) return SaveInBackground(force);
    SaveGlobal(force);
    for (auto& [name, slot] : buildings)
        if (force || slot.isDirty) Save(name, slot);
}

// --- migration -------------------------------------------------------------------------------------------

const std::map<int, const Progress::VersionMigrator*>& Progress::Migrators() {
    static const Migrator1 migrator1;
    static const std::map<int, const VersionMigrator*> migrators{{Migrator1::fromVersion, &migrator1}};
    return migrators;
}

void Progress::TryMigrate() {
    for (;;) {
        // A building slot that was never saved is at version 0 and so holds everything back.
        int lowest = global.version;
        for (const auto& [name, slot] : buildings) lowest = std::min(lowest, slot.version);
        if (lowest == version) return;
        auto migrator = Migrators().find(lowest);
        if (migrator == Migrators().end()) return;
        engine::Log::Info("Progress: migrating saved data from version " + std::to_string(lowest) + " to " +
                          std::to_string(migrator->second->ToVersion()));
        migrator->second->Migrate(*this);  // every slot at `lowest` moves on, so this loop ends
    }
}

}  // namespace Data
