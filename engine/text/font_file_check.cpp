#include "engine/text/font_file_check.h"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace engine::text {
namespace {

using u64 = std::uint64_t;

// A stretch of the file (a table, a glyph). Reads are relative to its start; a read outside it gives 0
// and marks the view bad, so a section is read first and judged once at its end.
class View {
public:
    View() = default;
    View(const unsigned char* file, u64 begin, u64 length) : data_(file + begin), length_(length) {}

    u64 Length() const { return length_; }
    bool Has(u64 at, u64 count) const { return at <= length_ && count <= length_ - at; }
    bool Bad() const { return bad_; }

    std::uint8_t U8(u64 at) const { return Need(at, 1) ? data_[at] : 0; }
    std::uint16_t U16(u64 at) const {
        return Need(at, 2) ? static_cast<std::uint16_t>(data_[at] << 8 | data_[at + 1]) : 0;
    }
    std::int16_t S16(u64 at) const { return static_cast<std::int16_t>(U16(at)); }
    std::uint32_t U32(u64 at) const {
        return Need(at, 4) ? static_cast<std::uint32_t>(data_[at]) << 24 | static_cast<std::uint32_t>(data_[at + 1]) << 16 |
                                 static_cast<std::uint32_t>(data_[at + 2]) << 8 | data_[at + 3]
                           : 0;
    }
    // Marks the view bad unless `count` bytes at `at` lie inside it.
    bool Need(u64 at, u64 count) const {
        if (Has(at, count)) return true;
        bad_ = true;
        return false;
    }

private:
    const unsigned char* data_ = nullptr;
    u64 length_ = 0;
    mutable bool bad_ = false;
};

bool IsTag(View v, u64 at, const char* tag) {
    for (int i = 0; i < 4; ++i)
        if (v.U8(at + static_cast<u64>(i)) != static_cast<unsigned char>(tag[i])) return false;
    return true;
}

// Saturating sum: bounds stay meaningful however a damaged file multiplies them.
std::uint32_t AddBounded(std::uint32_t a, std::uint32_t b) {
    const u64 sum = u64{a} + b;
    return sum > FontFileCheck::MaxGlyphVertices ? FontFileCheck::MaxGlyphVertices + 1 : static_cast<std::uint32_t>(sum);
}

// Per kerning look-up stb_truetype walks every pair-adjustment subtable of the GPOS table; this bounds
// that walk (and so the cost of every pair the atlas measures). Real fonts have a few dozen.
constexpr u64 MaxPairSubtables = 1000;
// Pair sets and class records looked at while checking GPOS, over all subtables.
constexpr u64 MaxGposChecks = u64{8} << 20;
// Look-ups in the GPOS table: stb_truetype reads the header of each one for every pair it measures.
constexpr u64 MaxLookups = 4096;
// Components of one composite glyph (stb_truetype copies the outline so far for each one).
constexpr u64 MaxComponents = 256;

class Checker {
public:
    Checker(std::string_view file, CheckedFont& out)
        : file_(reinterpret_cast<const unsigned char*>(file.data())), size_(file.size()), out_(out) {}

    bool Run(std::string& reason) {
        if (!FindFont() || !FindTables() || !CheckHead() || !CheckMaxp() || !CheckHorizontalMetrics() || !CheckCmap() ||
            !CheckGlyphs() || !CheckKerning()) {
            reason = reason_;
            return false;
        }
        return true;
    }

private:
    struct Table {
        u64 offset = 0;  // 0: absent, as stb_truetype reads it
        View view;
    };

    bool Fail(std::string why) {
        reason_ = std::move(why);
        return false;
    }

    View Whole() const { return View(file_, 0, size_); }

    // --- the font inside the file (a collection holds several; the atlas reads the first)

