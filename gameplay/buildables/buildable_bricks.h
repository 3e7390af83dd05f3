#pragma once
// A block of small bricks, laid one per step: a row along x, the next row along z, a whole layer before
// the next one up, so the block rises from the bottom. Each animated brick flies in from an offset and
// lands in its cell; when the block is full the bricks give way to the solid model.
//
// The block is the unit cube [0, 1]³ of the piece's local space, scaled by the piece's local scale and
// cut into x × y × z equal cells. Brick positions live in the emitter space: the piece's position and
// rotation, without its scale.

#include <vector>

#include <glm/glm.hpp>

#include "engine/event.h"
#include "gameplay/buildables/brick_particles.h"
#include "gameplay/buildables/buildable.h"

namespace Gameplay::Buildables {

class BuildableBricks : public Buildable {
public:
    // Raised with the world point of the brick that landed, when a fly-in has landed.
    static engine::Event<glm::vec3>& OnStepDoneEvent();

    // --- authored
    glm::ivec3 bricksCount{1, 1, 1};
    // Where new bricks start their flight, relative to their cell, in world space.
    glm::vec3 brickSpawnOffset{0, 4, 0};

    const glm::ivec3& BricksCount() const { return bricksCount; }
    glm::vec3 Size() const;
    glm::vec3 BrickSize() const;
    // Cell of brick i: (i mod x, (i div x) div z, (i div x) mod z).
    glm::ivec3 IndexToPosition(int index) const;

    int StepsCount() const override { return bricksCount.x * bricksCount.y * bricksCount.z; }
    bool Visible() const override { return visible; }
    void SetVisible(bool value) override;
    // The box of the solid model.
    Box GetBounds() const override;
    // The box of the cells of the bricks owned so far: the layers begun, in the first layer the rows begun.
    bool TryGetBuiltBounds(Box& box) const override;

    // --- what a renderer reads
    const BrickParticles& Particles() const { return particles; }
    // The solid model of the finished block.
    bool SolidShown() const { return solidShown; }
    // Both renderers use the hidden material (see-through) instead of the solid one.
    bool UsesHiddenMaterial() const { return hiddenMaterial; }
    const SharedColorBlock& ColorBlockShared() const { return colorBlock; }
    // A point in emitter space taken to world space.
    glm::vec3 EmitterToWorld(const glm::vec3& point) const;
    // Fly-ins still in the air.
    int FlyInsRunning() const;
    // Bricks at rest in their cells: from the first, up to the first one still in the air.
    int LandedCount() const;

protected:
    void OnCreate() override;
    void OnStep(int shownStep, bool animated) override;

private:
    engine::Routine FlyIn(int targetStep);
    glm::vec3 CellPosition(int index) const { return glm::vec3(IndexToPosition(index)) * BrickSize(); }
    void LayInstantly(int targetStep);
    void ShowSolid();

    BrickParticles particles;
    std::vector<BrickParticle> particlesBuffer;
    struct FlyInState {
        engine::RoutineHandle routine;
        int firstBrick;
    };
    std::vector<FlyInState> flyIns;
    SharedColorBlock colorBlock;
    bool visible = false;
    bool solidShown = false;
    bool hiddenMaterial = false;
};

}  // namespace Gameplay::Buildables
