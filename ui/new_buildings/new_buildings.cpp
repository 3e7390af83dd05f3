#include "ui/new_buildings/new_buildings.h"

#include <algorithm>
#include <cmath>

#include "data/progress.h"
#include "engine/engine.h"
#include "engine/time.h"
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

float NewBuildings::Hang() {
    engine::ui::RectTransform* rect = MarkerRect();
    engine::SceneObject* face = isAvailable ? availableUI.Get() : unavailableUI.Get();
    engine::ui::RectTransform* faceRect = face ? face->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rect || !faceRect) return 0;
    const engine::ui::Rect local = rect->GetRect();
    const float scale = local.size.y > 0 ? rect->ScreenRect().size.y / local.size.y : 1.0f;
    return std::max(0.0f, (rect->ScreenRect().min.y - faceRect->ScreenRect().min.y) / std::max(scale, 1e-6f));
}

void NewBuildings::KeepRoom(float hang) {
    engine::ui::RectTransform* rect = MarkerRect();
    engine::ui::RectTransform* parent = rect ? rect->ParentRect() : nullptr;
    if (!parent) return;
    const engine::ui::Rect area = parent->GetRect();
    const float room = topMargin + hang + clearance;
    hasRoom = area.size.y - room >= (isAvailable ? minFinishedBuildingHeight : minBuildingHeight);
    const float scale = area.size.y > 0 ? parent->ScreenRect().size.y / area.size.y : 1.0f;
    if (GameplayView* framing = view.Get()) framing->SetFrameTopRoom(hasRoom ? room * scale : 0.0f);
    if (engine::ui::CanvasGroup* fade = group.Get()) {
        // A quick fade, in real time: the panel's own snap takes a quarter of a second.
        const float step = static_cast<float>(engine::Time::UnscaledFrameTime()) / 0.2f;
        fade->alpha = std::clamp(fade->alpha + (hasRoom ? step : -step), 0.0f, 1.0f);
        fade->blocksRaycasts = fade->interactable = hasRoom;
    }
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
    const float hang = Hang();
    KeepRoom(hang);
    const glm::vec3 screen = eye->WorldToScreenPoint(point);
    if (screen.z <= 0) return;  // behind the camera: leave it where it was
    const engine::ui::Rect area = parent->GetRect();
    glm::vec2 at = parent->ScreenToLocal(glm::vec2(screen)) - area.min;
    // Never lower than clear of the top of what the camera frames.
    if (glm::vec4 cover; rig->TryGetFramedCover(cover)) {
        const glm::vec3 top = eye->ViewportToScreenPoint({0.5f, cover.w, 1});
        at.y = std::max(at.y, parent->ScreenToLocal(glm::vec2(top)).y - area.min.y + hang + clearance);
    }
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
