/*
 * Lays out images on canvases, builds the UI draw list and checks which commands come out, in what
 * order, and which vertices they span. A command covers a run of indices that share a texture and
 * a clip, so the number of commands shows where batches were split. Some tests also raycast the
 * same scene, because what is drawn and what can be tapped follow related but different rules.
 * Positions have y pointing up while texture rows run down from the top, which is why the expected
 * uv values look flipped.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/textures.h"
#include "tests/common/ui_fixture.h"

namespace {

using engine::ui::DrawList;
using engine::ui::Image;
using engine::ui::Rect;
using testing_support::UiTest;

class DrawListTest : public UiTest {
protected:
    // Rebuilds on each call and hands out a reference, not a copy, so take what you need from one
    // result before building again.
    const DrawList& Build() {
        engine->Ui().BuildDrawList();
        return engine->Ui().GetDrawList();
    }
    // The screen rectangle that the vertices of one command span.
    static Rect Bounds(const DrawList& list, const engine::ui::DrawCommand& c) {
        // Starts as an inverted box so that the first vertex replaces both corners. A command
        // without indices would leave it inverted.
        glm::vec2 a(1e9f), b(-1e9f);
        for (uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i) {
            a = glm::min(a, list.vertices[list.indices[i]].position);
            b = glm::max(b, list.vertices[list.indices[i]].position);
        }
        return Rect::FromMinMax(a, b);
    }
};

TEST_F(DrawListTest, GraphicsDrawInHierarchyOrderWhileEnabledBatchedByTextureAndClip) {
    // The pixel data has to match the size: 2 × 2 pixels of 4 bytes are 16 bytes.
    const engine::ui::TextureId texture = engine::ui::Textures::Create({2, 2}, 4, std::vector<uint8_t>(16, 255));
    MakeImage("Back", canvas, {0, 0}, {100, 100});
    Image* front = MakeImage("Front", canvas, {10, 10}, {20, 20});
    front->SetSprite(engine::ui::Sprite::Of(texture));
    // Compared by difference further down, so the test does not depend on what else the fixture
    // has registered.
    const size_t before = engine->Ui().GraphicCount();
    const DrawList& list = Build();
    // The images differ in texture, which is what keeps them from sharing one command. Back has no
    // sprite and draws with the white texture.
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].texture, engine::ui::WhiteTexture);
    EXPECT_EQ(list.commands[1].texture, texture);
    EXPECT_EQ(Bounds(list, list.commands[1]), Rect::FromMinMax({10, 10}, {30, 30}));
    // Relies on the order of a quad's indices: the second one names an upper corner.
    EXPECT_EQ(list.vertices[list.indices[list.commands[1].firstIndex + 1]].uv.y, 0) << "the image's top shows the texture's first row";

    front->Owner().SetActive(false);
    EXPECT_EQ(engine->Ui().GraphicCount(), before - 1) << "a disabled graphic leaves";
    EXPECT_EQ(Build().commands.size(), 1u);
}

TEST_F(DrawListTest, AMaskClipsItsChildrenAndAGroupFadesThem) {
    Image* view = MakeImage("View", canvas, {0, 0}, {100, 100});
    view->Owner().AddComponent<engine::ui::RectMask>();
    view->Owner().AddComponent<engine::ui::CanvasGroup>()->alpha = 0.5f;
    MakeImage("Row", &view->Owner(), {0, 50}, {100, 100})->color = engine::Color{1, 0, 0, 1};
    const DrawList& list = Build();
    // Both images use the white texture, so it is the clip alone that splits them into two
    // commands.
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_FALSE(list.commands[0].clipped) << "the mask's own graphic is not cut by itself";
    EXPECT_TRUE(list.commands[1].clipped);
    // The row spans y from 50 to 150 and keeps its full geometry. The clip carries the mask's
    // rectangle, which cuts it at 100.
    EXPECT_EQ(list.commands[1].clip, Rect::FromMinMax({0, 0}, {100, 100}));
    // The row's alpha of 1 times the group's 0.5 gives 127.5 of 255, which rounds up to 128.
    EXPECT_EQ(list.vertices[list.indices[list.commands[1].firstIndex]].color.a, 128);
}

TEST_F(DrawListTest, WhollyTransparentGraphicsDrawNothingYetStillTakeTaps) {
    Image* tapArea = MakeImage("TapArea", canvas, {0, 0}, {400, 800});
    tapArea->color = engine::Color{1, 1, 1, 0};
    Image* faded = MakeImage("Faded", canvas, {0, 0}, {50, 50});
    faded->Owner().AddComponent<engine::ui::CanvasGroup>()->alpha = 0;
    Image* shown = MakeImage("Shown", canvas, {100, 100}, {20, 20});
    // Opacity is lowered in three different ways here: by color, by a group and by tint. Only the
    // two that reach zero may drop the image.
    shown->tint = engine::Color{1, 1, 1, 0.5f};
    const DrawList& list = Build();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].indexCount, 6u) << "only the half-transparent image draws";
    EXPECT_EQ(Bounds(list, list.commands[0]), Rect::FromMinMax({100, 100}, {120, 120}));
    // This point lies outside Faded and Shown, so the invisible tap area is the one image that can
    // answer.
    const auto hits = engine->Ui().RaycastAll({300, 600});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().object, &tapArea->Owner());
}

TEST_F(DrawListTest, SlicedCornersKeepTheirSizeAndFilledImagesShowTheirPart) {
    const engine::ui::TextureId texture = engine::ui::Textures::Create({30, 30}, 4, std::vector<uint8_t>(30 * 30 * 4, 255));
    engine::ui::Sprite sprite = engine::ui::Sprite::Of(texture);
    // Borders of 10 on a sprite of 30 × 30 cut it into nine pieces of 10 × 10.
    sprite.border = {10, 10, 10, 10};
    Image* sliced = MakeImage("Sliced", canvas, {0, 0}, {200, 60});
    sliced->SetSprite(sprite);
    sliced->SetType(Image::Type::Sliced);
    const engine::ui::MeshBuilder& mesh = sliced->Mesh(sliced->GetRectTransform().GetRect());
    // Nine quads with four vertices each: neighbouring pieces do not share vertices.
    EXPECT_EQ(mesh.vertices.size(), 9u * 4);
    // The lower-left corner piece: 10 × 10 pixels showing the sprite's lower-left third.
    EXPECT_EQ(mesh.vertices[0].position, glm::vec2(0, 0));
    // Plain stretching to 200 × 60 would make this corner about 67 × 20. The border keeps it at 10
    // × 10.
    EXPECT_EQ(mesh.vertices[2].position, glm::vec2(10, 10));
    EXPECT_NEAR(mesh.vertices[2].uv.x, 1.0f / 3, 1e-6);
    // Measured from the top row, the lower edge is at 1, so ten of thirty pixels up is 1 - 1/3 =
    // 2/3.
    EXPECT_NEAR(mesh.vertices[2].uv.y, 2.0f / 3, 1e-6);

    Image* filled = MakeImage("Filled", canvas, {0, 100}, {200, 20});
    filled->SetType(Image::Type::Filled);
    filled->SetFillAmount(0.25f);
    const engine::ui::MeshBuilder& part = filled->Mesh(filled->GetRectTransform().GetRect());
    ASSERT_EQ(part.vertices.size(), 4u);
    // A quarter of the width of 200 is 50, filled from the left. The position is relative to the
    // image's own rectangle, so the image's y of 100 does not appear.
    EXPECT_EQ(part.vertices[2].position, glm::vec2(50, 20));
    filled->SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(filled->FillAmount(), 1);
}

TEST_F(DrawListTest, ANestedCanvasThatOverridesTheSortingDrawsAboveAHigherSibling) {
    engine::SceneObject* low = MakeCanvas("Low", 0);
    Image* popup = MakeImage("Popup", low, {0, 0}, {50, 50});
    auto* nested = popup->Owner().AddComponent<engine::ui::Canvas>();
    // The order of 10 counts against other canvases only with this set. Popup then beats High at
    // 5, although its parent canvas Low stands at 0.
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(10);
    engine::SceneObject* high = MakeCanvas("High", 5);
    MakeImage("Cover", high, {0, 0}, {400, 800});
    const auto hits = engine->Ui().RaycastAll({10, 10});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().object->Name(), "Popup");
    const DrawList& list = Build();
    // The last quad drawn (batched with the cover: same texture, no clip) is the popup's.
    const engine::ui::DrawCommand lastQuad{engine::ui::WhiteTexture, false, {}, static_cast<uint32_t>(list.indices.size() - 6), 6};
    EXPECT_EQ(Bounds(list, lastQuad), Rect::FromMinMax({0, 0}, {50, 50}));
}

}  // namespace
