/*
 * Shapes a panel's rectangle through handle drags, toggle clicks and calls that choose a preset.
 * OnCreate connects the handles and toggles found on the panel's object and below it. A drag edits
 * the rectangle's offsets directly; its release picks the nearest allowed preset and starts
 * FitRoutine, which eases the panel there. Drags and fits share one routine handle, so either one
 * stops a snap in progress before it takes over. The handle's own methods, at the end, turn raw
 * pointer events into the positions and deltas the panel works with.
 */
#include "ui/resize_controllers/rect_resizer.h"

#include <algorithm>

#include "engine/scene_object.h"
#include "engine/time.h"
#include "engine/ui/rect_transform.h"
#include "ui/resize_controllers/rect_resizer_handle.h"
#include "ui/resize_controllers/rect_resizer_toggle.h"

namespace UI::ResizeControllers {

using Common::UI::RectGeometry;

engine::ui::RectTransform& RectResizer::RectTransform() const { return engine::ui::RectTransform::Of(Owner()); }

engine::ui::RectTransform* RectResizer::ParentRectTransform() const { return RectTransform().ParentRect(); }

glm::vec2 RectResizer::ParentSize() const { return RectTransform().ParentSize(); }

void RectResizer::OnCreate() {
    // The default preset is allowed even when the configured set leaves it out.
    allowedPresets.insert(defaultPresetIndex);
    std::vector<RectResizerHandle*> handles;
    Owner().GetComponentsInChildren(handles, true);
    for (RectResizerHandle* h : handles) {
        h->OnDragStart.Add(this, [this](glm::vec2 p) { OnHandleDragStart(p); });
        h->OnDragMove.Add(this, [this](glm::vec2 p, glm::vec2 d) { OnHandleDragMove(p, d); });
        h->OnDragFinish.Add(this, [this](glm::vec2 p) { OnHandleDragFinish(p); });
    }
    std::vector<RectResizerToggle*> toggles;
    Owner().GetComponentsInChildren(toggles, true);
    toggleControllers.clear();
    for (RectResizerToggle* t : toggles) {
        toggleControllers.emplace_back(t);
        t->OnClicked.Add(this, [this] { SwitchPresetAndFit(); });
    }
}

void RectResizer::OnEnable() {
    // The first snap to the default preset is a routine, which can start only once the panel is enabled.
    if (startedAtDefault_) return;
    // Set once, so enabling the panel again later keeps the preset that is active by then.
    startedAtDefault_ = true;
    SetPresetIndex(defaultPresetIndex);
}

// An index outside the list goes to the nearest end: with 3 presets, 7 becomes 2 and -1 becomes 0.
// The allowed set is not consulted here.
void RectResizer::SetPresetIndex(int index) {
    if (presets.empty()) return;  // nothing to be at
    activePresetIndex_ = std::clamp(index, 0, static_cast<int>(presets.size()) - 1);
    FitPreset(true);
}

// Stops a snap under way, then starts a new one from wherever the panel is now. With fit false it
// only stops; a disabled panel gets no routine either, so its rectangle stays as it is although
// the active index may have changed.
void RectResizer::FitPreset(bool fit) {
    fitPresetRoutine_.Stop();
    fitPresetRoutine_ = {};
    if (fit && !presets.empty() && IsActiveAndEnabled()) fitPresetRoutine_ = StartRoutine(FitRoutine());
}

engine::Routine RectResizer::FitRoutine() {
    const RectGeometry source = RectGeometry::From(RectTransform());
    // A copy, so replacing the presets during the snap leaves this target intact.
    const RectGeometry target = ActivePreset();
    OnResizeStart.Raise();
    float t = 0;
    while (t < snapDuration) {
        const float x = t / snapDuration;
        // Smoothstep easing: a quarter of the time covers 0.0625 × 2.5, about 0.16 of the way, and
        // half the time covers half.
        RectGeometry::Lerp(source, target, x * x * (3 - 2 * x)).Apply(RectTransform());
        OnResize.Raise();
        co_await engine::NextFrame();
        t += static_cast<float>(engine::Time::FrameTime());
    }
    // The loop's last pose falls short of the target, so it is applied exactly here. With a
    // snapDuration of 0 this is the whole snap.
    target.Apply(RectTransform());
    OnResize.Raise();
    OnResizeFinish.Raise();
    fitPresetRoutine_ = {};
}

void RectResizer::SwitchPresetAndFit() {
    const int count = static_cast<int>(presets.size());
    if (count == 0) return;
    int index = activePresetIndex_;
    // Steps to the next allowed index and wraps at the end: with 4 presets, 0 and 2 allowed and 2
    // active, it tries 3 and settles on 0. Coming back to the active index ends the search when no
    // other preset is allowed.
    do {
        index = (index + 1) % count;
    } while (index != activePresetIndex_ && !allowedPresets.count(index));
    activePresetIndex_ = index;
    FitPreset(true);
}

// Changes only the active index, by the panel's present rectangle; the panel moves when a fit
// follows.
void RectResizer::UpdatePreset() {
    const RectGeometry current = RectGeometry::From(RectTransform());
    const glm::vec2 size = ParentSize();
    int best = -1;
    float bestDistance = 0;
    for (int index : allowedPresets) {  // in index order; the lower wins a tie
        // AllowPresets takes indices unchecked, so those outside the list are passed over here.
        if (index < 0 || index >= static_cast<int>(presets.size())) continue;
        const float d = presets[static_cast<size_t>(index)].SqrDistance(current, size);
        if (best < 0 || d < bestDistance) best = index, bestDistance = d;
    }
    if (best >= 0) activePresetIndex_ = best;
}

void RectResizer::UpdatePresetAndFit() {
    UpdatePreset();
    FitPreset(true);
}

// With override the list replaces the allowed set, otherwise it extends it. The new active preset
// is the one nearest to where the panel is now, which during a snap may differ from the one it was
// heading for.
void RectResizer::AllowPresets(const std::vector<int>& list, bool override) {
    if (override) allowedPresets.clear();
    allowedPresets.insert(list.begin(), list.end());
    if (allowedPresets.empty()) allowedPresets.insert(defaultPresetIndex);
    UpdatePreset();
}

void RectResizer::AllowPresetsAndFit(const std::vector<int>& list, bool override) {
    AllowPresets(list, override);
    FitPreset(true);
}

void RectResizer::SetShapes(std::vector<RectGeometry> newPresets, const RectGeometry& newMin, const RectGeometry& newMax) {
    if (newPresets.empty()) return;
    presets = std::move(newPresets);
    minSize = newMin;
    maxSize = newMax;
    // The new list may be shorter, and ActivePreset indexes it without a check.
    activePresetIndex_ = std::clamp(activePresetIndex_, 0, static_cast<int>(presets.size()) - 1);
    // The running snap holds a copy of the old shape, so it has to be started again toward the new
    // one.
    if (fitPresetRoutine_) {
        FitPreset(true);
        return;
    }
    OnResizeStart.Raise();
    ActivePreset().Apply(RectTransform());
    OnResize.Raise();
    OnResizeFinish.Raise();
}

void RectResizer::SetHandlersVisability(bool show) {
    for (const auto& t : toggleControllers)
        if (RectResizerToggle* toggle = t.Get()) toggle->Owner().SetActive(show);
}

void RectResizer::OnHandleDragStart(glm::vec2) {
    // Left running, the snap would overwrite the dragged rectangle every frame.
    fitPresetRoutine_.Stop();
    fitPresetRoutine_ = {};
    OnResizeStart.Raise();
}

void RectResizer::OnHandleDragMove(glm::vec2 position, glm::vec2 delta) {
    engine::ui::RectTransform& rect = RectTransform();
    const glm::vec2 d = rect.ScreenToLocal(position) - rect.ScreenToLocal(position - delta);
    // UI world space is the screen, so the pointer's world position is the position itself.
    const glm::vec3 own = rect.Owner().WorldPosition();
    RectGeometry g = RectGeometry::From(rect);
    // The pointer's side of the panel's own position decides which edge moves: left of it
    // offsetMin.x, otherwise offsetMax.x, and likewise for y.
    if (position.x < own.x) g.offsetMin.x += d.x;
    else g.offsetMax.x += d.x;
    if (position.y < own.y) g.offsetMin.y += d.y;
    else g.offsetMax.y += d.y;
    g.Clamp(minSize, maxSize, ParentSize());
    g.Apply(rect);
    OnResize.Raise();
}

void RectResizer::OnHandleDragFinish(glm::vec2) {
    UpdatePreset();
    FitPreset(true);
    OnResizeFinish.Raise();
}

void RectResizerHandle::AlignPosition(glm::vec2& position, glm::vec2& delta) const {
    // A handle with only Vertical set, pressed at x 100, reports x 100 and a delta x of 0 however
    // far the pointer strays sideways.
    if (!(type & Horizontal)) position.x = dragPositionInitial.x, delta.x = 0;
    if (!(type & Vertical)) position.y = dragPositionInitial.y, delta.y = 0;
}

void RectResizerHandle::OnPointerDown(engine::ui::PointerEventData& data) {
    dragPositionInitial = data.position;
    OnDragStart.Raise(data.position);
}

void RectResizerHandle::OnDrag(engine::ui::PointerEventData& data) {
    glm::vec2 position = data.position, delta = data.delta;
    AlignPosition(position, delta);
    OnDragMove.Raise(position, delta);
}

void RectResizerHandle::OnPointerUp(engine::ui::PointerEventData& data) {
    glm::vec2 position = data.position, delta{0, 0};
    AlignPosition(position, delta);
    OnDragFinish.Raise(position);
}

}  // namespace UI::ResizeControllers