    bool FindFont() {
        View file = Whole();
        if (size_ < 12) return Fail("too short for a font file");
        if (IsTag(file, 0, "ttcf")) {
            const std::uint32_t version = file.U32(4);
            if (version != 0x00010000 && version != 0x00020000) return Fail("unknown font collection version");
            if (file.U32(8) == 0 || file.U32(8) > 0x7fffffff) return Fail("a font collection without fonts");
            fontStart_ = file.U32(12);
            if (file.Bad()) return Fail("truncated font collection header");
        }
        if (!file.Has(fontStart_, 12)) return Fail("the font lies outside the file");
        if (IsTag(file, fontStart_, "OTTO")) return Fail("CFF outlines, which the atlas cannot draw");
        const std::uint32_t version = file.U32(fontStart_);
        if (version != 0x00010000 && !IsTag(file, fontStart_, "true") && version != 0x31000000)
            return Fail("not a TrueType font");
        return true;
    }

    // --- the table directory: stb_truetype takes the first entry of each tag, and an offset of 0 as none

    bool FindTables() {
        View file = Whole();
        const u64 count = file.U16(fontStart_ + 4);
        const u64 directory = fontStart_ + 12;
        if (!file.Has(directory, count * 16)) return Fail("the table directory runs past the end of the file");
        const std::array<std::pair<const char*, Table*>, 10> wanted = {{{"cmap", &cmap_}, {"head", &head_}, {"hhea", &hhea_},
                                                                       {"hmtx", &hmtx_}, {"loca", &loca_}, {"glyf", &glyf_},
                                                                       {"maxp", &maxp_}, {"kern", &kern_}, {"GPOS", &gpos_},
                                                                       {"CFF ", &cff_}}};
        std::array<bool, wanted.size()> seen{};
        for (u64 i = 0; i < count; ++i) {
            const u64 entry = directory + 16 * i;
            for (size_t w = 0; w < wanted.size(); ++w) {
                if (seen[w] || !IsTag(file, entry, wanted[w].first)) continue;
                seen[w] = true;
                const u64 offset = file.U32(entry + 8), length = file.U32(entry + 12);
                if (offset == 0) continue;
                if (!file.Has(offset, length))
                    return Fail(std::string("the \"") + wanted[w].first + "\" table runs past the end of the file");
                *wanted[w].second = Table{offset, View(file_, offset, length)};
            }
        }
        if (!glyf_.offset) return Fail(cff_.offset ? "CFF outlines, which the atlas cannot draw" : "no glyph outlines");
        for (const auto& [tag, table] : {std::pair{"cmap", &cmap_}, {"head", &head_}, {"hhea", &hhea_}, {"hmtx", &hmtx_},
                                         {"loca", &loca_}, {"maxp", &maxp_}})
            if (!table->offset) return Fail(std::string("no \"") + tag + "\" table");
        return true;
    }

    // --- sizes and counts

    bool CheckHead() {
        const View& head = head_.view;
        unitsPerEm_ = head.U16(18);
        indexToLocFormat_ = head.U16(50);
        if (head.Bad() || !head.Has(0, 54)) return Fail("the \"head\" table is too short");
        if (unitsPerEm_ < 16 || unitsPerEm_ > 16384) return Fail("units per em out of range");
        if (indexToLocFormat_ > 1) return Fail("unknown glyph location format");
        return true;
    }

    bool CheckMaxp() {
        numGlyphs_ = maxp_.view.U16(4);
        if (maxp_.view.Bad()) return Fail("the \"maxp\" table is too short");
        if (numGlyphs_ == 0) return Fail("no glyphs");
        out_.numGlyphs = static_cast<int>(numGlyphs_);
        return true;
    }

