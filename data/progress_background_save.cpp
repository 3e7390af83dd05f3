// Data::Progress: saves written on the engine's background writer, so that no frame waits for the disk.
//
// A save stamps the slots it takes (version, trusted time), marks them clean and copies them into the
// batch, all on the main thread; the writer's thread turns them into text and writes them in the same
// order as a save at once would (the global slot, then the buildings in name order), each as the slot
// files write it: the old file kept as the backup, the new one replaced atomically and flushed. How each
// went comes back on the main thread: a slot whose write failed is dirty again and keeps the stamp of
// its file. The batch is kept from save to save, so once the slots have their sizes a save copies into
// memory it already has.

#include "data/progress.h"
#include "data/slot_files.h"
#include "data/slot_json.h"
#include "data/sync_time.h"
#include "engine/background_writer.h"
#include "engine/data_folder.h"
#include "engine/engine.h"

namespace Data {

class Progress::SaveBatch final : public engine::BackgroundWriter::Job {
public:
    explicit SaveBatch(Progress& progress) : progress(progress) {}

    // One slot of the batch: its copy, and how its write went.
    template <class S>
    struct Entry {
        std::string name;
        S slot;
        bool queued = false;
        Slot stamp;     // what the save stamped the progress's own slot with
        Slot previous;  // and what that slot held before (the file's stamp, should the write fail)
        bool written = false;
        std::string error, text;
        int errorCode = 0;
    };

    void Run() override {
        SlotFiles files(*folder);
        if (global.queued) Write(files, global);
        for (Entry<BuildingSlot>& building : buildings)
            if (building.queued) Write(files, building);
    }
    void Done() override { progress.AfterBackgroundSave(*this); }

    template <class S>
    void Write(SlotFiles& files, Entry<S>& entry) {
        entry.text = SlotJson::Write(entry.slot, obfuscate);
        entry.error.clear();
        entry.written = files.Write(entry.name, entry.text, entry.error);
        entry.errorCode = entry.written ? 0 : engine::DataFolder::LastErrorCode();
    }

    Progress& progress;
    engine::DataFolder* folder = nullptr;
    bool obfuscate = true;
    Entry<GlobalSlot> global;
    std::vector<Entry<BuildingSlot>> buildings;  // in the order of the progress's map
};

Progress::Progress() = default;
Progress::~Progress() = default;

namespace {

// Stamps the slot as a save does and hands a copy to the entry; the slot is clean from here on.
template <class S, class E>
void TakeSlot(S& slot, E& entry, int version) {
    entry.queued = true;
    entry.previous = slot;
    slot.version = version;
    slot.time = Common::SyncTime::WholeSeconds(Common::SyncTime::SyncedTime());
    slot.isDirty = false;
    entry.stamp = slot;
    entry.slot = slot;
}

// A failed write leaves the file as it was: the slot is dirty again and, unless a later save stamped it
// anew, carries the file's stamp.
template <class S, class E>
void KeepFileStamp(S& slot, const E& entry) {
    if (slot.version != entry.stamp.version || slot.time != entry.stamp.time) return;
    slot.version = entry.previous.version;
    slot.time = entry.previous.time;
}

}  // namespace

void Progress::SaveInBackground(bool force) {
    if (newerSavedVersion > 0) return;  // a newer program's save is never written over
    engine::BackgroundWriter& writer = engine::Current().Writer();
    if (!saveBatch) saveBatch = std::make_unique<SaveBatch>(*this);
    // The save before is still on its way (a second ago, or a forced save just now): this one follows it.
    if (engine::BackgroundWriter::IsBusy(*saveBatch)) writer.Flush();
    SaveBatch& batch = *saveBatch;
    batch.folder = &engine::Current().Data();
    batch.obfuscate = obfuscate;
    bool any = false;
    batch.global.queued = false;
    if (force || global.isDirty) {
        batch.global.name = globalSlotName;
        TakeSlot(global, batch.global, version);
        // Buildings this catalogue does not know are written back as they came.
        batch.global.slot.ownedBuildings.insert(batch.global.slot.ownedBuildings.end(), unknownOwned.begin(), unknownOwned.end());
        any = true;
    }
    batch.buildings.resize(buildings.size());
    size_t i = 0;
    for (auto& [name, slot] : buildings) {
        auto& entry = batch.buildings[i++];
        entry.queued = false;
        if (!force && !slot.isDirty) continue;
        entry.name = name;
        TakeSlot(slot, entry, version);
        any = true;
    }
    if (any) writer.Submit(batch);
}

void Progress::FinishSaving() {
    if (saveBatch && engine::BackgroundWriter::IsBusy(*saveBatch)) engine::Current().Writer().Flush();
}

void Progress::AfterBackgroundSave(SaveBatch& batch) {
    // A change made while a write was on its way keeps its slot dirty.
    if (batch.global.queued) {
        if (!batch.global.written) KeepFileStamp(global, batch.global);
        const bool dirtyMeanwhile = global.isDirty;
        AfterWrite(globalSlotName, global, batch.global.written, batch.global.error, batch.global.errorCode);
        if (dirtyMeanwhile) global.isDirty = true;
    }
    for (auto& entry : batch.buildings) {
        if (!entry.queued) continue;
        auto it = buildings.find(entry.name);
        if (it == buildings.end()) continue;
        if (!entry.written) KeepFileStamp(it->second, entry);
        const bool dirtyMeanwhile = it->second.isDirty;
        AfterWrite(entry.name, it->second, entry.written, entry.error, entry.errorCode);
        if (dirtyMeanwhile) it->second.isDirty = true;
    }
}

}  // namespace Data
