#pragma once
// One file holding every progress slot, for moving a game to another machine or keeping it safe:
//
//     {"format": "landmarks-save", "version": 1, "slots": {"global": {...}, "EiffelTower": {...}}}
//
// An import is checked whole before anything changes: the file must be such an archive, with a global
// slot that reads as one and every slot a JSON object under a usable name. Only then are the saves of
// the data folder copied into a backup folder ("backups/<time>/", the last few kept) and replaced by
// the archive's: slots the archive lacks are removed, so no building of the old game stays behind.
//
// Purchases: the global slot records the store purchases it has delivered and those still being paid
// out. A purchase the replaced game had delivered is never paid again by the imported one (it counts
// as delivered there), and one the replaced game was still paying out keeps being paid, so an import
// neither pays a purchase twice nor loses one that had not arrived.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {
class DataFolder;
}

namespace Data::SaveArchive {

inline constexpr std::string_view formatName = "landmarks-save";
inline constexpr int formatVersion = 1;
inline constexpr std::string_view backupsFolder = "backups";
inline constexpr int backupsKept = 5;

// The slots by name (without ".slot") and their text.
using Slots = std::map<std::string, std::string, std::less<>>;

// The archive of every slot file in the folder; a slot file that is not JSON is left out and logged.
std::string Write(const engine::DataFolder& folder);
// Writes the archive to `file` (atomically); false with the reason.
bool Export(const engine::DataFolder& folder, const std::filesystem::path& file, std::string* error);
// Checks an archive's text whole; false with the reason and `slots` untouched.
bool Read(std::string_view text, Slots& slots, std::string* error);
// Backs the folder's saves up and replaces them by the archive's; false with the reason, and then
// nothing was replaced (a backup that cannot be made stops the import). backupMade: its folder.
bool Import(engine::DataFolder& folder, std::string_view text, std::string* error,
            std::filesystem::path* backupMade = nullptr);
bool ImportFile(engine::DataFolder& folder, const std::filesystem::path& file, std::string* error,
                std::filesystem::path* backupMade = nullptr);
// A new game: the saves are backed up and removed; false with the reason, nothing removed.
bool Reset(engine::DataFolder& folder, std::string* error, std::filesystem::path* backupMade = nullptr);

// Backs up every slot file (and its .bak) into a new backup folder; false with the reason.
bool BackUp(const engine::DataFolder& folder, std::filesystem::path& made, std::string* error);

}  // namespace Data::SaveArchive
