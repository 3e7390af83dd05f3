// The game in a real window (on the test's X display): remembered size, full screen, frame cap, icon.

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "tests/app/game_binary.h"
#include "tests/common/child_process.h"
#include "engine/ui/textures.h"
#include "tests/common/read_file.h"

namespace {

namespace fs = std::filesystem;

using app_tests::GameBinary;

using testing_support::ReadFile;

// Width and height from a PNG's header; 0x0 when it is not a PNG.
std::pair<int, int> PngSize(const fs::path& path) {
    const std::string bytes = ReadFile(path);
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto be32 = [&](size_t at) {
        int v = 0;
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return {be32(16), be32(20)};
}

class WindowRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
        dir_ = fs::temp_directory_path() / ("landmarks-window-run-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    tests::ChildProcess::Result Run(std::vector<std::string> args, const char* seconds = "1") {
        for (const char* a : {"--log-level", "info", "--run-seconds", seconds, "--data-dir"}) args.emplace_back(a);
        args.push_back(dir_.string());
        // LeakSanitizer's exit-time scan now and then crashes among the GL driver's threads when the game
        // is a child of this test (never when started from a shell); the window's own leak checks run in
        // tests/window, in process. The variable means nothing to a build without sanitizers.
        args.insert(args.begin(), {"ASAN_OPTIONS=detect_leaks=0", GameBinary()});
        return tests::ChildProcess::Run("/usr/bin/env", args, std::chrono::seconds(60));
    }
    std::string Settings() const { return ReadFile(dir_ / "settings.json"); }

    fs::path dir_;
};

TEST_F(WindowRun, SizeIsRememberedUnlessWindowIsGiven) {
    const fs::path shot = dir_ / "shot.png";
    auto first = Run({"--window", "300x400"});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(Settings().find("WindowWidth"), std::string::npos) << "--window is for this run only";

    auto second = Run({});
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_NE(Settings().find("\"WindowWidth\": 540"), std::string::npos) << Settings();

    // As if the player had resized the window last time.
    std::string settings = Settings();
    settings = std::regex_replace(settings, std::regex(R"("WindowWidth": \d+)"), "\"WindowWidth\": 420");
    settings = std::regex_replace(settings, std::regex(R"("WindowHeight": \d+)"), "\"WindowHeight\": 700");
    std::ofstream(dir_ / "settings.json") << settings;
    auto third = Run({"--screenshot", shot.string()});
    ASSERT_EQ(third.status, 0) << third.err;
    EXPECT_EQ(PngSize(shot), std::make_pair(420, 700));

    auto fourth = Run({"--window", "320x480", "--screenshot", shot.string()});
    ASSERT_EQ(fourth.status, 0) << fourth.err;
    EXPECT_EQ(PngSize(shot), std::make_pair(320, 480));
    EXPECT_NE(Settings().find("\"WindowWidth\": 420"), std::string::npos) << "kept for the next plain run";
}

// Full screen from the start, also without a window manager (the test display, 1280x1024, has none):
// the last frame has the screen's size and is drawn edge to edge, not laid out for the window's first
// size with the rest left black.
TEST_F(WindowRun, FullscreenFillsTheScreen) {
    const fs::path shot = dir_ / "full.png";
    auto r = Run({"--fullscreen", "--screenshot", shot.string()}, "2");
    ASSERT_EQ(r.status, 0) << r.err;
    const engine::ui::TextureData* picture = engine::ui::Textures::Get(engine::ui::Textures::Load(shot));
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->size, glm::ivec2(1280, 1024));
    // Every stretch of the picture's rim has something drawn: the 3D scene or the loading screen, never
    // the black of an undrawn framebuffer.
    auto drawn = [&](int x, int y) {
        const size_t i = (static_cast<size_t>(y) * picture->size.x + x) * 4;
        return picture->pixels[i] + picture->pixels[i + 1] + picture->pixels[i + 2] > 30;
    };
    for (int step = 0; step <= 10; ++step) {
        const int x = std::min(picture->size.x - 1, step * picture->size.x / 10);
        const int y = std::min(picture->size.y - 1, step * picture->size.y / 10);
        EXPECT_TRUE(drawn(x, 0)) << "top edge at x " << x;
        EXPECT_TRUE(drawn(picture->size.x - 1, y)) << "right edge at y " << y;
        EXPECT_TRUE(drawn(x, picture->size.y - 1)) << "bottom edge at x " << x;
    }
}

