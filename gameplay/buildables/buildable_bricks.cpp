/*
 * Turns shown steps into bricks: an animated step starts a coroutine that emits the missing bricks
 * in flight, waits, fixes them in their cells and raises the event; other steps lay them at rest.
 * The particle list is the shared state: its count is the index of the next brick to lay, even
 * while fly-ins overlap. At the last step the particles are cleared and the solid model takes
 * over.
 */
#include "gameplay/buildables/buildable_bricks.h"
#include "engine/audio/audio.h"

#include <algorithm>
#include <span>

#include "engine/fresh_static.h"
#include "engine/scene_object.h"
#include "engine/time.h"

namespace Gameplay::Buildables {
namespace {
struct StepDoneTag {};
}  // namespace

engine::Event<glm::vec3>& BuildableBricks::OnStepDoneEvent() {
    return engine::FreshStatic<StepDoneTag, engine::Event<glm::vec3>>();
}

glm::vec3 BuildableBricks::Size() const { return Owner().LocalScale(); }

glm::vec3 BuildableBricks::BrickSize() const { return Size() / glm::vec3(glm::max(bricksCount, glm::ivec3(1))); }

// With x = 4 and z = 3, brick 17 is in row 4, which gives cell (1, 1, 1).
glm::ivec3 BuildableBricks::IndexToPosition(int index) const {
    const int x = std::max(1, bricksCount.x);
    const int z = std::max(1, bricksCount.z);
    const int row = index / x;
    return {index % x, row / z, row % z};
}

// Brick positions already include the piece's scale through BrickSize, so the full world matrix
// would scale them twice.
glm::vec3 BuildableBricks::EmitterToWorld(const glm::vec3& point) const {
    return Owner().WorldPosition() + Owner().WorldRotation() * point;
}

void BuildableBricks::SetVisible(bool value) {
    visible = value;
    hiddenMaterial = !value;
}

Box BuildableBricks::GetBounds() const {
    return Box(glm::vec3(0.5f), glm::vec3(1.0f)).Transformed(Owner().WorldMatrix());
}

bool BuildableBricks::TryGetBuiltBounds(Box& box) const {
    const int laid = Step();
    if (laid <= 0) return false;
    const glm::ivec3 count = glm::max(bricksCount, glm::ivec3(1));
    const int layer = count.x * count.z;
    // Both divisions round up, so a layer or row just begun counts whole. In a 4 × 2 × 3 block, 6
    // bricks give 1 layer and 2 rows: full in x, half in y, two thirds in z. With 13 bricks the
    // box is the whole block.
    const int layers = (laid + layer - 1) / layer;
    const int rows = (laid + count.x - 1) / count.x;  // meaningful within the first layer
    glm::vec3 top(1.0f);  // the corner opposite the block's origin, in the unit block
    top.y = std::min(1.0f, static_cast<float>(layers) / static_cast<float>(count.y));
    if (layers == 1) {
        top.z = static_cast<float>(rows) / static_cast<float>(count.z);
        if (rows == 1) top.x = static_cast<float>(laid) / static_cast<float>(count.x);
    }
    box = Box::FromMinMax(glm::vec3(0.0f), top).Transformed(Owner().WorldMatrix());
    return true;
}

int BuildableBricks::FlyInsRunning() const {
    return static_cast<int>(std::count_if(flyIns.begin(), flyIns.end(), [](const auto& f) { return f.routine.IsRunning(); }));
}

int BuildableBricks::LandedCount() const {
    int landed = particles.Count();
    for (const FlyInState& f : flyIns)
        if (f.routine.IsRunning()) landed = std::min(landed, f.firstBrick);
    return std::max(landed, 0);
}

void BuildableBricks::OnCreate() {
    // Clamped first, because StepsCount multiplies these counts and sizes the storage below.
    bricksCount = glm::max(bricksCount, glm::ivec3(1));
    particles.maxParticles = StepsCount();
    particles.Reserve(StepsCount());
    particlesBuffer.resize(static_cast<size_t>(StepsCount()));
    flyIns.reserve(32);  // fly-ins overlap while a purchase plays out
    colorBlock = GetPropertyBlock();
    particles.SetShown(false);
    solidShown = false;
}

void BuildableBricks::ShowSolid() {
    particles.Clear();
    particles.Stop();
    particles.SetShown(false);
    solidShown = true;
}

void BuildableBricks::LayInstantly(int targetStep) {
    if (targetStep >= StepsCount()) {
        ShowSolid();
        return;
    }
    const glm::vec3 size = BrickSize();
    for (int i = particles.Count(); i < targetStep; ++i)
        particles.Emit(BrickParticle{CellPosition(i), glm::vec3(0.0f), 1e-6f, size});
    particles.SetShown(true);
}

void BuildableBricks::OnStep(int shownStep, bool animated) {
    if (animated && IsActiveAndEnabled()) {
        std::erase_if(flyIns, [](const auto& f) { return !f.routine.IsRunning(); });
        // Read before the routine starts, because FlyIn emits its bricks ahead of its first wait.
        const int first = particles.Count();
        engine::RoutineHandle handle = StartRoutine(FlyIn(shownStep));
        if (handle.IsRunning()) flyIns.push_back({handle, first});
        return;
    }
    LayInstantly(shownStep);
}

engine::Routine BuildableBricks::FlyIn(int targetStep) {
    const float flight = particles.startLifetime;
    const glm::vec3 size = BrickSize();
    // The authored offset is in world space, so it is turned into emitter space, then raised by an
    // eighth of a brick. Without rotation, an offset of 4 up and bricks 0.8 high start 4.1 above
    // the cell and fall at 10.25 units a second for 0.4 s.
    const glm::vec3 offset = glm::inverse(Owner().WorldRotation()) * brickSpawnOffset + size * 0.125f;
    const int was = particles.Count();
    const int added = targetStep - was;
    for (int k = 0; k < added; ++k)
        particles.Emit(BrickParticle{CellPosition(was + k) + offset, -offset / flight, flight, size});
    particles.SetShown(true);

    // The wait is one frame short of the flight, so bricks can still be moving afterwards; zeroing
    // their velocity below keeps them from drifting out of their cells.
    co_await engine::WaitSeconds(flight - engine::Time::SmoothedFrameTime());

    // Land exactly in the cells; a later fly-in may have finished the block and cleared them meanwhile.
    const int read = particles.GetParticles(std::span(particlesBuffer), was);
    // The read also returns bricks of later fly-ins. With was at 5, 2 added and 9 alive, it
    // returns 4, and only the first 2 are settled.
    const int landed = std::min(std::max(added, 0), read);
    for (int i = 0; i < landed; ++i) {
        particlesBuffer[static_cast<size_t>(i)].position = CellPosition(was + i);
        particlesBuffer[static_cast<size_t>(i)].velocity = glm::vec3(0.0f);
    }
    particles.SetParticles(std::span(particlesBuffer).first(static_cast<size_t>(landed)), was);
    if (targetStep >= StepsCount()) ShowSolid();
    // Fly-ins that have landed, this one too, are let go of, so that their memory serves the next ones.
    std::erase_if(flyIns, [was](const auto& f) { return f.firstBrick == was || !f.routine.IsRunning(); });

    // The burst belongs where the last brick of this fly-in sits, in world space.
    OnStepDoneEvent().Raise(EmitterToWorld(CellPosition(std::max(0, targetStep - 1))));
    engine::Audio::Play("brick");
}

}  // namespace Gameplay::Buildables
