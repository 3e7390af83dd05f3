#pragma once
// Starting tweens. Each tween is owned by a component: it ends with it, as routines do (see
// TweenScheduler). Durations are in seconds of game time unless the tween is set to unscaled time; the
// easing is kDefaultEase unless set. The start value is taken when the tween begins, after its delay.

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/canvas.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_track.h"

namespace engine {

class Component;
class SceneObject;

class Tweens {
public:
    // Any value through a getter and a setter: float, double, glm vectors, glm::quat, Color.
    template <class T>
    static Tween To(Component& owner, std::function<T()> get, std::function<void(const T&)> set, T to,
                    float duration) {
        return Start(owner, std::make_unique<ValueTrack<T>>(std::move(get), std::move(set), to), duration);
    }
    // A value the caller keeps alive for as long as the owner lives.
    template <class T>
    static Tween Value(Component& owner, T& value, T to, float duration) {
        T* target = &value;
        return To<T>(owner, [target] { return *target; }, [target](const T& v) { *target = v; }, to, duration);
    }

    // Transforms; these tweens also end when `object` is destroyed.
    static Tween MoveLocal(Component& owner, SceneObject& object, const glm::vec3& to, float duration);
    static Tween Move(Component& owner, SceneObject& object, const glm::vec3& to, float duration);  // world
    static Tween RotateLocal(Component& owner, SceneObject& object, const glm::quat& to, float duration);
    static Tween Rotate(Component& owner, SceneObject& object, const glm::quat& to, float duration);  // world
    static Tween ScaleLocal(Component& owner, SceneObject& object, const glm::vec3& to, float duration);

    static TweenSequence Sequence(Component& owner);

    // Ends every tween of `owner`; returns how many.
    static int KillAll(const Component& owner, bool complete = false);

private:
    static Tween Start(Component& owner, std::unique_ptr<TweenTrack> track, float duration);
};

}  // namespace engine
