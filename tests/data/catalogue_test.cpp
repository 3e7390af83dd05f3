/*
 * Checks the element and building catalogues twice over: filled by hand through their setters,
 * then read from JSON text by CatalogueLoader. Elements come first in both, because buildings name
 * their elements by pointer into that catalogue. The loader tests share one fixture whose
 * in-memory map plays the content folder, so a test breaks a file by editing the map and then
 * calls Load(). A good load returns true and logs nothing; a bad one returns false, logs the
 * reason and keeps whatever was usable. The last test covers the colour parser on its own.
 */
#include <gtest/gtest.h>

#include <map>

#include "data/buildings.h"
#include "data/catalogue_loader.h"
#include "data/elements.h"
#include "tests/common/data_test_support.h"
#include "engine/log.h"

namespace {

using Data::Buildings;
using Data::CatalogueLoader;
using ElementInfo = Buildings::BuildingInfo::ElementInfo;

// "Stone" is there twice so that a look-up returning the last match can be told from one returning
// the first. The material and icon names are all different, so the returned text shows which
// branch was taken.
class ElementsCatalogue : public ::testing::Test {
protected:
    void SetUp() override {
        elements = DataTest::MakeElements({"Stone", "Steel", "Stone"});
        elements->SetMaterials("opaque", "transparent", "hidden");
        elements->SetIcons("colorable", "multicolor");
    }
    std::unique_ptr<Data::Elements> elements;
};

// All() keeps the repeated name, hence 3 entries, while the look-up by name reaches only the first
// of them. Names are compared whole: another case, a trailing space or an empty name gives
// nullptr, not a near match.
TEST_F(ElementsCatalogue, LooksUpTheFirstDefinitionByExactName) {
    ASSERT_EQ(elements->All().size(), 3u);
    EXPECT_EQ((*elements)["Stone"], elements->All()[0]);
    EXPECT_EQ((*elements)["Steel"], elements->All()[1]);
    EXPECT_EQ((*elements)["stone"], nullptr);
    EXPECT_EQ((*elements)["Stone "], nullptr);
    EXPECT_EQ((*elements)[""], nullptr);
}

TEST_F(ElementsCatalogue, MaterialAndIconThresholds) {
    struct Case {
        float alpha;
        const char* material;
        bool colorable;
        const char* icon;
    };
    // The values sit on both sides of each limit. A material is opaque from 0.99 up, so 0.9899 is
    // already transparent. An icon is colorable only above 0.1: 0.1001 still is, 0.1 itself gets
    // the multicolor icon. The two limits are independent, so 0.5 is transparent and yet
    // colorable.
    for (const Case c : {Case{1.0f, "opaque", true, "colorable"}, {0.99f, "opaque", true, "colorable"},
                         {0.9899f, "transparent", true, "colorable"}, {0.5f, "transparent", true, "colorable"},
                         {0.1001f, "transparent", true, "colorable"}, {0.1f, "transparent", false, "multicolor"},
                         {0.0f, "transparent", false, "multicolor"}}) {
        SCOPED_TRACE(c.alpha);
        EXPECT_EQ(elements->GetMaterialSolid(c.alpha), c.material);
        // Starts as the opposite of the expected answer, so the check below fails if GetIcon
        // leaves its output argument untouched.
        bool colorable = !c.colorable;
        EXPECT_EQ(elements->GetIcon({0.2f, 0.4f, 0.6f, c.alpha}, colorable), c.icon);
        EXPECT_EQ(colorable, c.colorable);
    }
    EXPECT_EQ(elements->GetMaterialHidden(), "hidden");
}

TEST(BuildingsCatalogue, LooksUpBuildingsAndTheirElements) {
    auto elements = DataTest::MakeElements({"Stone", "Steel", "Wood"});
    // A building finds its element entries by these pointers, not by name, so the same pointers
    // serve for building the list and for the look-ups further down.
    const Data::Element *stone = (*elements)["Stone"], *steel = (*elements)["Steel"], *wood = (*elements)["Wood"];
    std::vector<Buildings::BuildingInfo> list;
    list.emplace_back("A", "iconA", Common::EnvironmentInfo({0, 1, 0, 1}, {0, 0, 1, 1}),
                      std::vector<ElementInfo>{{stone, {1, 0, 0, 1}, 10}, {steel, {0, 1, 0, 0.5f}, 20}});
    list.emplace_back("B", "iconB", Common::EnvironmentInfo(), std::vector<ElementInfo>{{wood, {}, 5}});
    list.emplace_back("A", "second", Common::EnvironmentInfo(), std::vector<ElementInfo>{});
    Buildings buildings;
    buildings.SetBuildings(std::move(list));
    EXPECT_EQ(buildings["A"], nullptr) << "look-ups are built when the asset is enabled";
    buildings.OnEnable();

    ASSERT_EQ(buildings.All().size(), 3u);
    const Buildings::BuildingInfo* a = buildings["A"];
    // Comparing addresses also shows that the look-up hands out the entry inside All(), not a
    // copy.
    ASSERT_EQ(a, &buildings.All()[0]) << "the first of equal names wins";
    EXPECT_EQ(buildings["B"], &buildings.All()[1]);
    EXPECT_EQ(buildings["C"], nullptr);
    EXPECT_EQ(a->Icon(), "iconA");
    EXPECT_EQ(a->Environment().FogColor(), (Common::Color{0, 1, 0, 1}));
    EXPECT_EQ(a->Environment().SkyColor(), (Common::Color{0, 0, 1, 1}));
    ASSERT_NE((*a)[steel], nullptr);
    EXPECT_EQ((*a)[steel]->Count(), 20);
    EXPECT_EQ((*a)[steel]->Color().a, 0.5f);
    // Wood is a known element but belongs to "B" only; an element the building does not use and a
    // null pointer both give nullptr.
    EXPECT_EQ((*a)[wood], nullptr);
    EXPECT_EQ((*a)[nullptr], nullptr);

    // Look-ups survive moving the catalogue.
    Buildings moved = std::move(buildings);
    // OnEnable is not called on the new object, so the look-up tables have to travel with the list
    // and still lead to its entries.
    EXPECT_EQ((*moved["A"])[stone]->Count(), 10);
}

// Every Load() of a test fills the same two catalogues, so a second call also shows what happens
// to content that is already there. Buildings refer to elements by pointer; as members are
// destroyed in reverse order, the elements outlive them.
class Loader : public ::testing::Test {
protected:
    bool Load() {
        return CatalogueLoader::Load(
            [this](std::string_view path) -> std::optional<std::string> {
                // The map has no look-up by string_view, hence the temporary string. An empty
                // optional is how the reader tells the loader that a file is missing.
                auto it = files.find(std::string(path));
                return it == files.end() ? std::nullopt : std::optional(it->second);
            },
            elements, buildings);
    }
    // buildings.json gives the names and their order, and each name leads to
    // buildings/<name>.json. Colours appear with and without the two alpha digits, so both forms
    // go through a whole load.
    std::map<std::string, std::string> files{
        {"elements.json",
         R"({"materials": {"solidOpaque": "o", "solidTransparent": "t", "hidden": "h"},
             "icons": {"colorable": "c", "multicolor": "m"}, "elements": ["Stone", "Steel"]})"},
        {"buildings.json", R"(["A", "B"])"},
        {"buildings/A.json",
         R"({"icon": "iconA", "environment": {"ground": "#FF0000", "sky": "#00FF0080"},
             "elements": [{"element": "Stone", "color": "#808080", "count": 12}]})"},
        {"buildings/B.json",
         R"({"icon": "iconB", "environment": {"ground": "#000000", "sky": "#FFFFFF"},
             "elements": [{"element": "Steel", "color": "#102030FF", "count": 3}]})"},
    };
    engine::ScopedLogCapture log;
    Data::Elements elements;
    Buildings buildings;
};

