// The developer body: money by tens, every building taken, the offline-income window on demand, and
// buttons that still reach the body after the template was copied.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "content/menu/cheats_body_builder.h"
#include "economy/income_controller.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/common/upgrades_fixture.h"
#include "ui/menu/cheats/menu_body_cheats.h"

namespace UpgradesTesting {
namespace {

using Common::Currency;

class CheatsTest : public UpgradesFixture {
protected:
    // The body under test is a copy of a template, so references between the buttons and the body
    // have to survive the copying.
    void SetUp() override {
        UpgradesFixture::SetUp();
        // The canvas is laid out against this size, which the taps on the buttons depend on.
        engine->GetScreen().SetSize({540, 960});
        engine::SceneObject* canvas = engine->CreateObject("UI");
        canvas->AddComponent<engine::ui::Canvas>();
        // Built as the template is, then copied as the menu copies it.
        engine::SceneObject* source = engine->CreateObject("CheatsTemplate", canvas, false);
        // The template is built on an inactive object and stays inactive, so the copy is the one
        // live body on the canvas.
        content::menu::BuildCheatsBody(*source);
        engine::SceneObject* copy = engine->Instantiate(*source, canvas);
        copy->SetActive(true);
        // Taken from the copy, not the template. A button still wired to the template's body would
        // leave this one out of the path the tests exercise.
        body = copy->GetComponent<UI::Menu::MenuBodyCheats>();
    }
    // Looks only under the body's "Buttons" child and gives null when that child, the named object
    // or its button component is absent.
    engine::ui::Button* ButtonNamed(const std::string& name) {
        engine::SceneObject* buttons = body->Owner().Find("Buttons");
        engine::SceneObject* object = buttons ? buttons->Find(name) : nullptr;
        return object ? object->GetComponent<engine::ui::Button>() : nullptr;
    }

    UI::Menu::MenuBodyCheats* body = nullptr;
};

// Adding multiplies by ten and subtracting divides by ten, so 12.5 becomes 125 and returns to
// 12.5. Zero stays zero both ways, and hard money is not rounded to whole units: 3 becomes 0.3.
TEST_F(CheatsTest, MoneyGoesUpAndDownByTens) {
    struct Case {
        Currency currency;
        double before;
        bool add;
        double after;
    };
    const std::vector<Case> cases = {
        {Currency::Soft, 0, true, 0}, {Currency::Soft, 12.5, true, 125}, {Currency::Soft, 125, false, 12.5},
        {Currency::Hard, 3, true, 30},  {Currency::Hard, 3, false, 0.3}, {Currency::Hard, 0, false, 0},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        Progress()->SetMoney(c.currency, c.before);
        c.add ? body->AddMoney(c.currency) : body->SubMoney(c.currency);
        EXPECT_DOUBLE_EQ(Progress()->GetMoney(c.currency), c.after) << "case " << i;
    }
}

// One button adds soft money and the other subtracts hard money, so a mix-up of currency or
// direction gives a wrong sum: 7 * 10 = 70 and 50 / 10 = 5.
TEST_F(CheatsTest, TheCopiedButtonsReachTheBody) {
    SetSoft(7);
    Tap(ButtonNamed("AddMoneySoft"));
    EXPECT_DOUBLE_EQ(Soft(), 70);
    Progress()->SetMoney(Currency::Hard, 50);
    Tap(ButtonNamed("SubMoneyHard"));
    EXPECT_DOUBLE_EQ(Progress()->GetMoney(Currency::Hard), 5);
}

TEST_F(CheatsTest, OwnAllBuildingsTakesEveryMissingOneInSlotZero) {
    body->OwnAllBuildings();
    const auto& owned = Progress()->OwnedBuildings();
    ASSERT_EQ(owned.size(), 3u);
    EXPECT_EQ(owned[0].name, "EiffelTower");
    // The order in which the missing buildings are added is not part of the rule, so their names
    // are sorted before the comparison.
    std::vector<std::string> added{owned[1].name, owned[2].name};
    std::sort(added.begin(), added.end());
    EXPECT_EQ(added, (std::vector<std::string>{"BigBen", "LeaningTower"}));
    for (const auto& building : owned) EXPECT_EQ(building.slotId, 0) << building.name;
    // A second call finds nothing missing and must not add duplicates.
    body->OwnAllBuildings();
    EXPECT_EQ(Progress()->OwnedBuildings().size(), 3u);
}

TEST_F(CheatsTest, OfflineIncomeComesAsAfterAFullBank) {
    Build("Stone", 4);  // 8 a second
    // At this level the bank holds 7200 seconds, two hours of income, which is the duration the
    // report must carry.
    Progress()->SetBankTimeLevel(2);
    std::vector<Gameplay::IncomeController::OfflineIncomeInfo> reports;
    // Subscribed before the tap so the report is not missed. The handler writes into the local
    // list, and the size check then proves that one tap gives exactly one report.
    Gameplay::IncomeController::Instance()->OnOfflineIncomeChanged.Add(
        [&](Gameplay::IncomeController::OfflineIncomeInfo info) { reports.push_back(info); });
    Tap(ButtonNamed("GetOfflineIncome"));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_DOUBLE_EQ(reports[0].Duration, 7200);
    // Four steps of Stone earn 8 a second, so a full bank is 8 * 7200 = 57600.
    EXPECT_DOUBLE_EQ(reports[0].Amount, 8 * 7200);
    EXPECT_TRUE(reports[0].IsVerified);
    EXPECT_DOUBLE_EQ(reports[0].CalculationTime, 0);
}

}  // namespace
}  // namespace UpgradesTesting
