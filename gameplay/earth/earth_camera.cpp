/*
 * Turns drags into yaw and pitch of a pivot and zoom input into the main camera's field of view,
 * each clamped to its limits.
 */
#include "gameplay/earth/earth_camera.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/scene_object.h"
#include "gameplay/earth/earth_angles.h"

namespace Gameplay::District {

void EarthCamera::OnDrag(glm::vec2 delta) {
    engine::SceneObject* pivot = rotatePoint.Get();
    if (!pivot) return;
    const glm::vec2 screen(engine::Current().GetRenderWorld().ScreenSize());
    const glm::vec3 e = pivot->LocalEulerAngles();
    // Dividing by the screen size makes the turn independent of resolution: a quarter of the width
    // at sensitivity 180 is 45 degrees. Angles are normalised before clamping, so a pitch of 350
    // counts as -10 and is not forced to the upper limit.
    glm::vec3 angles = NormalizeAngles({e.x + rotateSensitiveY * delta.y / screen.y,
                                        e.y - rotateSensitiveX * delta.x / screen.x, e.z});
    angles.y = std::clamp(angles.y, yAnglesBorder.x, yAnglesBorder.y);
    angles.x = std::clamp(angles.x, xAnglesBorder.x, xAnglesBorder.y);
    pivot->SetLocalEulerAngles(angles);
}

void EarthCamera::OnZoom(float delta) {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    camera->SetFieldOfView(std::clamp(camera->FieldOfView() + zoomSensitive * delta, zoomBorder.x, zoomBorder.y));
}

}  // namespace Gameplay::District
