// The back key (Escape): it closes the topmost window the way that window's close button does, passes
// over messages that fade by themselves, leaves a window alone whose close button cannot be pressed
// now, and with no window open opens the settings.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "gameplay/gameplay_controller.h"
#include "tests/common/engine_fixture.h"
#include "tests/common/start_windows.h"
#include "tests/common/tutorial_done.h"
#include "ui/back_key.h"
#include "ui/modals/message_modal.h"
#include "ui/modals/modal.h"
#include "ui/modals/quit_confirm_modal.h"
#include "ui/modals/settings_modal.h"
#include "ui/modals/rate_us_modal.h"

namespace {

using engine::ui::BackStack;
using UI::Modals::ModalOrder;

// A window with an optional close button, as the game's windows have.
struct ClosableModal : engine::Cloneable<ClosableModal, UI::Modals::Modal<ClosableModal>> {
    static constexpr std::string_view FullTypeName = "UI.Modals.ClosableModal";
    // Static, because the windows come from a registered template and the fixture can't hand the
    // vector to each one. OnHide uses it without a null check, so it must point to a live vector
    // before a window hides.
    static inline std::vector<std::string>* journal = nullptr;
    engine::Ref<engine::ui::Button> close;
    void OnHide() override { journal->push_back("hide " + Owner().Name()); }

protected:
    // Null when the window was opened without a button; the back stack then hides the window
    // directly, with no click handler involved.
    engine::ui::Button* BackButton() const override { return close.Get(); }
};

class BackStackTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        ModalOrder::ResetForTests();
        ClosableModal::journal = &journal;
        // Registered before the first Open, which instantiates the window from this template. The
        // path is FullTypeName with slashes for dots.
        engine->GetAssets().RegisterTemplate("UI/Modals/ClosableModal", [](engine::SceneObject& root) { root.AddComponent<ClosableModal>(); });
    }
    void TearDown() override {
        // The engine is torn down before the order is reset, so whatever the teardown does to the
        // order is cleared too and the next test starts afresh.
        EngineTest::TearDown();
        ModalOrder::ResetForTests();
    }
    // Windows stack in the order of these calls, so the last one opened is the first that CloseTop
    // meets. The name set here is what the journal entries carry.
    ClosableModal* Open(const std::string& name, bool withButton) {
        ClosableModal* modal = ClosableModal::Instantiate();
        modal->Owner().SetName(name);
        if (withButton) {
            auto* button = engine->CreateObject("Close", &modal->Owner())->AddComponent<engine::ui::Button>();
            // The handler writes its entry before it calls Hide, so a close through the button
            // leaves two entries in a fixed order, while a direct hide leaves only "hide" and the
            // name.
            button->OnClick.Add(modal, [this, modal] {
                journal.push_back("close button of " + modal->Owner().Name());
                modal->Hide();
            });
            modal->close = button;
        }
        return modal;
    }
    BackStack& Back() { return engine->Ui().Back(); }
    std::vector<std::string> journal;
};

TEST_F(BackStackTest, TheTopmostWindowClosesFirstAsItsCloseButtonWould) {
    Open("A", false);
    ClosableModal* b = Open("B", true);
    Open("C", false);
    EXPECT_EQ(Back().CloseTop(), BackStack::Result::Closed);
    EXPECT_EQ(journal, std::vector<std::string>{"hide C"});
    driver.Step();

    // B's close button is hidden (a wheel spinning, say): B stays, and so does A under it.
    b->close->Owner().SetActive(false);
    EXPECT_EQ(Back().CloseTop(), BackStack::Result::Refused);
    // Interaction is switched off before the button is shown again, so this refusal comes from the
    // second condition alone: a visible button that can't be pressed.
    b->close->SetInteractable(false);
    b->close->Owner().SetActive(true);
    EXPECT_EQ(Back().CloseTop(), BackStack::Result::Refused);
    // Still just C's entry: neither refusal ran B's click handler nor reached through to A.
    EXPECT_EQ(journal.size(), 1u);
    b->close->SetInteractable(true);
    EXPECT_EQ(Back().CloseTop(), BackStack::Result::Closed);
    // The button's entry ahead of "hide B" proves that CloseTop clicked the button instead of
    // hiding the window itself.
    EXPECT_EQ(journal, (std::vector<std::string>{"hide C", "close button of B", "hide B"}));
    driver.Step();

    EXPECT_EQ(Back().CloseTop(), BackStack::Result::Closed);
    driver.Step();
    EXPECT_EQ(journal.back(), "hide A");
    EXPECT_EQ(Back().CloseTop(), BackStack::Result::NothingOpen);
}

