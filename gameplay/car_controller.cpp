/*
 * Measures the path on the first frame and slides a car in a straight line on request. Both use
 * only the front entry of BackgroundCars, and with an empty list neither measures nor moves
 * anything.
 */
#include "gameplay/car_controller.h"

#include <algorithm>

#include "engine/time.h"

void CarController::OnFirstFrame() {
    startTime = static_cast<float>(engine::Time::SceneTime());
    if (BackgroundCars.empty()) return;
    const SliceCar& first = BackgroundCars.front();
    if (first.StartPoint && first.FinishPoint)
        PathLength = glm::distance(first.StartPoint->WorldPosition(), first.FinishPoint->WorldPosition());
}

engine::Routine CarController::MoveToPosition(engine::SceneObject*, glm::vec3 position, float timeToMove) {
    if (BackgroundCars.empty() || !BackgroundCars.front().CarGO) co_return;
    // Copied into the coroutine, so later changes to the list do not switch cars in mid-move.
    const engine::Ref<engine::SceneObject> car = BackgroundCars.front().CarGO;
    const glm::vec3 start = car->WorldPosition();
    float t = 0;
    while (t < 1) {
        co_await engine::NextFrame();
        if (!car) co_return;
        // A zero or negative duration is raised to 0.0001 seconds, which avoids dividing by zero.
        // With 2 seconds and a frame of 0.5, t grows by 0.25; capping it at 1 ends the move
        // exactly on the target.
        t += static_cast<float>(engine::Time::FrameTime()) / std::max(timeToMove, 1e-4f);
        car->SetWorldPosition(glm::mix(start, position, std::min(t, 1.0f)));
    }
}
