#include "content/landmarks/piece_view.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "content/landmarks/hidden_bricks.h"
#include "content/landmarks/landmark_meshes.h"
#include "data/elements.h"
#include "engine/engine.h"
#include "engine/fresh_static.h"
#include "gameplay/buildables/buildable_animation.h"
#include "gameplay/buildables/buildable_bricks.h"
#include "gameplay/buildables/buildable_slice.h"

namespace content::landmarks {
namespace {

using Gameplay::Buildables::BuildableAnimation;
using Gameplay::Buildables::BuildableBricks;
using Gameplay::Buildables::BuildableSlice;
using Gameplay::Buildables::BrickParticle;

// Laid bricks keep a hairline gap, so a block under way reads as bricks.
constexpr float brickFill = 0.92f;

std::shared_ptr<engine::Material> LoadMaterial(const std::string& path) {
    return engine::Current().GetAssets().LoadMaterial(path);
}

// One scratch buffer for reading the bricks of any block.
std::vector<BrickParticle>& BrickBuffer() {
    // The local type keeps this buffer separate from other FreshStatic uses of the same vector
    // type. Its contents are valid only until the next block reads its bricks.
    struct Tag {};
    return engine::FreshStatic<Tag, std::vector<BrickParticle>>();
}

}  // namespace

PieceView* PieceView::Attach(Gameplay::Buildables::Buildable& piece, const PieceShape& shape) {
    engine::Engine& e = engine::Current();
    engine::SceneObject& owner = piece.Owner();
    const bool isBricks = dynamic_cast<BuildableBricks*>(&piece) != nullptr;
    auto* view = owner.AddComponent<PieceView>();
    view->piece = &piece;
    view->motion = shape.motion;
    view->solidMaterial = view->SolidMaterial();
    const Data::Elements* elements = Data::Elements::Instance();
    view->hiddenMaterial = LoadMaterial(elements ? elements->GetMaterialHidden() : "Materials/Hidden");

    engine::SceneObject* modelObject = e.CreateObject("View", &owner);
    // Blocks span [0, 1]³ of the piece; slices and animations stand on its origin.
    modelObject->SetLocalPosition(isBricks ? glm::vec3(0.5f) : glm::vec3(0, 0.5f, 0));
    auto* model = modelObject->AddComponent<engine::MeshRenderer>();
    model->SetMesh(e.GetAssets().LoadMesh(MeshPathOf(shape.shape)));
    model->SetSharedMaterial(view->SolidMaterial());
    model->SetPropertyBlock(piece.GetPropertyBlock());
    model->SetEnabled(dynamic_cast<BuildableAnimation*>(&piece) != nullptr);  // unbuilt blocks and slices show nothing
    view->model = model;

    // A slice's own cutting material, made with the scene rather than when its first step is placed.
    if (dynamic_cast<BuildableSlice*>(&piece)) view->preparedSliceMaterial = std::make_shared<engine::Material>(*LoadMaterial("Materials/Slice"));

    if (isBricks) {
        // Brick positions live in the piece's space without its scale.
        engine::SceneObject* bricksObject = e.CreateObject("Bricks", &owner);
        bricksObject->SetLocalScale(1.0f / glm::max(owner.LocalScale(), glm::vec3(1e-4f)));
        auto* bricks = bricksObject->AddComponent<engine::InstancedRenderer>();
        // Eight shared corners, shaded flat: a third of the corners of a box with a normal per face, the same look.
        bricks->SetMesh(e.GetAssets().LoadMesh("Meshes/Brick"));
        bricks->SetSharedMaterial(view->SolidMaterial());
        bricks->SetPropertyBlock(piece.GetPropertyBlock());
        bricks->SetEnabled(false);
        // Room for every brick of the block, so that laying them allocates nothing.
        bricks->Instances().reserve(static_cast<size_t>(static_cast<BuildableBricks&>(piece).StepsCount()));
        view->bricks = bricks;
    }
    return view;
}

std::shared_ptr<engine::Material> PieceView::SolidMaterial() const {
    const Gameplay::Buildables::Buildable* p = piece.Get();
    const Data::Elements* elements = Data::Elements::Instance();
    const float alpha = p ? p->Color().a : 1.0f;
    return LoadMaterial(elements ? elements->GetMaterialSolid(alpha) : "Materials/SolidOpaque");
}

void PieceView::Sync() {
    // Attach adds the component before it sets the piece, so a Sync that runs in between has
    // nothing to read.
    if (!piece) return;
    if (dynamic_cast<BuildableBricks*>(piece.Get())) SyncBricks();
    else if (dynamic_cast<BuildableSlice*>(piece.Get())) SyncSlice();
    else SyncAnimation();
}

const BuildableBricks* PieceView::Block() const { return dynamic_cast<const BuildableBricks*>(piece.Get()); }

void PieceView::UseHiddenBricks(HiddenBricks* hidden, uint32_t group, engine::BoxOcclusion::BoxId first) {
    hiddenBricks = hidden;
    occlusionGroup = group;
    firstBox = first;
    occludingBricks = 0;
}

void PieceView::SyncBricks() {
    auto* block = static_cast<BuildableBricks*>(piece.Get());
    engine::MeshRenderer* solid = model.Get();
    engine::InstancedRenderer* laid = bricks.Get();
    if (!solid || !laid) return;
    const auto& surface = block->UsesHiddenMaterial() ? hiddenMaterial : solidMaterial;
    if (solid->SharedMaterial() != surface) {
        solid->SetSharedMaterial(surface);
        laid->SetSharedMaterial(surface);
    }
    UpdateOcclusion(surface && !surface->IsTransparent());
    if (solid->Enabled() != block->SolidShown()) solid->SetEnabled(block->SolidShown());
    const bool shown = block->Particles().Shown();
    if (laid->Enabled() != shown) laid->SetEnabled(shown);
    if (!shown) {
        shownBricks = -1;
        return;
    }
    const bool moving = block->FlyInsRunning() > 0;
    const int count = block->Particles().Count();
    const HiddenBricks* hidden = hiddenBricks.Get();
    const bool hiddenChanged = hidden && (hidden->Occlusion().GroupVersion(occlusionGroup) != drawnHiddenVersion ||
                                          HiddenBricks::LeavesOut() != leftOutHidden);
    if (count == shownBricks && !moving && !bricksMoving && !hiddenChanged) return;
    bricksMoving = moving;
    shownBricks = count;
    DrawBricks();
}

// What this block's cells hide of their neighbours: the bricks that have landed while its surface is
// opaque, every cell once a box-shaped block shows its solid model, nothing while it is see-through.
void PieceView::UpdateOcclusion(bool opaque) {
    HiddenBricks* hidden = hiddenBricks.Get();
    if (!hidden) return;
    const BuildableBricks& block = *static_cast<const BuildableBricks*>(piece.Get());
    const PieceShape* shape = Owner().GetComponent<PieceShape>();
    const bool boxModel = !shape || shape->shape == "box";
    int occluding = 0;
    if (opaque) occluding = block.SolidShown() ? (boxModel ? block.StepsCount() : 0) : block.LandedCount();
    if (occluding == occludingBricks) return;
    engine::BoxOcclusion& occlusion = hidden->Occlusion();
    const int from = std::min(occluding, occludingBricks), to = std::max(occluding, occludingBricks);
    occlusion.SetOccluding(firstBox + static_cast<uint32_t>(from), static_cast<uint32_t>(to - from), occluding > occludingBricks);
    occludingBricks = occluding;
}

void PieceView::RedrawBricksIfHiddenChanged() {
    const HiddenBricks* hidden = hiddenBricks.Get();
    const engine::InstancedRenderer* laid = bricks.Get();
    if (!hidden || !laid || !laid->Enabled() || shownBricks < 0) return;
    if (hidden->Occlusion().GroupVersion(occlusionGroup) != drawnHiddenVersion || HiddenBricks::LeavesOut() != leftOutHidden)
        DrawBricks();
}

// The bricks as instances: each where its particle is, less the laid ones that cannot be seen.
void PieceView::DrawBricks() {
    auto* block = static_cast<BuildableBricks*>(piece.Get());
    engine::InstancedRenderer* laid = bricks.Get();
    const HiddenBricks* hidden = hiddenBricks.Get();
    const bool leaveOut = hidden && HiddenBricks::LeavesOut();
    if (hidden) {
        drawnHiddenVersion = hidden->Occlusion().GroupVersion(occlusionGroup);
        leftOutHidden = HiddenBricks::LeavesOut();
    }
    const int count = block->Particles().Count();
    const int landed = block->LandedCount();
    std::vector<BrickParticle>& buffer = BrickBuffer();
    if (buffer.size() < static_cast<size_t>(count)) buffer.resize(static_cast<size_t>(count));
    const int read = block->Particles().GetParticles(std::span(buffer).first(static_cast<size_t>(count)));
    auto& instances = laid->Instances();
    instances.resize(static_cast<size_t>(read));
    size_t kept = 0;
    for (int i = 0; i < read; ++i) {
        // A brick in the air is seen wherever it flies.
        if (leaveOut && i < landed && hidden->Occlusion().IsHidden(firstBox + static_cast<uint32_t>(i))) continue;
        const BrickParticle& brick = buffer[static_cast<size_t>(i)];
        glm::mat4 m = glm::translate(glm::mat4(1.0f), brick.position + brick.startSize * 0.5f);
        instances[kept++] = {glm::scale(m, brick.startSize * brickFill), glm::vec4(1.0f)};
    }
    instances.resize(kept);
    laid->InstancesChanged();
}

void PieceView::SyncSlice() {
    auto* slice = static_cast<BuildableSlice*>(piece.Get());
    engine::MeshRenderer* renderer = model.Get();
    if (!renderer) return;
    switch (slice->CurrentSurface()) {
        case BuildableSlice::Surface::None:
            if (renderer->Enabled()) renderer->SetEnabled(false);
            return;
        case BuildableSlice::Surface::Slice: {
            if (!sliceMaterial) {
                sliceMaterial = std::move(preparedSliceMaterial);
                if (!sliceMaterial) sliceMaterial = std::make_shared<engine::Material>(*LoadMaterial("Materials/Slice"));
                sliceMaterial->SetVector("_CutDirection", glm::vec4(slice->CutDirection(), 0));
                renderer->SetSharedMaterial(sliceMaterial);
            }
            // The model's mesh is centred on the view object, half a unit above the piece's origin.
            const glm::vec3 viewOffset(0, 0.5f, 0);
            sliceMaterial->SetFloat("_Cut", slice->Cut() - glm::dot(slice->CutDirection(), viewOffset));
            if (!renderer->Enabled()) renderer->SetEnabled(true);
            return;
        }
        case BuildableSlice::Surface::Original:
            if (sliceMaterial) {
                sliceMaterial.reset();
                renderer->SetSharedMaterial(solidMaterial);
            }
            if (!renderer->Enabled()) renderer->SetEnabled(true);
            return;
    }
}

void PieceView::SyncAnimation() {
    auto* animation = static_cast<BuildableAnimation*>(piece.Get());
    engine::MeshRenderer* renderer = model.Get();
    if (!renderer) return;
    const float time = animation->ClipTime();
    // A rising piece that has not begun yet shows nothing (not a sliver at its base).
    const bool shown = animation->Visible() && (motion == "spin" || motion == "swing" || time > 0);
    if (renderer->Enabled() != shown) renderer->SetEnabled(shown);
    engine::SceneObject& view = renderer->Owner();
    if (motion == "spin") {
        // A quarter turn per unit of clip time, so a full turn takes 4.
        view.SetLocalRotation(glm::angleAxis(glm::radians(time * 90.0f), glm::vec3(0, 1, 0)));
    } else if (motion == "swing") {
        // One swing per unit of clip time, between +22 degrees at 0.25 and -22 at 0.75.
        view.SetLocalRotation(glm::angleAxis(glm::radians(22.0f * std::sin(time * glm::two_pi<float>())), glm::vec3(0, 0, 1)));
    } else {  // rise: grows out of its base over the whole clip
        // At time 1 of a clip of length 4 the height is 0.25. The floors prevent a zero scale and
        // a division by zero.
        const float grown = std::max(0.001f, time / std::max(animation->ClipLength(), 1e-3f));
        view.SetLocalScale({1, grown, 1});
        // The mesh is centred, so raising it by half its height keeps the base on the piece's
        // origin.
        view.SetLocalPosition({0, grown * 0.5f, 0});
    }
}

}  // namespace content::landmarks
