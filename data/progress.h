#pragma once
// The player's whole state: money, the buildings taken and their globe slots, built steps, element
// levels and rewards, the global levels, the offline-income start and the queue of timed boosts.
//
// Every change goes through the operations here: each marks its slot dirty for saving and raises its
// event synchronously. The state lives in one global slot and one slot per catalogue building, stored
// as small JSON files in the data folder (data/slot_json.h, data/slot_files.h).
//
// Life: the asset is loaded on first use and stays uninitialised until the balance is; then it loads
// the slot files, starts saving and reports itself initialised, all in one step. From then on dirty
// slots are written once a second of game time, when the app is paused or quits, and when a caller
// forces a save. Nothing is written before the slots were loaded.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/currency.h"
#include "data/progress_slots.h"
#include "data/migrator1.h"
#include "data/version_migrator.h"
#include "engine/device.h"
#include "engine/event.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "framework/init_framework.h"
#include "framework/singleton_scriptable_object.h"

namespace Data {

class Balance;
class Element;

class Progress : public Movrelle::Helpers::Singletons::SingletonScriptableObject<Progress>,
                 public Common::IInitIndicator,
                 public Common::IDependOnInit<Data::Balance> {
public:
    Progress();
    ~Progress() override;  // out of line: the save batch is complete only there

    static constexpr std::string_view FullTypeName = "Data.Progress";
    static constexpr std::string_view globalSlotName = "global";

    using Slot = ProgressModel::Slot;
    using GlobalSlot = ProgressModel::GlobalSlot;
    using BuildingSlot = ProgressModel::BuildingSlot;
    using OwnedBuildingData = ProgressModel::OwnedBuildingData;
    using TemporalBoostInfo = ProgressModel::TemporalBoostInfo;
    using VersionMigrator = ProgressModel::VersionMigrator;
    using Migrator1 = ProgressModel::Migrator1;
    using PurchaseDeliveries = ProgressModel::PurchaseDeliveries;
    using OwnedList = std::vector<OwnedBuildingData>;
    using BoostQueue = std::vector<TemporalBoostInfo>;

    // Settings of the asset.
    int version = 2;         // data version written into every saved slot, and the target of migration
    bool obfuscate = true;   // compact one-line files; false: indented. Both read alike.

    // --- events, raised synchronously by the operations below
    engine::Event<Common::Currency, double> OnMoneyChanged;  // currency, stored amount
    engine::Event<const std::string&> OnNewBuildingOwned;    // just before OnOwnedBuildingsChanged
    engine::Event<const OwnedList&> OnOwnedBuildingsChanged;
    engine::Event<int> OnMoneySoftIncrementLevelChanged;
    engine::Event<int> OnBankTimeLevelChanged;
    engine::Event<const std::string&, const Element*, int> OnElementStepChanged;   // building, element, step
    engine::Event<const std::string&, const Element*, int> OnElementLevelChanged;  // building, element, level
    engine::Event<const std::string&, const Element*, bool> OnElementRewardStatusChanged;
    engine::Event<const BoostQueue&> OnTemporalBoostsChanged;

    // The start-up calls this only to load the asset; the work starts once the balance is initialised.
    void Init() {}

    // --- money; amounts are never negative and never anything but finite
    double GetMoney(Common::Currency currency) const;
    // Stores max(0, amount). A non-finite amount is refused (logged) and changes nothing.
    void SetMoney(Common::Currency currency, double amount);
    void AddMoney(Common::Currency currency, double amount);
    bool IsEnoughMoney(Common::Currency currency, double amount) const;
    // Pays when the rest is a number ≥ 0; otherwise false and nothing changes.
    bool TryPayMoney(Common::Currency currency, double amount);

    // --- buildings
    const OwnedList& OwnedBuildings() const { return global.ownedBuildings; }
    std::optional<std::string> OwnedBuildingLast() const;
    bool IsBuildingOwned(std::string_view name) const;
    // Takes the building into slotId; a building owned already keeps its slot and nothing happens.
    void OwnBuilding(const std::string& name, int slotId);

    // --- global levels and the offline-income start
    int MoneySoftIncrementLevel() const { return global.moneySoftIncrementLevel; }
    void SetMoneySoftIncrementLevel(int level);
    int BankTimeLevel() const { return global.bankLevel; }
    void SetBankTimeLevel(int level);
    double OfflineIncomeStartTime() const { return global.offlineIncomeStartTime; }
    // Sets the start alone: which boot clock reading goes with it is then not known.
    void SetOfflineIncomeStartTime(double time);
    // The start and where the boot clock stood at that moment.
    void SetOfflineIncomeStart(double time, const engine::Device::BootClockReading& boot);
    // The boot clock's reading at the start; an empty id when it is not known.
    engine::Device::BootClockReading OfflineIncomeStartBoot() const {
        return {global.offlineIncomeStartBootId, global.offlineIncomeStartBootTime};
    }

    // --- elements of a building. Without a slot for the building (or without an element) getters give
    // 0 or false and setters do nothing.
    int GetElementStep(std::string_view building, const Element* element) const;
    void SetElementStep(std::string_view building, const Element* element, int step);
    void AddElementSteps(std::string_view building, const Element* element, int delta);
    int GetElementLevel(std::string_view building, const Element* element) const;
    void AddElementLevel(std::string_view building, const Element* element, int delta);
    bool GetElementRewardStatus(std::string_view building, const Element* element) const;
    // Raises its event only when the status changes.
    void SetElementRewardStatus(std::string_view building, const Element* element, bool rewarded);
    // The elements with an entry in that building, in the order their entries were made.
    std::vector<const Element*> GetElements(std::string_view building) const;

    // --- save times: trusted time of the last save, whole seconds
    int64_t GetSaveTime() const { return global.time; }
    // The largest double for a building without slot.
    double GetSaveTime(std::string_view building) const;

    // --- timed boosts
    // Purges expired boosts first.
    const BoostQueue& TemporalBoosts();
    // Removes the boosts at the front of the queue that end within half a second.
    void CheckTemporalBoosts();
    // Queues a boost: it starts when the boost before it ends. A boost queued behind another lasts at
    // most TemporalBoostInfo::maxDuration.
    void AddBoost(const std::string& name, double duration);

    // --- purchases the store has charged for, and which of their boosts were applied (see
    // data/purchase_deliveries.h). Every change marks the global slot dirty, so it is saved together
    // with what the boost paid.
    const PurchaseDeliveries& Purchases() const { return global.purchases; }
    // False, changing nothing, for a transaction known already.
    bool RecordPurchase(PurchaseDeliveries::Purchase purchase);
    bool RecordDeliveredPurchase(std::string transactionId);
    // False when that boost was not pending for the transaction.
    bool MarkPurchaseBoostApplied(std::string_view transactionId, std::string_view boostName);

    // --- start bonuses of the buildings taken, kept until they are paid
    const std::vector<std::string>& NewBuildingBonuses() const { return global.newBuildingBonuses; }
    // Once per building: a building whose bonus waits already is not queued again.
    void AddNewBuildingBonus(const std::string& building);
    // False when no bonus of that building waited.
    bool RemoveNewBuildingBonus(std::string_view building);

    // --- storage (data/progress_storage.cpp)
    // Data folder + "/" + slotName + ".slot".
    static std::string SlotNameToPath(std::string_view slotName);
    // Reads a slot's file (or its backup). On failure the reason is logged, slot is empty and the
    // answer false.
    template <class S>
    bool Load(std::string_view slotName, std::optional<S>& slot);
    // Stamps the slot with the current version and trusted time and writes its file. Only a slot that
    // was really written becomes clean; a failed write is logged and the slot stays dirty.
    bool Save(std::string_view slotName, GlobalSlot& slot);
    bool Save(std::string_view slotName, BuildingSlot& slot);
    // The global slot, then every building slot in name order: those that are dirty, or all when forced.
    void Save(bool force);
    // Whether the global slot is on disk as it is now (false before the slots were loaded, after a
    // failed write, and for a save of a newer version, which is never written over). It waits for the
    // disk: saves still on their way are finished first.
    bool SaveGlobal(bool force);
    // Where the engine writes in the background (EngineConfig::backgroundWrites), Save(bool) only hands
    // the slots over; this waits until they are on disk (or failed), as on pause and quit.
    void FinishSaving();
    // Loads every slot and migrates old data; run once, when the progress initialises.
    void Load();
    void TryMigrate();
    // By the version each one starts at.
    static const std::map<int, const VersionMigrator*>& Migrators();

    // Whether the slots were loaded (before that nothing is saved).
    bool IsLoaded() const { return loaded; }
    // The data version of a save made by a newer program, which is loaded as far as it is understood
    // and never written over; 0 when the save is not newer.
    int NewerSavedVersion() const { return newerSavedVersion; }
    // Saves that failed since saving last worked.
    size_t FailedSaves() const { return saveFailures.Failures(); }
    // Slot files this progress has written, for diagnostics and benchmarks.
    size_t SlotFilesWritten() const { return slotFilesWritten; }

    void OnEnable() override;
    void OnDisable() override;
    void OnAppQuit() override;

private:
    friend class ProgressModel::VersionMigrator;

    void OnBalance();
    void StartSaving();
    engine::Routine SaveRoutine();
    GlobalSlot NewGlobalSlot() const;
    void KeepPossibleBoosts();
    void RemoveUnnamedOwnedBuildings();
    bool ReadSlot(std::string_view slotName, GlobalSlot& slot);
    bool ReadSlot(std::string_view slotName, BuildingSlot& slot);
    bool WriteSlot(std::string_view slotName, Slot& slot, const std::string& text);
    // How a write went, told on the main thread: a failed slot is dirty again and keeps the stamp of
    // the file it did not replace.
    void AfterWrite(std::string_view slotName, Slot& slot, bool written, const std::string& error, int errorCode);
    class SaveBatch;
    void SaveInBackground(bool force);
    void AfterBackgroundSave(SaveBatch& batch);
    BoostQueue& Queue();
    size_t PurgeExpiredBoosts();
    const BuildingSlot* FindBuilding(std::string_view building) const;
    BuildingSlot* FindBuilding(std::string_view building);
    // The element's entry in the building, made when missing; null without slot or element.
    ProgressModel::ElementData* EditElement(std::string_view building, const Element* element,
                                            const std::string*& buildingName);
    const ProgressModel::ElementData* FindElement(std::string_view building, const Element* element) const;

    void CheckNewerVersion();
    void SetAsideUnknownOwnedBuildings();

    GlobalSlot global;
    std::map<std::string, BuildingSlot, std::less<>> buildings;
    bool loaded = false;
    size_t slotFilesWritten = 0;
    // Saved buildings that this program's catalogue does not have: not in the game, but written back.
    OwnedList unknownOwned;
    int newerSavedVersion = 0;
    engine::FailureEpisode saveFailures{"Progress: cannot save"};
    // The slots of the last save handed to the background writer, kept for the next one.
    std::unique_ptr<SaveBatch> saveBatch;
};

template <class S>
bool Progress::Load(std::string_view slotName, std::optional<S>& slot) {
    S read;
    if (!ReadSlot(slotName, read)) {
        slot.reset();
        return false;
    }
    slot = std::move(read);
    return true;
}

}  // namespace Data
