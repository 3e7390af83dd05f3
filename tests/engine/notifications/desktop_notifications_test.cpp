// The desktop back end against a real session bus (a dbus-daemon of the test's own) and a notification
// service and service manager played by the test.

#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <string>

#include "engine/log.h"
#include "engine/notifications/desktop_notifications.h"
#include "tests/common/child_process.h"
#include "tests/common/fake_desktop.h"
#include "tests/common/session_bus.h"

namespace {

using NotificationsTesting::FakeDesktop;
using NotificationsTesting::FindProperty;
using NotificationsTesting::SessionBus;

constexpr double start = 1800000000;  // 2027-01-15 08:00:00 UTC
constexpr double day = 86400;
constexpr const char* busctl = "/usr/bin/busctl";

// Each test has a bus of its own, on which FakeDesktop plays the services and records the calls
// made to them. The back end under test talks to that bus, and the tests compare the recorded
// calls with what they scheduled. Time is passed in as a number, so no test waits for a
// notification to fall due.
class DesktopNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Where no bus can be had, the tests are skipped instead of failed: gtest does not run a
        // test's body after a skip in SetUp.
        if (!bus.Problem().empty()) GTEST_SKIP() << bus.Problem();
    }

    // Roles choose which services the fake plays and how they behave. Each call makes a new fake,
    // so its record of calls starts empty, and the fake is up before the back end opens.
    std::unique_ptr<engine::LocalNotifications> Open(FakeDesktop::Roles roles = {}) {
        desktop.reset();  // the names are free again for the next one
        desktop = std::make_unique<FakeDesktop>(bus.Address(), roles);
        EXPECT_TRUE(desktop->Ready());
        engine::DesktopNotificationsOptions options;
        options.busAddress = bus.Address();
        options.busctlPath = busctl;
        std::string error;
        auto backEnd = engine::OpenDesktopNotifications(options, &error);
        // A fatal ASSERT would not compile here, since it returns without a value and this
        // function returns one.
        EXPECT_NE(backEnd, nullptr) << error;
        // Scheduling on an unregistered channel is refused, so the channel comes before anything
        // the tests schedule.
        if (backEnd) backEnd->RegisterChannel({"main", "Landmarks", "Landmarks", 3});
        return backEnd;
    }

    // Due at the given time, in seconds, and then again every day.
    static engine::LocalNotification Reminder(double at) {
        return {"main", "Your bank is filling up", "1.5a coins are waiting for you", at, day};
    }

    SessionBus bus;
    // Declared after the bus, so it is destroyed first, while the bus it is connected to still
    // exists.
    std::unique_ptr<FakeDesktop> desktop;
};

TEST_F(DesktopNotificationsTest, ShowsANotificationAtItsTimeAndAgainEachRepeat) {
    auto notifications = Open();
    ASSERT_TRUE(notifications->Schedule(Reminder(start + 5 * 3600)));
    notifications->Poll(start + 5 * 3600 - 1);
    EXPECT_TRUE(desktop->Calls("Notify").empty());

    notifications->Poll(start + 5 * 3600);
    ASSERT_EQ(desktop->Calls("Notify").size(), 1u);
    // The arguments follow the desktop notification standard: 0 is the application's name, 3 the
    // title, 4 the body, 6 the hints and 7 the expiry, where -1 leaves the time to the service.
    const nlohmann::json shown = desktop->Calls("Notify")[0].arguments;
    EXPECT_EQ(shown[0], "Landmarks");
    EXPECT_EQ(shown[3], "Your bank is filling up");
    EXPECT_EQ(shown[4], "1.5a coins are waiting for you");
    EXPECT_EQ(*FindProperty(shown[6], "urgency"), 1);
    EXPECT_EQ(*FindProperty(shown[6], "desktop-entry"), "org.landmarks.game");
    EXPECT_EQ(shown[7], -1);

    notifications->Poll(start + 5 * 3600 + day - 1);
    EXPECT_EQ(desktop->Calls("Notify").size(), 1u);
    // A week asleep shows the daily reminder once, then it goes on daily.
    notifications->Poll(start + 5 * 3600 + 7 * day + 10);
    EXPECT_EQ(desktop->Calls("Notify").size(), 2u);
    ASSERT_EQ(notifications->Pending().size(), 1u);
    // The next time counts whole days from the original one. Polled ten seconds late on day 7, the
    // reminder is next due at its usual time on day 8, without the ten seconds.
    EXPECT_EQ(notifications->Pending()[0].fireTime, start + 5 * 3600 + 8 * day);
}

