// A damaged or hostile data folder: FIFOs, links to devices, huge files, a save of a newer version and
// a bad setting among good ones. The game starts at once, overwrites nothing and says what happened.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/log.h"
#include "engine/settings.h"
#include "framework/save_notice.h"
#include "tests/data/progress/progress_fixture.h"

namespace {

using Common::Currency;

// Each test stops the engine, plants its files in the folder and then calls StartGame(). The stop
// has to come first, since a shutdown saves pending changes and could write over what was planted.
class DataFolderAbuseTest : public ProgressTesting::ProgressFixture {
protected:
    // Starts the game on the folder as it is and loads the progress. (A file that were read whole or
    // waited on would hang the start, and ctest's time-out would end the test.)
    void StartGame() {
        // Tests have usually stopped the engine already, so this relies on a second stop doing no
        // harm.
        StopEngine();
        StartEngine();
        progress = Progress();
    }
    std::string PathOf(const std::string& name) const { return (dir / name).string(); }
    bool IsFifo(const std::string& name) const {
        // lstat looks at the entry itself: it does not follow a link, and it does not open the
        // FIFO, which could block the test.
        struct stat info {};
        return ::lstat(PathOf(name).c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
    }

    // Belongs to the running engine: set by StartGame() and not to be used after the next
    // StopEngine().
    Data::Progress* progress = nullptr;
};

TEST_F(DataFolderAbuseTest, FifosLinksAndHugeFilesAreSetAsideAndTheGameStartsAtOnce) {
    StopEngine();
    // Opening a FIFO for reading normally blocks until somebody opens it for writing, and nobody
    // does here, so a plain open of either file would hang the start.
    ASSERT_EQ(::mkfifo(PathOf("global.slot").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo(PathOf("settings.json").c_str(), 0644), 0);
    // /dev/zero never reports an end of file, so following this link and reading to the end would
    // not finish.
    ASSERT_EQ(::symlink("/dev/zero", PathOf("EiffelTower.slot").c_str()), 0);
    int fd = ::open(PathOf("LeaningTower.slot").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t{200} << 20), 0);  // 200 MB, sparse: cheap to make, costly to read
    ::close(fd);

    // Made before the start, because the messages checked below are logged while the game loads.
    engine::ScopedLogCapture log;
    StartGame();
    ASSERT_NE(progress, nullptr);
    ASSERT_TRUE(progress->IsLoaded());
    EXPECT_EQ(progress->GetMoney(Currency::Soft), 500) << "a new game";

    // Every one is kept aside as it was, never read, never written over.
    EXPECT_TRUE(IsFifo("global.slot.corrupt-1"));
    EXPECT_TRUE(IsFifo("settings.json.corrupt-1"));
    // The link itself must have been renamed; a copy of what it leads to would not be a link.
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "EiffelTower.slot.corrupt-1"));
    EXPECT_EQ(std::filesystem::file_size(dir / "LeaningTower.slot.corrupt-1"), uintmax_t{200} << 20);
    EXPECT_TRUE(log->Contains("global.slot cannot be used (cannot read " + PathOf("global.slot") + ": not a regular file)"))
        << "the log says what happened";
    EXPECT_TRUE(log->Contains("it is a link, not a file"));
    EXPECT_TRUE(log->Contains("larger than"));
    EXPECT_TRUE(log->Contains("Settings: cannot read settings.json"));

    progress->Save(true);  // the new game is saved in files of its own
    // Parsing global.slot as JSON shows that a regular file now has that name, while the FIFO
    // stays under its new one.
    EXPECT_TRUE(ReadJson("global.slot").is_object());
    EXPECT_TRUE(IsFifo("global.slot.corrupt-1"));
}

// The file is compared as text, so even writing the same values back in another layout, or without
// "futureKey", would fail.
TEST_F(DataFolderAbuseTest, ASaveOfANewerVersionIsLoadedButNeverWrittenOver) {
    const std::string newer =
        R"({"version":7,"time":1700000000,"money":[1234,5],"bankLevel":2,"ownedBuildings":[{"name":"EiffelTower","slotId":0},)"
        R"({"name":"TajMahal","slotId":4}],"temporalBoosts":[],"futureKey":{"what":"we do not know"}})";
    StopEngine();
    WriteFile("global.slot", newer);
    engine::ScopedLogCapture log;
    StartGame();
    EXPECT_EQ(progress->GetMoney(Currency::Soft), 1234) << "what it understands is loaded";
    EXPECT_EQ(progress->BankTimeLevel(), 2);
    EXPECT_EQ(progress->NewerSavedVersion(), 7);
    EXPECT_TRUE(log->Contains("the saved game comes from a newer version of the game (data version 7"));
    EXPECT_EQ(Common::SaveNotice::Current(), Common::SaveNotice::Problem::NewerVersion);

    // Gives every way of saving a reason to write: the money has changed, two seconds let the save
    // routine come round, then follow an explicit save and the shutdown.
    progress->AddMoney(Currency::Soft, 100);
    Run(2);
    progress->Save(true);
    StopEngine();
    EXPECT_EQ(ReadFile("global.slot"), newer) << "the newer save is untouched";
    // Making a backup would rename the newer file away, so that must not happen either. Building
    // slots are held back as well, not just the global one.
    EXPECT_FALSE(HasFile("global.slot.bak"));
    EXPECT_FALSE(HasFile("EiffelTower.slot"));
}