TEST_F(Loader, LoadsBothCatalogues) {
    EXPECT_TRUE(Load());
    EXPECT_TRUE(log->Lines().empty());
    ASSERT_EQ(elements.All().size(), 2u);
    EXPECT_EQ(elements.GetMaterialSolid(0.5f), "t");
    bool colorable = false;
    EXPECT_EQ(elements.GetIcon({0, 0, 0, 1}, colorable), "c");
    ASSERT_EQ(buildings.All().size(), 2u);
    const auto* a = buildings["A"];
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Icon(), "iconA");
    EXPECT_EQ(a->Environment().GroundColor(), (Common::Color{1, 0, 0, 1}));
    // The sky is "#00FF0080": the last two digits are alpha, 0x80 = 128, so about 0.502. The
    // ground has six digits and gets alpha 1.
    EXPECT_NEAR(a->Environment().SkyColor().a, 128 / 255.0f, 1e-6);
    EXPECT_EQ((*a)[elements["Stone"]]->Count(), 12);
    EXPECT_NEAR((*buildings["B"])[elements["Steel"]]->Color().g, 0x20 / 255.0f, 1e-6);
}

// Each case spoils one file of a good set. A building with no usable element is dropped and the
// other one stays, which leaves 1; an index that is not a list leaves 0, even though the case
// before it had loaded a building.
TEST_F(Loader, BadFilesAreLoggedAndLeftOut) {
    struct Case {
        const char* name;
        const char* path;
        const char* text;
        const char* logged;
        size_t buildingsLeft;
    };
    const Case cases[] = {
        {"not JSON", "buildings/A.json", "{\"icon\": ", "buildings/A.json: not valid JSON", 1},
        {"missing file", "buildings/A.json", nullptr, "buildings/A.json: missing", 1},
        {"unknown element", "buildings/A.json", R"({"elements": [{"element": "Gold", "color": "#FFFFFF", "count": 1}]})",
         "unknown element \"Gold\"", 1},
        {"bad count", "buildings/A.json", R"({"elements": [{"element": "Stone", "color": "#FFFFFF", "count": 0}]})",
         "needs a step count", 1},
        {"fractional count", "buildings/A.json", R"({"elements": [{"element": "Stone", "color": "#FFFFFF", "count": 1.5}]})",
         "needs a step count", 1},
        {"bad colour", "buildings/A.json", R"({"elements": [{"element": "Stone", "color": "#FFF", "count": 2}]})",
         "has no colour", 1},
        {"elements not a list", "buildings/A.json", R"({"elements": 5})", "has no usable elements", 1},
        {"index not a list", "buildings.json", R"({"A": 1})", "buildings.json: needs a list", 0},
        {"unsafe name", "buildings.json", R"(["../A", "B", 7])", "skipped building entry \"../A\"", 1},
        {"repeated name", "buildings.json", R"(["B", "B"])", "skipped building entry \"B\"", 1},
    };
    const auto original = files;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        files = original;
        // A null text stands for a missing file, so the entry is erased. The casts to void give
        // both branches of the conditional the same type.
        c.text ? void(files[c.path] = c.text) : void(files.erase(c.path));
        // The capture lasts for the whole test, and two cases expect the same "needs a step
        // count"; without clearing, the line of the first would satisfy the second.
        log->Clear();
        EXPECT_FALSE(Load());
        EXPECT_TRUE(log->Contains(c.logged)) << (log->Texts().empty() ? "" : log->Texts()[0]);
        EXPECT_EQ(buildings.All().size(), c.buildingsLeft);
    }
}

