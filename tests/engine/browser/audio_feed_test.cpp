// The page's sound output: the engine's mix handed to the browser's channels, resampled where the
// browser's audio runs at another rate, without seams between blocks.

#include "engine/browser/audio_feed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using engine::browser::AudioFeed;

// A source whose frame n is (n, -n): what any output frame should hold is known exactly, and linear
// interpolation of it is exact, so any seam, skipped or repeated frame shows.
struct RampSource {
    size_t pulled = 0;
    int calls = 0;
    AudioFeed::Source Get() {
        return [this](float* out, size_t frames) {
            ++calls;
            for (size_t i = 0; i < frames; ++i, ++pulled) {
                out[2 * i] = static_cast<float>(pulled);
                out[2 * i + 1] = -static_cast<float>(pulled);
            }
        };
    }
};

TEST(BrowserAudioFeed, AtTheMixersRateBlocksAreSplitIntoChannelsUnchanged) {
    RampSource ramp;
    AudioFeed feed(ramp.Get(), 44100, 44100);
    ASSERT_TRUE(feed.SameRate());
    std::vector<float> left(300), right(300);
    size_t expected = 0;
    for (size_t block : {128, 300, 1}) {
        feed.Fill(left.data(), right.data(), block);
        for (size_t i = 0; i < block; ++i, ++expected) {
            ASSERT_EQ(left[i], static_cast<float>(expected));
            ASSERT_EQ(right[i], -static_cast<float>(expected));
        }
    }
    EXPECT_EQ(ramp.calls, 3) << "one pull from the mixer for each block";
    EXPECT_EQ(ramp.pulled, 429u);
}

// Output frame k holds the source at k * source/output, whatever the block sizes; and the feed never
// pulls more than the block needs (a feed that ran ahead would add to the sound's delay).
TEST(BrowserAudioFeed, OtherRatesAreResampledWithoutSeamsBetweenBlocks) {
    const std::vector<size_t> blocks{2048, 1, 7, 512, 333, 4096, 2, 1024};
    for (double output : {48000.0, 96000.0, 22050.0, 8000.0, 44099.0}) {
        SCOPED_TRACE(output);
        RampSource ramp;
        AudioFeed feed(ramp.Get(), 44100, output);
        ASSERT_FALSE(feed.SameRate());
        const double step = 44100 / output;
        std::vector<float> left(4096), right(4096);
        size_t k = 0;
        for (size_t block : blocks) {
            feed.Fill(left.data(), right.data(), block);
            for (size_t i = 0; i < block; ++i, ++k) {
                const double at = static_cast<double>(k) * step;
                ASSERT_NEAR(left[i], at, 2e-3 * (1 + at / 1000)) << "output frame " << k;
                ASSERT_NEAR(right[i], -at, 2e-3 * (1 + at / 1000)) << "output frame " << k;
            }
            EXPECT_LE(static_cast<double>(ramp.pulled), static_cast<double>(k) * step + 2) << "pulled ahead after frame " << k;
        }
    }
}

TEST(BrowserAudioFeed, ARateThatIsNoNumberIsTakenAsTheMixers) {
    RampSource ramp;
    for (double bad : {0.0, -48000.0, std::nan(""), std::numeric_limits<double>::infinity()}) EXPECT_TRUE(AudioFeed(ramp.Get(), 44100, bad).SameRate()) << bad;
}

// Silence is counted as frames handed but not as sound; a sample just above the quietest a 16-bit
// output plays is.
TEST(BrowserAudioFeed, CountsWhatItHandedOnAndHowLoud) {
    std::vector<float> next;
    AudioFeed feed([&](float* out, size_t frames) { std::copy(next.begin(), next.begin() + static_cast<std::ptrdiff_t>(2 * frames), out); }, 44100, 44100);
    std::vector<float> left(4), right(4);
    next = {0, 0, 0, 0, 0, 0, 0, 0};
    feed.Fill(left.data(), right.data(), 4);
    EXPECT_EQ(feed.Stats().frames, 4u);
    EXPECT_EQ(feed.Stats().loudFrames, 0u);
    EXPECT_EQ(feed.Stats().peak, 0);
    next = {0, AudioFeed::LoudSample / 2, -0.5f, 0, 0, 0.25f, AudioFeed::LoudSample * 2, 0};
    feed.Fill(left.data(), right.data(), 4);
    EXPECT_EQ(feed.Stats().frames, 8u);
    EXPECT_EQ(feed.Stats().loudFrames, 3u) << "the left -0.5, the right 0.25 and the quiet sample above the line";
    EXPECT_EQ(feed.Stats().peak, 0.5f);
}

}  // namespace
