// The glyph atlas and text layout need no display, only a font on the system.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/text/font_atlas.h"
#include "engine/text/font_files.h"
#include "engine/text/utf8.h"
#include "engine/log.h"
#include "tests/common/scoped_environment.h"
#include "tests/common/temp_dir.h"

namespace {

using engine::text::TextAlign;
using engine::text::TextRun;
using engine::text::FontAtlas;
using engine::text::GlyphQuad;

// Baking takes a moment, so the suite shares one atlas.
class FontAtlasTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. If no font loads, the pointer goes back to
    // null, which is what SetUp tests, and loadError keeps the reason for the skip message.
    static void SetUpTestSuite() {
        font = new FontAtlas();
        if (!font->LoadSystemFont("", &loadError)) {
            delete font;
            font = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete font;
        font = nullptr;
    }
    // A skip in SetUp keeps the test body from running, so the tests can use font without checking
    // it for null.
    void SetUp() override {
        if (!font) GTEST_SKIP() << "no system font: " << loadError;
    }

    static std::vector<GlyphQuad> Layout(const std::string& text, float x, TextAlign align = TextAlign::Left, float height = 24) {
        std::vector<GlyphQuad> quads;
        font->Layout(TextRun{text, {x, 100}, height, align}, quads);
        return quads;
    }

    static FontAtlas* font;
    static std::string loadError;
};
// Static members need this definition outside the class. The pointer stays null until
// SetUpTestSuite runs.
FontAtlas* FontAtlasTest::font = nullptr;
std::string FontAtlasTest::loadError;

TEST_F(FontAtlasTest, BakesLatinAndCyrillic) {
    // Ё and ё are listed beside я because they lie outside the unbroken Unicode range from А to я,
    // so a font range that covers only that block would miss them.
    for (char32_t cp : {U'A', U'z', U'?', U'~', U'Ж', U'я', U'Ё', U'ё', U'«', U'»', U'é', U'—', U'…', U'№'}) EXPECT_TRUE(font->HasGlyph(cp)) << static_cast<int>(cp);
    EXPECT_FALSE(font->HasGlyph(U'中'));
    EXPECT_EQ(font->AtlasSize().x, FontAtlas::AtlasWidth);
    // The atlas stores one value per texel, row after row.
    EXPECT_EQ(font->AtlasPixels().size(), static_cast<size_t>(font->AtlasSize().x) * font->AtlasSize().y);
    // Something was drawn into it: some texels lie inside outlines.
    EXPECT_TRUE(std::any_of(font->AtlasPixels().begin(), font->AtlasPixels().end(), [](auto v) { return v > 128; }));
}

// Glyphs beyond ASCII are drawn into the atlas when a text first shows them: their quads are the ones a
// fully drawn atlas gives, their texels are already there when the quads come back, and once every glyph
// is drawn the atlas is texel for texel the fully drawn one.
TEST_F(FontAtlasTest, GlyphsDrawnWhenFirstShownMatchTheFullyDrawnAtlas) {
    // Uses two atlases of its own, since other tests may already have made the shared one draw the
    // glyphs this test wants to see drawn for the first time.
    FontAtlas lazy, full;
    ASSERT_TRUE(lazy.LoadSystemFont("", nullptr));
    ASSERT_TRUE(full.LoadSystemFont("", nullptr));
    full.DrawAllGlyphs();
    ASSERT_EQ(lazy.AtlasSize(), full.AtlasSize());

    std::vector<GlyphQuad> lazyQuads, fullQuads;
    // Version goes up when glyphs are drawn into the atlas, so comparing it before and after a
    // layout tells whether the layout drew anything.
    const std::uint64_t loaded = lazy.Version();
    lazy.Layout(TextRun{"Plain text, 100% ASCII!", {0, 0}, 24, TextAlign::Left}, lazyQuads);
    EXPECT_EQ(lazy.Version(), loaded) << "ASCII is drawn when the font loads";

    const std::string mixed = "Жёлтый «café» — №5…\nЁжик";
    lazyQuads.clear();
    lazy.Layout(TextRun{mixed, {10, 20}, 24, TextAlign::Center}, lazyQuads);
    full.Layout(TextRun{mixed, {10, 20}, 24, TextAlign::Center}, fullQuads);
    EXPECT_GT(lazy.Version(), loaded);
    ASSERT_EQ(lazyQuads.size(), fullQuads.size());
    const glm::vec2 size(lazy.AtlasSize());
    for (size_t i = 0; i < lazyQuads.size(); ++i) {
        const GlyphQuad &a = lazyQuads[i], &b = fullQuads[i];
        EXPECT_EQ(a.min, b.min) << i;
        EXPECT_EQ(a.max, b.max) << i;
        EXPECT_EQ(a.uvMin, b.uvMin) << i;
        EXPECT_EQ(a.uvMax, b.uvMax) << i;
        // Texture coordinates are fractions of the atlas size. Multiplying by the size gives texel
        // positions, and rounding removes the float error before they serve as loop bounds.
        const glm::ivec2 from(glm::round(a.uvMin * size)), to(glm::round(a.uvMax * size));
        bool inside = false;
        for (int y = from.y; y < to.y; ++y)
            for (int x = from.x; x < to.x; ++x) {
                const size_t at = static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x);
                ASSERT_EQ(lazy.AtlasPixels()[at], full.AtlasPixels()[at]) << "glyph " << i << " at " << x << ", " << y;
                inside = inside || lazy.AtlasPixels()[at] > 128;
            }
        // Without this check, two atlases that were both blank at this place would pass as equal.
        EXPECT_TRUE(inside) << "glyph " << i << " has texels inside its outline";
    }

