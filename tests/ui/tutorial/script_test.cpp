// docs/tutorial.script and docs/tutorial-landscape.script played in-process on a new game, each on its
// screen: a player's taps, holds and window buttons take it through all seven scenarios, after which
// everything the tutorial hid is back, interstitials are allowed again and no hint is left. The script
// that takes the pictures in docs/ plays the same input as the one tested.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "app/script_line.h"
#include "app/script_runner.h"
#include "engine/time.h"
#include "economy/ads_wrapper.h"
#include "tests/ui/tutorial/tutorial_fixture.h"

namespace TutorialTesting {
namespace {

struct ScriptCase {
    const char* file;
    glm::vec2 screen;
};

class TutorialScript : public TutorialTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(TutorialScript, ANewGamePlaysThroughEveryScenarioAndGetsItsWholeScreenBack) {
    std::ifstream in(std::string(LANDMARKS_SOURCE_DIR) + "/docs/" + GetParam().file);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<app::ScriptLine> lines;
    std::string error;
    ASSERT_TRUE(app::ParseScript(text.str(), lines, &error)) << error;
    // The pictures a script takes on the way need a window; the play is the same without them.
    std::erase_if(lines, [](const app::ScriptLine& line) { return line.kind == app::ScriptLine::Kind::Screenshot; });
    ASSERT_FALSE(lines.empty());
    // The state is looked at where the player would close the game.
    ASSERT_EQ(lines.back().kind, app::ScriptLine::Kind::Quit);
    const double end = lines.back().at;
    lines.pop_back();

    Open(GetParam().screen);
    engine::SceneObject* holder = engine->CreateObject("ScriptRunner");
    engine->MarkPersistent(holder);
    auto* runner = holder->AddComponent<app::ScriptRunner>();
    runner->SetScript(std::move(lines), false);
    engine->LoadScene("Loading");
    driver->RunUntil([&] { return runner->Failed() || engine::Time::UnscaledTime() >= end - 0.25; }, 60 * 60 * 10);
    ASSERT_FALSE(runner->Failed()) << runner->Failure();

    std::map<std::string, double> finishedAt;
    for (const auto& [name, at] : Finished()) {
        EXPECT_EQ(finishedAt.count(name), 0u) << name << " reported twice";
        finishedAt[name] = at;
    }
    for (std::string_view name : Tutorial::scenarioNames) {
        EXPECT_TRUE(IsStoredFinished(name)) << name;
        EXPECT_EQ(finishedAt.count(std::string(name)), 1u) << name;
    }
    // The pieces asked for come within the first few minutes of play.
    EXPECT_LT(finishedAt["HowToBuildMore"], 4 * 60.0);
    EXPECT_TRUE(Common::AdsWrapper::Instance()->isInterstitialAllowed);
    for (const char* path : {"/UI/Boosts", "/UI/Boosts/IncomeRate", "/UI/Boosts/TimeMachine", "/UI/Boosts/Roulette",
                             "/UI/Menu/ObscureToggle", "/UI/Menu/ResizerHandle", "/UI/Menu/Tabs/Upgrades", "/UI/Menu/Tabs/Shop"})
        EXPECT_TRUE(Shown(At(path))) << path;
    for (const auto& object : TheTutorial()->botherObjects) {
        if (!object) continue;
        EXPECT_TRUE(Shown(object.Get())) << object->Path();
    }
    EXPECT_EQ(engine->FindComponent<PointerHint>(), nullptr);
    EXPECT_EQ(Bubble(), nullptr);
    EXPECT_EQ(engine->FindComponent<UI::Modals::TutorialModal>(), nullptr);
}

// The pictures in docs/ show the play that is tested: the script that takes them plays the same input.
TEST(TutorialScripts, ThePicturesAreTakenOnTheTestedPlay) {
    auto play = [](const char* file) {
        std::ifstream in(std::string(LANDMARKS_SOURCE_DIR) + "/docs/" + file);
        std::stringstream text;
        text << in.rdbuf();
        std::vector<app::ScriptLine> lines;
        std::string error;
        EXPECT_TRUE(app::ParseScript(text.str(), lines, &error)) << file << ": " << error;
        std::vector<std::string> played;
        for (const app::ScriptLine& line : lines)
            if (line.kind != app::ScriptLine::Kind::Screenshot)
                played.push_back(std::to_string(line.at) + " " + std::to_string(static_cast<int>(line.kind)) + " " + line.text +
                                 " " + std::to_string(line.from.x) + " " + std::to_string(line.from.y) + " " +
                                 std::to_string(line.duration));
        return played;
    };
    const auto tested = play("tutorial.script");
    ASSERT_FALSE(tested.empty());
    EXPECT_EQ(play("tutorial-shots.script"), tested);
}

INSTANTIATE_TEST_SUITE_P(Screens, TutorialScript,
                         ::testing::Values(ScriptCase{"tutorial.script", {540, 960}},
                                           ScriptCase{"tutorial-landscape.script", {1280, 720}}),
                         [](const auto& info) { return info.index == 0 ? std::string("Upright") : std::string("Sideways"); });

}  // namespace
}  // namespace TutorialTesting
