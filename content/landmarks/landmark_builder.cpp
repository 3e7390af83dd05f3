/*
 * Turns the piece list of a landmark into scene objects under one building root, then adds ground
 * and sun. LoadPieces reads the list, and StepsPerElement totals its steps without creating
 * anything. Build makes the pieces in a first pass and links their dependencies in a second, since
 * a piece may wait for one listed later. Build order, bounds, hidden bricks and surroundings
 * follow, as they need the finished pieces.
 */
#include "content/landmarks/landmark_builder.h"

#include <map>

#include "content/landmarks/hidden_bricks.h"
#include "content/landmarks/piece_reader.h"
#include "content/landmarks/piece_shape.h"
#include "content/landmarks/piece_view.h"
#include "engine/render/directional_light.h"
#include "engine/render/mesh_renderer.h"
#include "data/catalogue_loader.h"
#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "gameplay/build_dependency.h"
#include "gameplay/buildables/buildable_animation.h"
#include "gameplay/buildables/buildable_bricks.h"
#include "gameplay/buildables/buildable_slice.h"

namespace content::landmarks {
namespace {

using Gameplay::Buildables::Buildable;

// The model's box in a slice's or animation's local space: the unit cube standing on the origin.
const Gameplay::Box standingUnitBox{glm::vec3(0, 0.5f, 0), glm::vec3(1.0f)};

// Build has already set position, rotation and scale when this runs; only the bricks case changes
// the position again. A new kind needs its own case here, because Build uses the returned
// component at once.
Buildable* AddPieceComponent(engine::SceneObject* object, const PieceData& authored) {
    switch (authored.kind) {
        case PieceData::Kind::Bricks: {
            // The block's origin is its corner: move it so the bottom face stays centred on the position.
            object->SetLocalPosition(authored.position - authored.rotation * glm::vec3(authored.size.x * 0.5f, 0, authored.size.z * 0.5f));
            auto* bricks = object->AddComponent<Gameplay::Buildables::BuildableBricks>();
            bricks->bricksCount = authored.bricks;
            return bricks;
        }
        case PieceData::Kind::Slice: {
            auto* slice = object->AddComponent<Gameplay::Buildables::BuildableSlice>();
            slice->stepsCount = authored.steps;
            slice->cutRange = authored.range;
            slice->cutDirection = authored.direction;
            slice->localBounds = standingUnitBox;
            // Called once the steps, range, direction and bounds are all filled in.
            slice->Validate();
            return slice;
        }
        case PieceData::Kind::Animation: {
            auto* animation = object->AddComponent<Gameplay::Buildables::BuildableAnimation>();
            animation->clipLength = authored.clip;
            animation->localBounds = standingUnitBox;
            return animation;
        }
    }
    return nullptr;
}

}  // namespace

// A missing file gives an empty list and sets clean to false, so the caller can tell it from a
// landmark that has no pieces.
std::vector<PieceData> LandmarkBuilder::LoadPieces(const std::string& name, bool& clean) {
    auto text = engine::Assets::Text(Data::CatalogueLoader::BuildingPath(name));
    if (!text) {
        engine::Log::Error("Landmark " + name + ": no data file");
        clean = false;
        return {};
    }
    return PieceReader::Read(name, *text, clean);
}

// Totals keep the order in which elements first appear: Stone 12, Glass 4, Stone 8 gives Stone 20,
// then Glass 4.
std::vector<std::pair<std::string, int>> LandmarkBuilder::StepsPerElement(const std::vector<PieceData>& pieces) {
    std::vector<std::pair<std::string, int>> totals;
    for (const PieceData& piece : pieces) {
        auto it = std::find_if(totals.begin(), totals.end(), [&](const auto& t) { return t.first == piece.element; });
        if (it == totals.end()) totals.emplace_back(piece.element, piece.StepsCount());
        else it->second += piece.StepsCount();
    }
    return totals;
}

Gameplay::Building* LandmarkBuilder::Build(engine::Scene& scene, const Data::Buildings::BuildingInfo& info,
                                          const std::vector<PieceData>& pieces) {
    engine::Engine& e = engine::Current();
    engine::SceneObject* root = scene.CreateObject(info.Name());
    auto* building = root->AddComponent<Gameplay::Building>();
    engine::SceneObject* exterior = e.CreateObject("Exterior", root);
    engine::SceneObject* interior = e.CreateObject("Interior", root);

    std::map<std::string, std::vector<engine::Ref<Buildable>>> byElement;
    // Generated pieces share their generator's id: waiting for it means waiting for all of them.
    std::map<std::string, std::vector<Gameplay::BuildDependency*>> byId;
    // Holds pointers into the caller's piece list, which stays unchanged until the second pass has
    // used them.
    std::vector<std::pair<Gameplay::BuildDependency*, const PieceData*>> waiting;
    Gameplay::Box box;
    bool anyPiece = false;
    for (const PieceData& authored : pieces) {
        const Data::Element* element = nullptr;
        const Data::Buildings::BuildingInfo::ElementInfo* elementInfo = nullptr;
        for (const auto& candidate : info.EditorElements())
            if (candidate.Element()->Name() == authored.element) elementInfo = &candidate, element = candidate.Element();
        // The piece is skipped before anything is created, so its id is not registered and it adds
        // nothing to the bounds.
        if (!elementInfo) {
            engine::Log::Error("Landmark " + info.Name() + ": a piece of \"" + authored.element + "\", which the building does not list");
            continue;
        }
        const bool inside = authored.placement == PieceData::Placement::Interior;
        // Counted before the piece is added, so names within an element start at 0 and run on
        // across both interior and exterior.
        const size_t index = byElement[authored.element].size();
        engine::SceneObject* object = e.CreateObject(authored.element + "_" + std::to_string(index), inside ? interior : exterior);
        object->SetLocalPosition(authored.position);
        object->SetLocalRotation(authored.rotation);
        object->SetLocalScale(authored.size);
        Buildable* piece = AddPieceComponent(object, authored);
        piece->element = element;
        piece->color = elementInfo->Color();
        piece->placement = authored.placement;
        auto* shape = object->AddComponent<PieceShape>();
        shape->shape = authored.shape;
        shape->motion = authored.motion;
        // Attached last, when the piece has its element, colour and placement and the shape its
        // form and motion.
        PieceView::Attach(*piece, *shape);
        byElement[authored.element].emplace_back(piece);

        const Gameplay::Box pieceBox = piece->GetBounds();
        // The first box is taken as it is; encapsulating it in a default box could stretch the
        // bounds to a place with no piece.
        if (anyPiece) box.Encapsulate(pieceBox); else box = pieceBox;
        anyPiece = true;
        // Only pieces that wait, or can be waited for by id, get a dependency component.
        if (authored.id.empty() && authored.after.empty()) continue;
        auto* dependency = object->AddComponent<Gameplay::BuildDependency>();
        if (!authored.id.empty()) byId[authored.id].push_back(dependency);
        if (!authored.after.empty()) waiting.emplace_back(dependency, &authored);
    }
    for (auto& [dependency, authored] : waiting)
        for (const std::string& id : authored->after) {
            auto it = byId.find(id);
            // An unknown id only logs a warning: the piece is still built and does not wait for
            // that id.
            if (it == byId.end()) engine::Log::Warning("Landmark " + info.Name() + ": no piece \"" + id + "\" to wait for");
            else
                for (Gameplay::BuildDependency* prerequisite : it->second)
                    if (prerequisite != dependency) dependency->dependOn.emplace_back(prerequisite);
        }
    // The order comes from the building's element list, not from the piece file; elements without
    // pieces are left out.
    for (const auto& elementInfo : info.EditorElements()) {
        auto it = byElement.find(elementInfo.Element()->Name());
        if (it != byElement.end()) building->buildOrder.emplace_back(elementInfo.Element(), it->second);
    }
    if (anyPiece) building->bounds = Gameplay::Building::SnapToGrid(box);
    HiddenBricks::Attach(*root);  // after the pieces: see hidden_bricks.h
    // Needs the final bounds, which set the ground's centre and size.
    AddGroundAndSun(scene, info, building->bounds);
    return building;
}

void LandmarkBuilder::AddGroundAndSun(engine::Scene& scene, const Data::Buildings::BuildingInfo& info, const Gameplay::Box& bounds) {
    engine::Engine& e = engine::Current();
    // A round lawn (or sand), a shade darker than the horizon so it reads as ground under the fog. It
    // reaches past the camera's far plane (about π building diagonals beyond a camera that stands one
    // and a half diagonals away), so its edge is lost in the fog at every zoom, never a rim on the sky.
    engine::SceneObject* ground = scene.CreateObject("Ground");
    // A building diagonal of 10 gives a scale of 130. The added 30 keeps some ground even when the
    // bounds are empty.
    const float reach = 2.0f * 5.0f * glm::length(bounds.Size()) + 30.0f;
    ground->SetLocalPosition({bounds.center.x, -0.05f, bounds.center.z});
    ground->SetLocalScale({reach, 0.1f, reach});
    auto* lawn = ground->AddComponent<engine::MeshRenderer>();
    lawn->SetMesh(e.GetAssets().LoadMesh("Meshes/Cylinder"));
    lawn->SetSharedMaterial(e.GetAssets().LoadMaterial("Materials/SolidOpaque"));
    const Common::Color g = info.Environment().GroundColor();
    auto block = std::make_shared<engine::MaterialPropertyBlock>();
    // Green is dimmed least, so the ground darkens without losing its tint: a green of 0.5 becomes
    // 0.43. The colour goes into a property block because the material is shared.
    block->SetColor("_Color", {g.r * 0.82f, g.g * 0.86f, g.b * 0.8f, 1});
    lawn->SetPropertyBlock(block);

    engine::SceneObject* sun = scene.CreateObject("Sun");
    // The right-hand factor acts first: the light is tilted 50 degrees about x, then swung -35
    // degrees about the vertical. Swinging last leaves the tilt, and so the sun's height,
    // unchanged.
    sun->SetLocalRotation(glm::angleAxis(glm::radians(-35.0f), glm::vec3(0, 1, 0)) *
                          glm::angleAxis(glm::radians(50.0f), glm::vec3(1, 0, 0)));
    sun->AddComponent<engine::DirectionalLight>()->intensity = 0.95f;
}

}  // namespace content::landmarks
