// The bank reminder of the whole game, headless, on a session bus of the test's own: leaving the game
// schedules it, the desktop shows it at its time, coming back cancels it, and the quit hands it to the
// service manager, whose timer the next start stops.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/content.h"
#include "data/balance.h"
#include "data/elements.h"
#include "data/progress.h"
#include "data/table.h"
#include "economy/income_controller.h"
#include "engine/device.h"
#include "engine/engine.h"
#include "engine/headless_driver.h"
#include "engine/notifications/desktop_notifications.h"
#include "engine/settings.h"
#include "engine/ui/ui_system.h"
#include "framework/extensions.h"
#include "gameplay/gameplay_controller.h"
#include "services/movrelle/movrelle_locator.h"
#include "services/notifications_controller.h"
#include "tests/common/start_windows.h"
#include "tests/common/fake_desktop.h"
#include "tests/common/session_bus.h"

namespace {

using NotificationsTesting::FakeDesktop;
using NotificationsTesting::FindProperty;

// Seconds since 1970, as the game's clock gives them here. The quit test expects the calendar text
// for five hours later, 13:00:00 UTC, so a change of this value means changing that string too.
constexpr double start = 1800000000;  // 2027-01-15 08:00:00 UTC
constexpr double hour = 3600;
// The fixed English end of the reminder's body, which ExpectedBody puts after the amount. It
// matches only because SetUp forces the language to English.
constexpr const char* bodyEnd = " coins are waiting for you. Come and collect them!";

// The shipped balance with 14 bank levels instead of 10: level 2 keeps 2 h and the last one holds 8 h
// (3600 + 1800 per level).
std::string BalanceWithEightHourBank() {
    std::string table(*engine::Assets::Text("balance.tsv"));
    // The row has to match the shipped table byte for byte, tabs included. If the shipped numbers
    // change, the search fails and the empty string returned stops Start at its check, rather than
    // letting the tests run on the wrong bank.
    const std::string row = "bankTime\t\t\t\t3600\t1\t1800\t500\t2\t0\t10";
    const size_t at = table.find(row);
    if (at == std::string::npos) return {};
    // Only the last column differs. With 14 levels the last bank holds 3600 + 14 * 1800 = 28800 s,
    // which is 8 h; with 10 it would hold 6 h and the mean with 2 h would be 4 h, not the five the
    // tests expect.
    return table.replace(at, row.size(), "bankTime\t\t\t\t3600\t1\t1800\t500\t2\t0\t14");
}

// Each test drives one or more runs of the game through Start, Leave, Return and Quit. The bus,
// the fake desktop, the data folder and the clock belong to the fixture and outlast a run, so a
// second Start meets what the first one left behind.
class BankReminderTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!bus.Problem().empty()) GTEST_SKIP() << bus.Problem();
        static int counter = 0;
        // The process id keeps test programs running side by side apart, and the counter does the
        // same for the tests within one program.
        dir = std::filesystem::temp_directory_path() / ("landmarks-reminder-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dir);
        desktop = std::make_unique<FakeDesktop>(bus.Address(), FakeDesktop::Roles{});
        ASSERT_TRUE(desktop->Ready());
        // The clock reads the fixture's own field, so a test moves time by assigning to now. It
        // holds a pointer to the fixture, which is why TearDown has to reset it.
        engine::Device::SetClock([this] { return now; });
        engine::Device::SetLanguageOverride(engine::SystemLanguage::English);
        Movrelle::MovrelleLocator::SetBackend(Movrelle::MovrelleLocator::Backend::None);
    }

    void TearDown() override {
        // The driver was built on a reference to the engine, so it goes first.
        driver.reset();
        engine.reset();
        engine::Notifications::Reset();
        engine::Device::ResetClock();
        engine::Device::SetLanguageOverride(std::nullopt);
        // The switch is static and would carry over into the next test if this one stopped early.
        Utils::NotificationsController::SetSwitchedOffForRun(false);
        std::error_code ec;
        // The error code keeps a failed removal from throwing. TearDown also runs after a skipped
        // SetUp, when dir is still empty.
        std::filesystem::remove_all(dir, ec);
    }

    // A game process: its own connection to the bus, the game run up to its landmark.
    void Start() {
        engine::DesktopNotificationsOptions options;
        options.busAddress = bus.Address();
        options.busctlPath = "/usr/bin/busctl";
        std::string error;
        auto backEnd = engine::OpenDesktopNotifications(options, &error);
        ASSERT_NE(backEnd, nullptr) << error;
        // Set before the engine exists, so the game finds this back end from its first frame. On a
        // second Start it replaces the one the previous run used, which Quit leaves in place.
        engine::Notifications::Set(std::move(backEnd));
        engine = std::make_unique<engine::Engine>(engine::EngineConfig{dir});
        driver = std::make_unique<engine::HeadlessDriver>(*engine);
        content::RegisterContent(*engine);
        const std::string table = BalanceWithEightHourBank();
        ASSERT_FALSE(table.empty());
        // Registered after the game's own content and before the first scene loads, so the game
        // plays with the altered balance. The loader holds its own copy of the table because it
        // can be called after this function has returned.
        engine->GetAssets().RegisterData(Data::Balance::AssetPath(), [table] {
            auto balance = std::make_unique<Data::Balance>();
            balance->OnData(Data::SplitTable(table), *Data::Elements::Instance());
            return balance;
        });
        engine->GetScreen().SetSize({540, 960});
        engine->LoadScene("Loading");
        ASSERT_TRUE(driver->RunUntil([] { return engine::Current().FindScene("EiffelTower") != nullptr; }, 900));
        testing_support::PutAwayStartWindows(*engine, *driver);
        // Level 2 makes a full bank 3600 + 2 * 1800 = 7200 s; the 2 * hour in ExpectedBody and the
        // five-hour delay both rest on it.
        Data::Progress::Instance()->SetBankTimeLevel(2);
    }

    void Build(int steps) {
        Gameplay::Building* building = Gameplay::GameplayController::Instance()->CurrentBuilding();
        ASSERT_NE(building, nullptr);
        building->AddSteps(steps, true, true);
        driver->Step(5);
    }

    // What the reminder should say now: a full bank's offline income.
    static std::string ExpectedBody() {
        // The amount is that of a full bank, 2 h of income, and not of the five hours until the
        // reminder fires. Below one coin there would be no reminder, so the check makes sure that
        // the test has something to compare.
        const double income = Gameplay::IncomeController::Instance()->GetIncomeForDuration(2 * hour, true);
        EXPECT_GE(income, 1);
        return Common::Extensions::ToPostfixNotation(income, false) + bodyEnd;
    }

    void Leave() {
        // Focus goes before the pause and comes back after it in Return; the step then lets the
        // game act on both.
        engine->NotifyFocus(false);
        engine->NotifyPause(true);
        driver->Step();
    }
    void Return() {
        engine->NotifyPause(false);
        engine->NotifyFocus(true);
        driver->Step();
    }
    void Quit() {
        Leave();
        engine->RequestQuit();
        driver->Step();
        // The bus, the desktop and the notification back end stay alive, so a test can still read
        // which calls the quit made.
        driver.reset();
        engine.reset();
    }

    NotificationsTesting::SessionBus bus;
    std::unique_ptr<FakeDesktop> desktop;
    std::filesystem::path dir;
    double now = start;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::HeadlessDriver> driver;
};

