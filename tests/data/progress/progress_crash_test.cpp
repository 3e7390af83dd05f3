// A game killed at any moment while it saves leaves slot files that read back, and the next start
// loads at least the progress that the run before it had loaded. The moments are chosen from what the
// game does (just before each change it makes to its files), not from the clock, so every kill lands
// inside a save however slowly the game gets going.

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "data/elements.h"
#include "data/slot_json.h"
#include "engine/data_folder.h"
#include "tests/data/progress/progress_fixture.h"

using Common::Currency;

namespace {

// One loop of the child below makes 2 changes per slot it writes (the backup's rename, then the write);
// 30 runs kill at 30 successive changes, more than a whole cycle of four loops, so every step of a save
// of every slot is hit.
constexpr int runs = 30;

// The change of the data folder before which the child kills itself, counted from its first save loop.
long long killBeforeChange = 0;
long long changesSeen = 0;

void KillAtChosenChange(engine::FolderChange, std::string_view) {
    if (++changesSeen == killBeforeChange) ::kill(::getpid(), SIGKILL);
}

// The child: loads the progress, changes it and saves everything once, reports that it runs, then changes
// and saves as fast as it can until it kills itself inside a save, just before its chosen change of the
// folder. Only the engine here, never the test framework.
[[noreturn]] void SaveUntilKilled(const std::filesystem::path& dir, int readyFd) {
    {
        engine::Engine engine(engine::EngineConfig{dir});
        ProgressTesting::RegisterWorld(engine);
        Data::Progress* progress = Data::Progress::Instance();
        const Data::Element* stone = (*Data::Elements::Instance())["Stone"];
        if (!progress || !progress->IsLoaded() || !stone) _exit(3);
        // One change before the first save, so that what is on disk when the parent starts its clock
        // already differs from a new game, however slowly the loop below gets going on a busy machine.
        progress->AddMoney(Currency::Soft, 1);
        progress->Save(true);
        if (::write(readyFd, "r", 1) != 1) _exit(4);
        engine::DataFolder::SetChangeHookForTests(&KillAtChosenChange);
        for (int i = 0; i < 1000; ++i) {
            progress->AddMoney(Currency::Soft, 1);
            progress->AddElementSteps("EiffelTower", stone, 1);
            if (i % 4 == 0) progress->AddElementSteps("LeaningTower", stone, 1);
            progress->Save(false);
        }
    }
    _exit(5);  // the chosen change never came
}

bool WaitForByte(int fd) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 20000) != 1) return false;
    char c = 0;
    return ::read(fd, &c, 1) == 1;
}

// Whether the text is a slot of either kind.
bool ReadsBack(const std::string& name, const std::string& text) {
    std::string error;
    if (name.starts_with(Data::Progress::globalSlotName)) {
        Data::Progress::GlobalSlot slot;
        return Data::SlotJson::Read(text, slot, error);
    }
    Data::Progress::BuildingSlot slot;
    return Data::SlotJson::Read(text, slot, [](std::string_view) { return nullptr; }, error);
}

struct Loaded {
    double soft = 0;
    int steps = 0;
};

Loaded LoadInFreshEngine(const std::filesystem::path& dir) {
    engine::Engine engine(engine::EngineConfig{dir});
    ProgressTesting::RegisterWorld(engine);
    Data::Progress* progress = Data::Progress::Instance();
    const Data::Element* stone = (*Data::Elements::Instance())["Stone"];
    return Loaded{progress->GetMoney(Currency::Soft), progress->GetElementStep("EiffelTower", stone)};
}

TEST(ProgressCrashTest, SlotFilesReadBackAfterAKillAtAnyMomentOfASave) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("landmarks-crash-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Loaded previous;

    for (int run = 0; run < runs; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        killBeforeChange = run + 1;
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            SaveUntilKilled(dir, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        bool ready = WaitForByte(pipeFds[0]);
        ::close(pipeFds[0]);
        if (!ready) ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(ready) << "the child did not start saving";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended on its own, status " << status;

        engine::DataFolder folder(dir);
        for (const std::string& name : folder.List()) {
            EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << name;
            if (!name.ends_with(".slot") && !name.ends_with(".slot.bak")) continue;
            std::optional<std::string> text = folder.ReadText(name);
            EXPECT_TRUE(text && ReadsBack(name, *text)) << name << " does not read back";
        }
        EXPECT_TRUE(folder.Exists("global.slot") || folder.Exists("global.slot.bak"));

        Loaded loaded = LoadInFreshEngine(dir);
        EXPECT_GE(loaded.soft, previous.soft);
        EXPECT_GE(loaded.steps, previous.steps);
        EXPECT_TRUE(run == 0 || loaded.soft > 500) << "a new game";
        previous = loaded;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
