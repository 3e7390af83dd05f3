// The tutorial as the game ships it: every setting can be reached on its building (a count of steps the
// landmark does not have would keep the upgrades and the boosts hidden for good), the objects it needs
// are there, and its texts are translated.

#include <gtest/gtest.h>

#include <string>

#include "content/content.h"
#include "data/buildings.h"
#include "data/element.h"
#include "engine/engine.h"
#include "framework/localizator.h"
#include "tests/common/engine_fixture.h"
#include "ui/modals/tutorial_modal.h"
#include "ui/tutorial/tutorial.h"

namespace TutorialTesting {
namespace {

using UI::Tutorial::Tutorial;

class TutorialContent : public testing_support::EngineTest {
protected:
    void SetUp() override { content::RegisterContent(*engine); }
    // Returns the component on the asset's template itself, not on a spawned copy, so the tests
    // read the shipped settings without loading a scene. A failed lookup is reported with EXPECT
    // because a fatal ASSERT works in void functions only.
    const Tutorial& Shipped() const {
        const engine::SceneObject* source = engine->GetAssets().LoadTemplate(Tutorial::AssetPath());
        EXPECT_TRUE(source && source->GetComponent<Tutorial>()) << "no tutorial at " << Tutorial::AssetPath();
        return *source->GetComponent<Tutorial>();
    }
};

TEST_F(TutorialContent, EverySettingCanBeReachedOnItsBuilding) {
    const Tutorial& tutorial = Shipped();
    const Data::Buildings::BuildingInfo* building = (*Data::Buildings::Instance())[tutorial.buildingName];
    ASSERT_TRUE(building) << "the tutorial's building " << tutorial.buildingName << " is not in the catalogue";
    // The landmark's length is the sum of its elements' counts: counts of 40 and 60 would make 100
    // steps. The same pass looks for Stone, testing the element pointer first because the name is
    // read through it.
    int steps = 0;
    bool hasStone = false;
    for (const auto& element : building->EditorElements()) {
        steps += element.Count();
        hasStone = hasStone || (element.Element() && element.Element()->Name() == "Stone");
    }
    EXPECT_GT(tutorial.howToBuildMore.stepsCount, 0);
    EXPECT_LE(tutorial.howToBuildMore.stepsCount, steps) << "more steps to build than the landmark has";
    EXPECT_TRUE(hasStone) << "the upgrade lesson buys a level of the element named Stone";
    EXPECT_GT(tutorial.howToEarn.moneySoftThreshold, 0) << "money never drops below nothing";
    const auto& shares = tutorial.howToUseBoosters.thresholds;
    EXPECT_EQ(shares.size(), 3u) << "one share of the landmark for each boost after the group";
    // The shares have to rise strictly, from 0 up to but not including 1. For example 0.2, 0.5,
    // 0.8 would pass, while 0.2, 0.2, 0.8 would fail at index 1, where two boosts would share one
    // threshold.
    for (size_t i = 0; i < shares.size(); ++i) {
        EXPECT_GE(shares[i], 0) << i;
        EXPECT_LT(shares[i], 1) << i << ": a landmark is never more than complete";
        if (i > 0) {
            EXPECT_GT(shares[i], shares[i - 1]) << i;
        }
    }
}

TEST_F(TutorialContent, TheScenariosAreCheckedInTheirOrderUnderTheirStoredNames) {
    const Tutorial& tutorial = Shipped();
    // Equal sizes are asserted first, since the loop uses one index for both lists. Finished
    // scenarios are stored by name, so a renamed one would no longer match progress that is
    // already saved.
    ASSERT_EQ(tutorial.scenarios.size(), Tutorial::scenarioNames.size());
    for (size_t i = 0; i < tutorial.scenarios.size(); ++i)
        EXPECT_EQ(tutorial.scenarios[i]->Name(), Tutorial::scenarioNames[i]) << i;
    EXPECT_EQ(&tutorial.LastScenario(), tutorial.scenarios.back());
}

TEST_F(TutorialContent, ThePagesAndHintsAreThereAndSpeakEnglishAndRussian) {
    for (const char* id : {"GameGoal", "GameLoop"}) {
        const engine::SceneObject* page = engine->GetAssets().LoadTemplate(UI::Modals::TutorialModal::PathOf(id));
        ASSERT_TRUE(page) << id;
        const auto* modal = page->GetComponent<UI::Modals::TutorialModal>();
        ASSERT_TRUE(modal) << id;
        EXPECT_TRUE(modal->closeButton) << id << " has its one big button";
    }
    const Tutorial& tutorial = Shipped();
    EXPECT_TRUE(engine->GetAssets().LoadTemplate(tutorial.pointerTemplate));
    EXPECT_TRUE(engine->GetAssets().LoadTemplate(tutorial.progressBubble));
    for (const char* key : {"Tutorial_GameGoal_Title", "Tutorial_GameGoal_Body", "Tutorial_GameLoop_Title", "Tutorial_GameLoop_Body",
                            "Tutorial_Continue", "Tutorial_HowToBuild", "Tutorial_HowToBuildMore", "Message_Hold_Title"}) {
        // A missing translation can show up in two ways, and both are rejected: the lookup gives
        // back the key itself, such as Tutorial_Continue, or the Russian text is the same as the
        // English one.
        const std::string english = Movrelle::Localizator::s(key, engine::SystemLanguage::English);
        const std::string russian = Movrelle::Localizator::s(key, engine::SystemLanguage::Russian);
        EXPECT_NE(english, key);
        EXPECT_NE(russian, key);
        EXPECT_NE(russian, english) << key;
    }
}

}  // namespace
}  // namespace TutorialTesting
