/*
 * Builds keyed curves and samples them as cubic Hermite segments. SetKeys sorts by time and AddKey
 * inserts in place, so the key list stays in time order. Evaluate depends on that order: it wraps
 * an outside time into the keyed range, finds the surrounding pair by binary search and blends
 * their values and tangents.
 */
#include "engine/math/animation_curve.h"

#include <algorithm>
#include <cmath>

#include "engine/math/math_functions.h"

namespace engine {

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({{timeStart, value, 0, 0}, {timeEnd, value, 0, 0}});
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({{timeStart, valueStart, 0, 0}});
    // With both tangents equal to the chord's slope the cubic becomes a straight line: (0, 1) to
    // (2, 5) gives slope 2.
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({{timeStart, valueStart, 0, slope}, {timeEnd, valueEnd, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({{timeStart, valueStart, 0, 0}});
    return AnimationCurve({{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}});
}

void AnimationCurve::SetKeys(std::vector<Key> keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    keys_ = std::move(keys);
}

int AnimationCurve::AddKey(Key key) {
    // upper_bound puts the new key after those with the same time, matching the stable sort in
    // SetKeys.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time, [](float t, const Key& k) { return t < k.time; });
    const auto inserted = keys_.insert(at, key);
    return static_cast<int>(inserted - keys_.begin());
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    const Key& first = keys_.front();
    const Key& last = keys_.back();
    const float span = last.time - first.time;
    if (span > 0 && (time < first.time || time > last.time)) {
        // With keys from 0 to 2, time 3.5 becomes 1.5 under Loop and 0.5 under PingPong; Clamp
        // leaves it for the end checks below.
        const Wrap wrap = time < first.time ? preWrap : postWrap;
        if (wrap == Wrap::Loop) time = first.time + math::Repeat(time - first.time, span);
        else if (wrap == Wrap::PingPong) time = first.time + math::PingPong(time - first.time, span);
    }
    // The search below relies on these two returns: with time strictly inside the range, next has
    // a key on both sides.
    if (time <= first.time) return first.value;
    if (time >= last.time) return last.value;
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    const float dt = b.time - a.time;
    if (!(dt > 0)) return b.value;
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;  // a stepped key
    const float t = (time - a.time) / dt;
    const float t2 = t * t, t3 = t2 * t;
    const float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
    // Tangents are slopes per unit of time while t runs 0 to 1, hence the factor dt.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