    bool CheckHorizontalMetrics() {
        const View& hhea = hhea_.view;
        const int ascent = hhea.S16(4), descent = hhea.S16(6), lineGap = hhea.S16(8);
        const u64 longMetrics = hhea.U16(34);
        if (hhea.Bad() || !hhea.Has(0, 36)) return Fail("the \"hhea\" table is too short");
        // The atlas scales the font so that ascent - descent is the baked height.
        const int height = ascent - descent;
        if (height < static_cast<int>(unitsPerEm_ / 4) || height > static_cast<int>(unitsPerEm_) * 4)
            return Fail("line height out of proportion to the em");
        if (lineGap < -height / 2 || lineGap > 2 * height) return Fail("line gap out of proportion to the line height");
        if (longMetrics == 0 || longMetrics > numGlyphs_) return Fail("bad number of horizontal metrics");
        if (!hmtx_.view.Has(0, 4 * longMetrics + 2 * (numGlyphs_ - longMetrics)))
            return Fail("the \"hmtx\" table is too short for the glyphs");
        return true;
    }

    // --- the character map: the Unicode subtable stb_truetype picks (the last one it understands)

    bool CheckCmap() {
        const View& cmap = cmap_.view;
        const u64 count = cmap.U16(2);
        if (cmap.Bad() || !cmap.Has(4, count * 8)) return Fail("the character map's records run past its end");
        u64 chosen = 0;
        bool found = false;
        for (u64 i = 0; i < count; ++i) {
            const u64 record = 4 + 8 * i;
            const std::uint16_t platform = cmap.U16(record), encoding = cmap.U16(record + 2);
            if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) {
                chosen = cmap.U32(record + 4);
                found = true;
            }
        }
        if (!found) return Fail("no Unicode character map");
        if (!cmap.Has(chosen, 2)) return Fail("the character map lies outside its table");
        // Bounded by the end of the table, where every read the lookup makes stays.
        return CheckCmapSubtable(View(file_, cmap_.offset + chosen, cmap.Length() - chosen));
    }

    bool CheckCmapSubtable(const View& map) {
        const std::uint16_t format = map.U16(0);
        switch (format) {
            case 0: {
                const u64 bytes = map.U16(2);
                if (map.Bad() || (bytes > 6 && !map.Has(0, bytes))) return Fail("the byte character map is truncated");
                return true;
            }
            case 6: {
                const u64 entries = map.U16(8);
                if (map.Bad() || !map.Has(10, 2 * entries)) return Fail("the trimmed character map is truncated");
                return true;
            }
            case 4: return CheckSegmentMap(map);
            case 12:
            case 13: {
                const u64 groups = map.U32(12);
                if (map.Bad() || !map.Has(16, 12 * groups)) return Fail("the character map's groups run past its end");
                return true;
            }
            default: return Fail("character map format " + std::to_string(format) + " is not read");
        }
    }

    // The binary search of stb_truetype follows the header's search fields, so they must be the ones the
    // segment count gives; and every glyph id array a segment points into must be inside the table.
    bool CheckSegmentMap(const View& map) {
        const std::uint16_t segCountX2 = map.U16(6), searchRange = map.U16(8), entrySelector = map.U16(10),
                            rangeShift = map.U16(12);
        const u64 segments = segCountX2 / 2u;
        if (map.Bad() || segments == 0 || segCountX2 % 2 != 0) return Fail("bad segment count in the character map");
        u64 power = 1, log2 = 0;
        while (power * 2 <= segments) power *= 2, ++log2;
        if (searchRange != 2 * power || entrySelector != log2 || rangeShift != segCountX2 - 2 * power)
            return Fail("bad search fields in the character map");
        if (!map.Has(14, 8 * segments + 2)) return Fail("the character map's segments run past its end");
        const u64 ends = 14, starts = 16 + 2 * segments, rangeOffsets = 16 + 6 * segments;
        for (u64 k = 0; k < segments; ++k) {
            const u64 end = map.U16(ends + 2 * k), start = map.U16(starts + 2 * k), rangeOffset = map.U16(rangeOffsets + 2 * k);
            if (rangeOffset == 0 || start > end) continue;
            if (!map.Has(rangeOffsets + 2 * k + rangeOffset, 2 * (end - start + 1)))
                return Fail("a character map segment points past the end of its table");
        }
        return true;
    }

