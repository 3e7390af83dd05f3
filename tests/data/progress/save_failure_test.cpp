// A full disk and a read-only data folder: the old save stays intact, the log has one warning for the
// whole episode (and one line with the count when it ends), and the player gets one message.

#include <sys/mount.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/data_folder.h"
#include "engine/log.h"
#include "framework/save_notice.h"
#include "framework/localizator.h"
#include "tests/data/progress/progress_fixture.h"

namespace {

using Common::Currency;
using Common::SaveNotice;

// A small tmpfs over the test's data folder when the test may mount one (as root in a container);
// otherwise the same failures are injected into the data folder's writes.
class SaveFailureTest : public ProgressTesting::ProgressFixture {
public:
    void SetUp() override {
        // The game's own translations, so the player's message is the shipped text.
        Movrelle::Localizator::ResetForTests();
        Movrelle::Localizator::SetTableSource([] {
            std::ifstream file(std::string(LANDMARKS_SOURCE_DIR) + "/content/translations.txt", std::ios::binary);
            std::stringstream text;
            text << file.rdbuf();
            return std::optional<std::string>(text.str());
        });
        ProgressFixture::SetUp();
        StopEngine();
        mounted = ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=256k") == 0;
        StartEngine();
    }
    void TearDown() override {
        StopEngine();
        engine::DataFolder::SetWriteFaultForTests(engine::WriteFault::None);
        if (mounted) ::umount2(dir.c_str(), MNT_DETACH);
        ProgressFixture::TearDown();
        Movrelle::Localizator::ResetForTests();
    }

    void FillTheDisk() {
        if (!mounted) {
            engine::DataFolder::SetWriteFaultForTests(engine::WriteFault::ShortWrite);
            return;
        }
        std::ofstream filler(dir / "filler", std::ios::binary);
        std::string block(4096, 'f');
        for (int i = 0; i < 1024 && filler.write(block.data(), block.size()); ++i) filler.flush();
    }
    void FreeTheDisk() {
        engine::DataFolder::SetWriteFaultForTests(engine::WriteFault::None);
        std::error_code ec;
        std::filesystem::remove(dir / "filler", ec);
    }
    void MakeReadOnly() {
        if (!mounted || ::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, "size=256k") != 0)
            engine::DataFolder::SetWriteFaultForTests(engine::WriteFault::ReadOnlyFolder);
    }
    void MakeWritable() {
        engine::DataFolder::SetWriteFaultForTests(engine::WriteFault::None);
        if (mounted) ::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT, "size=256k");
    }
    // The soft money of the save: global.slot, else its backup (what the next start would load).
    double SavedSoft() {
        ProgressTesting::Json global = ReadJson("global.slot");
        if (!global.is_object()) global = ReadJson("global.slot.bak");
        return global.is_object() ? global["money"][0].get<double>() : -1;
    }

    bool mounted = false;
};

TEST_F(SaveFailureTest, FullDiskAndReadOnlyFolderKeepTheOldSaveAndSayItOnce) {
    struct Case {
        const char* what;
        void (SaveFailureTest::*fail)();
        void (SaveFailureTest::*mend)();
        SaveNotice::Problem problem;
    };
    const Case cases[] = {
        {"disk full", &SaveFailureTest::FillTheDisk, &SaveFailureTest::FreeTheDisk, SaveNotice::Problem::DiskFull},
        {"read-only", &SaveFailureTest::MakeReadOnly, &SaveFailureTest::MakeWritable, SaveNotice::Problem::ReadOnly},
    };
    Data::Progress* progress = Progress();
    double soft = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (mounted ? " (tmpfs)" : " (injected)"));
        std::vector<std::string> messages;
        auto listener = SaveNotice::OnSaveProblem().Add([&](const std::string& text) { messages.push_back(text); });
        progress->SetMoney(Currency::Soft, soft);
        progress->Save(true);
        ASSERT_EQ(SavedSoft(), soft);

        (this->*c.fail)();
        engine::ScopedLogCapture log;
        for (int second = 0; second < 5; ++second) {
            progress->AddMoney(Currency::Soft, 1);  // a change every second: a save every second fails
            Run(1.0);
        }
        EXPECT_EQ(SavedSoft(), soft) << "the old save is intact";
        EXPECT_EQ(log->Count("Progress: cannot save"), 1u) << "one warning for the whole episode";
        EXPECT_GE(progress->FailedSaves(), 4u);
        ASSERT_EQ(messages.size(), 1u) << "one message for the player";
        EXPECT_EQ(SaveNotice::Current(), c.problem);
        EXPECT_EQ(messages[0], Movrelle::Localizator::ToLocalized(SaveNotice::TextKey(c.problem)));
        EXPECT_NE(messages[0], SaveNotice::TextKey(c.problem)) << "a translated text, not its key";

        (this->*c.mend)();
        Run(1.5);
        EXPECT_EQ(SavedSoft(), soft + 5) << "saved again once the folder takes it";
        EXPECT_TRUE(log->Contains("Progress: cannot save: works again after "));
        EXPECT_EQ(SaveNotice::Current(), SaveNotice::Problem::None);
        SaveNotice::OnSaveProblem().Remove(listener);
        soft += 100;
    }
}

}  // namespace
