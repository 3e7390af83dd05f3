// The slot files: first start, the file format, loading rules and migration.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/balance.h"
#include "engine/log.h"
#include "tests/data/progress/progress_fixture.h"

using Common::Currency;
using ProgressTesting::Json;
using ProgressTesting::ProgressFixture;

namespace {

using ProgressStorageTest = ProgressFixture;

// The keys in file order. This relies on Json being ordered_json; the plain json type would sort
// them and hide a change in the order written.
std::vector<std::string> Keys(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

// A building slot file at a version, with one Stone entry.
std::string BuildingFile(int version, int stoneSteps = 1) {
    // The version is pasted in unchecked, so a test can also write a file at version 0.
    return R"({"version":)" + std::to_string(version) + R"(,"time":5,"_elements":[{"e":"Stone","d":{"step":)" +
           std::to_string(stoneSteps) + R"(,"level":0,"isRewarded":false}}]})";
}

// A global slot file with the given version, soft money and owned buildings. Hard money is fixed
// at 3, and slots are numbered from 0 in the order of the names. Names are not checked against the
// world, so a building it lacks can be listed too.
std::string GlobalFile(int version, double soft, const std::vector<std::string>& owned) {
    Json json;
    json["version"] = version;
    json["time"] = 5;
    json["money"] = Json::array({soft, 3});
    json["ownedBuildings"] = Json::array();
    int slot = 0;
    // The JSON library reads a list of pairs that each start with a string as an object, so this
    // appends {"name":...,"slotId":...} and not nested arrays.
    for (const std::string& name : owned) json["ownedBuildings"].push_back({{"name", name}, {"slotId", slot++}});
    return json.dump();
}

TEST_F(ProgressStorageTest, FirstStartIsANewGameAndTheGlobalSlotIsWrittenAfterASecond) {
    Data::Progress* progress = Progress();
    EXPECT_TRUE(Common::InitFramework::IsInitialized(progress));
    EXPECT_EQ(progress->GetMoney(Currency::Soft), 500);
    EXPECT_EQ(progress->GetMoney(Currency::Hard), 7);
    EXPECT_TRUE(progress->OwnedBuildings().empty());
    EXPECT_TRUE(progress->TemporalBoosts().empty());
    // Loading a new game writes nothing by itself.
    EXPECT_FALSE(HasFile("global.slot"));

    progress->OwnBuilding("EiffelTower", 0);  // what the start-up does in a new game
    // The two runs add up to 1.1 seconds and so straddle the first save at one second: no file at
    // 0.9, a file after 0.2 more.
    Run(0.9);
    EXPECT_FALSE(HasFile("global.slot"));
    Run(0.2);
    Json global = ReadJson("global.slot");
    ASSERT_TRUE(global.is_object());
    EXPECT_EQ(global["version"], 2);
    // Save times are whole seconds: the clock's 1700000000.25 is stored as 1700000000. Run does
    // not move this clock; it stands still unless a test changes now.
    EXPECT_EQ(global["time"], static_cast<int64_t>(now));
    EXPECT_EQ(progress->GetSaveTime(), static_cast<int64_t>(now));
    EXPECT_FALSE(HasFile("EiffelTower.slot"));  // nothing changed there
}

TEST_F(ProgressStorageTest, SlotFilesHoldTheirKeysInOrderAndTheStateSurvivesARestart) {
    Data::Progress* progress = Progress();
    const Data::Element* stone = Element("Stone");
    const Data::Element* glass = Element("Glass");
    progress->OwnBuilding("EiffelTower", 0);
    progress->OwnBuilding("LeaningTower", 2);
    // Enough digits to show rounding. The value is compared exactly after the restart, so the file
    // must hold the double without loss.
    progress->SetMoney(Currency::Soft, 1234.5678901234567);
    progress->SetMoney(Currency::Hard, 9);
    progress->SetBankTimeLevel(3);
    progress->SetMoneySoftIncrementLevel(11);
    progress->SetOfflineIncomeStartTime(now - 12.75);
    progress->AddBoost("IncomeRate", 300);
    // Glass is changed before Stone, and the file and GetElements must both keep that order across
    // the restart.
    progress->AddElementSteps("EiffelTower", glass, 4);
    progress->AddElementSteps("EiffelTower", stone, 6);
    progress->AddElementLevel("EiffelTower", stone, 2);
    progress->SetElementRewardStatus("EiffelTower", stone, true);
    progress->RecordPurchase({"t2", "pack", {"GemsPouch", "MoneySoft"}});
    progress->RecordDeliveredPurchase("t1");
    progress->AddNewBuildingBonus("LeaningTower");
    // Only changed slots are written here, the global one and EiffelTower's. LeaningTower is
    // owned, but ownership is kept in the global slot and none of its elements changed, so it gets
    // no file.
    progress->Save(false);

    Json global = ReadJson("global.slot");
    // The keys of the game's own additions come after the others, so older readers find theirs as before.
    EXPECT_EQ(Keys(global), (std::vector<std::string>{"version", "time", "offlineIncomeStartTime", "money", "bankLevel",
                                                      "moneySoftIncrementLevel", "ownedBuildings", "temporalBoosts", "purchases",
                                                      "newBuildingBonuses"}));
    EXPECT_EQ(Keys(global["ownedBuildings"][0]), (std::vector<std::string>{"name", "slotId"}));
    EXPECT_EQ(Keys(global["temporalBoosts"][0]), (std::vector<std::string>{"name", "startTime", "expireTime"}));
    Json building = ReadJson("EiffelTower.slot");
    EXPECT_EQ(Keys(building), (std::vector<std::string>{"version", "time", "_elements"}));
    EXPECT_EQ(building["_elements"][0]["e"], "Glass");
    EXPECT_EQ(Keys(building["_elements"][1]), (std::vector<std::string>{"e", "d"}));
    EXPECT_EQ(Keys(building["_elements"][1]["d"]), (std::vector<std::string>{"step", "level", "isRewarded"}));
    EXPECT_FALSE(HasFile("LeaningTower.slot"));

    Restart();
    progress = Progress();
    EXPECT_EQ(progress->GetMoney(Currency::Soft), 1234.5678901234567);
    EXPECT_EQ(progress->GetMoney(Currency::Hard), 9);
    EXPECT_EQ(progress->OwnedBuildings(), (Data::Progress::OwnedList{{"EiffelTower", 0}, {"LeaningTower", 2}}));
    EXPECT_EQ(progress->BankTimeLevel(), 3);
    EXPECT_EQ(progress->MoneySoftIncrementLevel(), 11);
    EXPECT_EQ(progress->OfflineIncomeStartTime(), now - 12.75);
    // The clock has not moved, so the 300 second boost is still running after the restart and
    // keeps both its times.
    EXPECT_EQ(progress->TemporalBoosts(), (Data::Progress::BoostQueue{{"IncomeRate", now, now + 300}}));
    ASSERT_EQ(progress->Purchases().Pending().size(), 1u);
    EXPECT_EQ(progress->Purchases().Pending()[0], (Data::Progress::PurchaseDeliveries::Purchase{"t2", "pack", {"GemsPouch", "MoneySoft"}}));
    EXPECT_TRUE(progress->Purchases().IsDelivered("t1"));
    EXPECT_EQ(progress->NewBuildingBonuses(), std::vector<std::string>{"LeaningTower"});
    // Looked up again, because the earlier pointers came from the engine that Restart shut down.
    stone = Element("Stone");
    glass = Element("Glass");
    EXPECT_EQ(progress->GetElements("EiffelTower"), (std::vector<const Data::Element*>{glass, stone}));
    EXPECT_EQ(progress->GetElementStep("EiffelTower", stone), 6);
    EXPECT_EQ(progress->GetElementLevel("EiffelTower", stone), 2);
    EXPECT_TRUE(progress->GetElementRewardStatus("EiffelTower", stone));
    EXPECT_EQ(progress->GetElementStep("EiffelTower", glass), 4);
    // The saved time has lost its fraction, hence the trunc.
    EXPECT_EQ(progress->GetSaveTime("EiffelTower"), std::trunc(now));
    EXPECT_EQ(progress->GetSaveTime("LeaningTower"), 0);  // never saved
}

TEST_F(ProgressStorageTest, CompactAndIndentedFilesBothLoad) {
    // Each pass stores other values, 11 and 1 and then 22 and 2, so a file left over from the
    // first pass cannot satisfy the second. The second pass also starts from a progress loaded
    // from compact files.
    for (bool obfuscate : {true, false}) {
        SCOPED_TRACE(obfuscate ? "compact" : "indented");
        Data::Progress* progress = Progress();
        // Set again in each pass, as Restart replaces the progress it belongs to.
        progress->obfuscate = obfuscate;
        progress->SetMoney(Currency::Soft, obfuscate ? 11 : 22);
        // Changes the building slot as well, since Save(false) would otherwise leave its file in
        // the old layout or not write it at all.
        progress->SetElementStep("GreatPyramid", Element("Sand"), obfuscate ? 1 : 2);
        progress->Save(false);
        for (const char* file : {"global.slot", "GreatPyramid.slot"}) {
            std::string text = ReadFile(file).value_or("");
            // Counts lines whether or not the last one is ended: "a\nb" has one break and two
            // lines, and so has "a\nb\n" with its two breaks.
            size_t lines = std::count(text.begin(), text.end(), '\n') + (text.ends_with('\n') ? 0 : 1);
            if (obfuscate)
                EXPECT_EQ(lines, 1u) << file;
            else
                EXPECT_GE(lines, Keys(Json::parse(text)).size() + 2) << file;  // braces and one key a line
        }
        Restart();
        progress = Progress();
        EXPECT_EQ(progress->GetMoney(Currency::Soft), obfuscate ? 11 : 22);
        EXPECT_EQ(progress->GetElementStep("GreatPyramid", Element("Sand")), obfuscate ? 1 : 2);
    }
}

TEST_F(ProgressStorageTest, UnnamedOwnedEntriesAreDroppedAndUnknownKeysIgnored) {
    // Of the five owned entries two remain: the empty name and the missing name are dropped, and
    // the second EiffelTower loses to the first, so its slot stays 0 and not 5.
    WriteFile("global.slot", R"({"version":2,"time":7,"comment":"by hand","money":[50,1],
        "ownedBuildings":[{"name":"EiffelTower","slotId":0},{"name":"","slotId":2},{"slotId":4},
                          {"name":"GreatPyramid","slotId":1},{"name":"EiffelTower","slotId":5}],
        "future":{"x":[1,2]}})");
    // LeaningTower is not owned, yet its slot is loaded. The first Stone entry wins, so its step
    // is 3 and not 99. Marble has no "d" but still gets an entry, while the undefined element is
    // skipped with a message.
    WriteFile("LeaningTower.slot", R"({"version":2,"time":8,"_elements":[
        {"e":"Stone","d":{"step":3,"level":1,"isRewarded":true,"extra":1}},
        {"e":"Unobtainium","d":{"step":9}},
        {"e":"Stone","d":{"step":99}},
        {"e":"Marble"}],"extra":null})");
    // The capture has to start before Progress(), because the messages are logged while the files
    // load.
    engine::ScopedLogCapture log;
    Data::Progress* progress = Progress();
    EXPECT_EQ(progress->OwnedBuildings(), (Data::Progress::OwnedList{{"EiffelTower", 0}, {"GreatPyramid", 1}}));
    EXPECT_EQ(progress->GetMoney(Currency::Soft), 50);
    EXPECT_EQ(progress->GetSaveTime(), 7);
    EXPECT_EQ(progress->TemporalBoosts().size(), 0u);
    const Data::Element* stone = Element("Stone");
    EXPECT_EQ(progress->GetElementStep("LeaningTower", stone), 3);  // the first of the two entries
    EXPECT_EQ(progress->GetElementLevel("LeaningTower", stone), 1);
    EXPECT_TRUE(progress->GetElementRewardStatus("LeaningTower", stone));
    EXPECT_EQ(progress->GetElements("LeaningTower"), (std::vector<const Data::Element*>{stone, Element("Marble")}));
    EXPECT_TRUE(log->Contains("\"Unobtainium\" is not defined"));
    EXPECT_TRUE(log->Contains("\"Stone\" is saved twice"));
}

