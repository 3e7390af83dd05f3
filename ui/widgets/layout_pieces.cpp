/*
 * Places, sizes, scales, turns or removes the object that owns each component. The follower and
 * the background scaling run again every late frame, so both compare first and write nothing when
 * the result would be the same. The height code instead registers with its rectangle when enabled,
 * and layout calls SetLayout until disabling takes it off the list.
 */
#include "ui/widgets/layout_pieces.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/math/random.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "engine/ui/rect_transform.h"

namespace Default {

using engine::ui::RectTransform;

void TransformFollower::Show(engine::SceneObject* newTarget) {
    target = newTarget;
    Refresh();
}

void TransformFollower::Refresh() {
    if (engine::SceneObject* t = target.Get()) {
        const glm::vec3 wanted = t->WorldPosition() + offset;
        if (Owner().WorldPosition() != wanted) Owner().SetWorldPosition(wanted);
    }
}

void CanvasContentScaler::OnEnable() {
    RectTransform& r = RectTransform::Of(Owner());
    r.controllers.push_back(this);
    r.MarkDirty();
}

void CanvasContentScaler::OnDisable() {
    if (auto* r = Owner().GetComponent<RectTransform>()) {
        std::erase(r->controllers, static_cast<engine::ui::LayoutController*>(this));
        r->MarkDirty();
    }
}

void CanvasContentScaler::SetLayout(RectTransform& rect) {
    float height = static_cast<float>(additionHeight);
    // Inactive children and children without a rectangle add nothing: with additionHeight 20 and
    // two active rows 50 high the result is 120.
    for (size_t i = 0; i < Owner().ChildCount(); ++i) {
        engine::SceneObject* child = Owner().Child(i);
        if (!child->ActiveSelf()) continue;
        if (auto* childRect = child->GetComponent<RectTransform>()) height += childRect->Size().y;
    }
    if (std::abs(rect.Size().y - height) > 0.001f) rect.SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, height);
}

glm::vec3 BackgroundScaler::CoverScale(float a, float s) {
    if (!(a > 0) || !(s > 0)) return {1, 1, 1};
    // Neither factor drops below 1: a picture of aspect 2 on a screen of 1.6 gives x 1.25, one of
    // 1.5 on a screen of 1.8 gives y 1.2.
    return a > s ? glm::vec3(a / s, 1, 1) : glm::vec3(1, s / a, 1);
}

void BackgroundScaler::Apply() {
    glm::vec2 screen = testAspectRatio;
    if (!(screen.x > 0 && screen.y > 0)) screen = glm::vec2(engine::Current().GetScreen().Size());
    if (!(screen.x > 0 && screen.y > 0)) return;
    float a = spriteAspect;
    if (!(a > 0))
        if (auto* rect = Owner().GetComponent<RectTransform>(); rect && rect->Size().y > 0) a = rect->Size().x / rect->Size().y;
    if (!(a > 0)) return;  // not laid out yet
    const glm::vec2 aspects{a, screen.x / screen.y};
    // appliedFor_ starts at -1, -1, which no positive aspect matches, so the first usable call
    // sets the scale. Later calls stop here until an aspect changes by 1e-6 or more.
    if (glm::all(glm::lessThan(glm::abs(aspects - appliedFor_), glm::vec2(1e-6f)))) return;
    appliedFor_ = aspects;
    Owner().SetLocalScale(CoverScale(aspects.x, aspects.y));
}

void AutoRotation::OnFirstFrame() {
    engine::Random& random = engine::Random::Shared();
    const glm::vec3 extra = glm::max(randomizeVelocity, glm::vec3(0));
    rotationVelocity += glm::vec3(random.Value() * extra.x, random.Value() * extra.y, random.Value() * extra.z);
}

void AutoRotation::OnFrame() {
    const double dt = unscaledTime ? engine::Time::UnscaledFrameTime() : engine::Time::FrameTime();
    const glm::vec3 turn = glm::radians(rotationVelocity * static_cast<float>(dt));
    if (turn == glm::vec3(0)) return;
    // Multiplying on the right turns about the object's own axes; normalizing keeps rounding
    // errors from piling up over many frames.
    Owner().SetLocalRotation(glm::normalize(Owner().LocalRotation() * glm::quat(turn)));
}

void DestroySelf::Destroy() { engine::Current().Destroy(&Owner()); }

void DestroyInRelease::OnCreate() {
    if (!developerRun) engine::Current().Destroy(&Owner());
}

}  // namespace Default
