#include "app/test_hooks.h"

#ifdef LANDMARKS_TEST_HOOKS

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/data_folder.h"

namespace app {
namespace {

long long killBefore = 0;  // 0: never
bool trace = false;
long long changes = 0;

const char* NameOf(engine::FolderChange change) {
    switch (change) {
        case engine::FolderChange::Write: return "write";
        case engine::FolderChange::Rename: return "rename";
        case engine::FolderChange::Remove: return "remove";
    }
    return "change";
}

void OnChange(engine::FolderChange change, std::string_view name) {
    ++changes;
    if (trace) {
        const std::string line = "test hook: change " + std::to_string(changes) + ": " + NameOf(change) + " " + std::string(name) + "\n";
        const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());  // not the log: nothing may come between
        (void)written;
    }
    if (changes == killBefore) ::kill(::getpid(), SIGKILL);
}

}  // namespace

void InstallTestHooks() {
    if (const char* text = std::getenv("LANDMARKS_TEST_KILL_BEFORE_CHANGE")) killBefore = std::atoll(text);
    if (const char* text = std::getenv("LANDMARKS_TEST_TRACE_CHANGES")) trace = text[0] == '1';
    if (killBefore > 0 || trace) engine::DataFolder::SetChangeHookForTests(&OnChange);
}

}  // namespace app

#else

namespace app {

void InstallTestHooks() {}

}  // namespace app

#endif