// The offline clock's start goes with the boot clock's reading at that moment; a game whose offline clock
// never started writes no start at all rather than the moment in 2038 that stands for it.
TEST_F(ProgressStorageTest, TheOfflineStartIsSavedWithItsBootClockReadingAndTheNewGameValueNever) {
    Data::Progress* progress = Progress();
    progress->OwnBuilding("EiffelTower", 0);
    // Forced, so the file is written in full and the missing start key is a choice of the format,
    // not a slot that was skipped.
    progress->Save(true);
    Json global = ReadJson("global.slot");
    EXPECT_FALSE(global.contains("offlineIncomeStartTime")) << global.dump();
    EXPECT_FALSE(global.contains("offlineIncomeStartBootId"));
    Restart();
    progress = Progress();
    // A missing key loads as the new game's value, so leaving it out of the file loses nothing.
    EXPECT_EQ(progress->OfflineIncomeStartTime(), Data::Progress::GlobalSlot::newGameOfflineIncomeStartTime);

    // The time and the boot clock's reading are set in one call, so they describe the same moment.
    progress->SetOfflineIncomeStart(now - 30, {"boot-a", 1234.5});
    progress->Save(true);
    global = ReadJson("global.slot");
    EXPECT_EQ(global["offlineIncomeStartTime"], now - 30);
    EXPECT_EQ(global["offlineIncomeStartBootId"], "boot-a");
    EXPECT_EQ(global["offlineIncomeStartBootTime"], 1234.5);
    Restart();
    progress = Progress();
    EXPECT_EQ(progress->OfflineIncomeStartTime(), now - 30);
    EXPECT_EQ(progress->OfflineIncomeStartBoot().bootId, "boot-a");
    EXPECT_EQ(progress->OfflineIncomeStartBoot().seconds, 1234.5);
    // Setting the start alone forgets the reading: it belonged to another moment.
    progress->SetOfflineIncomeStartTime(now);
    EXPECT_TRUE(progress->OfflineIncomeStartBoot().bootId.empty());
    progress->Save(true);  // nothing left to write over the files below

    // A reading that cannot be used is dropped as a whole; the start stays.
    struct Damaged {
        const char* what;
        const char* fields;
    };
    // A usable half does not rescue the other: "boot-a" is dropped when its time is text, negative
    // or absent, and an id of 7 is refused although its time of 5 is fine. The start time itself
    // is good in each case.
    const Damaged damaged[] = {
        {"a time that is text", R"("offlineIncomeStartBootId":"boot-a","offlineIncomeStartBootTime":"soon")"},
        {"a negative time", R"("offlineIncomeStartBootId":"boot-a","offlineIncomeStartBootTime":-5)"},
        {"no time", R"("offlineIncomeStartBootId":"boot-a")"},
        {"an id that is a number", R"("offlineIncomeStartBootId":7,"offlineIncomeStartBootTime":5)"},
    };
    for (const Damaged& d : damaged) {
        SCOPED_TRACE(d.what);
        // Restart shuts the running engine down before the new one reads this file, so a change
        // still unsaved at that point would be written over it.
        WriteFile("global.slot", std::string(R"({"version":2,"time":5,"offlineIncomeStartTime":1700000000,)") + d.fields + "}");
        Restart();
        EXPECT_EQ(Progress()->OfflineIncomeStartTime(), 1700000000);
        EXPECT_TRUE(Progress()->OfflineIncomeStartBoot().bootId.empty());
    }
}

