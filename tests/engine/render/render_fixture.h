/*
 * Sets up the scene that the render tests share. The constructor makes the main camera and loads
 * one box mesh and one solid material, so a derived SetUp finds them ready. MakeRenderer gives its
 * pieces that same mesh and, unless told otherwise, that material, which is what lets them fall
 * into one batch. Build makes a frame list from the active scene without stepping the engine.
 */
#pragma once
// An engine with a camera looking at the origin from -z and helpers to make mesh renderers.

#include <memory>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "tests/common/engine_fixture.h"

namespace testing_support {

class RenderTest : public EngineTest {
protected:
    RenderTest() {
        cameraObject = Make("Camera");
        cameraObject->SetLocalPosition({0, 0, -10});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetMain(true);
        box = engine->GetAssets().LoadMesh("Meshes/Box");
        solid = engine->GetAssets().LoadMaterial("Materials/SolidOpaque");
    }

    engine::MeshRenderer* MakeRenderer(const glm::vec3& position, std::shared_ptr<engine::Material> material = nullptr,
                                       std::shared_ptr<engine::MaterialPropertyBlock> block = nullptr) {
        engine::SceneObject* o = Make("Piece");
        o->SetLocalPosition(position);
        auto* r = o->AddComponent<engine::MeshRenderer>();
        r->SetMesh(box);
        r->SetSharedMaterial(material ? material : solid);
        // A null block is fine: the piece then shows the material's own values.
        r->SetPropertyBlock(std::move(block));
        return r;
    }

    const engine::FrameList& Build() {
        engine->GetRenderWorld().BuildFrameList(engine->ActiveScene()->Environment());
        return engine->GetRenderWorld().GetFrameList();
    }

    engine::SceneObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    std::shared_ptr<engine::Mesh> box;
    std::shared_ptr<engine::Material> solid;
};

}  // namespace testing_support
