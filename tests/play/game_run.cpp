#include "tests/play/game_run.h"

#include <fstream>

#include "tests/app/game_binary.h"
#include "tests/common/read_file.h"

namespace play_tests {
namespace {

constexpr const char* Faketime = "/usr/bin/faketime";

using testing_support::ReadFile;

}  // namespace

bool CanMoveClocks() { return std::filesystem::exists(Faketime); }

RunResult PlayInWindow(const std::string& display, const std::filesystem::path& dataDir, glm::ivec2 size, const Script& script,
                       const std::vector<std::string>& flags, const std::string& clockOffset) {
    const std::filesystem::path file = dataDir.parent_path() / "stage.script";
    std::ofstream(file) << script.Text();
    // Software OpenGL's driver keeps allocations to the end of the process; they are not the game's.
    // ASan wants to come first among the loaded libraries, and faketime preloads its own.
    std::vector<std::string> args{display, "ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0"};
    if (!clockOffset.empty()) args.insert(args.end(), {Faketime, "-f", clockOffset});
    args.insert(args.end(), {app_tests::GameBinary(), "--window", std::to_string(size.x) + "x" + std::to_string(size.y),
                             "--data-dir", dataDir.string(), "--script", file.string(),
                             // The script's quit ends the run; this is only a backstop.
                             "--run-seconds", std::to_string(static_cast<int>(script.End()) + 60)});
    args.insert(args.end(), flags.begin(), flags.end());
    const auto run = tests::ChildProcess::Run("/usr/bin/env", args, std::chrono::seconds(static_cast<int>(script.End()) + 120));
    return {run.status, run.err, ReadFile(dataDir / "landmarks.log")};
}

}  // namespace play_tests
