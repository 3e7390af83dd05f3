/*
 * Packs the slot files of a data folder into one JSON text, and puts such a text back in place of
 * the files. Read checks a text without touching the folder; Import relies on that and goes on to
 * BackUp, MergePurchases and the writes in this order, so the saves change only after the text has
 * passed and a full copy exists. Reset takes the same backup before it removes anything. A failure
 * travels up as false with a reason, to which the callers add what state the saves are in.
 */
#include "data/save_archive.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/progress_slots.h"
#include "data/slot_files.h"
#include "data/slot_json.h"
#include "data/slot_json_purchases.h"
#include "engine/data_folder.h"
#include "engine/log.h"
#include "engine/regular_file.h"

namespace Data::SaveArchive {
namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

constexpr std::string_view globalName = "global";

// Cuts off as many characters as the extension has without looking at them, so the name passed in
// must end with it.
std::string SlotName(const std::string& fileName) {
    return fileName.substr(0, fileName.size() - SlotFiles::extension.size());
}

// Sorting makes the result independent of the order in which the folder lists its files; since
// ordered_json keeps insertion order, an archive then has its slots in name order.
std::vector<std::string> SlotFileNames(const engine::DataFolder& folder) {
    std::vector<std::string> names = folder.List(SlotFiles::extension);
    std::sort(names.begin(), names.end());
    return names;
}

// Returns false in every case, so that a caller can report and leave in one statement. With a null
// error the reason is dropped.
bool Fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return false;
}

// "20270102-213000" in UTC; a backup made in the same second as others gets a counter past theirs
// ("-002", padded), so that the names sort in the order they were made even after the oldest ones
// were pruned: the newest is never the one the pruning takes.
std::string FreshBackupName(const fs::path& backups) {
    // UTC has no daylight saving, so a clock change cannot make a later backup sort before an
    // earlier one.
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    int last = 0;  // the highest counter of this second so far; 1 for the plain stamp
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(backups, ec)) {
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can match only there, which makes this a test for
        // the prefix.
        if (name.rfind(stamp, 0) != 0) continue;
        const std::string rest = name.substr(std::strlen(stamp));
        if (rest.empty()) last = std::max(last, 1);
        else if (rest.size() == 4 && rest[0] == '-') last = std::max(last, std::atoi(rest.c_str() + 1));
    }
    if (last == 0) return stamp;
    char counter[16];
    // The plain stamp counts as 1, so the second backup of a second ends in "-002"; with "-002"
    // and "-004" present, last is 4 and the next one ends in "-005".
    std::snprintf(counter, sizeof counter, "-%03d", last + 1);
    return std::string(stamp) + counter;
}

void PruneBackups(const fs::path& backups) {
    std::error_code ec;
    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(backups, ec))
        if (entry.is_directory(ec)) folders.push_back(entry.path());
    // The names begin with the time of the backup, so name order is age order and the oldest come
    // first.
    std::sort(folders.begin(), folders.end());
    // Adding on the left avoids size() - backupsKept, which would wrap round to a huge unsigned
    // number while there are fewer folders than that. With two folders too many, indexes 0 and 1
    // are removed.
    for (size_t i = 0; i + backupsKept < folders.size(); ++i) fs::remove_all(folders[i], ec);
}

// The imported global slot's purchases with the live game's deliveries carried over.
std::string MergePurchases(const std::string& imported, const std::optional<std::string>& live) {
    if (!live) return imported;
    // With exceptions turned off, a text that does not parse gives a discarded value, which is not
    // an object; the imported text then goes back unchanged.
    Json importedJson = Json::parse(imported, nullptr, false);
    const Json liveJson = Json::parse(*live, nullptr, false);
    if (!importedJson.is_object() || !liveJson.is_object()) return imported;
    // Here "mine" is filled from the imported save and "theirs" from the live one that it
    // replaces.
    ProgressModel::PurchaseDeliveries mine, theirs;
    if (liveJson.contains("purchases"))
        SlotJsonPurchases::FromJson(liveJson["purchases"], theirs, "Import: the replaced save's purchases", false);
    if (importedJson.contains("purchases"))
        SlotJsonPurchases::FromJson(importedJson["purchases"], mine, "Import: the imported save's purchases", false);
    ProgressModel::PurchaseDeliveries merged;
    // The replaced game's record first: what it delivered stays delivered, what it was paying goes on.
    for (const std::string& id : theirs.Delivered()) merged.AddDelivered(id);
    // Added before the import's pending purchases so that the live state of a shared one wins: if
    // the import still lists boosts a and b for an id and the live game only b, b alone remains to
    // be paid.
    for (const auto& purchase : theirs.Pending()) merged.Add(purchase);
    int dropped = 0;
    // AddDelivered refuses a known id, so a purchase the live game is still paying stays pending
    // even when the import lists it as delivered.
    for (const std::string& id : mine.Delivered()) merged.AddDelivered(id);
    for (const auto& purchase : mine.Pending()) {
        if (merged.IsKnown(purchase.transactionId)) ++dropped;
        else merged.Add(purchase);
    }
    if (dropped > 0)
        engine::Log::Info("Import: " + std::to_string(dropped) +
                          " purchase(s) of the imported save were delivered already and are not paid again");
    // Replaces this one key; everything else in the global slot stays as imported.
    importedJson["purchases"] = SlotJsonPurchases::ToJson(merged);
    return importedJson.dump();
}

}  // namespace

