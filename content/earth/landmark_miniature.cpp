/*
 * Builds a static, shrunken copy of a landmark from its list of pieces. Each piece that is kept
 * becomes a coloured mesh under the model object, and the corners of its turned box widen a common
 * extent. Once the loop is done, that extent gives the root its scale and the model its offset, so
 * recentring happens in full-size units beneath the scaling.
 */
#include "content/earth/landmark_miniature.h"

#include <algorithm>

#include "content/landmarks/landmark_meshes.h"
#include "data/elements.h"
#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace content::earth {
namespace {

using landmarks::PieceData;

// Null means the building does not list the element; Build then leaves the piece out of both the
// model and its extent.
const Data::Buildings::BuildingInfo::ElementInfo* ElementOf(const Data::Buildings::BuildingInfo& info,
                                                            const std::string& name) {
    for (const auto& element : info.EditorElements())
        if (element.Element()->Name() == name) return &element;
    return nullptr;
}

}  // namespace

engine::SceneObject* LandmarkMiniature::Build(engine::SceneObject& parent, const Data::Buildings::BuildingInfo& info,
                                              const std::vector<PieceData>& pieces, float size) {
    engine::Engine& e = engine::Current();
    engine::SceneObject* root = e.CreateObject("Landmark", &parent);
    engine::SceneObject* model = e.CreateObject("Model", root);
    const Data::Elements* elements = Data::Elements::Instance();
    glm::vec3 low(0.0f), high(0.0f);
    bool any = false;
    for (const PieceData& piece : pieces) {
        const auto* element = ElementOf(info, piece.element);
        if (!element || piece.placement == PieceData::Placement::Interior) continue;  // hidden inside anyway
        // Every kind of piece stands on its position: the model's centre is half its height above it.
        const glm::vec3 centre = piece.position + piece.rotation * glm::vec3(0, piece.size.y * 0.5f, 0);
        engine::SceneObject* object = e.CreateObject(piece.element, model);
        object->SetLocalPosition(centre);
        object->SetLocalRotation(piece.rotation);
        object->SetLocalScale(piece.size);
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        renderer->SetMesh(e.GetAssets().LoadMesh(landmarks::MeshPathOf(piece.shape)));
        const Common::Color c = element->Color();
        // The alpha picks the material, while the colour goes into the property block below, so
        // the shared material itself stays unchanged.
        renderer->SetSharedMaterial(e.GetAssets().LoadMaterial(elements ? elements->GetMaterialSolid(c.a) : "Materials/SolidOpaque"));
        auto block = std::make_shared<engine::MaterialPropertyBlock>();
        block->SetColor("_Color", {c.r, c.g, c.b, c.a});
        renderer->SetPropertyBlock(block);
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of the corner number choose the sides: corner 5 (binary 101) is
            // (+0.5, -0.5, +0.5).
            const glm::vec3 sign((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f);
            const glm::vec3 p = centre + piece.rotation * (sign * piece.size);
            // The first corner replaces the zero start values, which would otherwise pull the
            // origin into the extent.
            low = any ? glm::min(low, p) : p;
            high = any ? glm::max(high, p) : p;
            any = true;
        }
    }
    if (!any) return root;
    const glm::vec3 extent = high - low;
    // The floor keeps the division below finite when all sides are zero.
    const float largest = std::max({extent.x, extent.y, extent.z, 1e-3f});
    root->SetLocalScale(glm::vec3(size / largest));
    // With low (-2, 0, -4), high (6, 10, 4) and size 1, the root scales by 0.1 and the model
    // shifts by (-2, 0, 0).
    model->SetLocalPosition({-(low.x + high.x) * 0.5f, -low.y, -(low.z + high.z) * 0.5f});
    return root;
}

}  // namespace content::earth