TEST_F(DataFolderAbuseTest, OneBadSettingAmongGoodOnesDropsOnlyThatKey) {
    StopEngine();
    // An int, a float and a list: only the list is of a kind that settings cannot hold, and the
    // keys around it must come through with their values.
    const std::string text = R"({"SessionsCount": 12, "tutor_Intro": 1, "volume": 0.5, "broken": [1, 2]})";
    WriteFile("settings.json", text);
    engine::ScopedLogCapture log;
    StartGame();
    engine::Settings& settings = engine->GetSettings();
    EXPECT_EQ(settings.GetInt("SessionsCount"), 12);
    EXPECT_EQ(settings.GetInt("tutor_Intro"), 1);
    EXPECT_FLOAT_EQ(settings.GetFloat("volume"), 0.5f);
    EXPECT_FALSE(settings.HasKey("broken"));
    EXPECT_TRUE(log->Contains("Settings: \"broken\" in settings.json is not an int, a float or a string"));
    // The dropped key is no longer in the loaded settings, so this copy is where its value can
    // still be found.
    EXPECT_EQ(ReadFile("settings.json.corrupt-1"), text) << "the file as it was is kept";
}

TEST_F(DataFolderAbuseTest, UnusableSavedValuesAreLoggedWithWhatTheyBecame) {
    StopEngine();
    // Several ways to be unusable: text in place of a number, negative amounts, and a level of
    // 1099511627776, far beyond a 32-bit int.
    WriteFile("global.slot", R"({"version":2,"time":5,"money":["lots",-50],"bankLevel":1099511627776,)"
                             R"("moneySoftIncrementLevel":-3,"offlineIncomeStartTime":"yesterday","temporalBoosts":[{"name":"x"},{"name":"y"}]})");
    engine::ScopedLogCapture log;
    StartGame();
    // 0 and not the 500 of a new game: the file as a whole was accepted, and only the bad values
    // in it were replaced.
    EXPECT_EQ(progress->GetMoney(Currency::Soft), 0);
    EXPECT_EQ(progress->GetMoney(Currency::Hard), 0);
    EXPECT_EQ(progress->BankTimeLevel(), 0);
    EXPECT_EQ(progress->MoneySoftIncrementLevel(), 0);
    for (const char* line : {"\"money[0]\" = \"lots\" cannot be used; it became 0",
                             "\"money[1]\" = -50 cannot be used; it became 0",
                             "\"bankLevel\" = 1099511627776 cannot be used; it became 0",
                             "\"moneySoftIncrementLevel\" = -3 cannot be used; it became 0"}) {
        EXPECT_TRUE(log->Contains(line)) << line;
    }
    EXPECT_TRUE(log->Contains("more saved values could not be used")) << "the rest only as a count";
}

TEST_F(DataFolderAbuseTest, ManyOwnedBuildingsLoadInOnePassAndUnknownOnesStayInTheSave) {
    StopEngine();
    ProgressTesting::Json global = {{"version", 2}, {"time", 5}, {"money", {100, 1}}};
    global["ownedBuildings"] = ProgressTesting::Json::array();
    global["ownedBuildings"].push_back({{"name", "EiffelTower"}, {"slotId", 0}});
    // The repeats carry slot ids 0 to 79999. The expected result is the entry with slot 0, so the
    // first one counts; if later ones replaced it, the slot would be 79999.
    for (int i = 0; i < 80000; ++i) global["ownedBuildings"].push_back({{"name", "EiffelTower"}, {"slotId", i}});
    // Placed last, so the unknown name is reached only after all the repeats and must still be
    // noticed and kept.
    global["ownedBuildings"].push_back({{"name", "FutureTower"}, {"slotId", 9}});
    WriteFile("global.slot", global.dump());
    engine::ScopedLogCapture log;
    StartGame();  // bench_startup_load measures how long such a save takes to load
    EXPECT_EQ(progress->OwnedBuildings(), (Data::Progress::OwnedList{{"EiffelTower", 0}}));
    EXPECT_TRUE(log->Contains("\"FutureTower\" is not in this game's catalogue"));
    EXPECT_LE(log->Count("is owned twice"), 3u) << "repeats are counted, not logged one by one";

    // Loading alone need not cause a save, so the money is changed and the save routine given time
    // to write.
    progress->AddMoney(Currency::Soft, 1);
    Run(1.5);
    auto saved = ReadJson("global.slot")["ownedBuildings"];
    // The 80002 entries shrink to two: the repeats are gone for good, while the building left out
    // of OwnedBuildings() is written back.
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[1]["name"], "FutureTower") << "kept in the save";
}

}  // namespace
