/*
 * Plays the shipped balance table and catalogue through PacingSimulation and holds the landmark
 * times within limits, so a change to the content that upsets the pacing fails here. The last test
 * checks the simulated player itself on a tiny table, which is what gives the other figures their
 * meaning. Times are printed as well, to help with tuning.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "data/balance.h"
#include "data/buildings.h"
#include "data/catalogue_loader.h"
#include "data/elements.h"
#include "data_test_support.h"
#include "pacing_simulation.h"

namespace {

using DataTest::PacingSimulation;

// Elements are loaded first because buildings and balance rows refer to them. The simulation keeps
// references to the balance and the buildings, so it has to run before these locals go; the
// results are returned by value and outlive them.
std::vector<PacingSimulation::Result> PlayShippedContent(double tapsPerSecond, size_t buildingsToPlay = SIZE_MAX) {
    Data::Elements elements;
    Data::Buildings buildings;
    Data::CatalogueLoader::Load(DataTest::ReadContentFile, elements, buildings);
    Data::Balance balance;
    balance.OnData(Data::SplitTable(DataTest::ReadContentFile("balance.tsv").value_or("")), elements);
    balance.Init();
    PacingSimulation::Settings settings;
    settings.tapsPerSecond = tapsPerSecond;
    settings.buildingsToPlay = buildingsToPlay;
    return PacingSimulation(balance, buildings, settings).Run();
}

TEST(Pacing, FirstLandmarkTakesAboutHalfAnHourAndLaterOnesLonger) {
    auto results = PlayShippedContent(3);
    std::printf("active play at 3 taps per second:\n");
    for (const auto& r : results) {
        std::printf("  %-16s %6.1f min%s (money-increment level %d)\n", r.name.c_str(), r.seconds / 60,
                    r.finished ? "" : " UNFINISHED", r.moneySoftIncrementLevel);
    }
    ASSERT_GE(results.size(), 6u);
    EXPECT_EQ(results[0].name, "EiffelTower");
    EXPECT_GE(results[0].seconds / 60, 20);
    EXPECT_LE(results[0].seconds / 60, 45);
    for (size_t i = 0; i < results.size(); ++i) {
        SCOPED_TRACE(results[i].name);
        EXPECT_TRUE(results[i].finished);
        if (i > 0) {
            // Strictly longer each time: a table change that makes a later landmark quicker than
            // the one before it fails, even if all of them get finished.
            EXPECT_GT(results[i].seconds, results[i - 1].seconds);
        }
    }
}

TEST(Pacing, TappingFasterOrSlowerKeepsTheFirstLandmarkInReach) {
    // Half and twice the usual 3 taps per second, with wider limits of 10 to 60 minutes. Only the
    // first landmark is played.
    for (double taps : {1.5, 6.0}) {
        auto results = PlayShippedContent(taps, 1);
        ASSERT_FALSE(results.empty());
        std::printf("EiffelTower at %.1f taps per second: %.1f min\n", taps, results[0].seconds / 60);
        EXPECT_TRUE(results[0].finished);
        EXPECT_LE(results[0].seconds / 60, 60);
        EXPECT_GE(results[0].seconds / 60, 10);
    }
}

// The player model itself, on a table small enough to follow by hand.
TEST(Pacing, SimulationFollowsTapsIncomeAndPrices) {
    auto elements = DataTest::MakeElements({"Stone"});
    const Data::Element* stone = (*elements)["Stone"];
    Data::Balance balance;
    // No start money, 1 per tap, no income; the single step costs 10.
    DataTest::Load(balance, *elements,
                   DataTest::TableText({"moneySoftInitial\t0", "building\tA",
                                        "moneySoftIncrement\t\t\t\t1\t1\t0\t1000000\t1\t0\t1",
                                        "Stone\t10\t1\t0\t0\t1\t0\t1000000\t1\t0\t1"}));
    std::vector<Data::Buildings::BuildingInfo> list;
    // The building and its element carry the names used in the table, and a count of 1 means that
    // a single purchase finishes it.
    list.emplace_back("A", "", Common::EnvironmentInfo(),
                      std::vector<Data::Buildings::BuildingInfo::ElementInfo>{{stone, {}, 1}});
    Data::Buildings buildings;
    buildings.SetBuildings(std::move(list));
    buildings.OnEnable();

    PacingSimulation::Settings settings;
    // The gap equals comboWindow, and only shorter gaps keep a combo going.
    settings.tapsPerSecond = 1;  // a second apart: no combo
    // Money, levels and owned buildings live in the simulation object, so each speed gets a new
    // one and starts from nothing.
    auto slow = PacingSimulation(balance, buildings, settings).Run();
    ASSERT_EQ(slow.size(), 1u);
    EXPECT_TRUE(slow[0].finished);
    EXPECT_DOUBLE_EQ(slow[0].seconds, 9);  // taps at 0, 1, ..., 9 s

    settings.tapsPerSecond = 2;  // quick taps: 10 to 14 pay double, so 10 taps pay 11
    auto quick = PacingSimulation(balance, buildings, settings).Run();
    // Nine taps pay 9, one short of the price. The tenth comes after nine gaps of 0.5 s and pays
    // 2, which makes 11.
    EXPECT_DOUBLE_EQ(quick[0].seconds, 4.5);  // the 10th tap, at 4.5 s, already reaches 10
}

}  // namespace
