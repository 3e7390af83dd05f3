#pragma once
// Which model a piece shows and, for animated pieces, what its clip does: read by the renderer.

#include <string>

#include "engine/component.h"

namespace content::landmarks {

class PieceShape : public engine::Component {
public:
    std::string shape = "box";   // box, cylinder, cone, dome, pyramid, arch, sphere
    std::string motion = "rise";  // animations: rise, spin, swing
};

}  // namespace content::landmarks
