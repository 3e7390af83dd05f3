// The game's sound as it leaves the program, heard without a speaker: SDL's disk audio driver writes
// what the window's output plays (16-bit stereo) into a file, which the test reads.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/game_binary.h"
#include "tests/common/child_process.h"
#include "tests/common/read_file.h"

namespace {

namespace fs = std::filesystem;
using app_tests::GameBinary;

using testing_support::ReadFile;

struct Heard {
    size_t samples = 0;
    int peak = 0;         // of 32767
    double energy = 0;    // the sum of squares, in full-scale units
};

class SoundOutput : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
        dir_ = fs::temp_directory_path() / ("landmarks-sound-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // One run of six seconds with these stored volumes and this script.
    Heard Play(const std::string& name, float sound, float music, const std::string& script) {
        const fs::path data = dir_ / name, raw = dir_ / (name + ".raw"), scriptFile = dir_ / (name + ".script");
        // A game begun before, its start bonus taken: nothing covers the landmark and the menu.
        const auto first = tests::ChildProcess::Run(
            "/usr/bin/env", {"ASAN_OPTIONS=detect_leaks=0", GameBinary(), "--headless", "--skip-tutorial", "--run-seconds", "1",
                             "--data-dir", data.string()},
            std::chrono::seconds(60));
        EXPECT_EQ(first.status, 0) << first.err;
        nlohmann::json global = nlohmann::json::parse(ReadFile(data / "global.slot"), nullptr, false);
        if (global.is_object()) global["newBuildingBonuses"] = nlohmann::json::array();
        std::ofstream(data / "global.slot") << global.dump();
        // Other tests' windows on the same display may take the focus: this one plays unfocused too.
        std::ofstream(data / "settings.json") << "{\"SoundVolume\": " << sound << ", \"MusicVolume\": " << music
                                              << ", \"MuteWhenUnfocused\": 0}";
        std::ofstream(scriptFile) << script;
        const auto r = tests::ChildProcess::Run(
            "/usr/bin/env",
            {"ASAN_OPTIONS=detect_leaks=0", "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + raw.string(), GameBinary(),
             "--skip-tutorial", "--run-seconds", "6", "--data-dir", data.string(), "--script", scriptFile.string()},
            std::chrono::seconds(60));
        EXPECT_EQ(r.status, 0) << r.err;
        std::ifstream in(raw, std::ios::binary);
        std::vector<int16_t> samples;
        int16_t s = 0;
        while (in.read(reinterpret_cast<char*>(&s), sizeof s)) samples.push_back(s);
        Heard heard;
        heard.samples = samples.size();
        for (int16_t v : samples) {
            heard.peak = std::max(heard.peak, std::abs(static_cast<int>(v)));
            heard.energy += (v / 32767.0) * (v / 32767.0);
        }
        return heard;
    }

    fs::path dir_;
};

// The landmark tapped three times and a piece bought.
constexpr const char* TapAndBuy =
    "at 3 tap 270 500\nat 3.3 tap 270 500\nat 3.6 tap 270 500\n"
    "at 4.5 tap /UI/Menu/Bodies/Elements/Viewport/Content/Stone/Actions/BuySoft\n";

TEST_F(SoundOutput, TapsAndAPurchaseAreHeardBelowFullScaleAndVolumeZeroIsSilence) {
    const Heard idle = Play("idle", 0.8f, 0, "");
    const Heard played = Play("played", 0.8f, 0, TapAndBuy);
    ASSERT_GT(played.samples, 44100u) << "the output ran for seconds";
    EXPECT_GT(played.peak, 300) << "the effects are heard";
    EXPECT_LT(played.peak, 32767 * 0.9) << "the limiter keeps the mix below full scale";
    EXPECT_GT(played.energy, idle.energy * 1.5 + 1) << "the taps and the purchase add sounds of their own";

    const Heard music = Play("music", 0, 0.5f, "");
    EXPECT_GT(music.peak, 100) << "the music loop plays with the effects silent";
    EXPECT_LT(music.peak, 32767 * 0.9);

    const Heard silent = Play("silent", 0, 0, TapAndBuy);
    ASSERT_GT(silent.samples, 44100u) << "the device still ran";
    EXPECT_EQ(silent.peak, 0) << "both volumes at 0: not a sample above silence";
}

}  // namespace
