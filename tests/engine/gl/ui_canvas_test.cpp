// The UI toolkit through the GL backend: one test canvas with each kind of drawing, saved as a PNG and
// sampled where each piece must (and must not) be.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/engine.h"
#include "engine/gl/canvas_renderer.h"
#include "engine/gl/screenshot.h"
#include "engine/gl/window.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/textures.h"
#include "tests/common/png_image.h"
#include "tests/common/temp_dir.h"
#include "tests/engine/gl/ui_builder.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace {

using engine::Color;
using engine::SceneObject;
using engine::ui::RectTransform;
using testing_support::MakePixelCanvas;
using testing_support::MakeRectAt;
using testing_support::PngImage;

constexpr int Width = 320, Height = 240;
const Color Background = Color::Rgb(20, 24, 38);

// A diamond that fills its rectangle corner to corner: a mesh the component builds itself.
class Diamond : public engine::Cloneable<Diamond, engine::ui::Graphic> {
public:
    void PopulateMesh(engine::ui::MeshBuilder& mesh, const engine::ui::Rect& r) override {
        const glm::vec2 c = r.Center();
        const engine::ui::Color32 white;
        const uint32_t centre = mesh.AddVertex(c, white);
        const glm::vec2 tips[4] = {{c.x, r.Max().y}, {r.Max().x, c.y}, {c.x, r.min.y}, {r.min.x, c.y}};
        uint32_t first = 0;
        for (int i = 0; i < 4; ++i) {
            const uint32_t v = mesh.AddVertex(tips[i], white);
            if (i == 0) first = v;
            else mesh.AddTriangle(centre, v - 1, v);
        }
        mesh.AddTriangle(centre, first + 3, first);
    }
};

glm::ivec3 Bytes(const Color& c) { return glm::ivec3(glm::round(glm::vec3(c.r, c.g, c.b) * 255.0f)); }

void ExpectNear(const PngImage& image, int x, int y, glm::ivec3 expected, const char* what, int tolerance = 3) {
    const glm::ivec3 got = image.At(x, y);
    const glm::ivec3 off = glm::abs(got - expected);
    EXPECT_LE(std::max({off.x, off.y, off.z}), tolerance)
        << what << ": pixel " << x << "," << y << " is " << got.x << "," << got.y << "," << got.z << ", expected " << expected.x
        << "," << expected.y << "," << expected.z;
}

class UiCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (DISPLAY is not set); run under xvfb-run -a";
        std::string error;
        ASSERT_TRUE(window.Open(Width, Height, &error)) << error;
    }
    testing_support::TempDir folder;
    engine::gl::Window window;
};

