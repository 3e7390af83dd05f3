#include "ui/widgets/rounded_rect.h"

namespace Common::UI {

void RoundedRect::PopulateMesh(engine::ui::MeshBuilder& mesh, const engine::ui::Rect& rect) {
    mesh.Clear();
    const glm::vec2 size = rect.size;
    const glm::vec2 pivot = size.x > 0 && size.y > 0 ? -rect.min / size : glm::vec2(0.5f);
    // Vertex colours stay white: the graphic's colour tints the mesh when it is drawn.
    RoundedRectMesh::Build(scratch_, size, pivot, static_cast<float>(radius), smoothEdge, {255, 255, 255, 255});
    for (const UiVertex& v : scratch_.vertices)
        mesh.AddVertex({v.position.x, v.position.y}, engine::ui::Color32{v.color.r, v.color.g, v.color.b, v.color.a});
    mesh.indices = scratch_.indices;
}

}  // namespace Common::UI