    // --- glyph outlines

    bool CheckGlyphs() {
        const u64 entry = indexToLocFormat_ == 0 ? 2 : 4;
        if (!loca_.view.Has(0, entry * (numGlyphs_ + 1))) return Fail("the glyph locations are too short for the glyphs");
        const auto location = [&](u64 i) {
            return indexToLocFormat_ == 0 ? u64{loca_.view.U16(2 * i)} * 2 : u64{loca_.view.U32(4 * i)};
        };
        out_.vertexBound.assign(numGlyphs_, 0);
        out_.boxes.assign(numGlyphs_, {});
        components_.assign(numGlyphs_, {});
        u64 begin = location(0);
        for (u64 g = 0; g < numGlyphs_; ++g) {
            const u64 end = location(g + 1);
            if (end < begin || end > glyf_.view.Length())
                return Fail("glyph " + std::to_string(g) + " lies outside the outlines");
            if (end > begin && !CheckGlyph(g, View(file_, glyf_.offset + begin, end - begin)))
                return Fail("glyph " + std::to_string(g) + ": " + reason_);
            begin = end;
        }
        height_.assign(numGlyphs_, -1);
        for (u64 g = 0; g < numGlyphs_; ++g)
            if (!components_[g].empty() && !ExpandComposite(g, 0)) return Fail("glyph " + std::to_string(g) + ": " + reason_);
        return true;
    }

    bool CheckGlyph(u64 g, const View& glyph) {
        const int contours = glyph.S16(0);
        CheckedFont::Box box{glyph.S16(2), glyph.S16(4), glyph.S16(6), glyph.S16(8)};
        if (glyph.Bad()) return Fail("shorter than its header");
        if (box.x0 > box.x1 || box.y0 > box.y1) return Fail("an inverted box");
        out_.boxes[g] = box;
        if (contours > 0) return CheckSimpleGlyph(g, glyph, static_cast<u64>(contours));
        if (contours < 0) return ReadComponents(g, glyph);
        return true;
    }

    // Reads the outline as stb_truetype does: end points, instructions, flags (with repeats), then x and
    // y coordinates, each as long as its flag says; every byte must be inside the glyph.
    bool CheckSimpleGlyph(u64 g, const View& glyph, u64 contours) {
        if (!glyph.Has(10, 2 * contours + 2)) return Fail("its contour ends run past its end");
        const u64 points = u64{glyph.U16(10 + 2 * contours - 2)} + 1;
        u64 at = 12 + 2 * contours + glyph.U16(10 + 2 * contours);
        flags_.resize(points);
        std::uint8_t flags = 0, repeats = 0;
        for (u64 i = 0; i < points; ++i) {
            if (repeats == 0) {
                flags = glyph.U8(at++);
                if (flags & 8) repeats = glyph.U8(at++);
            } else {
                --repeats;
            }
            flags_[i] = flags;
        }
        for (u64 i = 0; i < points; ++i) at += (flags_[i] & 2) ? 1 : (flags_[i] & 16) ? 0 : 2;
        for (u64 i = 0; i < points; ++i) at += (flags_[i] & 4) ? 1 : (flags_[i] & 32) ? 0 : 2;
        if (glyph.Bad() || at > glyph.Length()) return Fail("its points run past its end");
        // Where a contour starts off the curve stb_truetype looks at the next point.
        u64 nextContour = 0, contour = 0;
        for (u64 i = 0; i < points; ++i) {
            if (i != nextContour) continue;
            if (!(flags_[i] & 1)) {
                if (i + 1 >= points) return Fail("its last contour is a lone point off the curve");
                if (flags_[i + 1] & 1) ++i;
            }
            if (contour >= contours) return Fail("more contours than it says");
            nextContour = u64{glyph.U16(10 + 2 * contour)} + 1;
            ++contour;
        }
        out_.vertexBound[g] = static_cast<std::uint32_t>(std::min<u64>(points + 2 * contours, FontFileCheck::MaxGlyphVertices + 1));
        if (out_.vertexBound[g] > FontFileCheck::MaxGlyphVertices) return Fail("too many points");
        return true;
    }