    // The same text again draws nothing more.
    const std::uint64_t shown = lazy.Version();
    lazyQuads.clear();
    lazy.Layout(TextRun{mixed, {10, 20}, 24, TextAlign::Center}, lazyQuads);
    EXPECT_EQ(lazy.Version(), shown);

    lazy.DrawAllGlyphs();
    // Drawing the rest after the text must give the same texels as drawing everything at once, so
    // the order of drawing leaves no trace.
    EXPECT_TRUE(lazy.AtlasPixels() == full.AtlasPixels());
}

TEST_F(FontAtlasTest, AlignmentShiftsTheWholeLine) {
    const std::string text = "Привет, AV!";
    const float width = font->MeasureWidth(text, 24);
    // Makes sure that the expected shifts are far larger than the one pixel of tolerance used
    // below.
    ASSERT_GT(width, 50);
    const std::vector<GlyphQuad> left = Layout(text, 200, TextAlign::Left);
    // The text has 11 characters, one of them the space, which leaves 10 quads.
    ASSERT_EQ(left.size(), 10u);  // the space has no quad
    struct Case {
        TextAlign align;
        float shift;
    };
    // Centered text moves left by half its width and right-aligned text by all of it, while the
    // vertical position stays the same.
    for (const Case& c : {Case{TextAlign::Center, -width / 2}, Case{TextAlign::Right, -width}}) {
        const std::vector<GlyphQuad> quads = Layout(text, 200, c.align);
        ASSERT_EQ(quads.size(), left.size());
        for (size_t i = 0; i < quads.size(); ++i) {
            EXPECT_NEAR(quads[i].min.x, left[i].min.x + c.shift, 1.0f) << "align " << static_cast<int>(c.align) << " glyph " << i;
            EXPECT_EQ(quads[i].min.y, left[i].min.y);
        }
    }
    // Left text starts at the anchor and right text ends there (within the glyphs' side bearings).
    EXPECT_NEAR(left.front().min.x + FontAtlas::Spread * 0.5f, 200, 4);
    // At this height the edge of a quad lies about half a Spread outside its glyph, so that much
    // is taken off before comparing with the anchor.
    EXPECT_NEAR(Layout(text, 200, TextAlign::Right).back().max.x - FontAtlas::Spread * 0.5f, 200, 4);
}

