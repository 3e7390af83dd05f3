/*
 * Checks how modal windows stack, close and fail to open, using a small window class registered as
 * a template. Opening a window takes the next sorting order and closing it gives the order back,
 * which the tests read after a frame has run. That order is shared by all windows, so the fixture
 * resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets.h"
#include "tests/common/engine_fixture.h"
#include "ui/modals/modal.h"

namespace {

using UI::Modals::ModalOrder;

// The journal is static because Instantiate creates the windows and the test cannot hand each one
// a pointer. It must be set before any window hides.
struct TestModal : engine::Cloneable<TestModal, UI::Modals::Modal<TestModal>> {
    static constexpr std::string_view FullTypeName = "UI.Modals.TestModal";
    static inline std::vector<std::string>* journal = nullptr;
    bool keep = false;
    int canvasOrder = 0;
    void OnHide() override { journal->push_back("hide " + Owner().Name()); }
    // True means that the window takes care of its own hiding and is not destroyed.
    bool TryHideAnimated() override { return keep; }
    void OnSortingOrder(int order) override { canvasOrder = order; }
};

class ModalTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        ModalOrder::ResetForTests();
        TestModal::journal = &journal;
        engine->GetAssets().RegisterTemplate("UI/Modals/TestModal", [](engine::SceneObject& root) { root.AddComponent<TestModal>(); });
        engine->GetAssets().RegisterTemplate("UI/Empty", [](engine::SceneObject&) {});
    }
    void TearDown() override {
        EngineTest::TearDown();
        ModalOrder::ResetForTests();
    }
    std::vector<std::string> journal;
};

TEST_F(ModalTest, WindowsOpenAboveEachOtherAndFreeTheirOrderWhenClosed) {
    TestModal* a = TestModal::Instantiate();
    TestModal* b = TestModal::Instantiate();
    TestModal* c = TestModal::Instantiate();
    ASSERT_TRUE(a && b && c);
    // Orders count up from a base of 1000.
    EXPECT_EQ(a->canvasOrder, 1001);
    EXPECT_EQ(b->canvasOrder, 1002);
    EXPECT_EQ(c->canvasOrder, 1003);
    c->Hide();
    b->Hide();
    driver.Step();
    EXPECT_EQ(ModalOrder::CurrentOrder(), 1001);
    a->Hide();
    driver.Step();
    EXPECT_EQ(ModalOrder::CurrentOrder(), 1000);
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(ModalTest, AWindowThatKeepsItselfSeesOnHideOnEveryHide) {
    TestModal* a = TestModal::Instantiate();
    a->keep = true;
    a->Hide();
    a->Hide();
    driver.Step();
    engine::Ref<TestModal> alive(a);
    EXPECT_TRUE(alive.Get());
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(ModalTest, AMissingTemplateGivesNoWindow) {
    engine::ScopedLogCapture log;
    EXPECT_EQ(TestModal::Instantiate("UI/Nowhere"), nullptr);
    // This template exists but carries no TestModal, and it counts as missing too.
    EXPECT_EQ(TestModal::Instantiate("UI/Empty"), nullptr);
    EXPECT_EQ(log->Count("No modal template"), 2u);
    driver.Step();
    // Failed openings must not hold on to an order.
    EXPECT_EQ(ModalOrder::CurrentOrder(), 1000);
}

}  // namespace
