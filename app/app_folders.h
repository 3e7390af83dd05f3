#pragma once
// Where the game keeps its files, as the XDG base directory conventions place them:
//   saves     $XDG_DATA_HOME/landmarks    (else ~/.local/share/landmarks)
//   settings  $XDG_CONFIG_HOME/landmarks  (else ~/.config/landmarks)
//   the log   $XDG_STATE_HOME/landmarks   (else ~/.local/state/landmarks)
// A relative XDG value is ignored, as those conventions require. With --data-dir, everything goes into
// that one folder, as before.

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace app {

struct AppFolders {
    std::filesystem::path data;
    std::filesystem::path config;
    std::filesystem::path state;
};

using EnvironmentLookup = std::function<const char*(const char*)>;

AppFolders ResolveAppFolders(const std::string& dataDirFlag, const EnvironmentLookup& getenv = std::getenv);

// Creates the three folders; false, with the folder and the reason in error, when one cannot be made.
bool CreateAppFolders(const AppFolders& folders, std::string* error);

// Stored settings used to live beside the saves: a settings file found there, when the settings folder has
// none yet, is moved over so that nothing the player set is lost.
void MoveOldSettings(const AppFolders& folders, const std::string& fileName);

}  // namespace app
