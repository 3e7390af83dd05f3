// Meshes, materials and textures by path, including the material ids of the shipped element catalogue.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "tests/common/engine_fixture.h"

namespace {

class RenderAssetsTest : public testing_support::EngineTest {};

TEST_F(RenderAssetsTest, TheCataloguesMaterialIdsResolveToMaterialsOfTheirKind) {
    // The path is built from a macro set at compile time, so the catalogue is read from the source
    // tree whatever the working directory.
    std::ifstream file(std::string(LANDMARKS_SOURCE_DIR) + "/content/elements.json");
    ASSERT_TRUE(file) << "content/elements.json";
    const nlohmann::json catalogue = nlohmann::json::parse(file);
    const auto& ids = catalogue.at("materials");
    engine::Assets& assets = engine->GetAssets();
    const auto opaque = assets.LoadMaterial(ids.at("solidOpaque").get<std::string>());
    const auto transparent = assets.LoadMaterial(ids.at("solidTransparent").get<std::string>());
    const auto hidden = assets.LoadMaterial(ids.at("hidden").get<std::string>());
    // Fatal, because the checks below dereference all three.
    ASSERT_TRUE(opaque && transparent && hidden);
    EXPECT_FALSE(opaque->IsTransparent());
    EXPECT_TRUE(transparent->IsTransparent());
    EXPECT_TRUE(hidden->IsTransparent());
    // Shaders are compared by address: SeeThrough() must hand out one shared object.
    EXPECT_EQ(&hidden->GetShader(), &engine::Shader::SeeThrough());
    // An unknown path gives null instead of throwing.
    EXPECT_EQ(assets.LoadMaterial("Materials/Nothing"), nullptr);
}

TEST_F(RenderAssetsTest, BuiltInShapesAreClosedUnitSolidsWoundOutwards) {
    for (const char* path : {"Meshes/Box", "Meshes/Cylinder", "Meshes/Cone", "Meshes/Wedge", "Meshes/Sphere"}) {
        const auto mesh = engine->GetAssets().LoadMesh(path);
        ASSERT_TRUE(mesh) << path;
        EXPECT_NEAR(mesh->LocalBounds().Size().x, 1.0f, 1e-4f) << path;
        EXPECT_NEAR(mesh->LocalBounds().Size().y, 1.0f, 1e-4f) << path;
        EXPECT_NEAR(glm::length(mesh->LocalBounds().center), 0.0f, 1e-4f) << path;
        // Every triangle's front (clockwise seen from outside) faces away from the centre, and the
        // signed volume of a closed outward-wound solid is positive.
        float volume = 0;
        const auto& p = mesh->Positions();
        const auto& idx = mesh->Indices();
        for (size_t i = 0; i < idx.size(); i += 3) {
            const glm::vec3 a = p[idx[i]], b = p[idx[i + 1]], c = p[idx[i + 2]];
            // The signed volume of the tetrahedron between the origin and the triangle. Over a
            // closed surface these add up to the volume of the solid: 1 for the box, and a
            // negative sum if it were wound inwards.
            volume += glm::dot(a, glm::cross(b, c)) / 6.0f;
        }
        // A cone one unit wide and high holds pi / 12, about 0.262, just above this limit.
        EXPECT_GT(volume, 0.25f) << path;  // the cone holds a third of its cylinder
        EXPECT_LT(volume, 1.0f + 1e-4f) << path;
    }
    EXPECT_NEAR(engine->GetAssets().LoadMesh("Meshes/Box")->TriangleCount(), 12u, 0);
    EXPECT_TRUE(engine->GetAssets().LoadTexture("Textures/White"));
}

TEST_F(RenderAssetsTest, AMeshBuiltByCodeDropsBadTrianglesAndGetsNormalsAndBounds) {
    engine::Mesh mesh("Ramp");
    // Of the seven indices the first three make a good triangle, the next three name vertex 9
    // where there are only four, and the last 0 is left without partners.
    mesh.SetData({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 2, 0}}, {}, {}, {0, 2, 1, 0, 1, 9, 0});
    EXPECT_EQ(mesh.TriangleCount(), 1u);
    // One normal per vertex, including the fourth, which no remaining triangle uses.
    EXPECT_EQ(mesh.Normals().size(), 4u);
    EXPECT_NEAR(mesh.Normals()[0].y, 1.0f, 1e-5f);  // clockwise seen from above faces up
    // The bounds cover the unused vertex too: the height of 2 comes from it alone.
    EXPECT_EQ(mesh.LocalBounds().Max(), glm::vec3(1, 2, 1));
}

}  // namespace
