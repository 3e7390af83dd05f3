#pragma once
// Turns a tap on the globe into a slot, forgiving as a finger is: the slot under the tap, else the
// nearest slot on the globe's near side whose tap target lies within a finger's width of it. When two
// slots are about equally near (their flags crowd each other at this zoom), the tap picks neither: the
// camera turns towards them and zooms in, so that the next tap can tell them apart. At the closest zoom
// the nearer one wins.
//
// Bound in the scene to the tap event of the globe's input, in place of the click ray's own Click.

#include <vector>

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/object.h"
#include "gameplay/earth/click_raycaster.h"
#include "gameplay/earth/district.h"
#include "gameplay/earth/earth_camera.h"

namespace Gameplay::District {

class SlotPicker : public engine::Component {
public:
    // --- set with the scene
    engine::Ref<ClickRaycaster> raycaster;
    engine::Ref<District> district;
    engine::Ref<EarthCamera> zoom;  // its field-of-view limits bound the zoom in; optional
    // A finger's width as a share of the screen's shorter side (about 9 mm on a phone).
    float fingerWidth = 0.11f;
    // The second slot counts as about as near when it is at most this share of a finger's width
    // further away than the nearest.
    float ambiguity = 0.4f;
    // A zoom in narrows the field of view by this factor (within the camera's limits), in this time.
    float zoomFactor = 0.55f;
    float zoomSeconds = 0.6f;

    struct Candidate {
        Slot* slot = nullptr;
        float distance = 0;  // pixels from the tap to the slot's tap target
    };
    enum class Outcome { Nothing, Picked, ZoomedIn };

    // The slots in reach of the tap, nearest first.
    std::vector<Candidate> InReach(glm::vec2 screenPoint) const;
    // What a tap does: clicks the slot it picks, or zooms in between two crowded ones.
    Outcome Tap(glm::vec2 screenPoint);
    // Where a slot's tap target is on the screen, and whether the slot faces the camera.
    static bool OnScreen(const Slot& slot, glm::vec2& screenPoint);
    float FingerPixels() const;

private:
    bool CanZoomIn() const;
    void ZoomInBetween(const Slot& a, const Slot& b);
};

}  // namespace Gameplay::District
