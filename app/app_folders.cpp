/*
 * Picks the data, config and state folders from a flag or the environment, creates them, and
 * carries a settings file over from the data folder to the config one. The functions build on each
 * other: resolved paths go to creation, and the move renames into a config folder that must exist
 * by then.
 */
#include "app/app_folders.h"

#include "engine/log.h"

namespace app {
namespace {

constexpr const char* AppFolderName = "landmarks";

// An unset, empty or relative variable falls through to HOME. Without HOME either, the result is
// an empty path, which the caller tests for.
std::filesystem::path BaseFolder(const EnvironmentLookup& getenv, const char* variable, const char* underHome) {
    const char* value = getenv(variable);
    if (value && *value && std::filesystem::path(value).is_absolute()) return std::filesystem::path(value);
    const char* home = getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / underHome;
    return {};
}

}  // namespace

AppFolders ResolveAppFolders(const std::string& dataDirFlag, const EnvironmentLookup& getenv) {
    if (!dataDirFlag.empty()) return {dataDirFlag, dataDirFlag, dataDirFlag};
    AppFolders folders{BaseFolder(getenv, "XDG_DATA_HOME", ".local/share"),
                       BaseFolder(getenv, "XDG_CONFIG_HOME", ".config"),
                       BaseFolder(getenv, "XDG_STATE_HOME", ".local/state")};
    // Without a home there is nowhere conventional: a folder in the working directory keeps the game usable.
    for (std::filesystem::path* folder : {&folders.data, &folders.config, &folders.state})
        *folder = folder->empty() ? std::filesystem::path(".landmarks") : *folder / AppFolderName;
    return folders;
}

bool CreateAppFolders(const AppFolders& folders, std::string* error) {
    for (const std::filesystem::path& folder : {folders.data, folders.config, folders.state}) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            if (error) *error = folder.string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

void MoveOldSettings(const AppFolders& folders, const std::string& fileName) {
    std::error_code ec;
    // With one shared folder, old and new name the same file, so there is nothing to move.
    if (std::filesystem::equivalent(folders.data, folders.config, ec)) return;
    const std::filesystem::path old = folders.data / fileName, now = folders.config / fileName;
    // A settings file already in the config folder wins; the old one then stays where it is.
    if (!std::filesystem::exists(old, ec) || std::filesystem::exists(now, ec)) return;
    std::filesystem::rename(old, now, ec);
    if (ec) {  // another file system: copy, then remove the old one
        ec.clear();
        // The old file goes only after a successful copy, so a failed copy loses nothing.
        if (std::filesystem::copy_file(old, now, ec)) std::filesystem::remove(old, ec);
    }
    if (ec) {
        engine::Log::Warning("Cannot move the settings " + old.string() + " to " + now.string() + ": " + ec.message());
    } else {
        engine::Log::Info("Settings moved from " + old.string() + " to " + now.string());
    }
}

}  // namespace app