TEST_F(BankReminderTest, LeavingSchedulesOneDailyReminderFiveHoursAheadShownAtItsTimeAndCancelledOnReturn) {
    Start();
    Build(40);
    const std::string body = ExpectedBody();
    Leave();
    std::vector<engine::LocalNotification> pending = engine::Notifications::Get().Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].fireTime, start + 5 * hour);  // the mean of 2 h and 8 h
    EXPECT_EQ(pending[0].repeatInterval, 24 * hour);
    EXPECT_EQ(pending[0].channelId, "main");
    EXPECT_EQ(pending[0].title, "Your bank is filling up");
    EXPECT_EQ(pending[0].body, body);

    // Losing focus again while away schedules nothing new.
    engine->NotifyFocus(false);
    driver->Step();
    EXPECT_EQ(engine::Notifications::Get().Pending().size(), 1u);

    // The game goes on in the background; the desktop shows the reminder at its time.
    now = start + 5 * hour - 1;
    driver->Step();
    EXPECT_TRUE(desktop->Calls("Notify").empty());
    now = start + 5 * hour;
    driver->Step();
    ASSERT_EQ(desktop->Calls("Notify").size(), 1u);
    EXPECT_EQ(desktop->Calls("Notify")[0].arguments[3], "Your bank is filling up");
    EXPECT_EQ(desktop->Calls("Notify")[0].arguments[4], body);

    Return();
    EXPECT_TRUE(engine::Notifications::Get().Pending().empty());
    // The reminder is on the desktop by now and repeats daily, so coming back has to close what is
    // shown as well as empty the pending list.
    EXPECT_EQ(desktop->Calls("CloseNotification").size(), 1u);
    EXPECT_FALSE(Utils::NotificationsController::Instance()->IsBankScheduled());

    // Leaving again tells the amount of that moment.
    Build(40);
    const std::string later = ExpectedBody();
    // Forty more steps must change the amount, or the comparison below could not tell a new body
    // from the old one.
    ASSERT_NE(later, body);
    Leave();
    pending = engine::Notifications::Get().Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].body, later);
    // The delay counts from the new leaving: now stands at start + 5 h, so this reminder is due at
    // start + 10 h.
    EXPECT_EQ(pending[0].fireTime, now + 5 * hour);
}

