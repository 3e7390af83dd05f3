#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/ui/rect_transform.h"
#include "tests/common/engine_fixture.h"
#include "ui/widgets/layout_math.h"
#include "ui/widgets/rounded_rect.h"
#include "ui/widgets/rounded_rect_mesh.h"

using namespace Common::UI;

namespace {

const glm::u8vec4 white{255, 255, 255, 255};

// Distances of the opaque vertices of corner fans from their centres.
std::set<int> RimDistancesTimes1000(const UiMesh& mesh, glm::vec2 center) {
    std::set<int> distances;
    for (const UiVertex& v : mesh.vertices) {
        if (v.color.a == 0) continue;
        float d = glm::distance(glm::vec2(v.position), center);
        if (d > 0.01f) distances.insert(static_cast<int>(std::lround(d * 1000)));
    }
    return distances;
}

TEST(RoundedRectMesh, ALargeRadiusMakesAPill) {
    UiMesh mesh;
    RoundedRectMesh::Build(mesh, {100, 40}, {0.5f, 0.5f}, 1000, true, white);
    // r = 20: only the middle band (the side bands vanish), k = 3 segments per corner.
    EXPECT_EQ(RoundedRectMesh::SegmentsPerCorner(20), 3);
    const size_t quad = 4, corner = 1 + 4, fringe = 3;
    EXPECT_EQ(mesh.vertices.size(), quad + 4 * (corner + fringe));
    EXPECT_EQ(mesh.indices.size(), 3 * (2 + 4 * (3 + 5)));
    // Every index points at a vertex; the fan centres sit on the pill's half-circle centres.
    for (uint32_t i : mesh.indices) ASSERT_LT(i, mesh.vertices.size());
    EXPECT_FLOAT_EQ(mesh.vertices[4].position.x, 30);
    EXPECT_FLOAT_EQ(mesh.vertices[4].position.y, 0);
    // The extreme vertices reach the rectangle's ends (the outermost fringe a little beyond).
    float minX = 0, maxX = 0;
    for (const UiVertex& v : mesh.vertices)
        if (v.color.a) minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
    EXPECT_NEAR(minX, -50, 0.7f);
    EXPECT_NEAR(maxX, 50, 0.7f);
}

TEST(RoundedRectMesh, ATinyRadiusLeavesTheCornersEmpty) {
    UiMesh mesh;
    RoundedRectMesh::Build(mesh, {100, 100}, {0, 0}, 0.4f, true, white);
    EXPECT_EQ(mesh.vertices.size(), 12u);  // the middle band and two side bands
    EXPECT_EQ(mesh.indices.size(), 18u);
    // Nothing covers the 0.4 × 0.4 notches at the corners.
    for (const UiVertex& v : mesh.vertices) {
        bool outsideBandsX = v.position.x < 0.39f || v.position.x > 99.61f;
        bool outsideBandsY = v.position.y < 0.39f || v.position.y > 99.61f;
        EXPECT_FALSE(outsideBandsX && outsideBandsY) << v.position.x << ", " << v.position.y;
    }
}

TEST(RoundedRectMesh, WithoutSmoothEdgeTheRimLiesOnTheRadius) {
    UiMesh mesh;
    RoundedRectMesh::Build(mesh, {200, 120}, {0, 0}, 30, false, white);
    int k = RoundedRectMesh::SegmentsPerCorner(30);
    EXPECT_EQ(mesh.vertices.size(), 12u + 4u * static_cast<size_t>(k + 2));
    for (const UiVertex& v : mesh.vertices) EXPECT_EQ(v.color.a, 255);
    // Corner 0 is centred at (170, 90); its rim points all lie exactly 30 away.
    UiMesh cornerOnly;
    cornerOnly.vertices.assign(mesh.vertices.begin() + 12, mesh.vertices.begin() + 12 + k + 2);
    EXPECT_EQ(RimDistancesTimes1000(cornerOnly, {170, 90}), std::set<int>{30000});

    UiMesh smooth;
    RoundedRectMesh::Build(smooth, {200, 120}, {0, 0}, 30, true, white);
    EXPECT_EQ(smooth.vertices.size(), mesh.vertices.size() + 4u * static_cast<size_t>(k));
    size_t clear = 0;
    for (const UiVertex& v : smooth.vertices) clear += v.color.a == 0;
    EXPECT_EQ(clear, 4u * static_cast<size_t>(k));
}

TEST(NotchShift, MovesOutOfTheCutOutTheShortestAllowedWay) {
    const AxisRect cutout{{200, 900}, {340, 960}};  // a camera notch at the top
    const AxisRect element{{150, 880}, {390, 940}};
    // Only down: by exactly the overlap.
    glm::vec2 down = NotchShift::FindBestShift(element, cutout, Down);
    EXPECT_FLOAT_EQ(down.x, 0);
    EXPECT_FLOAT_EQ(down.y, -40);
    // All directions: down (40) beats left (190), right (190) and up (80).
    EXPECT_EQ(NotchShift::FindBestShift(element, cutout, Left | Right | Down | Up), down);
    // Left and right are equally far: the earlier wins.
    EXPECT_FLOAT_EQ(NotchShift::FindBestShift(element, cutout, Left | Right).x, -190);
    // Clear of the cut-out, or no direction allowed: no move.
    EXPECT_EQ(NotchShift::FindBestShift({{0, 0}, {100, 100}}, cutout, Down), glm::vec2(0, 0));
    EXPECT_EQ(NotchShift::FindBestShift(element, cutout, 0), glm::vec2(0, 0));
}

TEST(SlicedFill, GrowsFromThePivotSideAndClamps) {
    SlicedFill left = SlicedFill::For(1.5f, 0, {0, 0}, {1, 1});
    EXPECT_FLOAT_EQ(left.anchorMax.x, 1);
    EXPECT_FLOAT_EQ(SlicedFill::For(0.25f, 0.5f, {0, 0}, {1, 1}).anchorMax.x, 0.25f);
    SlicedFill right = SlicedFill::For(0.25f, 1, {0, 0.2f}, {1, 0.8f});
    EXPECT_FLOAT_EQ(right.anchorMin.x, 0.75f);
    EXPECT_FLOAT_EQ(right.anchorMin.y, 0.2f);
    EXPECT_FLOAT_EQ(right.anchorMax.x, 1);
    EXPECT_FLOAT_EQ(SlicedFill::For(-1, 0, {0, 0}, {1, 1}).anchorMax.x, 0);
}

TEST(ProgressInfo, WholeNumbersOrAPercentage) {
    EXPECT_EQ(ProgressInfo::Text(3, 0, 10, true), "3/10");
    EXPECT_EQ(ProgressInfo::Text(0.456f, 0, 1, false), "46%");
    EXPECT_EQ(ProgressInfo::Text(15, 10, 20, false), "50%");
    EXPECT_EQ(ProgressInfo::Text(1, 1, 1, false), "0%");
}

}  // namespace

namespace {

class RoundedRectGraphic : public testing_support::EngineTest {};

TEST_F(RoundedRectGraphic, BuildsThePillMeshForItsRectangle) {
    engine::SceneObject* o = Make("Pill");
    auto& rect = engine::ui::RectTransform::Of(*o);
    rect.SetSizeDelta({100, 40});
    auto* pill = o->AddComponent<Common::UI::RoundedRect>();
    const engine::ui::MeshBuilder& mesh = pill->Mesh(rect.GetRect());
    EXPECT_EQ(mesh.vertices.size(), 4u + 4u * (5u + 3u));
    size_t clear = 0;
    for (const auto& v : mesh.vertices) clear += v.color.a == 0;
    EXPECT_EQ(clear, 12u);  // the soft fringe of the four half-corners
    for (uint32_t i : mesh.indices) ASSERT_LT(i, mesh.vertices.size());
}

}  // namespace
