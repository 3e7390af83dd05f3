// No progress is lost: failed writes are retried, damaged files fall back to their backups and are kept
// aside, the game saves when it is paused or quits, and nothing is written before the files were read.

#include <memory>

#include "engine/data_folder.h"
#include "engine/log.h"
#include "engine/test_transport.h"
#include "engine/web.h"
#include "tests/data/progress/progress_fixture.h"

using Common::Currency;
using ProgressTesting::ProgressFixture;

namespace {

using ProgressResilienceTest = ProgressFixture;

double SavedSoft(const ProgressTesting::Json& global) {
    return global.is_object() ? global["money"][0].get<double>() : -1;
}

TEST_F(ProgressResilienceTest, AFailedWriteIsRetriedByTheNextSave) {
    Data::Progress* progress = Progress();
    progress->SetMoney(Currency::Soft, 10);
    progress->Save(false);
    const int64_t savedAt = progress->GetSaveTime();

    bool first = true;
    for (engine::WriteFault fault : {engine::WriteFault::FailBeforeRename, engine::WriteFault::ShortWrite}) {
        now += 5;
        engine::DataFolder::SetWriteFaultForTests(fault);
        progress->SetMoney(Currency::Soft, progress->GetMoney(Currency::Soft) + 10);
        engine::ScopedLogCapture log;
        Run(1.05);
        // Said when saving starts failing, not again while it goes on failing.
        EXPECT_EQ(log->Contains("cannot save (global.slot"), first);
        first = false;
        EXPECT_EQ(progress->GetSaveTime(), savedAt);  // the file still holds the last good save
        EXPECT_EQ(SavedSoft(ReadJson("global.slot.bak")), 10);  // one good copy at every moment
    }
    engine::DataFolder::SetWriteFaultForTests(engine::WriteFault::None);
    Run(1.0);
    EXPECT_EQ(SavedSoft(ReadJson("global.slot")), 30);
    EXPECT_EQ(progress->GetSaveTime(), static_cast<int64_t>(now));
}

TEST_F(ProgressResilienceTest, ADamagedGlobalFileFallsBackToItsBackupAndIsKeptAside) {
    Data::Progress* progress = Progress();
    progress->SetMoney(Currency::Soft, 10);
    progress->Save(false);
    progress->SetMoney(Currency::Soft, 20);
    progress->Save(false);  // global.slot holds 20, its backup 10
    StopEngine();
    WriteFile("global.slot", R"({"version":2,"time":5,"mon)");  // cut off

    StartEngine();
    engine::ScopedLogCapture log;
    progress = Progress();
    EXPECT_EQ(progress->GetMoney(Currency::Soft), 10);
    EXPECT_TRUE(log->Contains("loaded its backup global.slot.bak"));
    EXPECT_EQ(ReadFile("global.slot.corrupt-1"), R"({"version":2,"time":5,"mon)");
    Run(1.05);  // the recovered slot gets its own file again, the backup stays
    EXPECT_EQ(SavedSoft(ReadJson("global.slot")), 10);
    EXPECT_EQ(SavedSoft(ReadJson("global.slot.bak")), 10);

    StopEngine();
    WriteFile("global.slot", "not json");
    StartEngine();
    EXPECT_EQ(Progress()->GetMoney(Currency::Soft), 10);
    EXPECT_EQ(ReadFile("global.slot.corrupt-2"), "not json");
    EXPECT_TRUE(HasFile("global.slot.corrupt-1"));
}

TEST_F(ProgressResilienceTest, WithBothCopiesDamagedANewGameStartsAndBothAreKeptAside) {
    WriteFile("global.slot", "[1,2]");
    WriteFile("global.slot.bak", "");
    WriteFile("GreatPyramid.slot", "{\"_elements\":");
    Data::Progress* progress = Progress();
    EXPECT_EQ(progress->GetMoney(Currency::Soft), 500);
    EXPECT_EQ(ReadFile("global.slot.corrupt-1"), "[1,2]");
    EXPECT_EQ(ReadFile("global.slot.bak.corrupt-1"), "");
    EXPECT_EQ(ReadFile("GreatPyramid.slot.corrupt-1"), "{\"_elements\":");
    progress->Save(true);
    Run(0.1);
    EXPECT_EQ(SavedSoft(ReadJson("global.slot")), 500);
    EXPECT_EQ(ReadFile("global.slot.corrupt-1"), "[1,2]");  // never overwritten
}

// A save is interrupted between keeping the backup and writing the new file.
TEST_F(ProgressResilienceTest, ABuildingSlotWhoseFileIsMissingLoadsItsBackup) {
    Data::Progress* progress = Progress();
    progress->AddElementSteps("LeaningTower", Element("Marble"), 3);
    progress->Save(false);
    StopEngine();
    std::filesystem::rename(dir / "LeaningTower.slot", dir / "LeaningTower.slot.bak");
    StartEngine();
    EXPECT_EQ(Progress()->GetElementStep("LeaningTower", Element("Marble")), 3);
}

// Stores what it must keep when the app goes to the background, as the income does.
struct PauseRecorder : engine::Component {
    void OnAppPause(bool paused) override {
        if (paused) Data::Progress::Instance()->SetOfflineIncomeStartTime(1234);
    }
};

TEST_F(ProgressResilienceTest, DirtySlotsAreSavedWhenTheAppIsPausedAndWhenItQuits) {
    Data::Progress* progress = Progress();
    engine->CreateObject("Recorder")->AddComponent<PauseRecorder>();
    progress->SetMoney(Currency::Soft, 10);
    engine->NotifyPause(true);
    driver->Step();  // long before the save routine's first second
    ProgressTesting::Json global = ReadJson("global.slot");
    EXPECT_EQ(SavedSoft(global), 10);
    EXPECT_EQ(global["offlineIncomeStartTime"], 1234);

    engine->NotifyPause(false);
    progress->AddElementSteps("EiffelTower", Element("Stone"), 2);
    engine->RequestQuit();
    driver->Step();
    EXPECT_EQ(ReadJson("EiffelTower.slot")["_elements"][0]["d"]["step"], 2);
}

class ProgressBeforeBalanceTest : public ProgressFixture {
protected:
    void SetUp() override {
        balanceUrl = "http://balance.test/table.tsv";
        auto transport = std::make_unique<engine::TestTransport>([] { return engine::Time::RealTime(); });
        transport->Answer(balanceUrl, 200, ProgressTesting::BalanceTable(), 2.0);
        engine::Web::SetTransport(std::move(transport));
        ProgressFixture::SetUp();
    }
    void TearDown() override {
        ProgressFixture::TearDown();
        engine::Web::ResetTransport();
    }
};

TEST_F(ProgressBeforeBalanceTest, NothingIsReadOrWrittenUntilTheBalanceIsReady) {
    const std::string saved = R"({"version":2,"time":5,"money":[50,1]})";
    WriteFile("global.slot", saved);
    Data::Progress* progress = Progress();
    ASSERT_NE(progress, nullptr);
    EXPECT_FALSE(Common::InitFramework::IsInitialized(progress));
    progress->SetMoney(Currency::Soft, 1);
    progress->Save(true);
    engine->NotifyPause(true);
    Run(1.5);
    EXPECT_FALSE(progress->IsLoaded());
    EXPECT_EQ(ReadFile("global.slot"), saved);
    EXPECT_FALSE(HasFile("EiffelTower.slot"));

    Run(1.0);
    EXPECT_TRUE(Common::InitFramework::IsInitialized(progress));
    EXPECT_EQ(progress->GetMoney(Currency::Soft), 50);
}

}  // namespace
