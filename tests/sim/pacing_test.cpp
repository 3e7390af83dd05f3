// The pacing of the shipped balance, played by landmarks-sim's scripted player through the game's own
// controllers.

#include <gtest/gtest.h>

#include <cstdio>

#include "data/balance.h"
#include "data/buildings.h"
#include "data/elements.h"
#include "data/progress.h"
#include "tests/common/data_test_support.h"
#include "engine/engine.h"
#include "sim/scripted_player.h"

namespace {

using Sim::LandmarkResult;

std::vector<LandmarkResult> PlayShippedContent(double tapsPerSecond, size_t buildingsToPlay = SIZE_MAX) {
    Sim::PlayerSettings settings;
    settings.tapsPerSecond = tapsPerSecond;
    settings.buildingsToPlay = buildingsToPlay;
    return Sim::ScriptedPlayer(settings).Run();
}

TEST(Pacing, FirstLandmarkTakesHalfAnHourOfTappingAndEachLaterOneALittleLonger) {
    auto results = PlayShippedContent(3);
    std::printf("active play at 3 taps per second:\n");
    for (const auto& r : results) {
        std::printf("  %-20s %6.1f min%s, middle tenth %4.1f, last tenth %4.1f, taps %3.0f %% (tap-reward level %d)\n",
                    r.name.c_str(), r.seconds / 60, r.finished ? "" : " UNFINISHED", r.middleTenthSeconds / 60,
                    r.lastTenthSeconds / 60, r.TapShare() * 100, r.moneySoftIncrementLevel);
    }
    ASSERT_EQ(results.size(), 12u);  // every landmark of the catalogue, none left unfinished
    EXPECT_EQ(results[0].name, "EiffelTower");
    EXPECT_GE(results[0].seconds / 60, 20);
    EXPECT_LE(results[0].seconds / 60, 40);
    // Tapping is worth it on the first landmark: a visible share of the money.
    EXPECT_GE(results[0].TapShare(), 0.15);
    for (size_t i = 0; i < results.size(); ++i) {
        SCOPED_TRACE(results[i].name);
        EXPECT_TRUE(results[i].finished);
        // The finale does not drag: the last tenth of the steps comes no slower than the middle one.
        EXPECT_LE(results[i].lastTenthSeconds, results[i].middleTenthSeconds);
        if (i > 0) {
            EXPECT_GT(results[i].seconds, results[i - 1].seconds);
            EXPECT_LT(results[i].seconds, results[i - 1].seconds * 1.5) << "a jump, not a little longer";
        }
    }
}

TEST(Pacing, TappingFasterOrSlowerKeepsTheFirstLandmarkInReach) {
    for (double taps : {1.5, 6.0}) {
        auto results = PlayShippedContent(taps, 1);
        ASSERT_FALSE(results.empty());
        std::printf("EiffelTower at %.1f taps per second: %.1f min\n", taps, results[0].seconds / 60);
        EXPECT_TRUE(results[0].finished);
        EXPECT_LE(results[0].seconds / 60, 60);
        EXPECT_GE(results[0].seconds / 60, 10);
    }
}

// The player model itself, on a world small enough to follow by hand.
TEST(Pacing, SimulationFollowsTapsIncomeAndPrices) {
    // No start money, 1 per tap, no income; the single step of building A costs 10.
    auto world = [](engine::Engine& engine) {
        engine::Assets& assets = engine.GetAssets();
        assets.RegisterData(Data::Elements::AssetPath(), [] { return DataTest::MakeElements({"Stone"}); });
        assets.RegisterData(Data::Buildings::AssetPath(), [] {
            std::vector<Data::Buildings::BuildingInfo> list;
            list.emplace_back("A", "", Common::EnvironmentInfo(),
                              std::vector<Data::Buildings::BuildingInfo::ElementInfo>{{(*Data::Elements::Instance())["Stone"], {}, 1}});
            auto buildings = std::make_unique<Data::Buildings>();
            buildings->SetBuildings(std::move(list));
            return buildings;
        });
        assets.RegisterData(Data::Balance::AssetPath(), [] {
            auto balance = std::make_unique<Data::Balance>();
            balance->OnData(Data::SplitTable(DataTest::TableText({"moneySoftInitial\t0", "building\tA",
                                                                  "moneySoftIncrement\t\t\t\t1\t1\t0\t1000000\t1\t0\t1",
                                                                  "Stone\t10\t1\t0\t0\t1\t0\t1000000\t1\t0\t1"})),
                            *Data::Elements::Instance());
            return balance;
        });
        Data::Progress::Register(assets);
    };
    Sim::PlayerSettings settings;
    settings.tapsPerSecond = 1;  // a second apart: no combo
    auto slow = Sim::ScriptedPlayer(settings, world).Run();
    ASSERT_EQ(slow.size(), 1u);
    EXPECT_TRUE(slow[0].finished);
    EXPECT_DOUBLE_EQ(slow[0].seconds, 9);  // taps at 0, 1, ..., 9 s
    EXPECT_EQ(slow[0].taps, 10);
    EXPECT_EQ(slow[0].purchases, 1);

    settings.tapsPerSecond = 2;  // quick taps: 10 to 14 pay double, so 10 taps pay 11
    auto quick = Sim::ScriptedPlayer(settings, world).Run();
    ASSERT_EQ(quick.size(), 1u);
    EXPECT_DOUBLE_EQ(quick[0].seconds, 4.5);  // the 10th tap, at 4.5 s, already reaches 10
}

}  // namespace