// Unlike a building with nothing usable, this one stays in the catalogue with its good entries,
// though Load() still returns false.
TEST_F(Loader, BadEntriesInsideABuildingAreSkipped) {
    files["buildings/A.json"] = R"({"icon": "x", "environment": {"ground": "#FF0000"},
        "elements": [{"element": "Stone", "color": "#808080", "count": 12},
                     {"element": "Stone", "color": "#808080", "count": 4}, "Steel",
                     {"element": "Steel", "color": "#808080", "count": 3}]})";
    EXPECT_FALSE(Load());
    EXPECT_TRUE(log->Contains("needs \"environment\" colours"));
    EXPECT_TRUE(log->Contains("element \"Stone\" is listed twice"));
    EXPECT_TRUE(log->Contains("an element entry is not an object"));
    const auto* a = buildings["A"];
    ASSERT_NE(a, nullptr);
    // Of four entries two remain: Stone with 12 and Steel with 3. The second Stone does not
    // replace or add to the first, so its count stays 12, not 4 or 16.
    ASSERT_EQ(a->EditorElements().size(), 2u);
    EXPECT_EQ((*a)[elements["Stone"]]->Count(), 12);
    // The ground colour in the file is valid, but without "sky" the whole environment is refused,
    // so the ground is the default opaque black and not red.
    EXPECT_EQ(a->Environment().GroundColor(), (Common::Color{0, 0, 0, 1}));
}

TEST_F(Loader, BadElementsFileChangesNothing) {
    EXPECT_TRUE(Load());
    // Texts that are unusable as a whole: cut-off JSON, a list at the top level, and "elements"
    // that is not a list. The two elements loaded before must survive each of them.
    for (const char* text : {"[", R"(["Stone"])", R"({"elements": "Stone"})"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(CatalogueLoader::LoadElements(text, elements));
        EXPECT_EQ(elements.All().size(), 2u);
    }
    // A real list with bad entries does replace the catalogue, although the result is again false:
    // the empty name, the second "Gold" and the number are dropped. Two elements remain, as many
    // as before, so it is the name "Iron" that proves the change.
    EXPECT_FALSE(CatalogueLoader::LoadElements(R"({"elements": ["Gold", "", "Gold", 3, "Iron"]})", elements));
    ASSERT_EQ(elements.All().size(), 2u);
    EXPECT_EQ(elements.All()[1]->Name(), "Iron");
}

TEST(CatalogueColors, ParsesHexColours) {
    struct Case {
        const char* text;
        bool ok;
        Common::Color color;
    };
    // Accepted is "#" followed by exactly 6 or 8 hex digits in either case. 0x80 is 128, hence 128
    // / 255.
    for (const Case c : {Case{"#FF8000", true, {1, 128 / 255.0f, 0, 1}}, {"#ff800000", true, {1, 128 / 255.0f, 0, 0}},
                         {"FF8000", false, {}}, {"#FF80", false, {}}, {"#GG8000", false, {}}, {"#FF8000FFF", false, {}}}) {
        SCOPED_TRACE(c.text);
        // The nines are no valid result, so a component that a successful parse forgot to set,
        // such as the alpha of a six-digit colour, would show.
        Common::Color color{9, 9, 9, 9};
        EXPECT_EQ(CatalogueLoader::TryParseColor(c.text, color), c.ok);
        if (c.ok) {
            EXPECT_EQ(color, c.color);
        }
    }
}

}  // namespace
