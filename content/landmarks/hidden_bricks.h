#pragma once
// The bricks of a building that cannot be seen: those that other laid, opaque bricks (or the solid
// model of a finished box-shaped block) cover on every side, in their own block or the next. Found once
// per building from the blocks' places and brick counts (engine/render/box_occlusion.h), then kept
// up to date as bricks land, blocks are finished and surfaces turn see-through; each block's view
// leaves its hidden bricks out of what it draws.
//
// It lives on the building's root, made after the pieces, so that its late-frame pass comes after the
// pieces' views: a block whose hidden bricks changed because of another block's bricks is drawn anew
// in the same frame.

#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/render/box_occlusion.h"

namespace Gameplay::Buildables {
class BuildableBricks;
}

namespace content::landmarks {

class PieceView;

class HiddenBricks : public engine::Component {
public:
    // Finds the blocks under `root` and their views, and what covers what. Null when the building has
    // no blocks of bricks.
    static HiddenBricks* Attach(engine::SceneObject& root);

    // Leaving hidden bricks out can be switched off (every laid brick is drawn then), to compare.
    static void SetLeavingOut(bool leaveOut);
    static bool LeavesOut();

    engine::BoxOcclusion& Occlusion() { return occlusion; }
    const engine::BoxOcclusion& Occlusion() const { return occlusion; }

protected:
    void OnLateFrame() override;

private:
    std::vector<engine::Ref<PieceView>> views;  // by block (the occlusion's group)
    engine::BoxOcclusion occlusion;
};

}  // namespace content::landmarks
