/*
 * Runs a timed show as a routine: Run moves t from 0 to 1, and each pass Step eases the camera's
 * height, spin and zoom toward targets that depend on t. TakeCamera(true) at the start must be
 * matched by TakeCamera(false), which both Run's end and Stop do. Only Stop also halts and clears
 * the emitters.
 */
#include "ui/new_buildings/building_show.h"
#include "engine/audio/audio.h"

#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "engine/math/math_functions.h"
#include "engine/time.h"

namespace UI {
namespace {

std::vector<engine::ParticleEmitter*> EmittersOf(engine::SceneObject* root) {
    std::vector<engine::ParticleEmitter*> emitters;
    if (root) root->GetComponentsInChildren(emitters, true);
    return emitters;
}

}  // namespace

float BuildingShow::HeightFactor(float time) { return engine::math::Lerp(1.5f, -3.0f, std::pow(time, 7.0f)); }

void BuildingShow::Play() {
    // Ends the old routine first, so two never advance t and steer the camera together.
    routine.Stop();
    routine = StartRoutine(Run());
}

void BuildingShow::Stop() {
    routine.Stop();
    playing = false;
    TakeCamera(false);
    PlayFireworks(false);
}

void BuildingShow::SetCameraInput(bool on) {
    if (engine::Component* input = cameraController.Get()) input->SetEnabled(on);
}

void BuildingShow::TakeCamera(bool take) {
    SetCameraInput(!take);
    if (Gameplay::GameplayCamera* rig = camera.Get()) rig->SetFramingPaused(take);
}

void BuildingShow::PlayFireworks(bool on) {
    if (on) engine::Audio::Play("fireworks");
    for (engine::ParticleEmitter* emitter : EmittersOf(fireworks.Get())) {
        if (on) {
            emitter->Play();
        } else {
            emitter->Stop();
            emitter->Clear();
        }
    }
}

engine::Routine BuildingShow::Run() {
    playing = true;
    TakeCamera(true);
    if (ResizeControllers::RectResizer* menu = panel.Get(); menu && menu->ActivePresetIndex() != 0) menu->SetPresetIndex(0);
    if (engine::SceneObject* sky = fireworks.Get()) {
        const Gameplay::GameplayCamera* rig = camera.Get();
        const float height = rig ? rig->TopBuildingBounds().Size().y : 0;
        // A reference of 20 and a building of 30 scale by 1.5; if either height is unknown, the
        // scale stays.
        if (fireworksReferenceHeight > 0 && height > 0) sky->SetLocalScale(glm::vec3(height / fireworksReferenceHeight));
        sky->SetActive(true);
    }
    PlayFireworks(true);
    t = 0;
    while (true) {
        Step(static_cast<float>(engine::Time::FrameTime()));
        co_await engine::NextFrame();
        // A quarter per second makes the four seconds of duration; change the two together.
        t += 0.25f * static_cast<float>(engine::Time::FrameTime());
        if (t >= 1) break;
    }
    t = 1;
    playing = false;
    TakeCamera(false);
}

void BuildingShow::Step(float dt) {
    Gameplay::GameplayCamera* rig = camera.Get();
    if (!rig) return;
    const float top = rig->VerticalRange().y;
    const float height = rig->TopBuildingBounds().Size().y;
    // The flight starts where the framing shows the whole landmark (1.5 building heights under the top
    // of the range without one) and climbs from there.
    const float start = rig->HasFramingTarget() ? rig->FramingTarget().height : top - 1.5f * height;
    // The offset is 0 at t = 0, so the climb starts without a jump, and nears 4.5 building heights
    // at the end.
    const float target = start + (1.5f - HeightFactor(t)) * height;
    // The wanted speed is ten times the remaining gap, and a 20 ms frame closes a fifth of the
    // difference to it.
    rig->SetVerticalSpeed(rig->VerticalSpeed() + 10 * dt * (10 * (target - rig->VerticalPosition()) - rig->VerticalSpeed()));
    // Keeps the direction the camera was already turning; standing still counts as positive.
    const float sign = rig->RotationSpeed() < 0 ? -1.0f : 1.0f;
    rig->SetRotationSpeed(rig->RotationSpeed() + 10 * dt * (sign * 360 * (1 - t) - rig->RotationSpeed()));
    rig->SetSize(rig->Size() + 10 * dt * (rig->SizeRange().y - rig->Size()));
    if (engine::SceneObject* sky = fireworks.Get()) {
        // One building height below the top of the camera range: the top of the building.
        glm::vec3 at = rig->Owner().WorldPosition();
        at.y = top - height;
        sky->SetWorldPosition(at);
    }
}

}  // namespace UI