TEST_F(FontAtlasTest, LinesStackAndAlignOnTheirOwn) {
    const std::vector<GlyphQuad> quads = Layout("WWWW\nii", 300, TextAlign::Right);
    // The line break yields no quad: 0 to 3 are the four W and 4 and 5 the two i.
    ASSERT_EQ(quads.size(), 6u);
    const float lineHeight = font->LineHeight(24);
    EXPECT_GE(lineHeight, 23.99f);  // ascent to descent is the pixel height, plus any line gap
    EXPECT_NEAR(quads[4].max.y - quads[0].max.y, lineHeight, 1.0f);  // 'i' and 'W' both sit on the baseline
    // Both lines end at the anchor although their widths differ a lot.
    EXPECT_NEAR(quads[3].max.x, quads[5].max.x, 6.0f);
    // The width of a text with several lines is that of its widest line, not the sum.
    EXPECT_NEAR(font->MeasureWidth("WWWW\nii", 24), font->MeasureWidth("WWWW", 24), 0.01f);
}

TEST_F(FontAtlasTest, SizeScalesLayout) {
    EXPECT_NEAR(font->MeasureWidth("Landmarks", 48), 2 * font->MeasureWidth("Landmarks", 24), 0.01f);
    const std::vector<GlyphQuad> small = Layout("H", 0, TextAlign::Left, 12), big = Layout("H", 0, TextAlign::Left, 36);
    ASSERT_EQ(small.size(), 1u);
    // Heights of 36 and 12 must give quads whose heights have the ratio 3.
    EXPECT_NEAR((big[0].max.y - big[0].min.y) / (small[0].max.y - small[0].min.y), 3.0f, 0.01f);
    // Nothing to draw at no size, or at a size that is not a number.
    EXPECT_TRUE(Layout("H", 0, TextAlign::Left, 0).empty());
    // NaN needs its own case because every ordered comparison with it is false, so a test such as
    // "height <= 0" would let it through.
    EXPECT_TRUE(Layout("H", 0, TextAlign::Left, std::nanf("")).empty());
}

TEST_F(FontAtlasTest, UnknownAndMalformedTextDrawsQuestionMarks) {
    const std::vector<GlyphQuad> question = Layout("?", 0);
    ASSERT_EQ(question.size(), 1u);
    struct Case {
        const char* text;
        size_t marks;
    };
    // The first text is valid but the font atlas has no glyph for it. In the others each malformed
    // byte gives its own mark: two for a three-byte sequence cut off after two bytes, three for an
    // encoded surrogate (U+D800), which UTF-8 forbids.
    for (const Case& c : {Case{"中", 1}, Case{"\xff", 1}, Case{"\xd0", 1}, Case{"\xe2\x82", 2}, Case{"\xed\xa0\x80", 3}}) {
        const std::vector<GlyphQuad> quads = Layout(c.text, 0);
        ASSERT_EQ(quads.size(), c.marks) << c.text;
        // Equal texture coordinates mean that the quad shows the same place in the atlas as a real
        // question mark.
        for (const GlyphQuad& q : quads) EXPECT_EQ(q.uvMin, question[0].uvMin);
    }
}