// A slot that cannot be read or parsed costs a warning and its place in the archive, but does not
// stop the export of the others.
std::string Write(const engine::DataFolder& folder) {
    Json slots = Json::object();
    for (const std::string& file : SlotFileNames(folder)) {
        std::string error;
        std::optional<std::string> text = folder.ReadText(file, &error);
        // A failed read becomes a null value, so it takes the same way out below as a text that is
        // not an object.
        Json slot = text ? Json::parse(*text, nullptr, false) : Json();
        if (!slot.is_object()) {
            engine::Log::Warning("Export: " + file + " is left out: " + (text ? "it is not a JSON object" : error));
            continue;
        }
        slots[SlotName(file)] = std::move(slot);
    }
    Json archive = Json::object();
    archive["format"] = formatName;
    archive["version"] = formatVersion;
    archive["slots"] = std::move(slots);
    return archive.dump(1);
}

bool Export(const engine::DataFolder& folder, const fs::path& file, std::string* error) {
    // A path that ends in a separator has an empty file name and is refused here.
    if (file.filename().empty()) return Fail(error, "no file name in " + file.string());
    // A bare file name has no parent path; "." stands for the current directory then.
    const fs::path parent = file.has_parent_path() ? file.parent_path() : fs::path(".");
    engine::DataFolder target(parent);
    std::string reason;
    if (!target.WriteText(file.filename().string(), Write(folder), &reason)) return Fail(error, reason);
    engine::Log::Info("Export: every save written to " + file.string());
    return true;
}

// The result is collected in a local map and handed over at the very end, so on failure the
// caller's slots are as they were.
bool Read(std::string_view text, Slots& slots, std::string* error) {
    const Json archive = Json::parse(text, nullptr, false);
    if (!archive.is_object()) return Fail(error, "it is not a JSON object");
    if (archive.value("format", std::string()) != formatName)
        return Fail(error, "it is not a Landmarks save (no \"format\": \"" + std::string(formatName) + "\")");
    // operator[] on a const object must not be asked for a key it lacks, hence contains first. A
    // missing version becomes null and fails the integer test.
    const Json& version = archive.contains("version") ? archive["version"] : Json();
    // The type is tested before get, which would throw on a string. Both "1" in quotes and 1.0 are
    // refused, as neither is stored as an integer.
    if (!version.is_number_integer() || version.get<long long>() < 1 || version.get<long long>() > formatVersion)
        return Fail(error, "its \"version\" is not one this game reads (1 to " + std::to_string(formatVersion) + ")");
    if (!archive.contains("slots") || !archive["slots"].is_object()) return Fail(error, "it has no \"slots\" object");
    Slots read;
    for (const auto& [name, slot] : archive["slots"].items()) {
        std::string why;
        // Import turns these names into file names, so each is tested in the form it will have
        // there, with the extension. Spaces and tabs are refused on top of the folder's own rule.
        if (!engine::DataFolder::IsValidName(name + std::string(SlotFiles::extension), &why) ||
            name.find_first_of(" \t") != std::string::npos)
            return Fail(error, "the slot name \"" + engine::Log::Printable(name, 60) + "\" cannot be a file name");
        if (!slot.is_object()) return Fail(error, "the slot \"" + name + "\" is not a JSON object");
        read[name] = slot.dump();
    }
    auto global = read.find(globalName);
    if (global == read.end()) return Fail(error, "it has no \"global\" slot");
    // The slot reader mends what it can, which is right for a game's own file; a file from outside
    // that would replace a whole game must at least hold the money and the buildings of one.
    const Json& globalJson = archive["slots"][std::string(globalName)];
    // A missing "money" becomes null and falls under the same refusal as one that is not an array,
    // is empty or holds something other than numbers.
    const Json money = globalJson.value("money", Json());
    if (!money.is_array() || money.empty() ||
        !std::all_of(money.begin(), money.end(), [](const Json& m) { return m.is_number(); }))
        return Fail(error, "its global slot has no \"money\" of a game");
    if (!globalJson.contains("ownedBuildings") || !globalJson["ownedBuildings"].is_array())
        return Fail(error, "its global slot has no \"ownedBuildings\" list");
    // A trial run of the slot reader: the parsed slot is thrown away, and the text is what gets
    // imported.
    ProgressModel::GlobalSlot parsed;
    std::string why;
    if (!SlotJson::Read(global->second, parsed, why)) return Fail(error, "its global slot cannot be read: " + why);
    slots = std::move(read);
    return true;
}