TEST_F(UiCanvasTest, EachKindOfDrawingLandsWhereItBelongs) {
    engine::gl::CanvasRenderer renderer;
    std::string error;
    ASSERT_TRUE(renderer.Init("", &error)) << error;
    ASSERT_TRUE(renderer.HasFont()) << "install fonts-dejavu-core";
    engine::Engine e;
    e.GetScreen().SetSize(window.DrawableSize());
    SceneObject* canvas = MakePixelCanvas(e);

    // A PNG, left half white, right half mid grey, drawn tinted orange.
    const unsigned char pixels[] = {255, 255, 255, 255, 128, 128, 128, 255, 255, 255, 255, 255, 128, 128, 128, 255};
    const std::string png = (folder.Path() / "tile.png").string();
    ASSERT_TRUE(stbi_write_png(png.c_str(), 2, 2, 4, pixels, 8));
    const engine::ui::TextureId texture = engine::ui::Textures::Load(png, &error);
    ASSERT_NE(texture, 0u) << error;
    auto* tinted = MakeRectAt(e, "Tinted", canvas, 10, 10, 80, 40, Height)->AddComponent<engine::ui::Image>();
    tinted->SetSprite(engine::ui::Sprite::Of(texture));
    tinted->color = Color::Rgb(255, 160, 0);

    // The custom mesh.
    MakeRectAt(e, "Diamond", canvas, 110, 10, 60, 60, Height)->AddComponent<Diamond>()->color = Color::Rgb(60, 200, 120);

    // A list in a 100 × 90 view, rows 30 high (red, blue, red, ...), scrolled up by 45.
    SceneObject* view = MakeRectAt(e, "View", canvas, 200, 10, 100, 90, Height);
    view->AddComponent<engine::ui::RectMask>();
    SceneObject* content = e.CreateObject("Content", view);
    RectTransform& contentRect = RectTransform::Of(*content);
    contentRect.SetAnchors({0, 1}, {1, 1});
    contentRect.SetPivot({0, 1});
    contentRect.SetSizeDelta({0, 0});
    content->AddComponent<engine::ui::VerticalLayoutGroup>()->childControlWidth = true;
    content->AddComponent<engine::ui::ContentSizeFitter>();
    for (int i = 0; i < 10; ++i) {
        SceneObject* row = e.CreateObject("Row", content);
        RectTransform::Of(*row).SetSizeDelta({100, 30});
        row->AddComponent<engine::ui::Image>()->color = i % 2 ? Color::Rgb(40, 80, 220) : Color::Rgb(220, 40, 40);
    }
    auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
    scroll->content = &contentRect;
    e.Ui().UpdateLayout();
    contentRect.SetAnchoredPosition({0, 45});

    // White at half alpha through a group.
    SceneObject* veil = MakeRectAt(e, "Veil", canvas, 10, 80, 80, 40, Height);
    veil->AddComponent<engine::ui::Image>()->color = Color{1, 1, 1, 1};
    veil->AddComponent<engine::ui::CanvasGroup>()->alpha = 0.5f;

    // A text that wraps in a 150 wide box.
    auto* text = MakeRectAt(e, "Text", canvas, 110, 130, 150, 100, Height)->AddComponent<engine::ui::Text>();
    text->SetFontSize(22);
    text->SetText("Build the tower piece by piece");

    e.Ui().BuildDrawList();
    renderer.Render(e.Ui().GetDrawList(), window.DrawableSize(), &Background);
    const std::string shot = (folder.Path() / "canvas.png").string();
    ASSERT_TRUE(engine::gl::SaveScreenshot(shot, &error)) << error;
    if (const char* keep = std::getenv("LANDMARKS_KEEP_SCREENSHOT")) std::filesystem::copy_file(shot, keep, std::filesystem::copy_options::overwrite_existing);
    const PngImage image = PngImage::Load(shot);
    ASSERT_EQ(image.width, Width);
    const glm::ivec3 background = Bytes(Background);

    // Tinted texture: the white half shows the tint, the grey half the tint at half strength.
    ExpectNear(image, 20, 30, {255, 160, 0}, "tint over white");
    ExpectNear(image, 80, 30, {128, 80, 0}, "tint over grey", 6);
    ExpectNear(image, 95, 30, background, "outside the image");
    // Diamond: the centre is filled, the corners of its rectangle are not.
    ExpectNear(image, 140, 40, {60, 200, 120}, "diamond centre");
    ExpectNear(image, 113, 13, background, "diamond corner");
    ExpectNear(image, 167, 67, background, "diamond corner");
    // List: scrolled by 45, the top of the view shows the middle of row 1 (blue), then row 2 (red) ...
    ExpectNear(image, 250, 12, {40, 80, 220}, "row 1 at the top of the view");
    ExpectNear(image, 250, 40, {220, 40, 40}, "row 2");
    ExpectNear(image, 250, 70, {40, 80, 220}, "row 3");
    ExpectNear(image, 250, 98, {220, 40, 40}, "row 4, cut at the view's bottom");
    ExpectNear(image, 250, 104, background, "clipped below the view");
    ExpectNear(image, 250, 6, background, "clipped above the view");
    // Group alpha: half white over the background.
    ExpectNear(image, 50, 100, (glm::ivec3(255) + background) / 2, "half-transparent group", 3);
    // Wrapped text: ink on at least two separate lines, none right of its box.
    int inkedRows = 0, lines = 0;
    bool inLine = false;
    for (int y = 130; y < 230; ++y) {
        bool inked = false;
        for (int x = 110; x < 260; ++x) inked = inked || image.At(x, y).x > 160;
        for (int x = 262; x < Width; ++x) EXPECT_LT(image.At(x, y).x, 60) << "ink right of the text box at " << x << "," << y;
        if (inked && !inLine) ++lines;
        inLine = inked;
        inkedRows += inked;
    }
    EXPECT_GE(lines, 2);
    EXPECT_GT(inkedRows, 20);
}

}  // namespace