TEST_F(DesktopNotificationsTest, BodyMarkupIsEscapedOnlyForAServiceThatReadsIt) {
    for (bool markup : {false, true}) {
        auto notifications = Open({.bodyMarkup = markup});
        notifications->Schedule({"main", "Tom & Jerry", "<b>5</b> & more", start, 0});
        notifications->Poll(start);
        ASSERT_EQ(desktop->Calls("Notify").size(), 1u);
        // The title goes out as it is in both rounds, because markup is read in the body alone.
        EXPECT_EQ(desktop->Calls("Notify")[0].arguments[3], "Tom & Jerry");
        EXPECT_EQ(desktop->Calls("Notify")[0].arguments[4], markup ? "&lt;b&gt;5&lt;/b&gt; &amp; more" : "<b>5</b> & more");
    }
}

TEST_F(DesktopNotificationsTest, CancellingClosesWhatWasShownAndStopsTimersOfEarlierRuns) {
    auto notifications = Open();
    // The number in a unit's name is the time of the handover, so these units look like ones left
    // by a run 10000 seconds before start.
    desktop->AddUnit("landmarks-notification-1799990000-0.timer");
    desktop->AddUnit("landmarks-notification-1799990000-0.service");
    // A unit that does not belong to the game has to survive the cancelling.
    desktop->AddUnit("backup.timer");
    notifications->Schedule(Reminder(start));
    // With one reminder shown and one still ahead, CancelAll has both a notification to close and
    // waiting ones to drop.
    notifications->Schedule(Reminder(start + 3600));
    notifications->Poll(start);

    notifications->CancelAll();
    EXPECT_TRUE(notifications->Pending().empty());
    ASSERT_EQ(desktop->Calls("CloseNotification").size(), 1u);
    EXPECT_EQ(desktop->Calls("CloseNotification")[0].arguments[0], 1);
    EXPECT_EQ(desktop->Units(), std::set<std::string>{"backup.timer"});
    // Two days on, both reminders would have been due again; the one call still counted is from
    // before the cancelling.
    notifications->Poll(start + 2 * day);
    EXPECT_EQ(desktop->Calls("Notify").size(), 1u);
}

TEST_F(DesktopNotificationsTest, AtTheQuitWhatIsStillToComeBecomesATimerOfTheServiceManager) {
    auto notifications = Open();
    notifications->Schedule(Reminder(start + 5 * 3600));
    notifications->HandOver(start);

    EXPECT_TRUE(desktop->Calls("Notify").empty());
    EXPECT_TRUE(notifications->Pending().empty());
    ASSERT_EQ(desktop->Calls("StartTransientUnit").size(), 1u);
    // The arguments of systemd's StartTransientUnit are the unit's name, the job mode, the
    // properties and a list of further units to create with it.
    const nlohmann::json call = desktop->Calls("StartTransientUnit")[0].arguments;
    EXPECT_EQ(call[0], "landmarks-notification-1800000000-0.timer");
    EXPECT_EQ(call[1], "fail");
    const nlohmann::json& timer = call[2];
    // Start is 08:00 UTC, and five hours later is 13:00.
    EXPECT_EQ(*FindProperty(timer, "TimersCalendar"), nlohmann::json::parse(R"([["OnCalendar", "2027-01-15 13:00:00 UTC"]])"));
    // The daily repeat in microseconds: 86400 s * 1000000.
    EXPECT_EQ(*FindProperty(timer, "TimersMonotonic"), nlohmann::json::parse(R"([["OnUnitActiveUSec", 86400000000]])"));
    // One second. By default systemd may let a timer fire up to a minute late.
    EXPECT_EQ(*FindProperty(timer, "AccuracyUSec"), 1000000);

    ASSERT_EQ(call[3].size(), 1u);
    // A timer starts the service of the same name unless told otherwise, so the two names may
    // differ in their ending alone.
    EXPECT_EQ(call[3][0][0], "landmarks-notification-1800000000-0.service");
    const nlohmann::json& service = call[3][0][1];
    EXPECT_EQ(*FindProperty(service, "Type"), "oneshot");
    // An entry holds the program's path, its argument list and its flags.
    const nlohmann::json& exec = FindProperty(service, "ExecStartEx")->at(0);
    EXPECT_EQ(exec[0], busctl);
    // Without this flag systemd would replace a "$NAME" in a notification's text with an
    // environment variable.
    EXPECT_EQ(exec[2], nlohmann::json::parse(R"(["no-env-expand"])"));
    const std::vector<std::string> argv = exec[1];
    ASSERT_GE(argv.size(), 4u);
    EXPECT_EQ(argv[0], busctl);
    EXPECT_EQ(argv[1], "--user");
    EXPECT_EQ(argv[2], "--");  // nothing after it reads as an option, a title that starts with "-" neither

    // The command is what a desktop would run at that time: played against this bus (the user's bus
    // in its place), it shows the same notification.
    if (::access(busctl, X_OK) != 0) GTEST_SKIP() << "busctl is not installed";
    // The program's own name is dropped because Run takes it separately. That leaves "--user" in
    // front, and the address of the test's bus takes its place.
    std::vector<std::string> args(argv.begin() + 1, argv.end());
    args[0] = "--address=" + bus.Address();
    const tests::ChildProcess::Result run = tests::ChildProcess::Run(busctl, args);
    ASSERT_EQ(run.status, 0) << run.err;
    // Nothing had been shown before the command ran, so this one call is its work.
    ASSERT_EQ(desktop->Calls("Notify").size(), 1u);
    const nlohmann::json shown = desktop->Calls("Notify")[0].arguments;
    EXPECT_EQ(shown[0], "Landmarks");
    EXPECT_EQ(shown[3], "Your bank is filling up");
    EXPECT_EQ(shown[4], "1.5a coins are waiting for you");
    EXPECT_EQ(*FindProperty(shown[6], "urgency"), 1);
}

