#pragma once
// What a tween moves: a track takes its start value when the tween begins (after its delay) and writes
// the value for an eased progress. Progress may leave 0…1 (overshooting easings), so nothing is clamped.

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/canvas.h"
#include "engine/object.h"

namespace engine {

class SceneObject;

class TweenTrack {
public:
    virtual ~TweenTrack() = default;
    virtual void Begin() = 0;
    virtual void Apply(float progress) = 0;
    // The thing being moved is gone; the tween ends without completing.
    virtual bool TargetGone() const { return false; }
};

// Unclamped interpolation of the value types that tweens move.
// At progress 1 each gives the target itself, not a rounding of it, so a finished tween sits exactly on it.
inline float TweenLerp(float a, float b, float t) { return t == 1.0f ? b : a + (b - a) * t; }
inline double TweenLerp(double a, double b, float t) { return t == 1.0f ? b : a + (b - a) * t; }
template <glm::length_t N>
glm::vec<N, float> TweenLerp(const glm::vec<N, float>& a, const glm::vec<N, float>& b, float t) {
    return t == 1.0f ? b : a + (b - a) * t;
}
inline Color TweenLerp(const Color& a, const Color& b, float t) {
    if (t == 1.0f) return b;
    return {TweenLerp(a.r, b.r, t), TweenLerp(a.g, b.g, t), TweenLerp(a.b, b.b, t), TweenLerp(a.a, b.a, t)};
}
// Along the shorter arc; past 1 it keeps turning the same way.
glm::quat TweenLerp(const glm::quat& a, const glm::quat& b, float t);

// Any value reached through a getter and a setter.
template <class T>
class ValueTrack final : public TweenTrack {
public:
    ValueTrack(std::function<T()> get, std::function<void(const T&)> set, T to)
        : get_(std::move(get)), set_(std::move(set)), to_(to) {}
    void Begin() override { from_ = get_(); }
    void Apply(float progress) override { set_(TweenLerp(from_, to_, progress)); }

private:
    std::function<T()> get_;
    std::function<void(const T&)> set_;
    T from_{};
    T to_;
};

// A transform property of a scene object; the tween ends when the object is destroyed.
class TransformTrack final : public TweenTrack {
public:
    enum class Property { LocalPosition, Position, LocalRotation, Rotation, LocalScale };

    TransformTrack(SceneObject& target, Property property, const glm::vec3& to);
    TransformTrack(SceneObject& target, Property property, const glm::quat& to);
    void Begin() override;
    void Apply(float progress) override;
    bool TargetGone() const override { return !target_; }

private:
    Ref<SceneObject> target_;
    Property property_;
    glm::vec3 fromVector_{0.0f}, toVector_{0.0f};
    glm::quat fromRotation_{1, 0, 0, 0}, toRotation_{1, 0, 0, 0};
};

}  // namespace engine