TEST_F(WindowRun, FrameCapHoldsAndGameTimeFollowsRealTime) {
    // Three seconds: the first frames load the landmark (and in a sanitizer build on a busy machine take a
    // good part of a second), and the cap is judged on the frames after them.
    auto r = Run({"--max-fps", "20"}, "3");
    ASSERT_EQ(r.status, 0) << r.err;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.err, m, std::regex(R"(Ran (\d+) frames, ([0-9.]+) s of game time)"))) << r.err;
    const int frames = std::stoi(m[1]);
    const double gameTime = std::stod(m[2]);
    // Judged in game time, whatever the machine's load: each frame after the first carries its real frame
    // time, at least the cap's 1/20 s and not a nominal 1/60 s, so the cap held and game time follows
    // real time.
    ASSERT_GE(frames, 2) << "two frames at least, to judge the gap between them";
    EXPECT_GE(gameTime, 0.95 * (frames - 1) / 20.0);
}

// A stored window far larger than the screen (the test display is 1280x1024) opens fitted to it, and is
// saved back that way, not at the place a centred giant would have.
TEST_F(WindowRun, AStoredGiantWindowIsFittedToTheScreen) {
    fs::create_directories(dir_);
    std::ofstream(dir_ / "settings.json")
        << R"({"WindowWidth": 8192, "WindowHeight": 8192, "WindowX": -3456, "WindowY": -3584})";
    auto r = Run({});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("Window: 8192x8192 at (-3456, -3584) does not fit the screen (1280x1024); it opens at "
                         "1280x1024 at (0, 0) instead of the remembered place"),
              std::string::npos)
        << r.err;
    std::smatch m;
    const std::string settings = Settings();
    for (const char* key : {"WindowWidth", "WindowHeight"}) {
        ASSERT_TRUE(std::regex_search(settings, m, std::regex(std::string("\"") + key + R"(": (-?\d+))"))) << settings;
        EXPECT_LE(std::stoi(m[1]), 1280) << key;
    }
    for (const char* key : {"WindowX", "WindowY"}) {
        ASSERT_TRUE(std::regex_search(settings, m, std::regex(std::string("\"") + key + R"(": (-?\d+))"))) << settings;
        EXPECT_GE(std::stoi(m[1]), 0) << key;
    }
}

// A stored frame cap out of range, or not a number, is replaced by the nearest usable one with one
// warning that names it; the window keeps to the replacement.
TEST_F(WindowRun, AStoredFrameCapOutOfRangeIsClampedWithOneWarning) {
    struct Case {
        const char* stored;
        int cap;
    };
    for (const Case& c : {Case{"0", 10}, Case{"-60", 10}, Case{R"("NaN")", 60}, Case{"100000", 1000}}) {
        SCOPED_TRACE(c.stored);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::ofstream(dir_ / "settings.json") << std::string(R"({"MaxFramesPerSecond": )") + c.stored + "}";
        auto r = Run({}, "2");
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string warning = std::string("Settings: stored value \"MaxFramesPerSecond\" = ") + c.stored +
                                    " is not a frame rate from 10 to 1000; it became " + std::to_string(c.cap);
        const size_t at = r.err.find(warning);
        EXPECT_NE(at, std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("\"MaxFramesPerSecond\" =", at + warning.size()), std::string::npos) << "one warning";
        std::smatch m;
        ASSERT_TRUE(std::regex_search(r.err, m, std::regex(R"(Ran (\d+) frames)"))) << r.err;
        if (c.cap == 10) {
            EXPECT_LE(std::stoi(m[1]), 2 * 10 + 3);
        }
    }
}

// Script lines in a window: keys go through the window's own event queue, as a player's keys do, and a
// screenshot that cannot be taken stops the run naming its line.
TEST_F(WindowRun, ScriptedKeysWorkAsRealKeysAndAFailedScreenshotStopsTheRun) {
    fs::create_directories(dir_);
    const fs::path script = dir_ / "keys.script", shot = dir_ / "full.png";
    // F11 makes the window fill the 1280x1024 screen; Escape, pressed until no window is left, opens
    // the settings.
    std::ofstream(script) << "at 1 key F11\nat 2.5 screenshot " << shot.string()
                          << "\nat 3 key Escape\nat 3.5 key Escape\nat 4 key Escape\nat 4.5 key Escape\n";
    auto r = Run({"--script", script.string()}, "6");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(PngSize(shot), std::make_pair(1280, 1024)) << "F11 from the script turned full screen on";
    const std::string log = ReadFile(dir_ / "landmarks.log");
    EXPECT_NE(log.find("Back key: no window open, showing the settings"), std::string::npos) << log;

    std::ofstream(script) << "at 1.5 screenshot " << (dir_ / "no-such-folder" / "x.png").string() << "\n";
    auto failed = Run({"--script", script.string()}, "30");
    EXPECT_EQ(failed.status, 2);
    EXPECT_NE(failed.err.find("line 1: cannot save the screenshot"), std::string::npos) << failed.err;
}

}  // namespace

// Docks match a window to its launcher by the window's class: it has to be what the desktop entry says.
TEST_F(WindowRun, TheWindowsClassIsTheDesktopEntrysStartupWMClass) {
    const std::string xprop = "/usr/bin/xprop";
    const std::string xdotool = "/usr/bin/xdotool";
    if (!fs::exists(xprop)) GTEST_FAIL() << xprop << " is missing: scripts/deps.sh installs x11-utils";
    if (!fs::exists(xdotool)) GTEST_FAIL() << xdotool << " is missing: scripts/deps.sh installs it";
    const std::string entry = ReadFile(fs::path(LANDMARKS_BINARY_DIR) / "packaging" / "org.landmarks.game.desktop");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(entry, m, std::regex(R"(\nStartupWMClass=([^\n]+))"))) << entry;
    const std::string wmClass = m[1];

    tests::ChildProcess game("/usr/bin/env", {"ASAN_OPTIONS=detect_leaks=0", GameBinary(), "--run-seconds", "30",
                                              "--data-dir", dir_.string()});
    // WM_CLASS(STRING) = "<instance>", "<class>"
    const std::regex classLine(R"re(WM_CLASS\(STRING\) = "([^"]*)", "([^"]*)")re");
    std::string answer;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The game's own window, found by its process: other tests' games may have windows of the same
    // name on this display.
    while (std::chrono::steady_clock::now() < giveUp && !std::regex_search(answer, m, classLine)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        std::istringstream windows(tests::ChildProcess::Run(xdotool, {"search", "--pid", std::to_string(game.Pid())}).out);
        for (std::string id; std::getline(windows, id) && !std::regex_search(answer, m, classLine);)
            answer = tests::ChildProcess::Run(xprop, {"-id", id, "WM_CLASS"}).out;
    }
    game.Signal(SIGTERM);
    EXPECT_EQ(game.WaitForExit(std::chrono::seconds(20)), 0);
    ASSERT_TRUE(std::regex_search(answer, m, classLine)) << "no window of the game's process: " << answer;
    EXPECT_EQ(m[2], wmClass) << answer;
    EXPECT_EQ(m[1], wmClass) << answer;
}
