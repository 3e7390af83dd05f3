/*
 * Turns a clip's curves into writes on scene objects. Sample asks Bind for the clip's tracks, each
 * joining up to four curves that drive one property group of one object, and then reads, changes
 * and writes that group once. Sample expects a time that WrapClipTime has already folded into the
 * clip, while RaiseEvents needs the unwrapped times to see how many passes a step crossed.
 */
#include "engine/animation/clip_sampler.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/color_target.h"
#include "engine/math/euler.h"
#include "engine/math/math_functions.h"
#include "engine/scene_object.h"

namespace engine {

namespace {

struct Slot {
    int group;
    int channel;
};

// The group number is cast to ClipSampler::Group in Bind, so the two orders must match: property
// value 5 gives group 1, channel 2, the z of Rotation.
Slot SlotOf(AnimatedProperty p) {
    const int i = static_cast<int>(p);
    if (i <= 8) return {i / 3, i % 3};
    if (p == AnimatedProperty::Active) return {3, 0};
    return {4, i - static_cast<int>(AnimatedProperty::ColorR)};
}

// Returns the Component, not the ColorTarget, because a Track keeps a Ref to it; Sample casts
// back.
Component* FindColorTarget(SceneObject& object) {
    for (size_t i = 0; i < object.ComponentCount(); ++i)
        if (dynamic_cast<ColorTarget*>(object.ComponentAt(i))) return object.ComponentAt(i);
    return nullptr;
}

}  // namespace

float WrapClipTime(const AnimationClip& clip, double time) {
    const float length = clip.length;
    // Also guards the clamp below, which needs its upper bound to be at least 0.
    if (length <= 0) return 0;
    switch (clip.wrap) {
        case ClipWrap::Loop: return math::Repeat(static_cast<float>(time), length);
        case ClipWrap::PingPong: return math::PingPong(static_cast<float>(time), length);
        case ClipWrap::Once:
        case ClipWrap::ClampForever: break;
    }
    return std::clamp(static_cast<float>(time), 0.0f, length);
}

const std::vector<ClipSampler::Track>& ClipSampler::Bind(SceneObject& root, const AnimationClip& clip) {
    // The key is the clip's address without the root, so a sampler must serve one root until it is
    // reset.
    auto found = bound_.find(&clip);
    if (found != bound_.end()) return found->second;
    std::vector<Track>& tracks = bound_[&clip];
    for (const auto& curve : clip.curves) {
        SceneObject* target = curve.path.empty() ? &root : root.Find(curve.path);
        if (!target) continue;  // a missing child animates nothing
        const Slot slot = SlotOf(curve.property);
        const auto group = static_cast<Group>(slot.group);
        auto track = std::find_if(tracks.begin(), tracks.end(),
                                  [&](const Track& t) { return t.target == target && t.group == group; });
        if (track == tracks.end()) {
            tracks.push_back({target, group, {}, group == Group::Color ? FindColorTarget(*target) : nullptr});
            // push_back may have moved the tracks, so the iterator is taken again.
            track = tracks.end() - 1;
        }
        // Points into the clip, whose curves must stay in place while bound. A second curve for
        // the same channel replaces the first.
        track->channels[static_cast<size_t>(slot.channel)] = &curve.curve;
    }
    return tracks;
}

void ClipSampler::Sample(SceneObject& root, const AnimationClip& clip, float time) {
    for (const Track& track : Bind(root, clip)) {
        SceneObject* target = track.target.Get();
        if (!target) continue;
        const auto& ch = track.channels;
        auto apply = [&](glm::vec3 v) {
            // Channels without a curve keep the value passed in.
            for (int c = 0; c < 3; ++c)
                if (ch[static_cast<size_t>(c)]) v[c] = ch[static_cast<size_t>(c)]->Evaluate(time);
            return v;
        };
        switch (track.group) {
            case Group::Position: target->SetLocalPosition(apply(target->LocalPosition())); break;
            case Group::Scale: target->SetLocalScale(apply(target->LocalScale())); break;
            case Group::Rotation: {
                const bool all = ch[0] && ch[1] && ch[2];
                // The current angles are needed only when some axis has no curve to replace them.
                const glm::vec3 current = all ? glm::vec3(0) : math::EulerFromQuat(target->LocalRotation());
                target->SetLocalRotation(math::QuatFromEuler(apply(current)));
                break;
            }
            // Channel 0 is set here, since only an Active curve creates this track. Exactly 0.5
            // means inactive.
            case Group::Active: target->SetActive(ch[0]->Evaluate(time) > 0.5f); break;
            case Group::Color: {
                auto* colorTarget = dynamic_cast<ColorTarget*>(track.colorComponent.Get());
                if (!colorTarget) break;
                Color c = colorTarget->AnimatedColor();
                float* channels[4] = {&c.r, &c.g, &c.b, &c.a};
                for (size_t k = 0; k < 4; ++k)
                    if (ch[k]) *channels[k] = ch[k]->Evaluate(time);
                colorTarget->SetAnimatedColor(c);
                break;
            }
        }
    }
}

void ClipSampler::RaiseEvents(const AnimationClip& clip, double from, double to,
                              const std::function<void(const std::string&)>& raise) {
    if (clip.events.empty() || to <= from) return;
    const double length = clip.length;
    if (clip.wrap == ClipWrap::Once || clip.wrap == ClipWrap::ClampForever || length <= 0) {
        for (const auto& e : clip.events)
            if (e.time > from && e.time <= to) raise(e.name);
        return;
    }
    // Looping clips raise their events once per pass; ping-pong clips on the way forward.
    const double period = clip.wrap == ClipWrap::PingPong ? 2 * length : length;
    // Each pass that the step touches is tested. With a loop of length 2, a step from 1.5 to 4.5
    // and an event at 0.5, passes 0 to 2 give 0.5, 2.5 and 4.5, and the last two are raised.
    const auto first = static_cast<int64_t>(std::floor(from / period));
    const auto last = static_cast<int64_t>(std::floor(to / period));
    for (int64_t k = first; k <= last; ++k)
        for (const auto& e : clip.events) {
            const double t = static_cast<double>(k) * period + e.time;
            if (t > from && t <= to) raise(e.name);
        }
}

}  // namespace engine
