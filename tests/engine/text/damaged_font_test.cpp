// Damaged fonts: a truncated download, broken offsets and counts, outlines that run past their glyph or
// contain themselves, and copies with random bytes changed. None may crash the game (the sanitizers of
// the test build see every read outside the file) or make the start slow; a font that cannot be used is
// skipped for the next one with one warning.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>

#include "engine/log.h"
#include "engine/text/font_atlas.h"
#include "tests/app/game_binary.h"
#include "tests/common/child_process.h"
#include "tests/common/read_file.h"

namespace {

namespace fs = std::filesystem;
using engine::text::FontAtlas;

const fs::path SystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

using testing_support::ReadFile;

// A font file's bytes, with what it takes to find its parts and damage them.
class FontBytes {
public:
    explicit FontBytes(std::string bytes) : bytes_(std::move(bytes)) {}

    std::string& Bytes() { return bytes_; }
    uint32_t U16(size_t at) const { return Byte(at) << 8 | Byte(at + 1); }
    uint32_t U32(size_t at) const { return U16(at) << 16 | U16(at + 2); }
    void SetU16(size_t at, uint32_t v) {
        bytes_[at] = static_cast<char>(v >> 8);
        bytes_[at + 1] = static_cast<char>(v);
    }
    void SetU32(size_t at, uint32_t v) {
        SetU16(at, v >> 16);
        SetU16(at + 2, v & 0xffff);
    }

    // The directory entry of a table (tag, checksum, offset, length).
    size_t Entry(const std::string& tag) const {
        for (size_t i = 0; i < U16(4); ++i)
            if (bytes_.compare(12 + 16 * i, 4, tag) == 0) return 12 + 16 * i;
        ADD_FAILURE() << "no table " << tag;
        return 0;
    }
    size_t Table(const std::string& tag) const { return U32(Entry(tag) + 8); }

    size_t NumGlyphs() const { return U16(Table("maxp") + 4); }
    // Where glyph g's outline starts, and the loca entry that says so.
    size_t Glyph(size_t g) const { return Table("glyf") + GlyphLocation(g); }
    size_t GlyphLocation(size_t g) const {
        return U16(Table("head") + 50) == 0 ? 2 * U16(Table("loca") + 2 * g) : U32(Table("loca") + 4 * g);
    }
    void SetGlyphLocation(size_t g, size_t location) {
        if (U16(Table("head") + 50) == 0) SetU16(Table("loca") + 2 * g, static_cast<uint32_t>(location / 2));
        else SetU32(Table("loca") + 4 * g, static_cast<uint32_t>(location));
    }
    // A glyph made of other glyphs, and one with contours (the letter A of the font, glyph 36 in DejaVu).
    std::optional<size_t> FirstComposite() const {
        for (size_t g = 0; g < NumGlyphs(); ++g)
            if (GlyphLocation(g) != GlyphLocation(g + 1) && (U16(Glyph(g)) & 0x8000)) return g;
        return std::nullopt;
    }
    static constexpr size_t LetterA = 36;

    // The Unicode character map the font reader uses: the last Unicode record.
    size_t UnicodeMap() const {
        const size_t cmap = Table("cmap");
        size_t chosen = 0;
        for (size_t i = 0; i < U16(cmap + 2); ++i) {
            const size_t record = cmap + 4 + 8 * i;
            if (U16(record) == 0 || (U16(record) == 3 && (U16(record + 2) == 1 || U16(record + 2) == 10)))
                chosen = cmap + U32(record + 4);
        }
        return chosen;
    }

private:
    uint32_t Byte(size_t at) const { return static_cast<unsigned char>(bytes_.at(at)); }
    std::string bytes_;
};

class DamagedFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(SystemFont)) GTEST_SKIP() << "needs fonts-dejavu-core";
        healthy_ = ReadFile(SystemFont);
    }

    std::string healthy_;
};