TEST_F(ProgressStorageTest, ValuesOfTheWrongKindKeepTheirNewGameValues) {
    // Each field fails in its own way: text for a number, a time of 1e300 that no integer can
    // hold, a level beyond the range of int, and an object where a list belongs.
    WriteFile("global.slot", R"({"version":"two","time":1e300,"offlineIncomeStartTime":"soon",
        "money":[-5,"lots"],"bankLevel":1.9,"moneySoftIncrementLevel":99999999999,
        "ownedBuildings":{"name":"EiffelTower"},"temporalBoosts":[{"name":"A","startTime":1},{"name":"B","startTime":1,"expireTime":2}]})");
    Data::Progress* progress = Progress();
    EXPECT_EQ(progress->GetSaveTime(), 0);
    EXPECT_EQ(progress->OfflineIncomeStartTime(), 2147483647.0);
    // Money does not fall back to the new game's 500 and 7: the -5 is raised to 0, and the text in
    // second place also counts as 0.
    EXPECT_EQ(progress->GetMoney(Currency::Soft), 0);  // never negative
    EXPECT_EQ(progress->GetMoney(Currency::Hard), 0);
    // A fraction is a usable number and is cut off, so 1.9 loads as level 1. The level that does
    // not fit an int becomes 0 instead.
    EXPECT_EQ(progress->BankTimeLevel(), 1);
    EXPECT_EQ(progress->MoneySoftIncrementLevel(), 0);
    EXPECT_TRUE(progress->OwnedBuildings().empty());
    EXPECT_TRUE(progress->TemporalBoosts().empty());  // B ended long ago, A has no end
}

