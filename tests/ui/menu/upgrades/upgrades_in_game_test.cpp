// The upgrade tab in the gameplay scene as the game builds it: the rows over the landmark, the object
// paths that the tutorial looks up, a bought level saved with the progress, and the developer tab only
// in developer mode.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/element.h"
#include "data/sync_time.h"
#include "economy/boosts_controller.h"
#include "engine/data_folder.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "ui/menu/menu_tab.h"
#include "tests/ui/menu/menu_fixture.h"
#include "ui/menu/cheats/menu_body_cheats.h"
#include "ui/menu/upgrades/menu_body_row_upgrade.h"
#include "ui/menu/upgrades/menu_body_upgrades.h"

namespace UpgradesTesting {
namespace {

using UI::Menu::MenuBodyRowUpgrade;
using UI::Menu::MenuBodyUpgrades;

// Parent of the rows. Tests append a row's name and then the path inside it, as in
// "/Stone/Actions/BuySoft", so renaming an object on the way breaks the lookups here.
constexpr const char* content = "/UI/Menu/Bodies/Upgrades/Viewport/Content";

class UpgradesInGameTest : public MenuTesting::MenuTest {
protected:
    // Gives null both when the path leads nowhere and when the object there lacks the component,
    // so one check on the result covers both.
    template <class C>
    C* At(const std::string& path) const {
        engine::SceneObject* o = engine->FindObject(path);
        return o ? o->GetComponent<C>() : nullptr;
    }
    // Switches the toggle on directly instead of clicking it, then lets half a second of game time
    // pass before the body is looked at. It has to return void, because ASSERT_TRUE leaves a
    // function with a bare return.
    void OpenUpgradesTab() {
        auto* tab = At<engine::ui::Toggle>("/UI/Menu/Tabs/Upgrades");
        ASSERT_TRUE(tab);
        tab->SetIsOn(true);
        driver.RunSeconds(0.5);
    }
    // Reads the level from the slot file in the data folder, not from the progress in memory, so
    // it shows what was really written. The result is -1 when there is no file or no entry for the
    // element, which keeps "not saved" apart from a saved level 0. A file that exists must hold an
    // "_elements" list.
    int SavedElementLevel(const std::string& element) const {
        const auto text = engine->Data().ReadText("EiffelTower.slot");
        if (!text) return -1;
        const nlohmann::json slot = nlohmann::json::parse(*text);
        for (const auto& entry : slot["_elements"])
            if (entry["e"] == element) return entry["d"]["level"].get<int>();
        return -1;
    }
};

TEST_F(UpgradesInGameTest, TheTabShowsEveryRowAtTheTutorialsPaths) {
    OpenUpgradesTab();
    auto* body = At<MenuBodyUpgrades>("/UI/Menu/Bodies/Upgrades");
    ASSERT_TRUE(body);
    EXPECT_TRUE(body->Owner().ActiveInHierarchy());
    // One row for each element of the building and two more; MoneySoftIncrement is a row that
    // belongs to no element.
    EXPECT_EQ(body->Rows().size(), 2 + Building().Elements().size());
    EXPECT_TRUE(At<engine::ui::Button>(std::string(content) + "/MoneySoftIncrement/Actions/BuySoft"));
    EXPECT_TRUE(At<MenuBodyRowUpgrade>(std::string(content) + "/Stone"));
    EXPECT_TRUE(At<engine::ui::Button>(std::string(content) + "/Stone/Actions/BuySoft"));
    EXPECT_FALSE(engine->FindObject("/UI/Menu/Tabs/Cheats"));
}

TEST_F(UpgradesInGameTest, ABoughtElementLevelIsSaved) {
    OpenUpgradesTab();
    const Data::Element* stone = Row("Stone")->Element();
    // Steps and money are both given before the button is fetched, since the assert below wants it
    // shown and interactable.
    Building().AddSteps(stone, 3, false, true);
    SetSoft(1e7);
    auto* buy = At<engine::ui::Button>(std::string(content) + "/Stone/Actions/BuySoft");
    ASSERT_TRUE(buy);
    ASSERT_TRUE(buy->Owner().ActiveInHierarchy() && buy->Interactable());
    // Raising the event skips pointer input and its checks, which is why the button's state is
    // asserted first.
    buy->OnClick.Raise();
    EXPECT_EQ(Progress().GetElementLevel("EiffelTower", stone), 1);
    EXPECT_LT(Soft(), 1e7);
    driver.RunSeconds(1.5);  // the save routine writes dirty slots once a second
    EXPECT_EQ(SavedElementLevel("Stone"), 1);
}

TEST_F(UpgradesInGameTest, EveryMouseClickOnTheTapRewardButtonBuysALevel) {
    // The same button clicked again and again where it is on screen, the mouse staying over it, up to
    // the level from which an advert may take its place.
    OpenUpgradesTab();
    SetPreset(2);
    // Enough money for the whole run, as each click of the loop has to buy a level.
    SetSoft(1e15);
    auto* buy = At<engine::ui::Button>(std::string(content) + "/MoneySoftIncrement/Actions/BuySoft");
    ASSERT_TRUE(buy);
    // The layout is brought up to date before the rectangle is read, because the centre is taken
    // once and used for all the clicks.
    engine->Ui().UpdateLayout();
    const glm::vec2 place = engine::ui::RectTransform::Of(buy->Owner()).ScreenRect().Center();
    const int first = Progress().MoneySoftIncrementLevel();
    auto* row = At<MenuBodyRowUpgrade>(std::string(content) + "/MoneySoftIncrement");
    ASSERT_TRUE(row);
    // The last click brings the level to buySoftOnlyLevels + 1. With first at 1 and
    // buySoftOnlyLevels at 5, click runs from 1 to 5 and the level ends at 6.
    for (int click = 1; first + click <= row->buySoftOnlyLevels + 1; ++click) {
        // Press and release fall in different frames, so the interface sees the button held before
        // it is let go.
        engine->GetInput().Press(0, place);
        driver.Step();
        engine->GetInput().Release(0, place);
        driver.RunSeconds(0.2);
        // Checked after each click, not just at the end, so a lost or doubled click is reported
        // with its number.
        EXPECT_EQ(Progress().MoneySoftIncrementLevel(), first + click) << "click " << click;
    }
}

class DeveloperModeTest : public UpgradesInGameTest {
protected:
    // The flag is static and is set before the base fixture starts, so developer mode is already
    // on while the scene is set up.
    void SetUp() override {
        UI::Menu::Menu::SetDeveloperMode(true);
        UpgradesInGameTest::SetUp();
    }
    // The flag outlives the fixture. It goes off again after the base teardown, or later tests
    // that expect no Cheats tab would find one.
    void TearDown() override {
        UpgradesInGameTest::TearDown();
        UI::Menu::Menu::SetDeveloperMode(false);
    }
};

TEST_F(DeveloperModeTest, TheDeveloperTabComesAfterTheOthers) {
    ASSERT_TRUE(engine->FindObject("/UI/Menu/Tabs/Cheats"));
    auto* tab = At<engine::ui::Toggle>("/UI/Menu/Tabs/Cheats");
    ASSERT_TRUE(tab);
    const auto& tabs = FindMenu()->Tabs();
    ASSERT_FALSE(tabs.empty());
    EXPECT_EQ(tabs.back()->Owner().Name(), "Cheats");
    tab->SetIsOn(true);
    driver.RunSeconds(0.5);
    auto* cheats = At<UI::Menu::MenuBodyCheats>("/UI/Menu/Bodies/Cheats");
    ASSERT_TRUE(cheats);
    EXPECT_EQ(cheats->BuildingName(), "EiffelTower");
    // A known balance makes the expected amount exact: 3 before the click, 30 after it.
    SetSoft(3);
    At<engine::ui::Button>("/UI/Menu/Bodies/Cheats/Buttons/AddMoneySoft")->OnClick.Raise();
    EXPECT_DOUBLE_EQ(Soft(), 30);
    // Steps go to the building and into the progress.
    const int before = Building().Step();
    At<engine::ui::Button>("/UI/Menu/Bodies/Cheats/Buttons/AddSteps10")->OnClick.Raise();
    EXPECT_EQ(Building().Step(), before + 10);
    int saved = 0;
    // The ten steps may land on more than one element, so the sum over all of them is compared
    // with the building's total.
    for (const Data::Element* element : Building().Elements()) saved += Progress().GetElementStep("EiffelTower", element);
    EXPECT_EQ(saved, before + 10);
}

}  // namespace
}  // namespace UpgradesTesting

