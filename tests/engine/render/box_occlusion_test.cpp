// Which boxes of a mass cannot be seen: the middle of a block once all around it are there and opaque,
// layers of long bricks turned from one to the next, a little jitter, and faces open to the air.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/random.h"
#include "engine/render/box_occlusion.h"

namespace {

using engine::BoxOcclusion;

glm::mat4 Cell(glm::vec3 centre, glm::vec3 size, float yawDegrees = 0) {
    glm::mat4 m = glm::translate(glm::mat4(1), centre) * glm::mat4_cast(glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)));
    return glm::scale(m, size);
}

// n x n x n unit cells, in index order x, then y, then z.
BoxOcclusion Block(int n, uint32_t group = 0) {
    BoxOcclusion occlusion;
    for (int z = 0; z < n; ++z)
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) occlusion.Add(group, Cell({x, y, z}, glm::vec3(1)));
    occlusion.Build();
    return occlusion;
}

TEST(BoxOcclusion, TheMiddleOfABlockHidesOnlyOnceEverythingAroundItIsThere) {
    BoxOcclusion occlusion = Block(3);
    const BoxOcclusion::BoxId middle = 13, above = 16;
    EXPECT_FALSE(occlusion.IsHidden(middle)) << "nothing occludes yet";
    occlusion.SetOccluding(0, 27, true);
    EXPECT_TRUE(occlusion.IsHidden(middle));
    EXPECT_EQ(occlusion.HiddenCount(), 1u) << "every other box has a face in the open";

    const uint64_t version = occlusion.GroupVersion(0);
    occlusion.SetOccluding(above, false);  // not there yet, or see-through
    EXPECT_FALSE(occlusion.IsHidden(middle));
    EXPECT_GT(occlusion.GroupVersion(0), version);
    occlusion.SetOccluding(above, true);
    EXPECT_TRUE(occlusion.IsHidden(middle));
}

TEST(BoxOcclusion, BoxesOfNeighbouringGroupsHideEachOther) {
    // Two blocks side by side: the boxes where they meet are hidden only while both are there.
    BoxOcclusion occlusion;
    for (uint32_t group = 0; group < 2; ++group)
        for (int z = 0; z < 3; ++z)
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 3; ++x) occlusion.Add(group, Cell({x + 3.0f * static_cast<float>(group), y, z}, glm::vec3(1)));
    occlusion.Build();
    occlusion.SetOccluding(0, 54, true);
    // The middle of each block, and the middle of each of the two faces that touch.
    EXPECT_EQ(occlusion.HiddenCount(), 4u);
    occlusion.SetOccluding(27, 27, false);
    EXPECT_EQ(occlusion.HiddenCount(), 1u);
}

TEST(BoxOcclusion, TurnedLayersOfLongBricksWithJitterHideTheirInside) {
    // Layers of 2 x 1 bricks, long along x and then along z, 6 x 6 each, every brick a little off.
    engine::Random random(3);
    BoxOcclusion occlusion;
    constexpr int width = 6, layers = 6;
    std::vector<int> layerOf;
    for (int layer = 0; layer < layers; ++layer)
        for (int row = 0; row < width; ++row)
            for (int along = 0; along < width / 2; ++along) {
                glm::vec3 centre(along * 2.0f + 1.0f, layer + 0.5f, row + 0.5f);
                if (layer % 2) std::swap(centre.x, centre.z);
                centre += glm::vec3(random.Range(-0.02f, 0.02f), random.Range(-0.01f, 0.01f), random.Range(-0.02f, 0.02f));
                occlusion.Add(0, Cell(centre, {2, 1, 1}, (layer % 2 ? 90.0f : 0.0f) + random.Range(-1.0f, 1.0f)));
                layerOf.push_back(layer);
            }
    occlusion.Build();
    occlusion.SetOccluding(0, static_cast<uint32_t>(layerOf.size()), true);
    // In each inner layer the bricks away from the walls: 4 rows of 1 brick each (the ends are walls).
    size_t hidden = 0;
    for (BoxOcclusion::BoxId id = 0; id < layerOf.size(); ++id) {
        if (!occlusion.IsHidden(id)) continue;
        ++hidden;
        EXPECT_GT(layerOf[id], 0) << "the bottom layer stands in the open";
        EXPECT_LT(layerOf[id], layers - 1) << "so does the top";
    }
    EXPECT_EQ(hidden, static_cast<size_t>((layers - 2) * (width - 2)));
}

TEST(BoxOcclusion, AFaceOpenToTheAirKeepsItsBoxInView) {
    // A ring of eight around a missing middle: none hides, whatever occludes.
    BoxOcclusion occlusion;
    for (int z = 0; z < 3; ++z)
        for (int x = 0; x < 3; ++x)
            if (x != 1 || z != 1) occlusion.Add(0, Cell({x, 0, z}, glm::vec3(1)));
    occlusion.Build();
    occlusion.SetOccluding(0, 8, true);
    EXPECT_EQ(occlusion.HiddenCount(), 0u);
}

}  // namespace