TEST_F(BackStackTest, AWindowClosedOtherwiseOrDestroyedLeavesTheStack) {
    ClosableModal* a = Open("A", false);
    ClosableModal* b = Open("B", false);
    b->Hide();  // by its own button, say
    // A is destroyed without Hide, so OnHide never runs for it and the journal should hold B's
    // entry alone.
    engine->Destroy(&a->Owner());
    driver.Step();
    EXPECT_TRUE(Back().IsEmpty());
    EXPECT_EQ(Back().CloseTop(), BackStack::Result::NothingOpen);
    EXPECT_EQ(journal, std::vector<std::string>{"hide B"}) << "nothing is hidden twice";
}

// The gameplay screen of a new game, its start windows put away.
class BackKeyInGameTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        content::RegisterContent(*engine);
        testing_support::FinishTutorial(*engine);
        engine->LoadScene("Loading");
        // Polls for at most 2400 steps. A failure here is fatal in SetUp, so gtest skips the test
        // body instead of running it without a game.
        ASSERT_TRUE(driver.RunUntil([] { return testing_support::InitializedGameplay() != nullptr; }, 2400));
        testing_support::PutAwayStartWindows(*engine, driver);
    }
    // Steps two frames after the press, so that callers can check the outcome at once.
    void PressEscape() {
        engine->GetInput().PressKey("Escape");
        driver.Step(2);
    }
    // Returns null when no such component is found, which is how the test below tells that a
    // window has closed.
    template <class T>
    T* Find() const { return engine->FindComponent<T>(); }
};

TEST_F(BackKeyInGameTest, EscapeClosesTheTopWindowThenOpensSettingsWhereTheGameIsLeft) {
    ASSERT_NE(UI::Modals::RateUsModal::Instantiate(), nullptr);
    // Opened after the rating request, so the message lies above it and the first Escape has to
    // pass over it.
    ASSERT_NE(UI::Modals::MessageModal::Show("Message_HardNotEnough"), nullptr);
    PressEscape();
    EXPECT_EQ(Find<UI::Modals::RateUsModal>(), nullptr) << "the rating request closed as by Later";
    EXPECT_NE(Find<UI::Modals::MessageModal>(), nullptr) << "a message fades by itself";
    EXPECT_EQ(Find<UI::Modals::SettingsModal>(), nullptr);

    PressEscape();
    ASSERT_NE(Find<UI::Modals::SettingsModal>(), nullptr) << "nothing left to close: Escape opens the settings";
    PressEscape();
    EXPECT_EQ(Find<UI::Modals::SettingsModal>(), nullptr) << "and closes them again";

    // From no settings window, three presses open, close and open it again, so exactly one must
    // remain.
    PressEscape();
    PressEscape();
    PressEscape();
    EXPECT_EQ(engine->FindComponents<UI::Modals::SettingsModal>().size(), 1u) << "one window, not one per press";
    auto* settings = Find<UI::Modals::SettingsModal>();
    ASSERT_NE(settings, nullptr);
    // Raises the click event directly, without a tap at a screen position. The settings pointer is
    // used again below, which holds only because Escape closes the question and not the settings.
    settings->quit->OnClick.Raise();
    driver.Step(2);
    ASSERT_NE(Find<UI::Modals::QuitConfirmModal>(), nullptr) << "leaving is asked inside the settings";
    PressEscape();
    EXPECT_EQ(Find<UI::Modals::QuitConfirmModal>(), nullptr) << "Escape on the question means stay";
    EXPECT_NE(Find<UI::Modals::SettingsModal>(), nullptr) << "the settings stay under it";
    EXPECT_FALSE(engine->IsQuitting());

    settings->quit->OnClick.Raise();
    driver.Step(2);
    auto* question = Find<UI::Modals::QuitConfirmModal>();
    ASSERT_NE(question, nullptr);
    question->quitButton->OnClick.Raise();
    // Checked without another step: the quit button's handler must set the flag during the click
    // itself.
    EXPECT_TRUE(engine->IsQuitting());
}

}  // namespace
