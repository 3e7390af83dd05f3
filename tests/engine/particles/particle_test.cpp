/*
 * Steps an engine with particle emitters in it and checks how many particles they hold, where
 * these are and what is drawn for them. Each test starts from an emitter that is silent until told
 * to emit, sets its fields, emits or plays, runs some time and reads the result back through
 * GetParticles, ParticleCount or Instances. Several tests use uneven frames, so that nothing can
 * depend on one frame length. The last one drives an emitter from overlapping routines, which
 * write their landed particles back by index.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/particles/particle_emitter.h"
#include "tests/common/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class ParticleTest : public EngineTest {
protected:
    // An emitter that only emits when told to, like a block of bricks.
    ParticleEmitter* Quiet(const std::string& name = "Block") {
        auto* e = Make(name)->AddComponent<ParticleEmitter>();
        e->playOnEnable = false;
        e->rateOverTime = 0;
        // A fixed seed keeps the random directions and positions the same on every run.
        e->SetSeed(7);
        return e;
    }
    // Steps through `seconds` with uneven frames.
    void RunUneven(double seconds) {
        static const double frames[] = {0.016, 0.041, 0.007, 0.023, 0.0333};
        double left = seconds;
        // Whole frames run until the time is used up, so the total can exceed the request by up to
        // one frame, at most 0.041 s.
        for (size_t i = 0; left > 0; ++i) {
            const double dt = frames[i % 5];
            engine->Step(dt);
            left -= dt;
        }
    }
};

TEST_F(ParticleTest, FlyInLandsExactlyAtTheEndOfItsLifetimeAndStaysUntilCleared) {
    ParticleEmitter* bricks = Quiet();
    bricks->keepEndedParticles = true;
    bricks->maxParticles = 24;
    const float flight = 0.6f;
    const glm::vec3 brick(0.5f, 0.25f, 0.5f);
    const glm::vec3 offset = glm::vec3(0, 3, -2) + brick * 0.125f;
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 cell = glm::vec3(static_cast<float>(i), 0, 0) * brick;
        EmitParams p;
        p.startLifetime = flight;
        p.startSize = brick;
        p.position = cell + offset;
        // Flying back over the whole offset within the lifetime ends at the cell: in y, 3.03125
        // down in 0.6 s, about 5.05 per second.
        p.velocity = -offset / flight;
        bricks->Emit(p);
    }
    RunUneven(flight * 0.5);
    std::array<Particle, 3> read{};
    ASSERT_EQ(bricks->GetParticles(read), 3);
    EXPECT_GT(read[1].position.y, 1.0f);  // still in the air
    // The frames do not meet 0.6 s exactly; one runs from 0.5612 to 0.6022 s. The move has to stop
    // where the lifetime ends, or the bricks would land about 0.011 too low.
    RunUneven(flight * 0.5 + 0.02);
    ASSERT_EQ(bricks->GetParticles(read), 3);
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 cell = glm::vec3(static_cast<float>(i), 0, 0) * brick;
        EXPECT_NEAR(glm::distance(read[static_cast<size_t>(i)].position, cell), 0.0f, 1e-5f) << i;
        EXPECT_LE(read[static_cast<size_t>(i)].remainingLifetime, 0.0f);
    }
    RunUneven(2);  // ended but kept: frozen in place
    std::array<Particle, 3> later{};
    ASSERT_EQ(bricks->GetParticles(later), 3);
    EXPECT_EQ(later[2].position, read[2].position);
    // Particles that have ended but are kept are still drawn.
    EXPECT_EQ(bricks->Instances().size(), 3u);
    bricks->Clear();
    EXPECT_EQ(bricks->ParticleCount(), 0);
    EXPECT_TRUE(bricks->Instances().empty());
}

TEST_F(ParticleTest, EndedParticlesLeaveUnlessKeptAndTheRestKeepTheirOrder) {
    for (bool keep : {false, true}) {
        ParticleEmitter* e = Quiet();
        e->keepEndedParticles = keep;
        // Short and long lives alternate, so the particles that end lie between ones that stay.
        for (float life : {0.1f, 1.0f, 0.1f, 1.0f}) {
            EmitParams p;
            p.startLifetime = life;
            p.position = glm::vec3(life, 0, 0);
            e->Emit(p);
        }
        driver.RunSeconds(0.5);
        ASSERT_EQ(e->ParticleCount(), keep ? 4 : 2) << keep;
        std::vector<Particle> all(4);
        e->GetParticles(all);
        // With the ended ones gone the first long-lived particle moves up to index 0; when they
        // are kept it remains at 1.
        EXPECT_EQ(all[keep ? 1 : 0].startLifetime, 1.0f);
        driver.RunSeconds(1);
        EXPECT_EQ(e->ParticleCount(), keep ? 4 : 0) << keep;
    }
}

TEST_F(ParticleTest, BurstEmitsItsCountOnceACycle) {
    struct Case {
        bool looping;
        float seconds;
        int expected;
    };
    for (const Case& c : {Case{false, 3.5f, 30}, Case{true, 2.5f, 90}}) {
        ParticleEmitter* e = Quiet();
        // The particles outlive the test, so the count equals everything emitted so far.
        e->startLifetime = 100;
        e->duration = 1;
        e->looping = c.looping;
        e->maxParticles = 500;
        e->bursts = {{0.0f, 30}};
        e->Play();
        RunUneven(c.seconds);  // the looping one: bursts at 0, 1 and 2 s
        EXPECT_EQ(e->ParticleCount(), c.expected) << c.looping;
        // Without looping, emission ends after its one cycle of 1 s.
        EXPECT_EQ(e->IsEmitting(), c.looping);
    }
}

TEST_F(ParticleTest, RateOverTimeAndTheParticleCap) {
    ParticleEmitter* e = Quiet();
    e->startLifetime = 100;
    e->rateOverTime = 20;
    e->maxParticles = 30;
    e->Play();
    RunUneven(1.0);
    // A rate of 20 for about a second; the last frame's overrun and the fraction carried over can
    // shift it by one.
    EXPECT_NEAR(e->ParticleCount(), 20, 1);
    RunUneven(2.0);
    // Three seconds at this rate would make 60, but the cap holds the count at 30.
    EXPECT_EQ(e->ParticleCount(), 30);
    // Stopped before clearing, since an emitter still playing would fill up again in the second
    // that follows.
    e->Stop();
    e->Clear();
    RunUneven(1.0);
    EXPECT_EQ(e->ParticleCount(), 0);
}

TEST_F(ParticleTest, ParticlesAreReadAndWrittenFromAnOffset) {
    ParticleEmitter* e = Quiet();
    e->startLifetime = 10;
    for (int i = 0; i < 5; ++i) {
        EmitParams p;
        p.position = glm::vec3(static_cast<float>(i), 0, 0);
        p.velocity = glm::vec3(0, 1, 0);
        e->Emit(p);
    }
    std::vector<Particle> tail(10);
    // The buffer has room for ten, but from index 3 of five particles there are two to read.
    ASSERT_EQ(e->GetParticles(tail, 3), 2);
    EXPECT_EQ(tail[0].position.x, 3.0f);
    tail[0].position = {9, 9, 9};
    tail[0].velocity = {0, 0, 0};
    EXPECT_EQ(e->SetParticles(std::span<const Particle>(tail.data(), 2), 3), 2);
    EXPECT_EQ(e->SetParticles(std::span<const Particle>(tail.data(), 2), 7), 0);  // beyond the end
    // A negative offset reads nothing.
    EXPECT_EQ(e->GetParticles(tail, -1), 0);
    driver.RunSeconds(0.5);
    std::vector<Particle> all(5);
    e->GetParticles(all);
    EXPECT_EQ(all[3].position, glm::vec3(9, 9, 9));
    // The neighbour written back unchanged keeps its speed of 1 and rises 0.5 in half a second.
    EXPECT_NEAR(all[4].position.y, 0.5f, 1e-4f);
}

TEST_F(ParticleTest, ShapesEmitWhereAndWhichWayTheySay) {
    struct Case {
        EmissionShape::Kind kind;
        // The lambdas below capture nothing, so they convert to a plain function pointer.
        bool (*fits)(const Particle&);
    };
    const Case cases[] = {
        {EmissionShape::Kind::Point, [](const Particle& p) { return p.position == glm::vec3(0) && p.velocity.y > 0; }},
        {EmissionShape::Kind::Cone,
         [](const Particle& p) {
             // Particles start on a disc of radius 2 at y = 0, and the angle is measured from
             // straight up to the side, not across the whole cone. The small margins allow for
             // rounding.
             const glm::vec3 d = glm::normalize(p.velocity);
             return p.position.y == 0 && glm::length(p.position) <= 2.0001f && glm::degrees(std::acos(d.y)) <= 30.01f;
         }},
        {EmissionShape::Kind::Sphere,
         [](const Particle& p) {
             // A dot product that is not negative means the particle moves away from the centre.
             return glm::length(p.position) <= 2.0001f && glm::dot(p.position, p.velocity) >= 0;
         }},
        {EmissionShape::Kind::Box,
         [](const Particle& p) {
             // Half of the box size 3 x 1 x 0.5 to either side of the centre.
             return std::abs(p.position.x) <= 1.5f && std::abs(p.position.y) <= 0.5f && std::abs(p.position.z) <= 0.25f;
         }},
    };
    for (const Case& c : cases) {
        ParticleEmitter* e = Quiet();
        e->shape.kind = c.kind;
        e->shape.angle = 30;
        e->shape.radius = 2;
        e->shape.boxSize = {3, 1, 0.5f};
        e->startSpeed = 4;
        e->maxParticles = 200;
        e->Emit(200);
        std::vector<Particle> all(200);
        ASSERT_EQ(e->GetParticles(all), 200);
        int fitting = 0;
        // Counting the fits gives one message for a shape that is wrong instead of up to 200.
        for (const Particle& p : all) fitting += c.fits(p) ? 1 : 0;
        EXPECT_EQ(fitting, 200) << static_cast<int>(c.kind);
        EXPECT_NEAR(glm::length(all[0].velocity), 4.0f, 1e-4f);
    }
}

TEST_F(ParticleTest, LocalParticlesMoveWithTheEmitterWorldOnesStay) {
    for (SimulationSpace space : {SimulationSpace::Local, SimulationSpace::World}) {
        ParticleEmitter* e = Quiet();
        e->simulationSpace = space;
        // With no speed of its own, a particle can change place through its emitter alone.
        e->startSpeed = 0;
        e->shape.kind = EmissionShape::Kind::Point;
        e->Owner().SetLocalPosition({1, 0, 0});
        e->Emit(1);
        // Moved after the emission: a local particle is drawn at the new x of 5, a world one stays
        // at 1.
        e->Owner().SetLocalPosition({5, 0, 0});
        driver.Step(1);
        const glm::vec3 drawnAt(e->Instances()[0].model[3]);
        EXPECT_EQ(drawnAt.x, space == SimulationSpace::Local ? 5.0f : 1.0f);
    }
}

TEST_F(ParticleTest, GravityColourAndSizeOverLifetime) {
    ParticleEmitter* e = Quiet();
    e->gravityModifier = 1;
    e->startSpeed = 0;
    e->startLifetime = 2;
    e->startColor = {1, 0.5f, 0.5f, 1};
    e->colorOverLifetime = Gradient::TwoColors({1, 1, 1, 1}, {1, 1, 1, 0});
    e->sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0);
    e->shape.kind = EmissionShape::Kind::Point;
    e->Emit(1);
    driver.SetFrameTime(0.01);
    driver.RunSeconds(1);
    std::array<Particle, 1> p{};
    e->GetParticles(p);
    EXPECT_NEAR(p[0].velocity.y, -9.81f, 0.01f);
    // Falling for 1 s gives 9.81 / 2 = 4.905. Moving in steps of 0.01 s can be off by about half a
    // step's travel at full speed, 0.049, which the tolerance covers.
    EXPECT_NEAR(p[0].position.y, -9.81f / 2, 0.06f);
    const InstanceData& drawn = e->Instances()[0];
    // After 1 s of a 2 s life both curves are halfway: alpha from 1 to 0 and size from 1 to 0.
    EXPECT_NEAR(drawn.color.a, 0.5f, 0.01f);
    // The gradient multiplies the start colour, so green stays at 0.5 * 1.
    EXPECT_EQ(drawn.color.g, 0.5f);
    // The length of the first matrix column is the drawn size along x.
    EXPECT_NEAR(glm::length(glm::vec3(drawn.model[0])), 0.5f, 0.01f);
}

}  // namespace

namespace {

// Two fly-ins of one block overlapping in time, each snapping its own bricks when it resumes, the way a
// block of bricks drives its emitter from routines.
class Block : public Component {
public:
    ParticleEmitter* emitter = nullptr;
    glm::vec3 brick{0.5f};
    // Four cells to a row, then one row up: index 5 is column 1 of row 1, at (0.5, 0.5, 0) for
    // this brick size.
    glm::vec3 Cell(int i) const { return glm::vec3(static_cast<float>(i % 4), static_cast<float>(i / 4), 0) * brick; }

    // Step is the total number of bricks wanted, not the number to add. The routine emits the
    // difference, sleeps through the flight, then puts its own bricks exactly on their cells.
    Routine FlyIn(int step) {
        const float flight = emitter->startLifetime.Evaluate(0, 0);
        const glm::vec3 offset = glm::vec3(0, 4, -3) + brick * 0.125f;
        // The count before emitting is the index of this routine's first brick. It stays right
        // across the wait only while no particle is removed, which is why the emitter must keep
        // ended ones.
        const int was = emitter->ParticleCount();
        const int added = step - was;
        for (int k = 0; k < added; ++k) {
            EmitParams p;
            p.startLifetime = flight;
            p.startSize = brick;
            p.position = Cell(was + k) + offset;
            p.velocity = -offset / flight;
            emitter->Emit(p);
        }
        // Wakes about one frame before the flight ends, so the bricks are set down by the routine
        // and not by the end of their life.
        co_await WaitSeconds(flight - Time::SmoothedFrameTime());
        std::vector<Particle> landed(static_cast<size_t>(added));
        const int read = emitter->GetParticles(landed, was);
        // Fewer bricks than were added may come back, for instance after a clear or at the
        // particle cap, so just those that were read are changed.
        for (int i = 0; i < std::min(added, read); ++i) {
            landed[static_cast<size_t>(i)].position = Cell(was + i);
            // Without this they would fly on past their cells for the rest of their life.
            landed[static_cast<size_t>(i)].velocity = glm::vec3(0);
        }
        emitter->SetParticles(std::span<const Particle>(landed.data(), static_cast<size_t>(read)), was);
        ++landings;
    }
    int landings = 0;
};

TEST_F(ParticleTest, OverlappingFlyInsEachLandTheirOwnBricks) {
    ParticleEmitter* e = Quiet();
    e->keepEndedParticles = true;
    e->startLifetime = 0.5f;
    e->maxParticles = 8;
    auto* block = e->Owner().AddComponent<Block>();
    block->emitter = e;
    block->StartRoutine(block->FlyIn(2));
    RunUneven(0.2);
    // Two bricks exist, so this adds 5 - 2 = 3, at indices 2 to 4, and leaves 0 and 1 to the first
    // routine.
    block->StartRoutine(block->FlyIn(5));  // three more while the first two are still in the air
    RunUneven(0.2);
    // About 0.4 s have gone by, less than the first flight of 0.5 s.
    EXPECT_EQ(block->landings, 0);
    RunUneven(0.5);
    EXPECT_EQ(block->landings, 2);
    std::vector<Particle> all(8);
    ASSERT_EQ(e->GetParticles(all), 5);
    for (int i = 0; i < 5; ++i) {
        // Exact equality holds because the routine assigned these positions; a flight summed up
        // over frames would be slightly off.
        EXPECT_EQ(all[static_cast<size_t>(i)].position, block->Cell(i)) << i;
        EXPECT_EQ(all[static_cast<size_t>(i)].velocity, glm::vec3(0)) << i;
    }
}

}  // namespace
