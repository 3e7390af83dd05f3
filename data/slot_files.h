#pragma once
// The files of one progress slot in the data folder:
//   "<slot>.slot"            the slot, written atomically;
//   "<slot>.slot.bak"        the file that the last write replaced, so one good copy survives anything;
//   "<slot>.slot.corrupt-N"  files that could not be read, moved aside so that no write replaces them.
//
// A write first turns the slot's file into the backup and then writes the new file. At every moment
// the file or, between those two steps, the backup holds a complete slot.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class DataFolder;
}

namespace Data {

class SlotFiles {
public:
    enum class Source { None, File, Backup };
    // Accepts a slot's text, or answers false with the reason.
    using Parse = std::function<bool(std::string_view text, std::string& error)>;

    static constexpr std::string_view extension = ".slot";
    static constexpr std::string_view backupSuffix = ".bak";
    static constexpr std::string_view corruptSuffix = ".corrupt-";

    static std::string FileName(std::string_view slotName);
    static std::string BackupName(std::string_view slotName);

    explicit SlotFiles(engine::DataFolder& folder) : folder(folder) {}

    // The slot from its file, else from its backup (logged as a warning). A file that exists but cannot
    // be read or parsed is moved aside first. None: `error` says why the slot's file was not used.
    Source Read(std::string_view slotName, const Parse& parse, std::string& error);
    // True only once the new file is on disk; otherwise `error` says why.
    bool Write(std::string_view slotName, std::string_view text, std::string& error);

private:
    enum class Attempt { Missing, Parsed, Unusable };
    Attempt TryFile(const std::string& name, const Parse& parse, std::string& error);
    void MoveAside(const std::string& name, const std::string& reason);

    engine::DataFolder& folder;
};

}  // namespace Data
