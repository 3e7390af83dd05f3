// Saves written on the background writer's thread, as the game writes them: every guarantee of a save
// made at once (the same files in the same order, the backup, a failed write tried again) holds, a
// change made while a write is on its way is saved next, and whoever must know waits for the disk.

#include <mutex>
#include <string>
#include <vector>

#include "engine/data_folder.h"
#include "tests/data/progress/progress_fixture.h"

using Common::Currency;
using ProgressTesting::ProgressFixture;

namespace {

// Every change the writes make to the data folder, in order, from whichever thread.
struct Changes {
    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
    static std::vector<std::string>& Seen() {
        static std::vector<std::string> seen;
        return seen;
    }
    static void Hook(engine::FolderChange change, std::string_view name) {
        std::lock_guard lock(Mutex());
        const char* kind = change == engine::FolderChange::Write ? "write " : change == engine::FolderChange::Rename ? "rename " : "remove ";
        Seen().push_back(kind + std::string(name));
    }
    static std::vector<std::string> Take() {
        std::lock_guard lock(Mutex());
        std::vector<std::string> all;
        all.swap(Seen());
        return all;
    }
};

class BackgroundSaveTest : public ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        StopEngine();
        backgroundWrites = true;
        StartEngine();
        Changes::Take();
        engine::DataFolder::SetChangeHookForTests(&Changes::Hook);
    }
    void TearDown() override {
        engine::DataFolder::SetChangeHookForTests(nullptr);
        ProgressFixture::TearDown();
    }
};

TEST_F(BackgroundSaveTest, SlotsReachTheDiskInTheOrderOfASaveMadeAtOnceWithTheirBackups) {
    Data::Progress* progress = Progress();
    progress->OwnBuilding("EiffelTower", 0);
    progress->AddElementSteps("EiffelTower", Element("Stone"), 3);
    progress->AddElementSteps("LeaningTower", Element("Stone"), 1);
    progress->Save(false);
    progress->FinishSaving();
    EXPECT_EQ(Changes::Take(), (std::vector<std::string>{"write global.slot", "write EiffelTower.slot", "write LeaningTower.slot"}));

    progress->SetMoney(Currency::Soft, 77);
    progress->AddElementSteps("EiffelTower", Element("Stone"), 2);
    progress->Save(false);
    progress->FinishSaving();
    // The file each write replaces is kept as the backup first.
    EXPECT_EQ(Changes::Take(), (std::vector<std::string>{"rename global.slot", "write global.slot", "rename EiffelTower.slot",
                                                         "write EiffelTower.slot"}));
    EXPECT_EQ(ReadJson("global.slot")["money"][0], 77);
    EXPECT_TRUE(HasFile("global.slot.bak"));
    EXPECT_EQ(ReadJson("EiffelTower.slot")["_elements"][0]["d"]["step"], 5);
    EXPECT_EQ(progress->SlotFilesWritten(), 5u);
}

TEST_F(BackgroundSaveTest, TheSaveRoutineWritesInTheBackgroundAndShutdownWaitsForIt) {
    Data::Progress* progress = Progress();
    progress->SetMoney(Currency::Soft, 12);
    Run(1.1);  // the routine's save has been handed over
    progress->SetMoney(Currency::Soft, 34);
    Run(0.1);
    StopEngine();  // the last change goes with the shutdown
    EXPECT_EQ(ReadJson("global.slot")["money"][0], 34);
}

TEST_F(BackgroundSaveTest, AChangeMadeWhileTheWriteIsOnItsWayIsSavedNext) {
    Data::Progress* progress = Progress();
    progress->SetMoney(Currency::Soft, 1);
    progress->Save(false);
    progress->SetMoney(Currency::Soft, 2);  // after the save took the slot, before or after it was written
    progress->FinishSaving();
    EXPECT_EQ(ReadJson("global.slot")["money"][0], 1);
    progress->Save(false);
    progress->FinishSaving();
    EXPECT_EQ(ReadJson("global.slot")["money"][0], 2);
}

TEST_F(BackgroundSaveTest, AFailedWriteKeepsTheSlotDirtyWithItsFilesStampAndIsTriedAgain) {
    Data::Progress* progress = Progress();
    progress->SetMoney(Currency::Soft, 5);
    progress->Save(false);
    progress->FinishSaving();
    const int64_t written = progress->GetSaveTime();

    now += 30;
    engine::DataFolder::SetWriteFaultForTests(engine::WriteFault::ReadOnlyFolder);
    progress->SetMoney(Currency::Soft, 6);
    progress->Save(false);
    progress->FinishSaving();
    EXPECT_EQ(progress->FailedSaves(), 1u);
    EXPECT_EQ(progress->GetSaveTime(), written) << "the stamp of the file that is still there";
    EXPECT_EQ(ReadJson("global.slot")["money"][0], 5);

    engine::DataFolder::SetWriteFaultForTests(engine::WriteFault::None);
    progress->Save(false);  // dirty still: written without a further change
    progress->FinishSaving();
    EXPECT_EQ(ReadJson("global.slot")["money"][0], 6);
    EXPECT_EQ(progress->FailedSaves(), 0u);
}

TEST_F(BackgroundSaveTest, TheGlobalSlotSavedForAPurchaseIsOnDiskWhenItAnswers) {
    Data::Progress* progress = Progress();
    progress->AddElementSteps("EiffelTower", Element("Stone"), 1);
    progress->Save(false);  // on its way
    progress->RecordPurchase({"t1", "pack", {"GemsPouch"}});
    EXPECT_TRUE(progress->SaveGlobal(true));
    // What was on its way went first; the answer is the disk's.
    EXPECT_EQ(Changes::Take(), (std::vector<std::string>{"write EiffelTower.slot", "write global.slot"}));
    EXPECT_NE(ReadFile("global.slot")->find("t1"), std::string::npos);

    engine::DataFolder::SetWriteFaultForTests(engine::WriteFault::ReadOnlyFolder);
    progress->RecordPurchase({"t2", "pack", {"GemsPouch"}});
    EXPECT_FALSE(progress->SaveGlobal(true));
}

}  // namespace
