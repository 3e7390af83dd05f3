#pragma once
// The resizable menu panel: dragged by its handles to any shape between minSize and maxSize, it snaps
// to the nearest allowed preset when released; its toggles step through the allowed presets. Preset 0
// is the minimised panel.

#include <set>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/routine.h"
#include "ui/common/rect_geometry.h"

namespace engine::ui {
class RectTransform;
}

namespace UI::ResizeControllers {

class RectResizerToggle;

class RectResizer : public engine::Cloneable<RectResizer> {
public:
    int defaultPresetIndex = 0;
    Common::UI::RectGeometry minSize;
    Common::UI::RectGeometry maxSize;
    std::vector<Common::UI::RectGeometry> presets;
    float snapDuration = 0.25f;
    std::set<int> allowedPresets;
    std::vector<engine::Ref<RectResizerToggle>> toggleControllers;
    engine::Event<> OnResizeStart;
    engine::Event<> OnResize;
    engine::Event<> OnResizeFinish;

    int ActivePresetIndex() const { return activePresetIndex_; }
    const Common::UI::RectGeometry& ActivePreset() const { return presets[static_cast<size_t>(activePresetIndex_)]; }
    engine::ui::RectTransform& RectTransform() const;
    engine::ui::RectTransform* ParentRectTransform() const;
    bool IsFitting() const { return static_cast<bool>(fitPresetRoutine_); }

    void SetPresetIndex(int index);
    void FitPreset(bool fit);
    void SwitchPresetAndFit();
    void UpdatePreset();
    void UpdatePresetAndFit();
    void AllowPresets(const std::vector<int>& list, bool override);
    void AllowPresetsAndFit(const std::vector<int>& list, bool override);
    void SetHandlersVisability(bool show);
    // New shapes for the panel (the screen changed shape): the active preset stays by index and the
    // panel takes its new shape at once, or moves on toward it when it was snapping.
    void SetShapes(std::vector<Common::UI::RectGeometry> newPresets, const Common::UI::RectGeometry& newMin,
                   const Common::UI::RectGeometry& newMax);

    void OnHandleDragStart(glm::vec2 position);
    void OnHandleDragMove(glm::vec2 position, glm::vec2 deltaPosition);
    void OnHandleDragFinish(glm::vec2 position);

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    engine::Routine FitRoutine();
    glm::vec2 ParentSize() const;

    int activePresetIndex_ = 0;
    bool startedAtDefault_ = false;
    engine::RoutineHandle fitPresetRoutine_;
};

}  // namespace UI::ResizeControllers
