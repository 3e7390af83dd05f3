// Sounds made ahead of their output: a page makes them while it loads, and attaches its output only on
// the player's first touch.

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio.h"

namespace {

using engine::Audio;

TEST(AudioPrepare, MakesEachSoundOnceAndLeavesPlayCountingUntilAnOutputComes) {
    ASSERT_FALSE(Audio::HasOutput());
    int made = 0;
    Audio::Register("prepare_test_ping", engine::audio::Bus::Sound, [&] {
        ++made;
        return std::vector<float>(64, 0.5f);
    });
    Audio::Prepare();
    Audio::Prepare();
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(Audio::HasOutput());

    std::vector<float> out(2 * 32, 1.0f);
    Audio::Play("prepare_test_ping");
    Audio::Mix(out.data(), 32);
    EXPECT_EQ(out[0], 0.0f) << "a sound played before the output came must not wait in the mixer";

    Audio::AttachOutput();
    EXPECT_EQ(made, 1) << "attaching must not make a prepared sound again";
    Audio::Play("prepare_test_ping");
    Audio::Mix(out.data(), 32);
    float loudest = 0;
    for (float s : out) loudest = std::max(loudest, s);
    EXPECT_GT(loudest, 0.0f);
    Audio::DetachOutput();
}

}  // namespace