bool BackUp(const engine::DataFolder& folder, fs::path& made, std::string* error) {
    // Only the parent of this path is used, so "x" need not exist; it serves to learn the folder's
    // directory, in which the backups folder is placed.
    const fs::path backups = fs::path(folder.PathOf("x")).parent_path() / backupsFolder;
    std::error_code ec;
    fs::create_directories(backups, ec);
    if (ec) return Fail(error, "cannot create " + backups.string() + ": " + ec.message());
    const fs::path into = backups / FreshBackupName(backups);
    fs::create_directory(into, ec);
    if (ec) return Fail(error, "cannot create " + into.string() + ": " + ec.message());
    engine::DataFolder backup(into);
    for (const std::string& slotFile : SlotFileNames(folder)) {
        // Each slot file is copied together with the older copy kept beside it. That copy may be
        // missing, which the Exists test passes over.
        for (const std::string& file : {slotFile, slotFile + std::string(SlotFiles::backupSuffix)}) {
            if (!folder.Exists(file)) continue;
            std::string why;
            std::optional<std::string> text = folder.ReadText(file, &why);
            if (!text) {
                if (file == slotFile) return Fail(error, "cannot read " + file + " to back it up: " + why);
                continue;  // an unreadable old copy is not worth stopping for
            }
            if (!backup.WriteText(file, *text, &why)) return Fail(error, "cannot back up " + file + ": " + why);
        }
    }
    // Comes after the last copy, so a backup that fails midway does not cost an older one.
    PruneBackups(backups);
    made = into;
    return true;
}

bool Import(engine::DataFolder& folder, std::string_view text, std::string* error, fs::path* backupMade) {
    Slots slots;
    std::string why;
    // Everything that can be wrong with the text itself is found here, before the first change to
    // the folder.
    if (!Read(text, slots, &why)) return Fail(error, "the save file was not imported, nothing changed: " + why);
    fs::path backup;
    if (!BackUp(folder, backup, &why)) return Fail(error, "nothing changed, the saves could not be backed up: " + why);
    if (backupMade) *backupMade = backup;
    auto global = slots.find(globalName);
    // Must run before the writes below, since it reads the live global slot that they replace.
    // Without such a file there is nothing to merge and the imported text is used as it is.
    global->second = MergePurchases(global->second, folder.ReadText(SlotFiles::FileName(globalName)));
    // The global slot last: until it is written, the old game's list of buildings is what loads.
    std::vector<const Slots::value_type*> order;
    // The pointers lead into the entries of slots, which must not gain or lose entries until the
    // writes are done.
    for (const auto& entry : slots)
        if (entry.first != globalName) order.push_back(&entry);
    order.push_back(&*global);
    for (const auto* entry : order) {
        // A failure here leaves the slots already written in place, so the message names the
        // backup that holds the former state.
        if (!folder.WriteText(SlotFiles::FileName(entry->first), entry->second, &why))
            return Fail(error, "writing " + SlotFiles::FileName(entry->first) + " failed (" + why +
                                   "); the saves as they were are in " + backup.string());
        // The older copy still belongs to the replaced game, so it goes too, but only once the new
        // text is written.
        folder.Remove(SlotFiles::BackupName(entry->first));
    }
    // Removes what the import does not contain: if the folder has global, a and b and the import
    // only global and a, then b and its older copy go. The names were gathered before the loop, so
    // removing files does not disturb it.
    for (const std::string& file : SlotFileNames(folder)) {
        if (slots.count(SlotName(file)) > 0) continue;
        folder.Remove(file);
        folder.Remove(file + std::string(SlotFiles::backupSuffix));
    }
    engine::Log::Info("Import: " + std::to_string(slots.size()) + " slot(s) imported; the replaced saves are in " +
                      backup.string());
    return true;
}

bool ImportFile(engine::DataFolder& folder, const fs::path& file, std::string* error, fs::path* backupMade) {
    std::string why;
    // An archive holds several slots in one text, so it may be four times as long as a single data
    // file.
    std::optional<std::string> text = engine::ReadRegularFile(file.string(), engine::DataFolder::MaxFileBytes * 4, &why);
    if (!text) return Fail(error, "cannot read " + file.string() + ": " + why);
    return Import(folder, *text, error, backupMade);
}

// Removes slot files and their older copies only; the backups folder stays, with the copy just
// made in it. If that copy fails, nothing is removed.
bool Reset(engine::DataFolder& folder, std::string* error, fs::path* backupMade) {
    fs::path backup;
    std::string why;
    if (!BackUp(folder, backup, &why)) return Fail(error, "nothing was reset, the saves could not be backed up: " + why);
    if (backupMade) *backupMade = backup;
    for (const std::string& file : SlotFileNames(folder)) {
        folder.Remove(file);
        folder.Remove(file + std::string(SlotFiles::backupSuffix));
    }
    engine::Log::Info("Reset: a new game; the saves as they were are in " + backup.string());
    return true;
}

}  // namespace Data::SaveArchive