struct MigrationCase {
    const char* what;
    std::vector<std::string> owned;
    double soft;
    std::vector<int> buildingVersions;  // EiffelTower, LeaningTower, GreatPyramid; -1: no file
    double softAfter;
    // 2 when the migration ran, even if it left the amount alone; 1 when it was held back and the
    // file must keep its old version and money.
    int versionAfter;
};

TEST_F(ProgressStorageTest, VersionOneSoftMoneyIsRescaledByTheNumberOfOwnedBuildings) {
    const std::vector<std::string> three{"EiffelTower", "LeaningTower", "GreatPyramid"};
    // Three owned buildings divide the soft money by 2^10, so 2048 becomes 2; four divide it by
    // 2^40, so 3 * 2^40 becomes 3. Two leave it as it is, but the version still goes up. "Retired"
    // counts although the world lacks it. A building slot that was never saved, or is at version
    // 0, holds the whole migration back, while one already at version 2 does not.
    const MigrationCase cases[] = {
        {"three owned", three, 2048, {1, 2, 1}, 2, 2},
        {"four owned", {"EiffelTower", "LeaningTower", "GreatPyramid", "Retired"}, std::ldexp(3.0, 40), {1, 1, 1}, 3, 2},
        {"two owned", {"EiffelTower", "LeaningTower"}, 2048, {1, 1, 1}, 2048, 2},
        {"a building slot never saved", three, 2048, {1, -1, 1}, 2048, 1},
        {"a building slot at version 0", three, 2048, {1, 0, 1}, 2048, 1},
    };
    const char* names[] = {"EiffelTower", "LeaningTower", "GreatPyramid"};
    for (const MigrationCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Stops the last case's engine before the files are changed, so its closing save cannot
        // spill into this case. The new engine reads no progress until Progress() is called below.
        Restart();
        // The backups must go too: a slot whose file is missing loads its backup, and the case
        // without a LeaningTower file would then find one.
        for (const char* file : {"global.slot", "global.slot.bak", "EiffelTower.slot", "LeaningTower.slot",
                                 "GreatPyramid.slot", "EiffelTower.slot.bak", "LeaningTower.slot.bak",
                                 "GreatPyramid.slot.bak"})
            std::filesystem::remove(dir / file);
        WriteFile("global.slot", GlobalFile(1, c.soft, c.owned));
        for (size_t i = 0; i < 3; ++i)
            if (c.buildingVersions[i] >= 0) WriteFile(std::string(names[i]) + ".slot", BuildingFile(c.buildingVersions[i]));

        Data::Progress* progress = Progress();
        EXPECT_EQ(progress->GetMoney(Currency::Soft), c.softAfter);
        EXPECT_EQ(progress->GetMoney(Currency::Hard), 3);
        // Loading migrates the state in memory only, so the file is still the one written above.
        EXPECT_EQ(ReadJson("global.slot")["version"], 1);  // written by the next save, not by loading
        // Long enough for the first save at one second.
        Run(1.1);
        Json global = ReadJson("global.slot");
        EXPECT_EQ(global["version"], c.versionAfter == 2 ? 2 : 1);
        EXPECT_EQ(global["money"][0], c.versionAfter == 2 ? c.softAfter : c.soft);
        // EiffelTower's file started at version 1 in all the cases, so finding 2 here shows that
        // the building slots are written again along with the global one.
        if (c.versionAfter == 2) {
            EXPECT_EQ(ReadJson("EiffelTower.slot")["version"], 2);
        }
    }
}

