#include "ui/new_buildings/new_buildings.h"

#include <algorithm>
#include <cmath>

#include "data/progress.h"
#include "engine/engine.h"
#include "engine/ui/rect_transform.h"
#include "gameplay/gameplay_controller.h"
#include "framework/scene_switch.h"
#include "ui/new_buildings/text_key.h"

namespace UI {

float NewBuildings::MarkerHeight(float rangeTop, float buildingHeight, float progress) {
    return rangeTop - 0.8f * std::sqrt(std::clamp(progress, 0.0f, 1.0f)) * buildingHeight;
}

void NewBuildings::OnFirstFrame() {
    // Both ways once, so both faces and the camera input start as "not available".
    isAvailable = false;
    // Anchored at the parent's lower-left corner, so the anchored position is the point from that corner.
    if (engine::ui::RectTransform* rect = MarkerRect()) rect->SetAnchors({0, 0}, {0, 0});
    SetIsAvailable(true);
    SetIsAvailable(false);
    Common::InitFramework::AfterInit<Gameplay::GameplayController>(
        this, std::function<void(Gameplay::GameplayController*)>([this](Gameplay::GameplayController* c) { OnGameplay(c); }),
        true);
}

void NewBuildings::OnGameplay(Gameplay::GameplayController* controller) {
    if (!controller) return;
    // The camera starts its per-frame work when the controller brings it up, after this marker did; back
    // in the frame order behind it, the marker follows the camera of this frame, not of the last.
    SetEnabled(false);
    SetEnabled(true);
    controller->OnCurrentBuildingChanged.Add(this, [this](Gameplay::Building* b) { OnBuildingChanged(b); });
    OnBuildingChanged(controller->CurrentBuilding());
    // Bound to this marker, so a marker of an ended scene is never called by the progress, which outlives it.
    if (Data::Progress* progress = Data::Progress::Instance())
        progress->OnOwnedBuildingsChanged.Add(this, [this](const Data::Progress::OwnedList&) { SetIsAvailable(false); });
}

void NewBuildings::OnBuildingChanged(Gameplay::Building* building) {
    topBuilding = building;
    if (engine::ui::Text* label = buildingName.Get()) ShowTextKey(*label, building ? building->Owner().Name() : std::string());
    SetIsAvailable(building && building->IsComplete());
}

void NewBuildings::OnLateFrame() {
    PlaceMarker();
    if (Gameplay::Building* building = topBuilding.Get()) SetIsAvailable(building->IsComplete());
}

engine::ui::RectTransform* NewBuildings::MarkerRect() {
    if (engine::ui::RectTransform* rect = marker.Get()) return rect;
    return Owner().GetComponent<engine::ui::RectTransform>();
}

void NewBuildings::PlaceMarker() {
    Gameplay::GameplayCamera* rig = camera.Get();
    engine::ui::RectTransform* rect = MarkerRect();
    engine::Camera* eye = rig ? rig->Camera() : nullptr;
    engine::ui::RectTransform* parent = rect ? rect->ParentRect() : nullptr;
    if (!eye || !parent) return;
    const Gameplay::Building* building = topBuilding.Get();
    const float progress = building ? building->CompleteProgress() : 0;
    glm::vec3 point = rig->Owner().WorldPosition();
    point.y = MarkerHeight(rig->VerticalRange().y, rig->TopBuildingBounds().Size().y, progress);
    const glm::vec3 screen = eye->WorldToScreenPoint(point);
    if (screen.z <= 0) return;  // behind the camera: leave it where it was
    const engine::ui::Rect area = parent->GetRect();
    glm::vec2 at = parent->ScreenToLocal(glm::vec2(screen)) - area.min;
    at.y = std::clamp(at.y, std::min(bottomMargin, area.size.y), std::max(area.size.y - topMargin, bottomMargin));
    rect->SetAnchoredPosition(at);
}

void NewBuildings::SetIsAvailable(bool value) {
    if (value == isAvailable) return;
    isAvailable = value;
    if (engine::SceneObject* on = availableUI.Get()) on->SetActive(value);
    if (engine::SceneObject* off = unavailableUI.Get()) off->SetActive(!value);
    BuildingShow* celebration = show.Get();
    if (!celebration) return;
    if (value)
        celebration->Play();
    else
        celebration->Stop();
}

void NewBuildings::ToMap() { Common::SceneSwitch::ToEarth(); }

}  // namespace UI
