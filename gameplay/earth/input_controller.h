#pragma once
// The globe's touch input, polled every frame: one finger that stays near where it went down is a click
// (reported where it went down), one that moves further is a drag, two fingers pinch (zoom). Touches go
// to this component whatever lies on top, so the scene uses it only where no UI can cover the globe.

#include <vector>

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/event.h"

namespace Gameplay::District {

class InputController : public engine::Component {
public:
    float dragSensitive = 0.05f;  // drag threshold, as a fraction of the mean screen side

    engine::Event<glm::vec2> onClick, onDragStart, onDrag, onDragEnd, onPointerDown, onPointerUp;
    engine::Event<float> onZoom;  // change of the pinch, in pixels

    bool IsUse() const { return isUse; }
    bool IsDrag() const { return isDrag; }
    float DragThresholdSqr() const { return dragThresholdSqr; }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void Begin(const std::vector<glm::vec2>& touches);
    void FingersChanged(const std::vector<glm::vec2>& touches);
    void End();
    void TapWithinOneFrame();

    bool isUse = false;
    bool isDrag = false;
    std::vector<glm::vec2> lastTouches;
    std::vector<glm::vec2> current;  // this frame's fingers, kept to spare an allocation per frame
    float lastDelta = 0;
    float dragThresholdSqr = 0;
};

}  // namespace Gameplay::District