TEST_F(BankReminderTest, TheQuitHandsTheReminderToTheServiceManagerAndTheNextStartStopsIt) {
    Start();
    Build(40);
    const std::string body = ExpectedBody();
    Quit();
    ASSERT_EQ(desktop->Calls("StartTransientUnit").size(), 1u);
    // Argument 2 holds the timer's properties, and argument 3 the units started along with it,
    // here the service that shows the text.
    const nlohmann::json call = desktop->Calls("StartTransientUnit")[0].arguments;
    EXPECT_EQ(FindProperty(call[2], "TimersCalendar")->at(0).at(1), "2027-01-15 13:00:00 UTC");
    // The daily repeat in microseconds: 24 * 3600 * 1000000.
    EXPECT_EQ(FindProperty(call[2], "TimersMonotonic")->at(0).at(1), 86400000000ull);
    const std::vector<std::string> argv = FindProperty(call[3][0][1], "ExecStartEx")->at(0).at(1);
    // The whole body has to be one argument of the command, not split at its spaces.
    EXPECT_NE(std::find(argv.begin(), argv.end(), body), argv.end());
    EXPECT_EQ(desktop->Units().size(), 2u);  // the timer and its service
    EXPECT_TRUE(desktop->Calls("Notify").empty());

    // At 10:00 the reminder is still three hours away, so the start has to stop a timer that has
    // not fired yet.
    now += 2 * hour;
    Start();
    EXPECT_TRUE(desktop->Units().empty());
    EXPECT_EQ(desktop->Calls("StopUnit").size(), 2u);
}

TEST_F(BankReminderTest, APlayerWithoutIncomeGetsNoReminder) {
    Start();
    // Nothing is built in this test, and this confirms that a full bank then earns less than one
    // coin.
    ASSERT_LT(Gameplay::IncomeController::Instance()->GetIncomeForDuration(2 * hour, true), 1);
    Leave();
    EXPECT_TRUE(engine::Notifications::Get().Pending().empty());
    EXPECT_FALSE(Utils::NotificationsController::Instance()->IsBankScheduled());
    // Quit leaves once more before it ends the run, so the second leaving must not schedule
    // anything either.
    Quit();
    EXPECT_TRUE(desktop->Calls("StartTransientUnit").empty());
}

TEST_F(BankReminderTest, SwitchedOffByTheStoredSettingOrForTheRunNothingIsScheduled) {
    // Each round is a complete run of the game, with income enough for a reminder, so only the
    // switch can be what prevents it.
    for (const bool bySetting : {true, false}) {
        SCOPED_TRACE(bySetting ? "setting" : "command line");
        Start();
        Build(40);
        if (bySetting)
            engine->GetSettings().SetInt(Utils::NotificationsController::enabledKey, 0);
        else
            Utils::NotificationsController::SetSwitchedOffForRun(true);
        Leave();
        EXPECT_TRUE(engine::Notifications::Get().Pending().empty());
        Quit();
        EXPECT_TRUE(desktop->Calls("StartTransientUnit").empty());
        Utils::NotificationsController::SetSwitchedOffForRun(false);
        // Removes the stored setting along with the progress, so the second round rests on the
        // run's switch alone.
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