TEST_F(DamagedFontTest, DamagedTablesAreRefusedWithTheReason) {
    struct Case {
        const char* what;
        std::function<void(FontBytes&)> damage;
        const char* reason;
    };
    const Case cases[] = {
        {"the first 1 KB", [](FontBytes& f) { f.Bytes().resize(1024); }, "runs past the end of the file"},
        {"the first half", [](FontBytes& f) { f.Bytes().resize(f.Bytes().size() / 2); }, "runs past the end of the file"},
        {"a table directory of 65535 tables", [](FontBytes& f) { f.SetU16(4, 0xffff); }, "table directory runs past"},
        {"the character map past the end",
         [](FontBytes& f) { f.SetU32(f.Entry("cmap") + 8, static_cast<uint32_t>(f.Bytes().size()) + 64); },
         "\"cmap\" table runs past the end"},
        {"outlines longer than the file", [](FontBytes& f) { f.SetU32(f.Entry("glyf") + 12, 0x7fffffff); },
         "\"glyf\" table runs past the end"},
        {"CFF outlines", [](FontBytes& f) { f.Bytes().replace(0, 4, "OTTO"); }, "CFF outlines"},
        {"65535 glyphs", [](FontBytes& f) { f.SetU16(f.Table("maxp") + 4, 0xffff); }, "too short for the glyphs"},
        {"no horizontal metrics", [](FontBytes& f) { f.SetU16(f.Table("hhea") + 34, 0); }, "number of horizontal metrics"},
        {"more metrics than glyphs", [](FontBytes& f) { f.SetU16(f.Table("hhea") + 34, 0xffff); },
         "number of horizontal metrics"},
        {"0 units per em", [](FontBytes& f) { f.SetU16(f.Table("head") + 18, 0); }, "units per em"},
        {"a line of no height", [](FontBytes& f) { f.SetU16(f.Table("hhea") + 6, f.U16(f.Table("hhea") + 4)); },
         "line height"},
        {"glyph location format 2", [](FontBytes& f) { f.SetU16(f.Table("head") + 50, 2); }, "glyph location format"},
        {"glyph locations going backwards",
         [](FontBytes& f) { f.SetGlyphLocation(FontBytes::LetterA + 1, f.GlyphLocation(FontBytes::LetterA) - 2); },
         "lies outside the outlines"},
        {"65535 points in the letter A",
         [](FontBytes& f) {
             const size_t a = f.Glyph(FontBytes::LetterA);
             f.SetU16(a + 10 + 2 * (f.U16(a) - 1), 0xfffe);
         },
         "points run past its end"},
        {"a letter A fifteen lines tall",
         [](FontBytes& f) { f.SetU16(f.Glyph(FontBytes::LetterA) + 8, 32000); }, "far larger than a line of text"},
        {"an inverted box", [](FontBytes& f) { f.SetU16(f.Glyph(FontBytes::LetterA) + 2, 30000); }, "an inverted box"},
        {"a composite glyph that contains itself",
         [](FontBytes& f) {
             const size_t g = *f.FirstComposite();
             f.SetU16(f.Glyph(g) + 12, static_cast<uint32_t>(g));
         },
         "contains itself"},
        {"character map records past its end", [](FontBytes& f) { f.SetU16(f.Table("cmap") + 2, 0xffff); },
         "records run past its end"},
        {"2^28 character groups", [](FontBytes& f) { f.SetU32(f.UnicodeMap() + 12, 1u << 28); }, "groups run past its end"},
        {"65535 kerning look-ups",
         [](FontBytes& f) {
             const size_t gpos = f.Table("GPOS");
             f.SetU16(gpos + f.U16(gpos + 8), 0xffff);
         },
         "too many kerning look-ups"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FontBytes font(healthy_);
        c.damage(font);
        FontAtlas atlas;
        std::string error;
        EXPECT_FALSE(atlas.LoadFromBytes(font.Bytes(), "damaged.ttf", &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_FALSE(atlas.IsLoaded());
    }
}

// Random damage anywhere in the file, as a broken download or disk gives it: every copy is either refused
// or baked within the bounded work (most of the healthy font's time is baking, so that bounds the start).
TEST_F(DamagedFontTest, RandomlyDamagedCopiesAreRefusedOrBakedInBoundedWork) {
    FontAtlas healthy;
    std::string error;
    ASSERT_TRUE(healthy.LoadFromBytes(healthy_, "healthy.ttf", &error)) << error;
    ASSERT_GT(healthy.BakeWork(), 0u);
    ASSERT_LT(healthy.BakeWork() * 4, FontAtlas::MaxBakeWork) << "the bound leaves room for real fonts";

    std::mt19937 random(23);
    int refused = 0, baked = 0;
    for (int copy = 0; copy < 60; ++copy) {
        std::string bytes = healthy_;
        const int changes = 1 + copy % 6 * 12;
        for (int i = 0; i < changes; ++i)
            bytes[std::uniform_int_distribution<size_t>(0, bytes.size() - 1)(random)] =
                static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
        FontAtlas atlas;
        if (!atlas.LoadFromBytes(bytes, "damaged.ttf", &error)) {
            ++refused;
            EXPECT_FALSE(error.empty());
            continue;
        }
        ++baked;
        EXPECT_LE(atlas.BakeWork(), FontAtlas::MaxBakeWork) << "copy " << copy;
        // What a label does with the font: measure and lay out Latin and Cyrillic text (kerning included).
        std::vector<engine::text::GlyphQuad> quads;
        atlas.Layout(engine::text::TextRun{"Привет, AV! Жёлтый «Ё»", {10, 10}, 24, engine::text::TextAlign::Center}, quads);
        EXPECT_GE(atlas.MeasureWidth("AVAV Жж", 24), 0.0f);
    }
    // Both kinds happen, or the damage would not be telling anything.
    EXPECT_GT(refused, 0);
    EXPECT_GT(baked, 0);
}

class DamagedFontFiles : public DamagedFontTest {
protected:
    void SetUp() override {
        DamagedFontTest::SetUp();
        if (IsSkipped()) return;
        dir_ = fs::temp_directory_path() / ("landmarks-fonts-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    fs::path Write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
        return dir_ / name;
    }

    fs::path dir_;
};

TEST_F(DamagedFontFiles, EachUnusableCandidateIsSkippedWithOneWarning) {
    const fs::path truncated = Write("Truncated.ttf", healthy_.substr(0, 1024));
    FontBytes cycle(healthy_);
    cycle.SetU16(cycle.Glyph(*cycle.FirstComposite()) + 12, static_cast<uint32_t>(*cycle.FirstComposite()));
    const fs::path looping = Write("Looping.ttf", cycle.Bytes());
    const fs::path folder = dir_ / "Folder.ttf";
    fs::create_directories(folder);

    engine::ScopedLogCapture log;
    FontAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.LoadFirstUsable({truncated, looping, folder, SystemFont}, &error)) << error;
    EXPECT_EQ(atlas.Path(), SystemFont);
    for (const fs::path& bad : {truncated, looping, folder})
        EXPECT_EQ(log->Count("Font \"" + bad.string() + "\" cannot be used"), 1u) << bad;
    EXPECT_EQ(log->Count("cannot be used"), 3u);
}

// The game itself given the first 1 KB of a font as its font: it starts, says so once, and plays on with
// a system font.
TEST_F(DamagedFontFiles, TheGameStartsWithATruncatedFontAsItsFont) {
    const fs::path truncated = Write("Truncated.ttf", healthy_.substr(0, 1024));
    ::setenv("LANDMARKS_FONT", truncated.c_str(), 1);
    auto run = tests::ChildProcess::Run(app_tests::GameBinary(),
                                        {"--headless", "--run-seconds", "1", "--data-dir", (dir_ / "data").string()},
                                        std::chrono::seconds(60));
    ::unsetenv("LANDMARKS_FONT");
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string warning = "Font \"" + truncated.string() + "\" cannot be used";
    const size_t first = run.err.find(warning);
    EXPECT_NE(first, std::string::npos) << run.err;
    EXPECT_EQ(run.err.find(warning, first + 1), std::string::npos) << "said once";
}

}  // namespace