    bool ReadComponents(u64 g, const View& glyph) {
        u64 at = 10;
        std::uint16_t flags = 0;
        do {
            flags = glyph.U16(at);
            const std::uint16_t component = glyph.U16(at + 2);
            at += 4;
            // Components placed by matching points are not read by stb_truetype (it stops on them).
            if (!(flags & 2)) return Fail("a component placed by matching points");
            at += (flags & 1) ? 4 : 2;
            at += (flags & 8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0;
            if (glyph.Bad() || at > glyph.Length()) return Fail("its components run past its end");
            if (component >= numGlyphs_) return Fail("a component that is not a glyph of the font");
            if (components_[g].size() >= MaxComponents) return Fail("too many components");
            components_[g].push_back(component);
        } while (flags & 0x20);
        return true;
    }

    // Components of components, as deep as stb_truetype's recursion would go: no cycles, bounded depth,
    // and a bounded number of vertices in the end.
    bool ExpandComposite(u64 g, int depth) {
        if (height_[g] >= 0) return true;
        if (height_[g] == -2) return Fail("a composite glyph that contains itself");
        if (depth > FontFileCheck::MaxCompositeDepth) return Fail("components nested too deep");
        height_[g] = -2;
        int height = 0;
        std::uint32_t vertices = 0;
        for (std::uint16_t c : components_[g]) {
            if (!components_[c].empty() && !ExpandComposite(c, depth + 1)) return false;
            height = std::max(height, components_[c].empty() ? 1 : height_[c] + 1);
            vertices = AddBounded(vertices, out_.vertexBound[c]);
        }
        if (height > FontFileCheck::MaxCompositeDepth) return Fail("components nested too deep");
        if (vertices > FontFileCheck::MaxGlyphVertices) return Fail("too many points");
        height_[g] = height;
        out_.vertexBound[g] = vertices;
        return true;
    }

    // --- kerning: stb_truetype reads GPOS when the font has one, else the first kern subtable

    bool CheckKerning() {
        if (gpos_.offset) return CheckGpos(gpos_.view);
        if (!kern_.offset) return true;
        const View& kern = kern_.view;
        if (kern.U16(2) >= 1 && kern.U16(8) == 1 && !kern.Need(18, 6 * u64{kern.U16(10)}))
            return Fail("the kerning pairs run past the end of their table");
        if (kern.Bad()) return Fail("the \"kern\" table is too short");
        return true;
    }

    bool CheckGpos(const View& gpos) {
        if (gpos.U16(0) != 1 || gpos.U16(2) != 0) return gpos.Bad() ? Fail("the \"GPOS\" table is too short") : true;
        const u64 lookupList = gpos.U16(8);
        const u64 lookups = gpos.U16(lookupList);
        if (lookups > MaxLookups) return Fail("too many kerning look-ups");
        gpos.Need(lookupList + 2, 2 * lookups);
        u64 pairSubtables = 0;
        std::unordered_set<u64> checked;
        for (u64 i = 0; i < lookups && !gpos.Bad(); ++i) {
            const u64 lookup = lookupList + gpos.U16(lookupList + 2 + 2 * i);
            const std::uint16_t type = gpos.U16(lookup);
            const u64 subtables = gpos.U16(lookup + 4);
            if (type != 2) continue;
            gpos.Need(lookup + 6, 2 * subtables);
            pairSubtables += subtables;
            if (pairSubtables > MaxPairSubtables) return Fail("too many kerning subtables");
            for (u64 k = 0; k < subtables && !gpos.Bad(); ++k) {
                const u64 subtable = lookup + gpos.U16(lookup + 6 + 2 * k);
                if (checked.insert(subtable).second && !CheckPairSubtable(gpos, subtable)) return false;
            }
        }
        if (gpos.Bad()) return Fail("the kerning look-ups run past the end of their table");
        return true;
    }

    // The largest coverage index a glyph can get from this coverage table; -1 when none.
    static int64_t MaxCoverageIndex(const View& gpos, u64 coverage) {
        const std::uint16_t format = gpos.U16(coverage);
        const u64 count = gpos.U16(coverage + 2);
        if (format == 1) return gpos.Need(coverage + 4, 2 * count) ? static_cast<int64_t>(count) - 1 : -1;
        if (format != 2 || !gpos.Need(coverage + 4, 6 * count)) return -1;
        int64_t largest = -1;
        for (u64 r = 0; r < count; ++r) {
            const u64 record = coverage + 4 + 6 * r;
            const int64_t start = gpos.U16(record), end = gpos.U16(record + 2), first = gpos.U16(record + 4);
            if (start <= end) largest = std::max(largest, first + end - start);
        }
        return largest;
    }

    static bool CheckClassDefinition(const View& gpos, u64 table) {
        const std::uint16_t format = gpos.U16(table);
        if (format == 1) return gpos.Need(table + 6, 2 * u64{gpos.U16(table + 4)});
        if (format == 2) return gpos.Need(table + 4, 6 * u64{gpos.U16(table + 2)});
        return true;  // read as "no class", no further bytes
    }

    bool CheckPairSubtable(const View& gpos, u64 subtable) {
        const std::uint16_t format = gpos.U16(subtable);
        const int64_t largestIndex = MaxCoverageIndex(gpos, subtable + gpos.U16(subtable + 2));
        if (largestIndex < 0) return true;  // no glyph is covered: nothing more is read
        // Only pairs that adjust the first glyph's advance alone are read further.
        if (gpos.U16(subtable + 4) != 4 || gpos.U16(subtable + 6) != 0) return true;
        if (format == 1) {
            const u64 pairSets = gpos.U16(subtable + 8);
            // The pair set's offset is read before its index is compared with the count.
            gpos.Need(subtable + 10, 2 * (static_cast<u64>(largestIndex) + 1));
            const u64 used = std::min(pairSets, static_cast<u64>(largestIndex) + 1);
            if ((gposChecks_ += used) > MaxGposChecks) return Fail("kerning tables too large");
            for (u64 i = 0; i < used && !gpos.Bad(); ++i) {
                const u64 pairSet = subtable + gpos.U16(subtable + 10 + 2 * i);
                gpos.Need(pairSet + 2, 4 * u64{gpos.U16(pairSet)});
            }
        } else if (format == 2) {
            CheckClassDefinition(gpos, subtable + gpos.U16(subtable + 8));
            CheckClassDefinition(gpos, subtable + gpos.U16(subtable + 10));
            const u64 classes1 = gpos.U16(subtable + 12), classes2 = gpos.U16(subtable + 14);
            gpos.Need(subtable + 16, 2 * classes1 * classes2);
        }
        return true;
    }

    const unsigned char* file_;
    u64 size_;
    CheckedFont& out_;
    std::string reason_;
    u64 fontStart_ = 0;
    Table cmap_, head_, hhea_, hmtx_, loca_, glyf_, maxp_, kern_, gpos_, cff_;
    u64 unitsPerEm_ = 0, indexToLocFormat_ = 0, numGlyphs_ = 0;
    std::vector<std::vector<std::uint16_t>> components_;  // by glyph, for composite glyphs
    std::vector<int> height_;                             // nesting below a glyph; -1 unknown, -2 being expanded
    std::vector<std::uint8_t> flags_;
    u64 gposChecks_ = 0;
};

}  // namespace

bool FontFileCheck::Check(std::string_view file, CheckedFont& out, std::string& reason) {
    out = CheckedFont();
    const bool ok = Checker(file, out).Run(reason);
    if (!ok) out = CheckedFont();
    return ok;
}

}  // namespace engine::text