// The balance callback stays registered; a second report of the balance must not load the files again
// over unsaved changes, nor start a second save routine.
TEST_F(ProgressStorageTest, ALaterReportOfTheBalanceDoesNotLoadAgain) {
    Data::Progress* progress = Progress();
    progress->OwnBuilding("EiffelTower", 0);
    progress->Save(false);
    progress->SetMoney(Currency::Soft, 77);
    // Reports the balance a second time by hand. A reload at this point would bring back the saved
    // amount and lose the unsaved 77.
    Common::InitFramework::SetInitialized(Data::Balance::Instance());
    EXPECT_EQ(progress->GetMoney(Currency::Soft), 77);
    EXPECT_EQ(progress->OwnedBuildings().size(), 1u);
    // One listener and not two: the second report subscribed nothing again.
    EXPECT_EQ(progress->OnOwnedBuildingsChanged.Count(), 1u);
    const size_t written = progress->SlotFilesWritten();
    Run(1.05);
    // The changed money makes only the global slot dirty, so one file is written in this second.
    EXPECT_EQ(progress->SlotFilesWritten(), written + 1);
}

TEST_F(ProgressStorageTest, WhatChangedSinceTheLastSaveIsWrittenWhenTheEngineShutsDown) {
    // There is no call to Save here. The change reaches the file only through the shutdown in
    // Restart; without it the new game's 500 would come back.
    Progress()->SetMoney(Currency::Soft, 33);
    Restart();
    EXPECT_EQ(Progress()->GetMoney(Currency::Soft), 33);
}

