#pragma once
// Shows a piece the way its state says: the solid model, the bricks of a block being laid (one
// instanced batch per block), a slice's cut, an animated piece's pose, the see-through surface. The
// pieces keep their state without knowing about drawing; this component reads it after all movement
// of the frame and touches the renderers only when something changed.

#include <memory>

#include "content/landmarks/piece_shape.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/render/instanced_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "gameplay/buildables/buildable.h"

namespace content::landmarks {

class PieceView : public engine::Component {
public:
    // Makes the view objects and renderers of a piece (its object is scaled to the piece's size).
    static PieceView* Attach(Gameplay::Buildables::Buildable& piece, const PieceShape& shape);

    engine::MeshRenderer* Model() const { return model.Get(); }
    engine::InstancedRenderer* Bricks() const { return bricks.Get(); }

protected:
    void OnEnable() override { Sync(); }
    void OnLateFrame() override { Sync(); }

private:
    void Sync();
    void SyncBricks();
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
    int shownBricks = -1;
    bool bricksMoving = false;
};

}  // namespace content::landmarks
