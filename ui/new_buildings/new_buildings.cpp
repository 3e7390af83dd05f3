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
    hasRoom = !blockedAside_ && area.size.y - room >= (isAvailable ? minFinishedBuildingHeight : minBuildingHeight);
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
    // Never above the bars at the top, even where that leaves less than the bottom margin (it then has no
    // room and fades, but stays out of the bars while it does).
    const float highest = std::max(area.size.y - topMargin, 0.0f);
    at.y = std::clamp(at.y, std::min(bottomMargin, highest), highest);
    blockedAside_ = !MoveAside(at, hang, area);
    KeepFaceInside(at, area);
    rect->SetAnchoredPosition(at);
}

// Its face whole within the area across (a building framed near an edge would hang it half off the
// screen), where the area is wide enough for it.
void NewBuildings::KeepFaceInside(glm::vec2& at, const engine::ui::Rect& area) {
    engine::ui::RectTransform* rect = MarkerRect();
    const float halfWidth = rect ? FaceHalfWidth(*rect) : 0;
    if (area.size.x >= 2 * halfWidth) at.x = std::clamp(at.x, halfWidth, area.size.x - halfWidth);
}

float NewBuildings::FaceHalfWidth(engine::ui::RectTransform& rect) {
    const engine::ui::Rect local = rect.GetRect();
    const float scale = local.size.y > 0 ? rect.ScreenRect().size.y / local.size.y : 1.0f;
    float halfWidth = local.size.x * 0.5f;
    engine::SceneObject* face = isAvailable ? availableUI.Get() : unavailableUI.Get();
    if (auto* faceRect = face ? face->GetComponent<engine::ui::RectTransform>() : nullptr)
        halfWidth = std::max(halfWidth, faceRect->ScreenRect().size.x / std::max(scale, 1e-6f) * 0.5f);
    return halfWidth;
}

bool NewBuildings::MoveAside(glm::vec2& at, float hang, const engine::ui::Rect& area) {
    engine::ui::RectTransform* rect = MarkerRect();
    engine::ui::RectTransform* parent = rect ? rect->ParentRect() : nullptr;
    if (!keepOut_ || !parent) return true;
    const engine::ui::Rect local = rect->GetRect();
    // The keep-out rectangle in the area's units, from its lower-left corner like `at`.
    const glm::vec2 lo = parent->ScreenToLocal(keepOut_->min) - area.min;
    const glm::vec2 hi = parent->ScreenToLocal(keepOut_->Max()) - area.min;
    const float halfWidth = FaceHalfWidth(*rect) + clearance;
    const bool overlaps = at.y - hang < hi.y && at.y + local.size.y > lo.y && at.x + halfWidth > lo.x && at.x - halfWidth < hi.x;
    if (!overlaps) return true;
    const float left = lo.x - halfWidth, right = hi.x + halfWidth;
    if (left - halfWidth >= 0 && (at.x - left <= right - at.x || right + halfWidth > area.size.x)) {
        at.x = left;
        return true;
    }
    if (right + halfWidth <= area.size.x) {
        at.x = right;
        return true;
    }
    return false;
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
