#pragma once
// Small pieces the screens are put together with, each doing one thing:
//   TransformFollower   - stays at a target's position plus an offset, every frame (a badge on a thing
//                         that moves);
//   CanvasContentScaler - its rectangle as tall as its children together plus some room (a list that
//                         grows with its rows), at every layout pass;
//   BackgroundScaler    - scales a picture drawn whole in a screen-sized rectangle (its aspect kept) so
//                         that it covers the screen: stretched across when it is wider than the screen,
//                         up when it is narrower;
//   AutoRotation        - turns its object steadily, with a random share of extra speed per axis;
//   DestroySelf         - takes its object away when told;
//   DestroyInRelease    - takes its object away at once unless the game runs for a developer (debug-only
//                         objects).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/layout_controller.h"

namespace Default {

class TransformFollower : public engine::Cloneable<TransformFollower> {
public:
    glm::vec3 offset{0, 0, 0};
    engine::Ref<engine::SceneObject> target;

    // Follows `newTarget` from now on (none: stays where it is) and moves to it at once.
    void Show(engine::SceneObject* newTarget);
    void Refresh();

protected:
    void OnLateFrame() override { Refresh(); }
};

class CanvasContentScaler : public engine::Cloneable<CanvasContentScaler>, public engine::ui::LayoutController {
public:
    int additionHeight = 0;

    void SetLayout(engine::ui::RectTransform& rect) override;
    bool SizesItself() const override { return true; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class BackgroundScaler : public engine::Cloneable<BackgroundScaler> {
public:
    // The picture's width over its height; zero: the object's own rectangle's.
    float spriteAspect = 0;
    // The screen's aspect in a test (zero: the engine's screen).
    glm::vec2 testAspectRatio{0, 0};

    // (a / s, 1) when the picture is wider than the screen, else (1, s / a).
    static glm::vec3 CoverScale(float spriteAspect, float screenAspect);
    void Apply();

protected:
    void OnEnable() override { Apply(); }
    void OnLateFrame() override { Apply(); }  // the screen may change shape

private:
    glm::vec2 appliedFor_{-1, -1};  // the picture's and the screen's aspect it was scaled for
};

class AutoRotation : public engine::Cloneable<AutoRotation> {
public:
    glm::vec3 rotationVelocity{0, 0, 0};   // degrees per second, per axis
    glm::vec3 randomizeVelocity{0, 0, 0};  // at most this much more per axis, drawn at start (never < 0)
    bool unscaledTime = false;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
};

class DestroySelf : public engine::Cloneable<DestroySelf> {
public:
    void Destroy();
};

class DestroyInRelease : public engine::Cloneable<DestroyInRelease> {
public:
    // Whether the game runs for a developer (--dev): then debug-only objects stay.
    static inline bool developerRun = false;

protected:
    void OnCreate() override;
};

}  // namespace Default
