/*
 * Reads environment settings into shared variables and hooks the data folder's changes to count
 * them, trace them or end the process at one of them. InstallTestHooks fills the variables before
 * it registers OnChange, so settings made after the call have no effect. Without
 * LANDMARKS_TEST_HOOKS it does nothing, so callers need no condition.
 */
#include "app/test_hooks.h"

#ifdef LANDMARKS_TEST_HOOKS

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data_folder.h"

namespace app {
namespace {

long long killBefore = 0;  // 0: never
bool trace = false;
long long changes = 0;
std::vector<std::string> counted;  // empty: every file

const char* NameOf(engine::FolderChange change) {
    switch (change) {
        case engine::FolderChange::Write: return "write";
        case engine::FolderChange::Rename: return "rename";
        case engine::FolderChange::Remove: return "remove";
    }
    return "change";
}

void OnChange(engine::FolderChange change, std::string_view name) {
    // Filtered-out changes return before the count, so they neither shift N nor appear in the
    // trace.
    if (!counted.empty() && std::find(counted.begin(), counted.end(), name) == counted.end()) return;
    ++changes;
    if (trace) {
        const std::string line = "test hook: change " + std::to_string(changes) + ": " + NameOf(change) + " " + std::string(name) + "\n";
        const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());  // not the log: nothing may come between
        (void)written;
    }
    // The trace comes first, so it includes the fatal change. The count is at least 1 here, so 0
    // never matches.
    if (changes == killBefore) ::kill(::getpid(), SIGKILL);
}

}  // namespace

void InstallTestHooks() {
    if (const char* text = std::getenv("LANDMARKS_TEST_KILL_BEFORE_CHANGE")) killBefore = std::atoll(text);
    if (const char* text = std::getenv("LANDMARKS_TEST_TRACE_CHANGES")) trace = text[0] == '1';
    if (const char* text = std::getenv("LANDMARKS_TEST_COUNT_FILES")) {
        std::string_view rest = text;
        while (!rest.empty()) {
            const size_t comma = rest.find(',');
            // Skips empty names: "a,,b" gives a, then nothing for the comma at 0, then b.
            if (comma != 0) counted.emplace_back(rest.substr(0, comma));
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        }
    }
    if (killBefore > 0 || trace) engine::DataFolder::SetChangeHookForTests(&OnChange);
}

}  // namespace app

#else

namespace app {

void InstallTestHooks() {}

}  // namespace app

#endif
