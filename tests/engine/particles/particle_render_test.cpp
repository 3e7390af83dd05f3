/*
 * Checks that particles reach the frame list as instanced draw batches. Two emitters, each with a
 * renderer on the same object, release different numbers of particles, so that a batch can be
 * matched to its emitter by its count. After a few steps the test builds a frame and reads the
 * position and colour of each batch's first instance. Clearing one emitter must then take its
 * batch away.
 */
#include <gtest/gtest.h>

#include "engine/particles/particle_emitter.h"
#include "engine/particles/particle_renderer.h"
#include "tests/engine/render/render_fixture.h"

using namespace engine;
using testing_support::RenderTest;

namespace {

class ParticleRenderTest : public RenderTest {
protected:
    ParticleEmitter* Emitter(const glm::vec3& at, const Color& color) {
        SceneObject* o = Make("Burst");
        o->SetLocalPosition(at);
        auto* e = o->AddComponent<ParticleEmitter>();
        // With no automatic start and a rate of 0, Emit is the one source of particles and the
        // counts are exact.
        e->playOnEnable = false;
        e->rateOverTime = 0;
        e->startLifetime = 10;
        e->startSpeed = 0.5f;
        e->startSize = glm::vec3(0.2f);
        e->startColor = color;
        e->shape.kind = EmissionShape::Kind::Sphere;
        e->shape.radius = 0.5f;
        auto* r = o->AddComponent<ParticleRenderer>();
        r->SetMesh(box);
        r->SetSharedMaterial(solid);
        return e;
    }
};

TEST_F(ParticleRenderTest, EachEmitterIsOneInstancedBatchAtItsParticles) {
    ParticleEmitter* a = Emitter({-2, 0, 0}, {1, 0.5f, 0, 1});
    ParticleEmitter* b = Emitter({2, 0, 0}, {0, 0.5f, 1, 1});
    // Another mesh than the first emitter's box, so the two cannot share a batch.
    b->Owner().GetComponent<ParticleRenderer>()->SetMesh(engine->GetAssets().LoadMesh("Meshes/Sphere"));
    a->Emit(40);
    b->Emit(25);
    driver.Step(3);
    const FrameList& frame = Build();
    ASSERT_EQ(frame.passes.size(), 1u);
    ASSERT_EQ(frame.batches.size(), 2u);
    uint32_t counts[2] = {frame.batches[0].instanceCount, frame.batches[1].instanceCount};
    // Sorted because the order of the batches does not matter here.
    std::sort(std::begin(counts), std::end(counts));
    EXPECT_EQ(counts[0], 25u);
    EXPECT_EQ(counts[1], 40u);
    for (const DrawBatch& batch : frame.batches) {
        const InstanceData& first = frame.instances[batch.firstInstance];
        const bool isA = batch.instanceCount == 40;
        // The fourth matrix column is the position: up to 0.5 from the centre, plus a little drift
        // in three steps.
        EXPECT_NEAR(glm::distance(glm::vec3(first.model[3]), isA ? glm::vec3(-2, 0, 0) : glm::vec3(2, 0, 0)), 0.0f, 0.6f);
        EXPECT_EQ(first.color, isA ? glm::vec4(1, 0.5f, 0, 1) : glm::vec4(0, 0.5f, 1, 1));
    }
    a->Clear();  // nothing left to draw: no batch
    EXPECT_EQ(Build().batches.size(), 1u);
}

}  // namespace
