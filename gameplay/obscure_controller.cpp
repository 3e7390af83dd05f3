/*
 * Hides the pieces between the camera and the inside of the focused building while look-through is
 * in effect. OnBuildingsChanged gathers the pieces and restarts Visibility, a routine that watches
 * height, side and setting and calls ApplyTo when one of them has changed enough. Look-through
 * comes from the saved setting or, for a short time, from an interior piece being focused.
 */
#include "gameplay/obscure_controller.h"

#include <cfloat>
#include <cmath>

#include "engine/engine.h"
#include "engine/math/math_functions.h"
#include "engine/settings.h"
#include "engine/time.h"
#include "gameplay/gameplay_camera.h"

namespace Gameplay {

bool ObscureController::LookThrough() { return engine::Current().GetSettings().GetInt(keyLookThrough, 0) != 0; }

void ObscureController::SetLookThrough(bool value) {
    engine::Current().GetSettings().SetInt(keyLookThrough, value ? 1 : 0);
    OnLookThroughChanged.Raise(value);
}

bool ObscureController::EffectiveLookThrough() const {
    // Unscaled time lets the temporary view run out even while game time is slowed or paused.
    return LookThrough() || engine::Time::UnscaledTime() < focusLookThroughUntil;
}

void ObscureController::Init(GameplayController*, GameplayCamera* rig) {
    camera = rig;
    if (!rig) return;
    rig->OnBuildingFocused.RemoveTagged(this);
    rig->OnBuildingFocused.Add(this, [this](Building* b) { focusedBuilding = b; });
    // The event reports only changes, so the focus that already exists is copied here.
    focusedBuilding = rig->FocusedBuilding();
}

void ObscureController::OnBuildingsChanged(std::span<Building* const> buildings) {
    for (Building* building : buildings) {
        if (!building) continue;
        building->OnFocus.RemoveTagged(this);
        building->OnFocus.Add(this, [this](Buildables::Buildable::PlacementType p, glm::vec3 at) { OnFocusElement(p, at); });
        // Pieces are gathered the first time a building is seen; later calls keep that list.
        const bool known = std::any_of(buildables.begin(), buildables.end(), [&](const auto& e) { return e.first == building; });
        if (known) continue;
        std::vector<Buildables::Buildable*> pieces;
        building->Owner().GetComponentsInChildren(pieces);
        buildables.emplace_back(building, std::vector<engine::Ref<Buildables::Buildable>>(pieces.begin(), pieces.end()));
    }
    // Ends the running loop so two never work on the same pieces. The new one starts from fresh
    // values and therefore applies everything again.
    StopAllRoutines();
    StartRoutine(Visibility());
}

void ObscureController::OnFocusElement(Buildables::Buildable::PlacementType placement, const glm::vec3&) {
    // Another interior piece restarts the period instead of adding to it.
    if (placement == Buildables::Buildable::PlacementType::Interior)
        focusLookThroughUntil = engine::Time::UnscaledTime() + focusLookThroughSeconds;
}

// Snaps to the diagonal of the quarter turn: yaw 10 gives 45, -10 gives -45 and 100 gives 135. The
// result changes only where the yaw crosses a multiple of 90, which keeps pieces from flickering
// during small turns.
float ObscureController::QuantisedSide(float yaw) {
    return std::nearbyint((yaw + 45.0f) / 90.0f) * 90.0f - 45.0f;
}

// The camera sits behind the rig's forward direction, so pieces within 90 degrees of it are on the
// far half and stay visible. With side 45, an offset of (1, 1) in x and z is shown and (-1, -1) is
// hidden.
bool ObscureController::ShownFromSide(float side, const glm::vec3& rigPosition, const glm::vec3& pieceCentre) {
    const glm::vec3 d = pieceCentre - rigPosition;
    return std::abs(engine::math::DeltaAngle(side, glm::degrees(std::atan2(d.x, d.z)))) < 90.0f;
}

void ObscureController::ApplyTo(Building& building, bool lookThrough, float side) {
    auto it = std::find_if(buildables.begin(), buildables.end(), [&](const auto& e) { return e.first == &building; });
    if (it == buildables.end()) return;
    const GameplayCamera* rig = camera.Get();
    const Building* focused = focusedBuilding.Get();
    for (const engine::Ref<Buildables::Buildable>& ref : it->second) {
        Buildables::Buildable* piece = ref.Get();
        if (!piece) continue;
        if (!lookThrough) {
            piece->SetVisible(true);
        } else if (focused == &building) {
            const bool inside = piece->Placement() == Buildables::Buildable::PlacementType::Interior;
            // Interior pieces stay visible from every side, and without a rig there is no side to
            // hide.
            piece->SetVisible(inside || !rig || ShownFromSide(side, rig->Owner().WorldPosition(), piece->GetBounds().center));
        } else if (focused) {
            // Other buildings show only if their centre is lower than the focused one's. With no
            // focused building, visibility is left as it was.
            piece->SetVisible(building.Bounds().center.y < focused->Bounds().center.y);
        }
    }
}

engine::Routine ObscureController::Visibility() {
    float height = -FLT_MAX, side = -FLT_MAX;
    bool setting = !EffectiveLookThrough();  // so the first pass always works
    while (true) {
        const GameplayCamera* rig = camera.Get();
        const float nowHeight = rig ? rig->VerticalPosition() : 0.0f;
        const float nowSide = rig ? QuantisedSide(rig->Owner().LocalEulerAngles().y) : 0.0f;
        const bool nowSetting = EffectiveLookThrough();
        // Compared with the last applied values, not the last frame's, so a slow slide still adds
        // up: after 5.0, a height of 5.9 waits and 6.0 triggers a pass.
        if (std::abs(nowHeight - height) < 1 && std::abs(nowSide - side) < 1 && nowSetting == setting) {
            co_await engine::NextFrame();
            continue;
        }
        height = nowHeight;
        side = nowSide;
        setting = nowSetting;
        for (size_t i = 0; i < buildables.size(); ++i) {
            if (Building* building = buildables[i].first.Get()) ApplyTo(*building, setting, side);
            // One building per frame spreads the work. The pass keeps the values it started with,
            // and a change meanwhile is picked up by the next comparison.
            co_await engine::NextFrame();
        }
        co_await engine::NextFrame();
    }
}

}  // namespace Gameplay
