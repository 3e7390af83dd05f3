// The globe's selection panel, the building tiles and the buildings' pictures.

#include <set>

#include "engine/ui/textures.h"
#include "tests/ui/new_buildings/selection_support.h"
#include "ui/modals/select_building.h"
#include "ui/new_buildings/building_button.h"
#include "ui/new_buildings/building_icons.h"

namespace selection_tests {
namespace {

class SelectionPanel : public SelectionTest {
protected:
    void SetUp() override {
        SelectionTest::SetUp();
        // Written before the globe starts, so that the start finds EiffelTower owned under slot 0;
        // the tile test relies on that slot.
        WriteSave({{"EiffelTower", 0, true}});
        StartOnGlobe();
    }
};

TEST_F(SelectionPanel, ShowsTheBuildingAndHandsSlotAndNameToTheBuildButton) {
    auto* panel = UI::Modals::SelectBuilding::Instance();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsShown()) << "starts hidden";
    std::vector<std::pair<int, std::string>> builds;
    // The callback receives the slot first and then the name, the reverse of the order Show takes
    // them in.
    panel->Show("TajMahal", 4, [&](int slot, const std::string& name) { builds.emplace_back(slot, name); });
    driver.Step();
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(panel->nameField->GetText(), "Taj Mahal");
    const engine::ui::Sprite* picture = panel->icon->GetSprite();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->texture, UI::BuildingIcons::ForBuilding("TajMahal"));

    // Raised through the button's own event, so the link from the button to the callback is tested
    // too.
    panel->buildButton->OnClick.Raise();
    ASSERT_EQ(builds.size(), 1u);
    EXPECT_EQ(builds[0], std::make_pair(4, std::string("TajMahal")));
    EXPECT_TRUE(panel->IsShown()) << "the panel itself does not hide on build";

    panel->closeButton->OnClick.Raise();
    EXPECT_FALSE(panel->IsShown());
    // Shown again without a callback: building does nothing.
    panel->Show("BigBen", 2, nullptr);
    // Called with no callback set, Build must return quietly. The count staying at 1 also shows
    // that the callback of the first Show is gone.
    panel->Build();
    EXPECT_EQ(builds.size(), 1u);
    EXPECT_EQ(panel->nameField->GetText(), "Big Ben");
}

TEST_F(SelectionPanel, ATilePressedOwnsItsBuildingUnderItsSlotOnce) {
    Data::Progress* progress = Data::Progress::Instance();
    struct Case {
        const char* building;
        int slot;
        int ownedSlot;  // the slot it ends up under
    };
    // The rows run in order on the same progress. Colosseum is taken under 6, and pressing it
    // again with 2 leaves it there; EiffelTower keeps slot 0 from the save although the tile says
    // 5.
    const Case cases[] = {{"Colosseum", 6, 6}, {"Colosseum", 2, 6}, {"EiffelTower", 5, 0}};
    auto* tile = Make("Tile")->AddComponent<UI::BuildingButton>();
    for (const Case& c : cases) {
        tile->Init(c.building, c.slot);
        const size_t before = progress->OwnedBuildings().size();
        // Read before the click, which changes the answer: only the first row should add an entry.
        const bool wasOwned = progress->IsBuildingOwned(c.building);
        tile->OnClick();
        EXPECT_EQ(progress->OwnedBuildings().size(), before + (wasOwned ? 0 : 1)) << c.building;
        for (const auto& owned : progress->OwnedBuildings()) {
            if (owned.name == c.building) {
                EXPECT_EQ(owned.slotId, c.ownedSlot) << c.building;
            }
        }
    }
}

TEST_F(SelectionPanel, EachLandmarkHasItsOwnPicturePaintedOnce) {
    const int paintedBefore = UI::BuildingIcons::PaintedCount();
    // Keyed by the pixels themselves, so two landmarks with the same picture would share one entry
    // and leave the set smaller than the list of buildings.
    std::set<std::vector<uint8_t>> pictures;
    for (const auto& building : Data::Buildings::Instance()->All()) {
        const engine::ui::TextureId id = UI::BuildingIcons::ForBuilding(building.Name());
        ASSERT_NE(id, engine::ui::WhiteTexture) << building.Name();
        EXPECT_EQ(UI::BuildingIcons::ForBuilding(building.Name()), id) << "kept, not painted again";
        const engine::ui::TextureData* data = engine::ui::Textures::Get(id);
        ASSERT_NE(data, nullptr);
        const int side = data->size.x;
        // Four bytes a pixel with alpha last, in rows of side pixels: the alpha of x = 1, y = 0 is
        // byte 7.
        auto alphaAt = [&](int x, int y) { return data->pixels[static_cast<size_t>((y * side + x) * 4 + 3)]; };
        // The landmark stands in the middle of a clear picture.
        EXPECT_EQ(alphaAt(0, 0), 0) << building.Name();
        EXPECT_EQ(alphaAt(side - 1, 0), 0) << building.Name();
        int opaque = 0;
        for (int y = side / 4; y < side * 3 / 4; ++y)
            for (int x = side / 4; x < side * 3 / 4; ++x) opaque += alphaAt(x, y) == 255;
        // The loops cover the middle half each way, a quarter of the picture, and a tenth of that
        // must be fully opaque. With a side of 40 that is more than 40 of 400 pixels.
        EXPECT_GT(opaque, side * side / 40) << building.Name();
        pictures.insert(data->pixels);
    }
    EXPECT_EQ(pictures.size(), Data::Buildings::Instance()->All().size());
    // Compared as a difference because the count may not start at zero. A picture painted twice
    // would make it too large, and one kept from before the first reading would make it too small.
    EXPECT_EQ(UI::BuildingIcons::PaintedCount() - paintedBefore, static_cast<int>(pictures.size()));

    engine::ui::Image* image = Make("Image")->AddComponent<engine::ui::Image>();
    // An unknown name is reported by the return value, and the image is left without a sprite.
    EXPECT_FALSE(UI::BuildingIcons::Apply(*image, "NoSuchLandmark"));
    EXPECT_EQ(image->GetSprite(), nullptr);
}

}  // namespace
}  // namespace selection_tests
