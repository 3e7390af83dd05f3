#pragma once
// Scene decoration: cars that drive past in the background of a landmark. Each car has a start, an
// appear, a disappear and a finish point; the path length is measured from the first car's start to
// its finish when the component starts.

#include <vector>

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene_object.h"

class CarController : public engine::Component {
public:
    struct SliceCar {
        engine::Ref<engine::SceneObject> CarGO;
        engine::Ref<engine::SceneObject> StartPoint;
        engine::Ref<engine::SceneObject> AppearPoint;
        engine::Ref<engine::SceneObject> DissappearPoint;
        engine::Ref<engine::SceneObject> FinishPoint;
        float SliceSpeed = 1;
        float MoveSpeed = 1;
        int CarLayerID = 0;
    };

    std::vector<SliceCar> BackgroundCars;
    float startTime = 0;
    float PathLength = 0;

    // Moves the first car in a straight line from where it is to `position` over `timeToMove` seconds.
    engine::Routine MoveToPosition(engine::SceneObject* object, glm::vec3 position, float timeToMove);

protected:
    void OnFirstFrame() override;
};