namespace UpgradesTesting {
namespace {

TEST_F(DeveloperModeTest, ResettingAdTimersEndsEveryCooldown) {
    auto* boosts = Gameplay::BoostsController::Instance();
    std::vector<Gameplay::BoostsController::UsageInfo*> usages;
    for (const Data::Boosts::Boost* boost : boosts->All()) {
        // Filled by TryGet through a reference. Boosts that yield no usage record are passed over.
        Gameplay::BoostsController::UsageInfo* usage = nullptr;
        if (boosts->TryGet(boost, usage) && usage) usages.push_back(usage);
    }
    ASSERT_FALSE(usages.empty());
    int cooling = 0;
    for (auto* usage : usages) {
        usage->Use(false);
        // The comparison adds 1 for a boost whose next use lies in the future and 0 for one that
        // has no cooldown to wait for.
        cooling += usage->NextUsageTime() > Common::SyncTime::SyncedTime();
    }
    // With nothing cooling down, the final check would hold even if the button did nothing.
    ASSERT_GT(cooling, 0) << "no boost of the content has an advert cooldown";
    At<engine::ui::Button>("/UI/Menu/Bodies/Cheats/Buttons/ResetBoostsAdsCooldown")->OnClick.Raise();
    for (auto* usage : usages) EXPECT_LE(usage->NextUsageTime(), Common::SyncTime::SyncedTime()) << usage->Boost().Name();
}

}  // namespace
}  // namespace UpgradesTesting
