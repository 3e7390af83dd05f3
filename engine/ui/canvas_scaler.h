#pragma once
// Scales a root canvas so that its layout, authored for a reference resolution, fits the screen:
//   ScaleWithScreenSize - the scale follows the screen's width (match 0), its height (match 1) or a
//                         blend of the two in log space;
//   Expand              - the reference fits whole: the canvas is at least the reference in both
//                         directions and grows along the screen's longer side. Screens at least
//                         `landscapeAspect` wide for their height use `landscapeReferenceResolution`
//                         (when set), so a phone layout and a wide one each get their own minimum.
// `minimumSize` (units, zero: none) keeps every canvas at least that large: the scale drops where the
// screen has too few pixels for it, as a window taller than the screen would need.

#include <glm/glm.hpp>

#include "engine/component.h"

namespace engine::ui {

class CanvasScaler : public Cloneable<CanvasScaler> {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, Expand };

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1080, 1920};  // portrait, like a phone
    float matchWidthOrHeight = 0;               // 0: width, 1: height
    float scaleFactor = 1;                      // ConstantPixelSize only
    // Expand only; a zero reference means the portrait one serves every screen.
    glm::vec2 landscapeReferenceResolution{0, 0};
    float landscapeAspect = 1.2f;
    glm::vec2 minimumSize{0, 0};

    // Screen pixels per canvas unit on a screen of this size.
    float ScaleFor(glm::vec2 screenSize) const;
    // Whether Expand lays a screen of this size out from the landscape reference.
    bool UsesLandscapeReference(glm::vec2 screenSize) const;

protected:
    void OnEnable() override;
};

}  // namespace engine::ui
