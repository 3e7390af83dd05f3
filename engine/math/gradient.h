#pragma once
// A colour gradient: colour keys and alpha keys over time 0..1, blended linearly (or stepped).

#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Gradient {
public:
    struct ColorKey {
        glm::vec3 color;
        float time;
    };
    struct AlphaKey {
        float alpha;
        float time;
    };
    enum class Mode { Blend, Fixed };

    Gradient() = default;
    // Keys are kept sorted by time (at most 8 of each, as authoring tools allow).
    void SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys);
    static Gradient TwoColors(const glm::vec4& from, const glm::vec4& to);
    const std::vector<ColorKey>& ColorKeys() const { return colorKeys_; }
    const std::vector<AlphaKey>& AlphaKeys() const { return alphaKeys_; }
    Mode mode = Mode::Blend;

    // RGBA at `time`; before the first key the first key's value, after the last the last's; white
    // without keys.
    glm::vec4 Evaluate(float time) const;

private:
    std::vector<ColorKey> colorKeys_;
    std::vector<AlphaKey> alphaKeys_;
};

}  // namespace engine