TEST(Utf8Test, ReadsCodePointsAndReplacesMalformedBytes) {
    struct Case {
        std::string text;
        std::u32string expected;
    };
    // The literal "\xd0" "A" is split because a hex escape takes in every hex digit that follows,
    // and A is one. The last entry would decode to U+110000, one past the end of Unicode.
    const Case cases[] = {
        {"Az", U"Az"},
        {"Жё", U"Жё"},
        {"\xe2\x82\xac", U"€"},
        {"\xf0\x9f\x98\x80", U"\U0001F600"},
        {"\x80", U"\uFFFD"},                     // stray continuation byte
        {"\xc0\xaf", U"\uFFFD\uFFFD"},           // overlong '/'
        {"\xd0", U"\uFFFD"},                     // cut off at the end
        {"\xd0" "A", U"\uFFFDA"},                // cut off before an ASCII letter
        {"\xf4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
    };
    for (const Case& c : cases) {
        std::u32string decoded;
        // NextCodePoint moves i forward itself, so the loop has no step of its own and ends only
        // because each call consumes at least one byte. A malformed sequence consumes just one,
        // which is why the A after a lone 0xD0 is still read.
        for (size_t i = 0; i < c.text.size();) decoded += engine::text::NextCodePoint(c.text, i);
        EXPECT_EQ(decoded, c.expected) << c.text;
    }
}

TEST(FontFilesTest, PrefersDejaVuThenOtherTrueTypeFilesInNameOrder) {
    testing_support::TempDir root;
    // The files are created in a different order from the expected one. The extension is matched
    // in any case, so a.TTF counts, while c.otf is left out.
    for (const char* file : {"b/z.ttf", "a.TTF", "c.otf", "truetype/dejavu/DejaVuSans-Bold.ttf", "truetype/dejavu/DejaVuSans.ttf"}) {
        std::filesystem::create_directories((root.Path() / file).parent_path());
        std::ofstream(root.Path() / file) << "x";
    }
    // DejaVuSans.ttf comes before the bold file although plain name order would reverse them, as
    // '-' sorts before '.'.
    const std::vector<std::filesystem::path> expected = {
        root.Path() / "truetype/dejavu/DejaVuSans.ttf", root.Path() / "truetype/dejavu/DejaVuSans-Bold.ttf",
        root.Path() / "a.TTF", root.Path() / "b/z.ttf"};
    EXPECT_EQ(engine::text::SystemFontCandidates(root.Path()), expected);
    // A folder that does not exist gives an empty list, not an exception.
    EXPECT_TRUE(engine::text::SystemFontCandidates(root.Path() / "missing").empty());
}

TEST(FontFilesTest, OverrideComesFromSettingThenEnvironment) {
    // Gives the variable a known value, so the result does not depend on the environment the tests
    // run in.
    testing_support::ScopedEnvironment env(engine::text::FontEnvironmentVariable, "/fonts/env.ttf");
    EXPECT_EQ(engine::text::FontOverride("/fonts/setting.ttf"), "/fonts/setting.ttf");
    EXPECT_EQ(engine::text::FontOverride(""), "/fonts/env.ttf");
    // With the variable gone and no setting, there is no override left to return.
    env.Unset();
    EXPECT_EQ(engine::text::FontOverride(""), "");
}

TEST(FontLoadTest, BadFilesAreRefusedAndABadOverrideFallsBack) {
    testing_support::TempDir folder;
    const std::filesystem::path notAFont = folder.Path() / "broken.ttf";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(notAFont) << "this is not a font";
    FontAtlas atlas;
    std::string error;
    // A file with the wrong content and a file that is not there are told apart by their messages,
    // and neither leaves the atlas loaded.
    EXPECT_FALSE(atlas.Load(notAFont, &error));
    EXPECT_NE(error.find("not a TrueType font"), std::string::npos) << error;
    EXPECT_FALSE(atlas.Load(folder.Path() / "missing.ttf", &error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
    EXPECT_FALSE(atlas.IsLoaded());

    // The checks above need no installed font and have already run; only the fallback below
    // depends on one.
    if (engine::text::SystemFontCandidates().empty()) GTEST_SKIP() << "no system font to fall back to";
    engine::ScopedLogCapture log;
    // The override is tried first. Its failure is logged as a warning and the load still succeeds
    // with a system font, on the same atlas that refused two files before.
    ASSERT_TRUE(atlas.LoadSystemFont(notAFont.string(), &error)) << error;
    EXPECT_NE(atlas.Path(), notAFont);
    EXPECT_TRUE(log->Contains("broken.ttf\" cannot be used"));
}

}  // namespace
