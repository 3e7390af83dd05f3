/*
 * Checks two things the engine keeps for the game: data assets, built by registered factories and
 * found by path or folder, and settings, stored in a directory that outlives the engine. The asset
 * test uses the fixture's engine. The restart test runs three engines in turn over one directory,
 * and each must be destroyed before the next one opens it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "engine/data_folder.h"
#include "engine/settings.h"
#include "tests/common/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// The power tells instances apart, and the enable count shows whether a repeated load runs the
// hook again.
struct Boost : DataAsset {
    explicit Boost(int power) : power(power) {}
    int power;
    int enables = 0;
    void OnEnable() override { ++enables; }
};

}  // namespace

class AssetsTest : public EngineTest {};

TEST_F(AssetsTest, DataAssetsByPathAndByFolder) {
    Assets& assets = engine->GetAssets();
    assets.RegisterData("Data/Boosts/Speed", [] { return std::make_unique<Boost>(2); });
    assets.RegisterData("Data/Boosts/Gold", [] { return std::make_unique<Boost>(5); });
    // This path also begins with the text "Data/Boosts", so a plain prefix comparison would return
    // three assets from the folder instead of two.
    assets.RegisterData("Data/BoostsExtra/Other", [] { return std::make_unique<Boost>(9); });
    assets.RegisterData("Data/Progress", [] { return std::make_unique<Boost>(0); });

    Boost* speed = assets.Load<Boost>("Data/Boosts/Speed");
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->Name(), "Speed");
    EXPECT_EQ(speed->enables, 1);
    EXPECT_EQ(assets.Load<Boost>("Data/Boosts/Speed"), speed) << "loaded once, then kept";
    EXPECT_EQ(speed->enables, 1);
    EXPECT_EQ(assets.LoadData("Data/Nothing"), nullptr);

    std::vector<Boost*> folder = assets.LoadAll<Boost>("Data/Boosts");
    ASSERT_EQ(folder.size(), 2u) << "only what is under the folder, not a folder with a longer name";
    EXPECT_EQ(folder[0]->power, 5);  // in path order: Gold, Speed
    EXPECT_EQ(folder[1], speed);
}

TEST(EngineRestartTest, StoredSettingsSurviveARestart) {
    auto dir = std::filesystem::temp_directory_path() / ("landmarks-restart-" + std::to_string(::getpid()));
    // A process id can come round again, so leftovers of an earlier run are cleared before the
    // first engine reads the directory.
    std::filesystem::remove_all(dir);
    {
        Engine first(EngineConfig{dir});
        first.GetSettings().SetInt("SessionsCount", 3);
        first.GetSettings().SetString("localizatorForceLanguage", "30");
        first.Step(1.0 / 60);  // changed settings are written at the end of the frame
    }
    {
        Engine second(EngineConfig{dir});
        EXPECT_EQ(second.GetSettings().GetInt("SessionsCount"), 3);
        EXPECT_EQ(second.GetSettings().GetString("localizatorForceLanguage"), "30");
        // No frame follows this change, so it reaches the third engine only if shutdown writes it.
        second.GetSettings().SetFloat("volume", 0.5f);
    }  // and at shutdown
    {
        Engine third(EngineConfig{dir});
        EXPECT_FLOAT_EQ(third.GetSettings().GetFloat("volume"), 0.5f);
    }
    std::filesystem::remove_all(dir);
}
