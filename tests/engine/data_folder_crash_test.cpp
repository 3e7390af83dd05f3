// A writer killed at random moments never leaves a half-written file.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/data_folder.h"
#include "tests/common/temp_dir.h"

namespace {

using engine::DataFolder;

// The write before whose rename the writer kills itself (0: the parent kills it), counted from 1.
int killBeforeWrite = 0;
int writesSeen = 0;

void KillBeforeChosenRename(engine::FolderChange, std::string_view) {
    if (++writesSeen == killBeforeWrite) ::kill(::getpid(), SIGKILL);
}

// Writes the two texts in turn until killed (or, should the parent vanish, for ten seconds).
[[noreturn]] void WriteForever(DataFolder& folder, const std::string& first, const std::string& second,
                               int readyFd) {
    if (killBeforeWrite > 0) DataFolder::SetChangeHookForTests(&KillBeforeChosenRename);
    char ready = 1;
    if (::write(readyFd, &ready, 1) != 1) ::_exit(2);
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (unsigned i = 0; std::chrono::steady_clock::now() < end; ++i) {
        if (!folder.WriteText("slot.json", i % 2 ? first : second)) ::_exit(3);
    }
    ::_exit(0);
}

TEST(DataFolderCrash, KilledWriterLeavesOldOrNewFile) {
    testing_support::TempDir temp;
    DataFolder folder(temp.Path());
    // Different sizes and bytes, so a torn or truncated file cannot pass for either.
    const std::string first(3 << 20, 'a');
    const std::string second((5 << 20) + 17, 'b');
    ASSERT_TRUE(folder.WriteText("slot.json", first));

    unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, 40000);
    int changes = 0;
    std::string previous = first;
    for (int kill = 0; kill < 30; ++kill) {
        // Every other writer stops itself at a chosen moment of a write: its new text complete on disk
        // under the temporary name, the rename not done. The others are killed at random moments, most
        // of them in the middle of writing the text.
        killBeforeWrite = kill % 2 == 0 ? kill / 2 % 3 + 1 : 0;
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            WriteForever(folder, first, second, fds[1]);
        }
        ::close(fds[1]);
        char ready = 0;
        ASSERT_EQ(::read(fds[0], &ready, 1), 1);
        ::close(fds[0]);
        if (killBeforeWrite == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
            ::kill(child, SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own, status " << status;

        std::optional<std::string> text = folder.ReadText("slot.json");
        ASSERT_TRUE(text.has_value());
        ASSERT_TRUE(*text == first || *text == second)
            << "kill " << kill << ": torn file of " << text->size() << " bytes";
        changes += *text != previous;
        previous = *text;
    }
    // Temporary files of killed writes stay on disk but never show up as data files.
    EXPECT_EQ(folder.List(), std::vector<std::string>{"slot.json"});
    RecordProperty("changes", changes);
}

}  // namespace
