#pragma once
// Applies clips to an object tree. The targets of a clip's curves are looked up once per clip (by child
// path) and kept as weak references, so sampling in steady frames finds and allocates nothing.

#include <array>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/object.h"

namespace engine {

class SceneObject;
class Component;

class ClipSampler {
public:
    ClipSampler() = default;
    // A copy (of a copied object) looks its targets up afresh.
    ClipSampler(const ClipSampler&) {}
    ClipSampler& operator=(const ClipSampler&) {
        bound_.clear();
        return *this;
    }

    // Writes the clip's pose at `time` (already wrapped into 0…length) onto `root` and its children.
    void Sample(SceneObject& root, const AnimationClip& clip, float time);
    // Calls `raise` for each event the playhead passed going from `from` to `to` (clip times, unwrapped:
    // `to` may lie loops beyond `from`); an event at exactly `from` was raised by the previous step.
    static void RaiseEvents(const AnimationClip& clip, double from, double to,
                            const std::function<void(const std::string&)>& raise);
    // Forget resolved targets (after children were added or renamed).
    void Reset() { bound_.clear(); }

private:
    enum class Group { Position, Rotation, Scale, Active, Color };
    struct Track {
        Ref<SceneObject> target;
        Group group;
        std::array<const AnimationCurve*, 4> channels{};  // x y z / r g b a; null where not animated
        Ref<Component> colorComponent;                     // the ColorTarget, for colour tracks
    };
    const std::vector<Track>& Bind(SceneObject& root, const AnimationClip& clip);

    std::unordered_map<const AnimationClip*, std::vector<Track>> bound_;
};

// Clip time after wrapping: for Once and ClampForever, clamped to 0…length.
float WrapClipTime(const AnimationClip& clip, double time);

}  // namespace engine
