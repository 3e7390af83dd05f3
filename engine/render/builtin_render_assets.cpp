/*
 * Fills the asset registry with built-in meshes, materials and a texture under path-like names.
 * Make builds each material with its main colour and transparency, and those that need further
 * properties get them before they are registered. Code that looks up an asset by one of these
 * names depends on the exact spelling.
 */
#include "engine/render/builtin_render_assets.h"

#include "engine/assets.h"
#include "engine/render/material.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// Alpha and transparency are set separately, so a see-through material needs both, as
// SolidTransparent does with alpha 0.6 and true.
std::shared_ptr<Material> Make(const Shader& shader, const char* name, glm::vec4 color, bool transparent) {
    auto m = std::make_shared<Material>(shader, name);
    m->SetColor(color);
    m->SetTransparent(transparent);
    return m;
}

}  // namespace

void RegisterBuiltInRenderAssets(Assets& assets) {
    assets.RegisterMesh("Meshes/Box", MeshShapes::Box());
    assets.RegisterMesh("Meshes/Cylinder", MeshShapes::Cylinder());
    assets.RegisterMesh("Meshes/Cone", MeshShapes::Cone());
    assets.RegisterMesh("Meshes/Wedge", MeshShapes::Wedge());
    assets.RegisterMesh("Meshes/Sphere", MeshShapes::Sphere());
    assets.RegisterMesh("Meshes/Quad", MeshShapes::Quad());

    assets.RegisterMaterial("Materials/SolidOpaque", Make(Shader::Lit(), "SolidOpaque", glm::vec4(1), false));
    assets.RegisterMaterial("Materials/SolidTransparent", Make(Shader::Lit(), "SolidTransparent", glm::vec4(1, 1, 1, 0.6f), true));
    assets.RegisterMaterial("Materials/Hidden", Make(Shader::SeeThrough(), "Hidden", glm::vec4(0.62f, 0.8f, 1.0f, 0.16f), true));
    // Make sets only the main colour, so the sky's two further colours are added here.
    auto sky = Make(Shader::Sky(), "Sky", glm::vec4(1), false);
    sky->SetColor("_Color1", {0.78f, 0.86f, 0.93f, 1});
    sky->SetColor("_Color2", {0.36f, 0.6f, 0.9f, 1});
    assets.RegisterMaterial("Materials/Sky", sky);
    auto slice = Make(Shader::Slice(), "Slice", glm::vec4(1), false);
    slice->SetFloat("_Cut", 1);
    // The direction is +y; the fourth component is 0.
    slice->SetVector("_CutDirection", {0, 1, 0, 0});
    assets.RegisterMaterial("Materials/Slice", slice);
    assets.RegisterMaterial("Materials/Unlit", Make(Shader::Unlit(), "Unlit", glm::vec4(1), false));

    assets.RegisterTexture("Textures/White", std::make_shared<Texture>(1, 1));
}

}  // namespace engine
