#pragma once
// One piece of a landmark as its data file describes it (content/README.md, "Pieces"): what kind of
// piece it is, which element builds it, where it stands and how big it is, and what its steps do.

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "gameplay/buildables/buildable.h"

namespace content::landmarks {

struct PieceData {
    enum class Kind { Bricks, Slice, Animation };
    using Placement = Gameplay::Buildables::Buildable::PlacementType;

    Kind kind = Kind::Bricks;
    std::string element;
    Placement placement = Placement::Exterior;
    // The model: box, cylinder, cone, dome, pyramid, arch, sphere.
    std::string shape = "box";
    // The centre of the piece's bottom face, in the building's space.
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 size{1.0f};
    // Bricks along x, y, z (bricks).
    glm::ivec3 bricks{1, 1, 1};
    // Steps, cut range and cut direction in the model's unit space (slices).
    int steps = 10;
    glm::vec2 range{0, 1};
    glm::vec3 direction{0, 1, 0};
    // Clip length in seconds and what the clip does (animations): "rise", "spin", "swing".
    float clip = 1;
    std::string motion = "rise";
    // Build dependencies: this piece's id and the ids of the pieces it waits for.
    std::string id;
    std::vector<std::string> after;

    // The steps the piece takes: bricks x × y × z, a slice's steps, a clip's whole seconds.
    int StepsCount() const;
};

}  // namespace content::landmarks
