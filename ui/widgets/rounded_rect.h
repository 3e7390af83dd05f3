#pragma once
// A rectangle with rounded corners that builds its own mesh (see RoundedRectMesh): a radius above
// half the short side makes a pill; with smoothEdge the curved edges get a soft fringe.

#include "engine/ui/graphic.h"
#include "ui/widgets/rounded_rect_mesh.h"

namespace Common::UI {

class RoundedRect : public engine::Cloneable<RoundedRect, engine::ui::Graphic> {
public:
    bool smoothEdge = true;
    int radius = RoundedRectMesh::maxRadius;

    void PopulateMesh(engine::ui::MeshBuilder& mesh, const engine::ui::Rect& rect) override;

private:
    UiMesh scratch_;
};

}  // namespace Common::UI
