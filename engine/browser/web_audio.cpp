#include "engine/browser/web_audio.h"

#include <emscripten.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/synth.h"
#include "engine/browser/audio_feed.h"
#include "engine/log.h"

namespace engine::browser {
namespace {

struct Output {
    std::unique_ptr<AudioFeed> feed;
    std::vector<float> block;  // left, then right: what web_audio.js copies into the browser's buffer
};

Output& TheOutput() {
    static Output output;
    return output;
}

}  // namespace

void WebAudio::Enable() {
    // Made now, while the page loads, so that the first touch does not wait for them.
    const double start = emscripten_get_now();
    Audio::Prepare();
    Log::Info("Sound: made in " + std::to_string(static_cast<int>(emscripten_get_now() - start)) + " ms, to start on the first touch");
    EM_ASM(Module.landmarksAudio.enable());
}

}  // namespace engine::browser

// Called by web_audio.js.
extern "C" {

EMSCRIPTEN_KEEPALIVE int landmarks_audio_rate() { return engine::audio::sampleRate; }

// The context runs at `rate` (the mixer's, unless the browser would not): the sounds are made now.
EMSCRIPTEN_KEEPALIVE void landmarks_audio_open(double rate) {
    using engine::Audio;
    auto& output = engine::browser::TheOutput();
    if (output.feed) return;
    const double start = emscripten_get_now();
    output.feed = std::make_unique<engine::browser::AudioFeed>(Audio::Mix, engine::audio::sampleRate, rate);
    Audio::AttachOutput();
    engine::Log::Info("Sound: Web Audio at " + std::to_string(static_cast<int>(rate)) + " Hz" +
                      (output.feed->SameRate() ? "" : " (resampled from " + std::to_string(engine::audio::sampleRate) + ")") +
                      ", started in " + std::to_string(static_cast<int>(emscripten_get_now() - start)) + " ms");
}

// `frames` frames of both channels, one after the other, in the page's memory.
EMSCRIPTEN_KEEPALIVE float* landmarks_audio_fill(int frames) {
    auto& output = engine::browser::TheOutput();
    const size_t n = frames > 0 ? static_cast<size_t>(frames) : 0;
    output.block.assign(2 * n, 0.0f);
    if (output.feed) output.feed->Fill(output.block.data(), output.block.data() + n, n);
    return output.block.data();
}

// What was handed to the browser: 0 frames, 1 loud frames, 2 the peak.
EMSCRIPTEN_KEEPALIVE double landmarks_audio_heard(int what) {
    const auto& output = engine::browser::TheOutput();
    if (!output.feed) return 0;
    const auto& heard = output.feed->Stats();
    return what == 0 ? static_cast<double>(heard.frames) : what == 1 ? static_cast<double>(heard.loudFrames) : heard.peak;
}

}
