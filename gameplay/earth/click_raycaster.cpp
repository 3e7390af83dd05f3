/*
 * Casts a ray from the main camera through a screen point and clicks the clickable component on
 * the object it hits.
 */
#include "gameplay/earth/click_raycaster.h"

#include "engine/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"

namespace Gameplay::District {

IClickable* ClickRaycaster::Pick(glm::vec2 screenPoint) const {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return nullptr;
    engine::RaycastHit hit;
    if (!engine::Current().GetPhysics().Raycast(camera->ScreenPointToRay(screenPoint), hit, maxDistance)) return nullptr;
    // Just the one reported hit is examined, so an unclickable object in front yields null instead
    // of passing the ray on.
    return hit.collider ? hit.collider->Owner().GetComponent<IClickable>() : nullptr;
}

void ClickRaycaster::Click(glm::vec2 screenPoint) {
    if (IClickable* clickable = Pick(screenPoint)) clickable->Click();
}

}  // namespace Gameplay::District
