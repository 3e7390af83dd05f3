/*
 * Samples colour and alpha as two independent key lists that share one time and one mode. SetKeys
 * establishes the time order that Sample's front-to-back scan depends on, and Evaluate joins the
 * two results.
 */
#include "engine/math/gradient.h"

#include <algorithm>

namespace engine {
namespace {

template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float time, Gradient::Mode mode, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    if (time <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (time > keys[i].time) continue;
        // In Fixed mode a key's value covers the stretch leading up to it: with keys at 0.5 and 1,
        // time 0.7 gives the key at 1.
        if (mode == Gradient::Mode::Fixed) return get(keys[i]);
        const float span = keys[i].time - keys[i - 1].time;
        const float t = span > 0 ? (time - keys[i - 1].time) / span : 1.0f;
        return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * t;
    }
    return get(keys.back());
}

}  // namespace

void Gradient::SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys) {
    std::stable_sort(colorKeys.begin(), colorKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    // The cut comes after the sort, so the keys with the latest times are dropped, whatever order
    // they were passed in.
    if (colorKeys.size() > 8) colorKeys.resize(8);
    if (alphaKeys.size() > 8) alphaKeys.resize(8);
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

Gradient Gradient::TwoColors(const glm::vec4& from, const glm::vec4& to) {
    Gradient g;
    g.SetKeys({{glm::vec3(from), 0.0f}, {glm::vec3(to), 1.0f}}, {{from.a, 0.0f}, {to.a, 1.0f}});
    return g;
}

glm::vec4 Gradient::Evaluate(float time) const {
    const glm::vec3 rgb = Sample(colorKeys_, time, mode, glm::vec3(1.0f), [](const ColorKey& k) { return k.color; });
    const float a = Sample(alphaKeys_, time, mode, 1.0f, [](const AlphaKey& k) { return k.alpha; });
    return {rgb, a};
}

}  // namespace engine