TEST_F(ProgressStorageTest, MigratorsStartAtVersionOne) {
    // The migrators are keyed by the version they start from, so the one at key 1 must say the
    // same itself and lead to version 2.
    const auto& migrators = Data::Progress::Migrators();
    ASSERT_EQ(migrators.size(), 1u);
    EXPECT_EQ(migrators.begin()->first, 1);
    EXPECT_EQ(migrators.begin()->second->FromVersion(), 1);
    EXPECT_EQ(migrators.begin()->second->ToVersion(), 2);
}

// SlotFilesWritten counts on over the whole test. The changed LeaningTower makes 1, the second
// Save(false) finds nothing to write, the forced global slot makes 2, and Save(true) adds the
// global slot and three buildings for 6.
TEST_F(ProgressStorageTest, OnlyDirtySlotsAreWrittenUnlessForced) {
    Data::Progress* progress = Progress();
    EXPECT_EQ(Data::Progress::SlotNameToPath("EiffelTower"), (dir / "EiffelTower.slot").string());
    progress->AddElementSteps("LeaningTower", Element("Stone"), 1);
    progress->Save(false);
    EXPECT_EQ(progress->SlotFilesWritten(), 1u);
    EXPECT_TRUE(HasFile("LeaningTower.slot"));
    progress->Save(false);
    EXPECT_EQ(progress->SlotFilesWritten(), 1u);
    progress->SaveGlobal(true);
    EXPECT_EQ(progress->SlotFilesWritten(), 2u);
    progress->Save(true);
    EXPECT_EQ(progress->SlotFilesWritten(), 6u);  // the global slot and all three buildings
}

}  // namespace