TEST_F(DesktopNotificationsTest, ANotificationDueAtTheQuitIsHandedOverForItsNextRepeat) {
    auto notifications = Open();
    // Ten seconds overdue and not polled since, so the next repeat is a day after the missed time:
    // 07:59:50 on the 16th.
    notifications->Schedule(Reminder(start - 10));
    notifications->HandOver(start);
    ASSERT_EQ(desktop->Calls("StartTransientUnit").size(), 1u);
    EXPECT_EQ(FindProperty(desktop->Calls("StartTransientUnit")[0].arguments[2], "TimersCalendar")->at(0).at(1),
              "2027-01-16 07:59:50 UTC");
}

TEST_F(DesktopNotificationsTest, WithoutAServiceManagerTheQuitLogsTimeAndText) {
    auto notifications = Open({.serviceManager = false});
    notifications->Schedule(Reminder(start + 5 * 3600));
    // The capture has to be in place before the handover, whose log lines it is to catch.
    engine::ScopedLogCapture log;
    notifications->HandOver(start);
    // Cancelling is also tried without a service manager, as there is none to ask about units of
    // earlier runs.
    notifications->CancelAll();
    EXPECT_TRUE(desktop->Calls("StartTransientUnit").empty());
    EXPECT_TRUE(log->Contains("cannot hand over the notification due 2027-01-15 13:00:00 UTC (no service manager on the session bus): "
                              "Your bank is filling up / 1.5a coins are waiting for you"));
}

TEST_F(DesktopNotificationsTest, WithoutANotificationServiceADueNotificationIsLogged) {
    auto notifications = Open({.notifications = false});
    notifications->Schedule(Reminder(start));
    engine::ScopedLogCapture log;
    notifications->Poll(start);
    // Title and body are both in the log line, so the message can still be read there.
    EXPECT_TRUE(log->Contains("not shown: Your bank is filling up / 1.5a coins are waiting for you"));
}

TEST_F(DesktopNotificationsTest, NoBusMeansNoDesktopBackEnd) {
    engine::DesktopNotificationsOptions options;
    options.busAddress = "unix:path=/nonexistent/bus";
    std::string error;
    // Failure is told by a null result, with the reason in the error string.
    EXPECT_EQ(engine::OpenDesktopNotifications(options, &error), nullptr);
    EXPECT_NE(error.find("no session bus"), std::string::npos);
}

TEST_F(DesktopNotificationsTest, RefusesANotificationOnAChannelThatWasNotRegistered) {
    auto notifications = Open();
    engine::ScopedLogCapture log;
    // The refusal shows in three ways: a false result, nothing pending and a log line naming the
    // channel.
    EXPECT_FALSE(notifications->Schedule({"other", "t", "b", start, 0}));
    EXPECT_TRUE(notifications->Pending().empty());
    EXPECT_TRUE(log->Contains("no channel \"other\""));
}

}  // namespace
