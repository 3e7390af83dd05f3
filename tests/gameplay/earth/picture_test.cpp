// The globe's look and geography: the world map (or the plain globe without it), the sphere it is
// wrapped on, and the landmarks' coordinates in the catalogue.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "content/earth/earth_palette.h"
#include "content/earth/earth_picture.h"
#include "content/earth/globe_mesh.h"
#include "data/catalogue_loader.h"
#include "data/elements.h"
#include "engine/log.h"
#include "engine/render/mesh_renderer.h"
#include "tests/gameplay/earth/earth_fixture.h"

namespace EarthTesting {
namespace {

using content::earth::DirectionOf;
using content::earth::EarthPicture;

// The texel at a place (textures start at the bottom row, the south).
glm::u8vec4 TexelAt(const engine::Texture& t, float latitude, float longitude) {
    // Longitude -180 to 180 spans the width: on a map 1024 wide, -150 gives 30 / 360 * 1024 =
    // 85.3, column 85. Longitude 180 would land one past the last column, so the result is
    // clamped; latitude 90 needs the same for the rows.
    const int x = std::clamp(static_cast<int>((longitude + 180) / 360 * static_cast<float>(t.Width())), 0, t.Width() - 1);
    const int y = std::clamp(static_cast<int>((latitude + 90) / 180 * static_cast<float>(t.Height())), 0, t.Height() - 1);
    return t.Pixels()[static_cast<size_t>(y * t.Width() + x)];
}

// The sum is done in int, so a bright red can't wrap around past 255. White fails the test, as 255
// is not above 315, which keeps ice from counting as sea.
bool IsSeaBlue(glm::u8vec4 c) { return c.b > c.r + 60 && c.b > c.g; }

TEST(EarthPictureTest, AMissingOrBrokenFileGivesThePlainTwoColourGlobe) {
    const std::filesystem::path broken = std::filesystem::temp_directory_path() / "landmarks-broken-earth.jpg";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // picture is loaded. This file can be opened but not decoded, while the other path doesn't
    // exist.
    std::ofstream(broken) << "not a picture";
    for (const std::string& path : {std::string("/nonexistent/earth.jpg"), broken.string()}) {
        engine::ScopedLogCapture log;
        // Starts as the opposite of the expected answer, so the check passes only if Load really
        // writes to it.
        bool fromFile = true;
        auto texture = EarthPicture::Load(path, &fromFile);
        ASSERT_NE(texture, nullptr);
        EXPECT_FALSE(fromFile) << path;
        EXPECT_TRUE(log->Contains("the plain globe is shown")) << path;
        std::set<std::tuple<int, int, int>> colours;
        for (glm::u8vec4 c : texture->Pixels()) colours.insert({c.r, c.g, c.b});
        EXPECT_EQ(colours.size(), 2u);
        // On a real map this place is land, in Ethiopia. The plain globe has just sea and ice, so
        // it is blue here.
        EXPECT_TRUE(IsSeaBlue(TexelAt(*texture, 10, 40)));
        EXPECT_EQ(TexelAt(*texture, 85, 0), content::earth::plainIce);
        EXPECT_EQ(TexelAt(*texture, -85, 0), content::earth::plainIce);
    }
    std::filesystem::remove(broken);
}

TEST(EarthPictureTest, TheWorldMapIsReadNorthUpWithBrightSeas) {
    if (!std::filesystem::exists(EarthPicture::defaultPath))
        GTEST_FAIL() << EarthPicture::defaultPath << " is missing: scripts/deps.sh installs xplanet-images";
    bool fromFile = false;
    auto texture = EarthPicture::Load(EarthPicture::defaultPath, &fromFile);
    ASSERT_TRUE(fromFile);
    // Twice as wide as high suits 360 by 180 degrees: about 2.84 texels to a degree in both
    // directions.
    EXPECT_EQ(texture->Width(), 1024);
    EXPECT_EQ(texture->Height(), 512);
    // The Pacific and the Indian Ocean are sea; the Sahara and central Australia are not; the south
    // pole is white.
    EXPECT_TRUE(IsSeaBlue(TexelAt(*texture, 0, -150)));
    // These places also catch a map read upside down: mirrored across the equator, this one falls
    // in India, and the Sahara and Australia points below fall in open sea.
    EXPECT_TRUE(IsSeaBlue(TexelAt(*texture, -20, 75)));
    EXPECT_FALSE(IsSeaBlue(TexelAt(*texture, 23, 10)));
    EXPECT_FALSE(IsSeaBlue(TexelAt(*texture, -25, 133)));
    const glm::u8vec4 pole = TexelAt(*texture, -88, 0);
    // The darkest channel must be above 200, so the texel is near white and not merely bright in
    // one colour.
    EXPECT_GT(std::min({pole.r, pole.g, pole.b}), 200);
    // The sea is lighter than the dark blue of the photograph.
    EXPECT_GT(TexelAt(*texture, 0, -150).b, 150);
}

TEST(GlobeGeography, PlacesFaceTheirWayWithTheEastToTheRightOfTheCamera) {
    // A tolerance is needed because the sine and cosine of a right angle don't come out exact in
    // floats.
    const auto near = [](glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-5f; };
    EXPECT_TRUE(near(DirectionOf(0, 0), {0, 0, -1}));  // towards the camera at rest (it looks along +z)
    EXPECT_TRUE(near(DirectionOf(0, 90), {1, 0, 0}));
    EXPECT_TRUE(near(DirectionOf(0, -90), {-1, 0, 0}));
    // At a pole each longitude gives the same direction, so 33 is arbitrary.
    EXPECT_TRUE(near(DirectionOf(90, 33), {0, 1, 0}));
    EXPECT_TRUE(near(DirectionOf(-90, 33), {0, -1, 0}));
}

TEST(GlobeGeography, TheMapLiesOnTheSphereWhereItsPlacesAre) {
    auto mesh = content::earth::MakeGlobeMesh(36, 18);
    const auto& p = mesh->Positions();
    const auto& uv = mesh->Uvs();
    for (size_t i = 0; i < p.size(); ++i) {
        // Undoes the mapping of the texture: u runs from longitude -180 to 180 and v from latitude
        // -90 to 90. For example, uv (0.5, 0.5) is latitude 0, longitude 0, the direction (0, 0,
        // -1).
        const glm::vec3 expected = DirectionOf(-90 + 180 * uv[i].y, -180 + 360 * uv[i].x);
        ASSERT_LT(glm::length(p[i] - expected), 1e-5f) << "vertex " << i;
    }
    // Every triangle faces out (its front is clockwise seen from outside).
    const auto& idx = mesh->Indices();
    // Without this an empty index list would pass, as the loop below would check nothing.
    ASSERT_GT(idx.size(), 0u);
    for (size_t t = 0; t < idx.size(); t += 3) {
        const glm::vec3 a = p[idx[t]], b = p[idx[t + 1]], c = p[idx[t + 2]];
        // The sphere is centred on the origin, so a + b + c points outwards and the normal must
        // lean the same way. The comparison is strict: a triangle with no area, such as one
        // collapsed at a pole, fails too.
        ASSERT_GT(glm::dot(glm::cross(b - a, c - a), a + b + c), 0) << "triangle " << t / 3;
    }
}

class CatalogueLocationTest : public EarthTest {};

TEST_F(CatalogueLocationTest, ALocationIsReadWhenItIsOnTheEarthAndLeftOutOtherwise) {
    const Data::Elements& elements = *Data::Elements::Instance();
    // The location is raw JSON text, kept says whether the building ends up with a location, and
    // clean is the flag expected back from the parser.
    struct Case {
        const char* location;
        bool kept;
        bool clean;
    };
    // Leaving the location out is fine and stays clean. One that is out of range or of the wrong
    // type is dropped and clears the flag; 91 and -181 lie just past the limits.
    const Case cases[] = {{"", false, true},
                          {R"(,"location": {"latitude": 48.86, "longitude": 2.29})", true, true},
                          {R"(,"location": {"latitude": 91, "longitude": 2.29})", false, false},
                          {R"(,"location": {"latitude": 10, "longitude": -181})", false, false},
                          {R"(,"location": {"latitude": "north", "longitude": 2})", false, false},
                          {R"(,"location": [48, 2])", false, false}};
    for (const Case& c : cases) {
        // The location goes in after the elements array and brings its own leading comma, so an
        // empty one still leaves valid JSON.
        const std::string json = std::string(R"({"icon": "I", "environment": {"ground": "#102030", "sky": "#405060"},)") +
                                 R"("elements": [{"element": "Stone", "color": "#808080", "count": 3}])" + c.location + "}";
        bool clean = true;
        auto building = Data::CatalogueLoader::ParseBuilding("Test", json, elements, clean);
        // A bad location costs the building only its location: it must still parse.
        ASSERT_TRUE(building) << json;
        EXPECT_EQ(building->Location().has_value(), c.kept) << c.location;
        EXPECT_EQ(clean, c.clean) << c.location;
        if (c.kept) {
            EXPECT_NEAR(building->Location()->latitude, 48.86f, 1e-4f);
        }
    }
    // Every shipped landmark has its place, so every one has a slot.
    for (const auto& info : Data::Buildings::Instance()->All()) EXPECT_TRUE(info.Location()) << info.Name();
}

TEST_F(EarthTest, WithoutTheWorldMapTheSceneShowsThePlainGlobe) {
    // The path is static and outlives this test, so it is put back straight after loading, before
    // an ASSERT can leave the function early.
    const std::string saved = content::earth::EarthBuilder::picturePath;
    content::earth::EarthBuilder::picturePath = "/nonexistent/earth.jpg";
    LoadGlobe();
    content::earth::EarthBuilder::picturePath = saved;
    // Looks at the texture on the surface in the scene, so the path from the builder to the
    // material is covered and not just the loading of the picture.
    auto* surface = engine->FindObject("/Globe/Surface")->GetComponent<engine::MeshRenderer>();
    const auto& texture = surface->SharedMaterial()->MainTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(TexelAt(*texture, 85, 0), content::earth::plainIce);
    EXPECT_EQ(TexelAt(*texture, 0, 0), content::earth::plainSea);
}

}  // namespace
}  // namespace EarthTesting
