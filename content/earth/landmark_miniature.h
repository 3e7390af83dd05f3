#pragma once
// A finished landmark in miniature, for its slot on the globe: every outside piece at its full size,
// in its element's colour, scaled down so the model's largest side is `size`, standing on its
// object's origin. Static meshes only: nothing here is a piece that can be built.

#include <vector>

#include "content/landmarks/piece_data.h"
#include "data/buildings.h"
#include "engine/scene_object.h"

namespace content::earth {

class LandmarkMiniature {
public:
    static engine::SceneObject* Build(engine::SceneObject& parent, const Data::Buildings::BuildingInfo& info,
                                      const std::vector<landmarks::PieceData>& pieces, float size);
};

}  // namespace content::earth
