// A purchase interrupted by a kill (a real child process, SIGKILL inside a save, no chance to save at
// quit) after the store charged for it and before its boosts were applied is delivered at the next
// start, and only once: the boosts the killed run applied already are not handed out again.

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "content/content.h"
#include "data/progress.h"
#include "engine/data_folder.h"
#include "engine/ui/ui_system.h"
#include "gameplay/gameplay_controller.h"
#include "tests/common/store_fixture.h"
#include "ui/modals/boost_modals.h"

namespace StoreTesting {
namespace {

// Kills the child just before its next change to the data folder: inside the first save after the
// point it reached, chosen by what the game does rather than by the clock.
void KillAtNextChange(engine::FolderChange, std::string_view) { ::kill(::getpid(), SIGKILL); }

// The child: the whole game; buys the starter pack, collects `claimed` of its three windows (the
// newest first), reports that it got there, then plays on until it kills itself inside its next save.
// Only the engine here, never the test framework.
[[noreturn]] void BuyAndPlayUntilKilled(const std::filesystem::path& dir, int claimed, int readyFd) {
    {
        engine::Engine e(engine::EngineConfig{dir});
        engine::HeadlessDriver driver(e);
        content::RegisterContent(e);
        e.GetScreen().SetSize({540, 960});
        e.LoadScene("Loading");
        if (!driver.RunUntil([&] { return e.FindScene("EiffelTower") != nullptr; }, 1800)) _exit(3);
        driver.Step(10);
        Gameplay::ShopController* shop = Gameplay::ShopController::Instance();
        shop->Purchase(starterPack);
        driver.Step(2);
        Store::LocalTestStore* store = Store::StoreLocator::Local();
        if (!store || !store->Window()) _exit(4);
        store->Confirm();
        driver.Step(2);
        // The newest window is the income one; closing it applies that boost.
        auto* newest = e.FindComponent<UI::Modals::BoostPassiveIncomeModal>();
        if (!newest) _exit(5);
        if (claimed > 0) newest->Hide();
        driver.Step(2);
        if (::write(readyFd, "r", 1) != 1) _exit(6);
        engine::DataFolder::SetChangeHookForTests(&KillAtNextChange);
        driver.RunSeconds(30);
        _exit(7);  // nothing was saved in all that time
    }
}

bool WaitForByte(int fd) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 60000) != 1) return false;
    char c = 0;
    return ::read(fd, &c, 1) == 1;
}

class StoreKill : public StoreGame, public ::testing::WithParamInterface<int> {};

TEST_P(StoreKill, APurchaseKilledBeforeDeliveryIsDeliveredOnceAtTheNextStart) {
    const int claimedBeforeKill = GetParam();
    // A first run makes the game and its slots, so the child loads a saved game.
    Start();
    const double hardAtStart = Hard();
    Quit();

    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        BuyAndPlayUntilKilled(dir, claimedBeforeKill, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    const bool ready = WaitForByte(pipeFds[0]);
    ::close(pipeFds[0]);
    if (!ready) ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(ready) << "the child did not get to the purchase (status " << status << ")";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended on its own, status " << status;

    // The next start hands out exactly what the killed run had not applied.
    Start();
    EXPECT_EQ(Hard(), hardAtStart);
    ASSERT_EQ(Shop()->Purchases().Pending().size(), 1u);
    EXPECT_EQ(OpenBoostWindows(), 3 - claimedBeforeKill);
    EXPECT_EQ(engine->FindComponents<UI::Modals::BoostMoneyHardModal>().size(), 1u);
    EXPECT_EQ(engine->FindComponents<UI::Modals::BoostPassiveIncomeModal>().size(), claimedBeforeKill > 0 ? 0u : 1u);
    // The store does not charge or hand it over again.
    EXPECT_TRUE(TestStore()->OpenTransactions().empty());
    ClaimBoostWindows();
    EXPECT_EQ(Hard(), hardAtStart + 80);
    EXPECT_TRUE(Shop()->Purchases().Pending().empty());
    Quit();

    // And never again after that.
    Start();
    EXPECT_EQ(OpenBoostWindows(), 0);
    EXPECT_EQ(Hard(), hardAtStart + 80);
}

INSTANTIATE_TEST_SUITE_P(WindowsClaimedBeforeTheKill, StoreKill, ::testing::Values(0, 1));

}  // namespace
}  // namespace StoreTesting
