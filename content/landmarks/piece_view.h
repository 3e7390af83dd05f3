#pragma once
// Shows a piece the way its state says: the solid model, the bricks of a block being laid (one
// instanced batch per block), a slice's cut, an animated piece's pose, the see-through surface. The
// pieces keep their state without knowing about drawing; this component reads it after all movement
// of the frame and touches the renderers only when something changed.

#include <memory>

#include "content/landmarks/piece_shape.h"
#include "engine/render/box_occlusion.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/render/instanced_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "gameplay/buildables/buildable.h"

namespace Gameplay::Buildables {
class BuildableBricks;
}

namespace content::landmarks {

class HiddenBricks;

class PieceView : public engine::Component {
public:
    // Makes the view objects and renderers of a piece (its object is scaled to the piece's size).
    static PieceView* Attach(Gameplay::Buildables::Buildable& piece, const PieceShape& shape);

    engine::MeshRenderer* Model() const { return model.Get(); }
    engine::InstancedRenderer* Bricks() const { return bricks.Get(); }
    // The piece when it is a block of bricks, else null.
    const Gameplay::Buildables::BuildableBricks* Block() const;

    // The building's hidden bricks: this block's are boxes first … first + StepsCount - 1 of group.
    void UseHiddenBricks(HiddenBricks* hidden, uint32_t group, engine::BoxOcclusion::BoxId first);
    // Draws the laid bricks again when some of them were hidden or uncovered since they were drawn.
    void RedrawBricksIfHiddenChanged();

protected:
    void OnEnable() override { Sync(); }
    void OnLateFrame() override { Sync(); }

private:
    void Sync();
    void SyncBricks();
    void UpdateOcclusion(bool opaque);
    void DrawBricks();
    void SyncSlice();
    void SyncAnimation();
    std::shared_ptr<engine::Material> SolidMaterial() const;

    engine::Ref<Gameplay::Buildables::Buildable> piece;
    engine::Ref<engine::MeshRenderer> model;
    engine::Ref<engine::InstancedRenderer> bricks;
    std::string motion;
    std::shared_ptr<engine::Material> solidMaterial;
    std::shared_ptr<engine::Material> hiddenMaterial;
    std::shared_ptr<engine::Material> sliceMaterial;
    std::shared_ptr<engine::Material> preparedSliceMaterial;  // until the slice's first step
    int shownBricks = -1;
    bool bricksMoving = false;
    // The building's hidden bricks, when it has them, and what this block last told and drew of them.
    engine::Ref<HiddenBricks> hiddenBricks;
    uint32_t occlusionGroup = 0;
    engine::BoxOcclusion::BoxId firstBox = 0;
    int occludingBricks = 0;
    uint64_t drawnHiddenVersion = 0;
    bool leftOutHidden = true;
};

}  // namespace content::landmarks
