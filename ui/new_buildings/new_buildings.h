#pragma once
// The marker over the building under construction. It floats on the screen above the building and
// sinks along it as the building grows; it shows the building's name and, while the building is not
// finished, its "not yet" face. When the last step is placed it switches to "available": the show
// plays (fireworks, the camera's four-second flight) and the way back to the globe appears (ToMap).
//
// The state follows the current building every frame, after all movement, so it switches on the frame
// after the building completes; writing the same state again does nothing.
//
// The marker never comes down onto the building: its lowest face stays above the top of what the camera
// frames, and the view keeps room for it above the building. Where the screen above the menu panel is
// too short for both, the marker fades out and the building gets the room.

#include <optional>
#include <string_view>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene_object.h"
#include "framework/init_framework.h"
#include "gameplay/building.h"
#include "gameplay/gameplay_camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/gameplay_view.h"
#include "ui/new_buildings/building_show.h"

namespace Gameplay {
class GameplayController;
}

namespace UI {

class NewBuildings : public engine::Cloneable<NewBuildings>, public Common::IDependOnInit<Gameplay::GameplayController> {
public:
    // --- set with the scene
    // Shows the building's name, looked up by its key (through a translation on its object, if any).
    engine::Ref<engine::ui::Text> buildingName;
    engine::Ref<engine::SceneObject> availableUI;
    engine::Ref<engine::SceneObject> unavailableUI;
    engine::Ref<Gameplay::GameplayCamera> camera;
    engine::Ref<BuildingShow> show;
    // The rectangle moved over the building; this object's own when none.
    engine::Ref<engine::ui::RectTransform> marker;
    // How close the marker's anchor point may come to the top and bottom of its canvas (canvas units),
    // so it stays clear of the bars there and on the screen.
    float topMargin = 0;
    float bottomMargin = 0;
    // The view that frames the building; it keeps the marker's room free at the top.
    engine::Ref<GameplayView> view;
    // Fades the marker out where there is no room for it (none: it always shows).
    engine::Ref<engine::ui::CanvasGroup> group;
    // Canvas units between the top of the framed building and the marker's lowest face.
    float clearance = 10;
    // The least height (canvas units) the building keeps under the marker; less, and the marker fades.
    // A finished building's marker, the way on to the globe, makes do with less.
    float minBuildingHeight = 150;
    float minFinishedBuildingHeight = 100;

    bool IsAvailable() const { return isAvailable; }
    void SetIsAvailable(bool value);
    // Back to the globe, through the loading screen.
    void ToMap();

    Gameplay::Building* TopBuilding() const { return topBuilding.Get(); }
    // Height of the marker's anchor point in the world for a building `progress` complete (0 … 1):
    // from the top of the camera range down by 0.8 × √progress building heights.
    static float MarkerHeight(float rangeTop, float buildingHeight, float progress);
    // How far the face shown now reaches below the marker's anchor point, in canvas units.
    float Hang();
    // Whether the screen above the panel has room for the marker over the building.
    bool HasRoom() const { return hasRoom; }
    // A part of the screen (pixels) the marker keeps out of, moving aside (the boost buttons over the
    // view); none: nothing to keep out of. Where it cannot move aside, it fades as without room.
    void SetKeepOut(std::optional<engine::ui::Rect> screenRect) { keepOut_ = screenRect; }
    const std::optional<engine::ui::Rect>& KeepOut() const { return keepOut_; }

protected:
    void OnFirstFrame() override;
    void OnLateFrame() override;

private:
    void OnGameplay(Gameplay::GameplayController* controller);
    void OnBuildingChanged(Gameplay::Building* building);
    void PlaceMarker();
    // Keeps the marker's room at the top of the view, or fades the marker where there is none.
    void KeepRoom(float hang);
    engine::ui::RectTransform* MarkerRect();

    // Moves `at` (the anchor point in the area) sideways out of the keep-out rectangle; false when
    // neither side has room.
    bool MoveAside(glm::vec2& at, float hang, const engine::ui::Rect& area);
    void KeepFaceInside(glm::vec2& at, const engine::ui::Rect& area);
    // Half the width of the marker or its face, whichever is wider, in the area's units.
    float FaceHalfWidth(engine::ui::RectTransform& rect);

    engine::Ref<Gameplay::Building> topBuilding;
    bool isAvailable = false;
    bool hasRoom = true;
    bool blockedAside_ = false;
    std::optional<engine::ui::Rect> keepOut_;
};

}  // namespace UI
