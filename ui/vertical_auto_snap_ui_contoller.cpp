/*
 * Brings a scrolled list to rest on a whole step. OnEndDrag measures the release speed,
 * SnapRoutine replaces the running routine, and Snap picks a target and damps the content towards
 * it frame by frame. snapRoutine_ holds that one routine; a press stops it, so that it does not
 * pull against the finger.
 */
#include "ui/vertical_auto_snap_ui_contoller.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <vector>

#include "engine/scene_object.h"
#include "engine/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/smooth_damp.h"

namespace UI {

void VerticalAutoSnapUiContoller::OnCreate() {
    if (!scrollRect) scrollRect = GetComponent<engine::ui::ScrollRect>();
}

float VerticalAutoSnapUiContoller::GetHeightStep() const {
    const engine::ui::ScrollRect* scroll = scrollRect.Get();
    const engine::ui::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    if (!content) return 0;
    std::vector<float> distinct;
    const engine::SceneObject& o = content->Owner();
    for (size_t i = 0; i < o.ChildCount(); ++i) {
        const auto* r = o.Child(i)->GetComponent<engine::ui::RectTransform>();
        if (!r) continue;
        const float h = r->Size().y;
        // Heights less than half a unit apart count as one.
        if (std::none_of(distinct.begin(), distinct.end(), [h](float d) { return std::round(d - h) == 0; })) distinct.push_back(h);
    }
    float step = 0;
    for (float h : distinct) step += h;
    // One of each height makes a step: rows of 100, 40, 100, 40 snap every 140.
    return step;
}

void VerticalAutoSnapUiContoller::SnapRoutine(float velocity) {
    snapRoutine_.Stop();
    snapRoutine_ = StartRoutine(Snap(velocity));
}

engine::Routine VerticalAutoSnapUiContoller::Snap(float velocity) {
    engine::ui::ScrollRect* scroll = scrollRect.Get();
    engine::ui::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    const float step = GetHeightStep();
    // A list without rows has no pitch to snap to.
    if (!content || !(step > 0) || !(scroll->decelerationRate > 0)) co_return;
    // Ends the scroll view's own inertia, which would otherwise move the content too.
    scroll->StopMovement();
    const float duration = 0.1f / scroll->decelerationRate;
    glm::vec2 target = content->AnchoredPosition();
    // The release speed carries the target on: at y 200, velocity 300, duration 1 and step 140 it
    // is 314.6 / 140 = 2.25, so n is 2 and the target 280.
    const float n = std::nearbyint((target.y + duration * 0.381966f * velocity) / step);  // halves to even
    // The last stop leaves one step in view; the inner max keeps the upper bound from dropping
    // below 0, which clamp does not allow.
    target.y = std::clamp(step * n, 0.0f, std::max(0.0f, content->Size().y - step));
    float speed = velocity;
    while (true) {
        const glm::vec2 p = content->AnchoredPosition();
        if (glm::dot(p - target, p - target) <= 0.000001f) break;
        const float dt = static_cast<float>(engine::Time::FrameTime());
        content->SetAnchoredPosition({p.x, engine::ui::SmoothDamp(p.y, target.y, speed, duration, dt)});
        co_await engine::NextFrame();
    }
    content->SetAnchoredPosition(target);
    snapRoutine_ = {};
}

void VerticalAutoSnapUiContoller::OnPointerDown(engine::ui::PointerEventData&) {
    snapRoutine_.Stop();
    snapRoutine_ = {};
}

void VerticalAutoSnapUiContoller::OnEndDrag(engine::ui::PointerEventData& data) {
    snapRoutine_.Stop();
    snapRoutine_ = {};
    engine::ui::ScrollRect* scroll = scrollRect.Get();
    engine::ui::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    if (!content) return;
    // Both points go through the same conversion, so the difference is the last drag movement in
    // content units rather than screen units.
    const float dy = (content->ScreenToLocal(data.position) - content->ScreenToLocal(data.position - data.delta)).y;
    const double smoothed = engine::Time::SmoothedFrameTime();
    // Without a measured frame time the speed is 0 and the nearest step is chosen.
    SnapRoutine(smoothed > 0 ? static_cast<float>(dy / smoothed) : 0.0f);
}

}  // namespace UI
