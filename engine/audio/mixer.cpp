/*
 * Keeps a list of playing voices and sums them into stereo blocks. Play and PlayMusic add voices,
 * Mix advances them and drops finished effects, and one mutex guards the list, the levels and the
 * clock. Volume setters move targets, which Mix approaches frame by frame while something plays.
 * The clock counts mixed frames, so repeat checks measure sound produced, not wall time.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/synth.h"

namespace engine::audio {
namespace {

// Gains move this far towards their targets each frame: about 5 ms to settle.
constexpr float glide = 1.0f / (0.005f * sampleRate);

// Moves in a straight line and lands exactly on the target; without the landing step the level
// would swing around it. A change from 0 to 1 takes about 221 frames.
float Approach(float current, float target) {
    const float step = target - current;
    if (std::fabs(step) <= glide) return target;
    return current + (step > 0 ? glide : -glide);
}

}  // namespace

// With the knee at 0.7, a sample of 1.0 comes out near 0.924, and the factor 0.98 caps even huge
// sums at 0.994.
float Limit(float sample) {
    const float magnitude = std::fabs(sample);
    if (magnitude <= Mixer::limiterKnee) return sample;
    const float room = 1 - Mixer::limiterKnee;
    const float bent = Mixer::limiterKnee + room * std::tanh((magnitude - Mixer::limiterKnee) / room) * 0.98f;
    return sample < 0 ? -bent : bent;
}

void Mixer::Play(const Clip& clip, Bus bus, float gain, float pan, int key) {
    // Written as a negation so that a NaN gain is rejected too.
    if (!clip || clip->empty() || !(gain > 0)) return;
    std::lock_guard lock(mutex_);
    // Must come before the new voice is added, while the list still shows silence.
    if (voices_.empty()) HoldLevels();
    auto last = std::find_if(lastStart_.begin(), lastStart_.end(), [key](const auto& e) { return e.first == key; });
    // The limit is 1543 frames. A dropped start leaves the stored time alone, so requests every 20
    // ms sound about every 40 ms instead of being blocked for as long as they continue.
    if (last != lastStart_.end() && clock_ - last->second < static_cast<size_t>(minRepeatSeconds * sampleRate)) return;
    if (last != lastStart_.end()) last->second = clock_;
    else lastStart_.emplace_back(key, clock_);
    if (voices_.size() >= maxVoices) {
        // Voices stay in start order, so the first one that does not loop is the oldest effect;
        // music is never evicted.
        auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop; });
        if (oldest == voices_.end()) return;
        voices_.erase(oldest);
    }
    pan = std::clamp(pan, -1.0f, 1.0f);
    Voice voice;
    voice.clip = clip;
    voice.bus = bus;
    // Equal-power panning keeps a sound's loudness wherever it sits.
    const float angle = (pan + 1) * 0.25f * 3.14159265f;
    // The root of two brings the centre back to unity: pan 0 gives both sides the plain gain, pan
    // -1 gives 1.414 times the gain on the left and none on the right.
    voice.left = gain * std::cos(angle) * 1.41421356f;
    voice.right = gain * std::sin(angle) * 1.41421356f;
    voice.key = key;
    voices_.push_back(std::move(voice));
}

void Mixer::PlayMusic(const Clip& clip) {
    std::lock_guard lock(mutex_);
    // Done before the clip is checked, so a null or empty clip also ends the old music.
    std::erase_if(voices_, [](const Voice& v) { return v.loop; });
    if (!clip || clip->empty()) return;
    if (voices_.empty()) HoldLevels();
    Voice voice;
    voice.clip = clip;
    voice.bus = Bus::Music;
    voice.loop = true;
    voice.key = -1;
    voices_.push_back(std::move(voice));
}

void Mixer::StopMusic() {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [](const Voice& v) { return v.loop; });
}

void Mixer::SetBusVolume(Bus bus, float volume) {
    std::lock_guard lock(mutex_);
    target_[static_cast<int>(bus)] = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (voices_.empty()) HoldLevels();
}

void Mixer::SetMasterGain(float gain) {
    std::lock_guard lock(mutex_);
    masterTarget_ = std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 0.0f;
    if (voices_.empty()) HoldLevels();
}

void Mixer::StopAll() {
    std::lock_guard lock(mutex_);
    voices_.clear();
}

// Over silence a change of level cannot click: it holds at once, so the first sound of a game started
// at volume 0 does not play through a glide down from full.
void Mixer::HoldLevels() {
    current_[0] = target_[0];
    current_[1] = target_[1];
    master_ = masterTarget_;
}

size_t Mixer::Voices() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

void Mixer::Mix(float* out, size_t frames) {
    std::fill(out, out + frames * 2, 0.0f);
    std::lock_guard lock(mutex_);
    if (voices_.empty()) HoldLevels();
    for (size_t f = 0; f < frames; ++f) {
        current_[0] = Approach(current_[0], target_[0]);
        current_[1] = Approach(current_[1], target_[1]);
        master_ = Approach(master_, masterTarget_);
        float left = 0, right = 0;
        for (Voice& v : voices_) {
            // An effect that ends inside a block stays listed until the block is done, so it must
            // be skipped here.
            if (v.position >= v.clip->size()) continue;
            const float s = (*v.clip)[v.position++] * current_[static_cast<int>(v.bus)];
            left += s * v.left;
            right += s * v.right;
            // Wraps right after the last sample, so the loop has no silent frame at the join.
            if (v.loop && v.position >= v.clip->size()) v.position = 0;
        }
        out[f * 2] = Limit(left * master_);
        out[f * 2 + 1] = Limit(right * master_);
    }
    clock_ += frames;
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= v.clip->size(); });
}

}  // namespace engine::audio
