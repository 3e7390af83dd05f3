/*
 * Finds a usable copy of a slot and replaces it without losing the previous one. Read tries the
 * slot's file and then its backup through TryFile, and hands what exists but cannot be used to
 * MoveAside. Write depends on that step, because it turns whatever stands under the slot's name
 * into the backup.
 */
#include "data/slot_files.h"

#include "engine/data_folder.h"
#include "engine/log.h"

namespace Data {
namespace {

// Enough for years of bad luck; past it the file stays where it is.
constexpr int maxCorruptCopies = 1000;

}  // namespace

std::string SlotFiles::FileName(std::string_view slotName) { return std::string(slotName) + std::string(extension); }

std::string SlotFiles::BackupName(std::string_view slotName) { return FileName(slotName) + std::string(backupSuffix); }

SlotFiles::Source SlotFiles::Read(std::string_view slotName, const Parse& parse, std::string& error) {
    const std::string file = FileName(slotName);
    Attempt main = TryFile(file, parse, error);
    if (main == Attempt::Parsed) return Source::File;
    // Done before the backup is tried: with the bad file gone, the next Write has nothing to
    // rename and so does not put it over the good backup.
    if (main == Attempt::Unusable) MoveAside(file, error);

    const std::string backup = BackupName(slotName);
    std::string backupError;
    Attempt second = TryFile(backup, parse, backupError);
    if (second == Attempt::Parsed) {
        engine::Log::Warning("Progress: " + file + " is missing or unusable, loaded its backup " + backup);
        return Source::Backup;
    }
    // The backup's reason goes to the log alone; `error` keeps the reason of the slot's own file.
    if (second == Attempt::Unusable) MoveAside(backup, backupError);
    return Source::None;
}

bool SlotFiles::Write(std::string_view slotName, std::string_view text, std::string& error) {
    const std::string file = FileName(slotName);
    if (folder.Exists(file)) {
        std::string renameError;
        // A failed rename costs the backup but not the save: the write below still goes ahead.
        if (!folder.Rename(file, BackupName(slotName), &renameError))
            engine::Log::Warning("Progress: cannot keep a backup of " + file + ": " + renameError);
    }
    return folder.WriteText(file, text, &error);
}

SlotFiles::Attempt SlotFiles::TryFile(const std::string& name, const Parse& parse, std::string& error) {
    std::optional<std::string> text = folder.ReadText(name, &error);
    // A file that exists but gave no text is Unusable, so Read moves it aside; a missing one is
    // left at that.
    if (!text) return folder.Exists(name) ? Attempt::Unusable : Attempt::Missing;
    if (!parse(*text, error)) return Attempt::Unusable;
    return Attempt::Parsed;
}

void SlotFiles::MoveAside(const std::string& name, const std::string& reason) {
    for (int n = 1; n <= maxCorruptCopies; ++n) {
        std::string aside = name + std::string(corruptSuffix) + std::to_string(n);
        // Takes the first free number, so earlier copies stay: with corrupt-1 present, the next
        // becomes corrupt-2.
        if (folder.Exists(aside)) continue;
        std::string error;
        if (folder.Rename(name, aside, &error)) {
            engine::Log::Warning("Progress: " + name + " cannot be used (" + reason + "), kept as " + aside);
        } else {
            engine::Log::Error("Progress: " + name + " cannot be used (" + reason + ") nor moved aside: " + error);
        }
        return;
    }
    engine::Log::Error("Progress: " + name + " cannot be used (" + reason + "), too many copies kept aside already");
}

}  // namespace Data
