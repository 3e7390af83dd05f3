#pragma once
// The globe's touch input from the UI: a full-screen surface under the windows, so a window on top
// takes its own touches. A quick touch that does not move is a tap (onTap, screen pixels); a touch that
// moves or is held for more than a quarter second is a drag (onDrag, with the zoom of a pinch or the
// wheel on onZoom).
//
// Finger positions are kept in unified coordinates: (x / W, y / W, y / H) for a screen of W x H pixels.

#include <map>

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/ui/event_handlers.h"

namespace Gameplay::District {

class InputCanvas : public engine::Component,
                    public engine::ui::IPointerDownHandler,
                    public engine::ui::IDragHandler,
                    public engine::ui::IPointerUpHandler,
                    public engine::ui::IScrollHandler {
public:
    struct Gesture {
        glm::vec3 center{0.0f};
        float radius = 0.000001f;
        float angle = 0;  // degrees: the direction from the first finger to the others
    };

    float rotationSpeed = 120;  // scale of a one-finger horizontal drag

    engine::Event<glm::vec2> onTap, onDrag;
    engine::Event<float> onZoom;

    static glm::vec3 Unify(glm::vec2 screen);
    Gesture GetGesture() const;
    bool IsDrag() const { return isDrag; }
    int FingerCount() const { return static_cast<int>(fingers.size()); }

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;
    void OnScroll(engine::ui::PointerEventData& data) override;

protected:
    void OnEnable() override { TakeReference(); }
    void OnFrame() override;

private:
    void TakeReference();
    static float WorldY(float viewportY);

    std::map<int, glm::vec3> fingers;
    glm::ivec2 screenSize{0, 0};  // a change of size restarts the gesture from where the fingers are
    double firstTouchTime = 0;
    glm::vec3 fingersCenterStart{0.0f};
    float fingersRadiusStart = 0.000001f;
    float fingersAngleStart = 0;
    bool isDrag = false;
};

}  // namespace Gameplay::District
