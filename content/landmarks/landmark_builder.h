#pragma once
// Assembles a landmark's scene from its data file: the building object named after the landmark, one
// child object per piece with its kind's component, the build order (one sequence per element, in the
// catalogue's element order, pieces in file order), the prerequisites the file names, and the box.

#include <string>
#include <vector>

#include "content/landmarks/piece_data.h"
#include "data/buildings.h"
#include "engine/scene.h"
#include "gameplay/building.h"

namespace content::landmarks {

class LandmarkBuilder {
public:
    // The pieces of the shipped file buildings/<name>.json; `clean` turns false when something was
    // skipped.
    static std::vector<PieceData> LoadPieces(const std::string& name, bool& clean);

    // Steps per element that the pieces take, in the order the elements are first met.
    static std::vector<std::pair<std::string, int>> StepsPerElement(const std::vector<PieceData>& pieces);

    // Builds the landmark into `scene` and answers its building.
    static Gameplay::Building* Build(engine::Scene& scene, const Data::Buildings::BuildingInfo& info,
                                     const std::vector<PieceData>& pieces);

private:
    static void AddGroundAndSun(engine::Scene& scene, const Data::Buildings::BuildingInfo& info, const Gameplay::Box& bounds);
};

}  // namespace content::landmarks
