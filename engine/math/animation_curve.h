#pragma once
// A curve of keys (time, value, in- and out-tangent) evaluated as cubic Hermite segments; before the
// first key and after the last it holds (clamped), or repeats when told to loop.

#include <cstddef>
#include <vector>

namespace engine {

class AnimationCurve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;   // slope arriving at the key
        float outTangent = 0;  // slope leaving it
    };
    enum class Wrap { Clamp, Loop, PingPong };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Key> keys) { SetKeys(std::move(keys)); }
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    void SetKeys(std::vector<Key> keys);  // sorted by time
    // Index of the new key (kept sorted).
    int AddKey(Key key);
    const std::vector<Key>& Keys() const { return keys_; }
    size_t Length() const { return keys_.size(); }
    Wrap preWrap = Wrap::Clamp;
    Wrap postWrap = Wrap::Clamp;

    // 0 without keys.
    float Evaluate(float time) const;

private:
    std::vector<Key> keys_;
};

}  // namespace engine
