/*
 * Expands one generator entry of a landmark's data file into plain pieces. Generate picks an
 * expander by name, and the expander works out positions, rotations and sizes from the entry's
 * numbers. Courses, Lattice, Arcade and Cable first have the reader fill template pieces, then
 * hand altered copies to Emit together with the caller's frame. Ring and Group emit nothing
 * themselves: they compose a new frame and send their nested list back through ReadList, so nested
 * placements add up. Output and problem reports go through the reader, and no state is kept here
 * between calls.
 */
#include "content/landmarks/piece_generators.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <glm/gtx/quaternion.hpp>

#include "content/landmarks/json_fields.h"

namespace content::landmarks {
namespace {

using Json = nlohmann::json;
using Frame = PieceReader::Frame;
using namespace fields;

constexpr int maxRepeats = 256;

// The lower bound of 1 lets the expanders divide by a count without checking for zero: 0 or -3
// becomes 1, and 1000 becomes 256. The fallback is clamped as well, which Cable relies on.
int Count(const Json& entry, const char* key, int fallback) { return std::clamp(Integer(entry, key, fallback), 1, maxRepeats); }

// A sub-part's entry: the generator's element and placement, overridden by the sub-part's own fields.
Json SubEntry(const Json& entry, const char* key) {
    // Only these four fields pass down. The parent's shape, kind or size does not reach a brace,
    // arch, cornice or hanger through here.
    Json merged = Json::object();
    for (const char* inherited : {"element", "placement", "id", "after"})
        if (entry.contains(inherited)) merged[inherited] = entry[inherited];
    // A field the sub-part gives replaces the inherited one outright, so its own "after" list does
    // not extend the parent's. A missing or non-object sub-part leaves just the inherited fields.
    if (auto it = entry.find(key); it != entry.end() && it->is_object()) merged.update(*it);
    return merged;
}

// A positive angle turns local z toward x: 90 degrees takes +z to +x and +x to -z. The circle
// positions below use (sin, cos) for (x, z) to match, so Yaw(angle) points local z outward there.
glm::quat Yaw(float radians) { return glm::angleAxis(radians, glm::vec3(0, 1, 0)); }

// A piece standing on `from` whose up axis reaches `to`.
PieceData Beam(PieceData piece, const glm::vec3& from, const glm::vec3& to, float thickness) {
    // Overwrites the template's position, rotation and size, and keeps the rest. From (0, 0, 0) to
    // (3, 4, 0) the piece becomes 5 high and tilts toward (0.6, 0.8, 0).
    const glm::vec3 along = to - from;
    const float length = glm::length(along);
    piece.position = from;
    // Coinciding ends have no direction, and dividing by their length would give NaN, so such a
    // beam stays upright with the minimum height of 0.01.
    piece.rotation = length > 0 ? glm::rotation(glm::vec3(0, 1, 0), along / length) : glm::quat(1, 0, 0, 0);
    piece.size = glm::vec3(thickness, std::max(length, 0.01f), thickness);
    return piece;
}

void Courses(PieceReader& reader, const Json& entry, const Frame& frame) {
    PieceData base;
    if (!reader.ReadPiece(entry, base)) return;
    // "height" is that of one course, not of the stack. Three courses of height 2 from base 10 to
    // top 4 are 10, 7 and 4 wide and stand at 0, 2 and 4 above "y".
    const int courses = Count(entry, "courses", 1);
    const glm::vec2 bottom = Vec2(entry, "base", glm::vec2(1));
    const glm::vec2 top = Vec2(entry, "top", bottom);
    const float height = Number(entry, "height", 1);
    const float y = Number(entry, "y", 0);
    for (int i = 0; i < courses; ++i) {
        // A single course takes the base size; the guard avoids dividing by zero.
        const float t = courses > 1 ? static_cast<float>(i) / static_cast<float>(courses - 1) : 0.0f;
        const glm::vec2 size = glm::mix(bottom, top, t);
        PieceData course = base;
        course.position = base.position + glm::vec3(0, y + height * static_cast<float>(i), 0);
        course.size = glm::vec3(size.x, height, size.y);
        reader.Emit(frame, course);
    }
}

void Lattice(PieceReader& reader, const Json& entry, const Frame& frame) {
    PieceData column;
    if (!reader.ReadPiece(entry, column)) return;
    const Json braceEntry = SubEntry(entry, "braces");
    PieceData brace;
    // The entry itself must be tested for "braces", because SubEntry answers an object with
    // inherited fields even when there are none.
    const bool braces = entry.contains("braces") && reader.ReadPiece(braceEntry, brace);
    const int segments = Count(entry, "segments", 4);
    const float y0 = Number(entry, "y0", 0), y1 = Number(entry, "y1", 10);
    const float bottom = Number(entry, "bottom", 5), top = Number(entry, "top", 1);
    // The exponent must stay above zero so that the spread ends exactly at `top`: pow(0, 0) is 1
    // and would give `bottom` there.
    const float curve = std::clamp(Number(entry, "curve", 1), 0.2f, 5.0f);
    const float thickness = Number(entry, "column", 0.6f);
    const float braceThickness = Number(braceEntry, "thickness", thickness * 0.6f);
    // Half the side of the square at t, since the corners are at ±1. With bottom 5, top 1 and t
    // 0.5, curve 1 gives 3 and curve 2 gives 2, so larger values draw the columns in sooner.
    auto spread = [&](float t) { return top + (bottom - top) * std::pow(1.0f - t, curve); };
    const std::array<glm::vec2, 4> corners{glm::vec2(1, 1), glm::vec2(-1, 1), glm::vec2(-1, -1), glm::vec2(1, -1)};
    auto at = [&](glm::vec2 corner, float t) {
        const float s = spread(t);
        return glm::vec3(corner.x * s, y0 + (y1 - y0) * t, corner.y * s);
    };
    for (int i = 0; i < segments; ++i) {
        const float t0 = static_cast<float>(i) / static_cast<float>(segments);
        const float t1 = static_cast<float>(i + 1) / static_cast<float>(segments);
        // Each segment starts where the one below it ended, so a curved column is a chain of
        // straight beams without gaps.
        for (glm::vec2 corner : corners) reader.Emit(frame, Beam(column, at(corner, t0), at(corner, t1), thickness));
        if (!braces) continue;
        // Braces sit at the top of each segment, so there are none at y0.
        for (size_t c = 0; c < corners.size(); ++c) {
            const glm::vec3 a = at(corners[c], t1), b = at(corners[(c + 1) % corners.size()], t1);
            PieceData bar = brace;
            // A position is the centre of the bottom face, so the bar drops by half its thickness
            // to centre on the joint.
            bar.position = (a + b) * 0.5f - glm::vec3(0, braceThickness * 0.5f, 0);
            bar.rotation = Yaw(std::atan2(a.z - b.z, b.x - a.x));  // local x along the side
            bar.size = glm::vec3(glm::length(b - a), braceThickness, braceThickness);
            reader.Emit(frame, bar);
        }
    }
}

// The pier positions of an arcade: on a circle or ellipse (closed) or on a line along x (open).
std::vector<glm::vec3> PierPositions(const Json& entry, int count, bool ring) {
    std::vector<glm::vec3> piers;
    const float y = Number(entry, "y", 0);
    if (ring) {
        const float radius = Number(entry, "radius", 10);
        const float radiusZ = Number(entry, "radiusZ", radius);
        const float startAngle = glm::radians(Number(entry, "startAngle", 0));
        // A ring has `count` piers because the last bay closes back to the first one.
        for (int k = 0; k < count; ++k) {
            const float angle = startAngle + glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(count);
            piers.emplace_back(radius * std::sin(angle), y, radiusZ * std::cos(angle));
        }
    } else {
        const float length = Number(entry, "length", 10);
        // A line needs one pier more than it has bays: count 4 and length 10 give x = -5, -2.5, 0,
        // 2.5 and 5.
        for (int k = 0; k <= count; ++k)
            piers.emplace_back(-length * 0.5f + length * static_cast<float>(k) / static_cast<float>(count), y, 0);
    }
    return piers;
}

// A yaw that turns local x along `direction` (local z then points outward on a ring drawn this way).
glm::quat AlongX(const glm::vec3& direction) { return Yaw(std::atan2(-direction.z, direction.x)); }

void Arcade(PieceReader& reader, const Json& entry, const Frame& frame) {
    PieceData pier;
    if (!reader.ReadPiece(entry, pier)) return;
    Json archEntry = SubEntry(entry, "arch");
    // Kind and shape are not inherited from the pier, so the defaults are set before the entry is
    // read. An unusable arch drops the whole arcade, while an unusable cornice drops only the
    // cornice.
    if (!archEntry.contains("kind")) archEntry["kind"] = "slice";
    if (!archEntry.contains("shape")) archEntry["shape"] = "arch";
    PieceData arch;
    if (!reader.ReadPiece(archEntry, arch)) return;
    PieceData cornice;
    const Json corniceEntry = SubEntry(entry, "cornice");
    const bool withCornice = entry.contains("cornice") && reader.ReadPiece(corniceEntry, cornice);

    const int count = Count(entry, "count", 8);
    const bool ring = Text(entry, "plan", "ring") == "ring";
    const float pierHeight = Number(entry, "pierHeight", 2), archHeight = Number(entry, "archHeight", 1);
    const glm::vec2 pierSize = Vec2(entry, "pier", glm::vec2(0.6f, 0.8f));
    const float corniceHeight = Number(corniceEntry, "height", 0.3f);
    const std::vector<glm::vec3> piers = PierPositions(entry, count, ring);
    const size_t n = piers.size();
    // Piers first, all around, then the arches over them, so each storey rises evenly.
    for (size_t k = 0; k < n; ++k) {
        // A pier lines up with the direction between its two neighbours. A ring wraps around, with
        // n added first because k - 1 would underflow at 0; on a line an end pier stands in for
        // its missing neighbour.
        const glm::vec3 before = piers[ring ? (k + n - 1) % n : (k == 0 ? 0 : k - 1)];
        const glm::vec3 after = piers[ring ? (k + 1) % n : std::min(k + 1, n - 1)];
        PieceData p = pier;
        p.position = pier.position + piers[k];
        // The entry's own rotation is on the right, so it applies before the pier is turned into
        // line.
        p.rotation = AlongX(after - before) * pier.rotation;
        p.size = glm::vec3(pierSize.x, pierHeight, pierSize.y);
        reader.Emit(frame, p);
    }
    const size_t bays = ring ? n : n - 1;
    for (size_t k = 0; k < bays; ++k) {
        const glm::vec3 a = piers[k], b = piers[(k + 1) % n];
        // Measured for each bay, since equal angle steps on an ellipse give unequal spans.
        const float span = glm::length(b - a);
        PieceData over = arch;
        // Based on the pier's position, so the entry's offset moves piers, arches and cornice
        // together.
        over.position = pier.position + (a + b) * 0.5f + glm::vec3(0, pierHeight, 0);
        over.rotation = AlongX(b - a);
        // Reaches a quarter of a pier's width past each pier centre: span 4 with piers 0.6 wide
        // gives 4.3, so neighbouring arches meet over the pier.
        over.size = glm::vec3(span + pierSize.x * 0.5f, archHeight, pierSize.y);
        reader.Emit(frame, over);
        if (!withCornice) continue;
        PieceData c = cornice;
        c.position = over.position + glm::vec3(0, archHeight, 0);
        c.rotation = over.rotation;
        c.size = glm::vec3(span + pierSize.x, corniceHeight, pierSize.y * 1.25f);
        reader.Emit(frame, c);
    }
}

// A hanging cable from `from` to `to` as beams along a parabola that sags `sag` below the straight line at
// its middle, then, when asked, the vertical hangers from the cable down to the height `down`.
void Cable(PieceReader& reader, const Json& entry, const Frame& frame) {
    PieceData segment;
    if (!reader.ReadPiece(entry, segment)) return;
    const Json hangerEntry = SubEntry(entry, "hangers");
    PieceData hanger;
    const bool hangers = entry.contains("hangers") && reader.ReadPiece(hangerEntry, hanger);
    const glm::vec3 from = Vec3(entry, "from", glm::vec3(0.0f)), to = Vec3(entry, "to", glm::vec3(10, 0, 0));
    const float sag = Number(entry, "sag", 1);
    const int segments = Count(entry, "segments", 8);
    const float thickness = Number(entry, "column", 0.3f);
    // The drop is zero at both ends and equals `sag` at s = 0.5; with sag 2 it is 1.5 at s = 0.25.
    auto at = [&](float s) { return glm::mix(from, to, s) - glm::vec3(0, 4 * sag * s * (1 - s), 0); };
    for (int i = 0; i < segments; ++i) {
        const float s0 = static_cast<float>(i) / static_cast<float>(segments);
        const float s1 = static_cast<float>(i + 1) / static_cast<float>(segments);
        reader.Emit(frame, Beam(segment, at(s0), at(s1), thickness));
    }
    if (!hangers) return;
    // The default puts hangers at the joints between cable beams: 8 segments give 7 hangers at 1/8
    // to 7/8. A single segment would give 0, which Count raises to 1.
    const int count = Count(hangerEntry, "count", segments - 1);
    // A height in the generator's own space, not a length: each hanger stands at `down` and
    // reaches up to the cable.
    const float down = Number(hangerEntry, "down", 0);
    const float hangerThickness = Number(hangerEntry, "thickness", thickness * 0.4f);
    for (int k = 1; k <= count; ++k) {
        const glm::vec3 top = at(static_cast<float>(k) / static_cast<float>(count + 1));
        if (top.y - down < 0.05f) continue;  // the cable reaches the deck here
        reader.Emit(frame, Beam(hanger, glm::vec3(top.x, down, top.z), top, hangerThickness));
    }
}

void Ring(PieceReader& reader, const Json& entry, const Frame& frame) {
    const int count = Count(entry, "count", 4);
    const float radius = Number(entry, "radius", 5);
    const float startAngle = glm::radians(Number(entry, "startAngle", 0));
    const bool face = Flag(entry, "face", true);
    const glm::vec3 centre = Vec3(entry, "position", glm::vec3(0.0f));
    const Json* nested = nullptr;
    Json single;
    if (auto it = entry.find("pieces"); it != entry.end()) {
        nested = &*it;
    } else if (auto one = entry.find("piece"); one != entry.end()) {
        // ReadList takes a list, so a lone "piece" is wrapped in one. "pieces" wins when both are
        // present.
        single = Json::array({*one});
        nested = &single;
    }
    if (!nested) {
        reader.Problem("a ring without \"piece\" or \"pieces\"");
        return;
    }
    for (int k = 0; k < count; ++k) {
        const float angle = startAngle + glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(count);
        Frame copy;
        // The offset is turned by the parent frame before it is added, so a ring inside a turned
        // group turns with it. With radius 5, count 4 and start angle 0, the copies stand at +z,
        // +x, -z and -x.
        copy.position = frame.position + frame.rotation * (centre + glm::vec3(radius * std::sin(angle), 0, radius * std::cos(angle)));
        copy.rotation = frame.rotation * (face ? Yaw(angle) : glm::quat(1, 0, 0, 0));
        reader.ReadList(*nested, copy);
    }
}

void Group(PieceReader& reader, const Json& entry, const Frame& frame) {
    Frame inner;
    // The group's own rotation does not affect its position, so the nested pieces turn about that
    // point.
    inner.position = frame.position + frame.rotation * Vec3(entry, "position", glm::vec3(0.0f));
    inner.rotation = frame.rotation * QuatFromEulerDegrees(Vec3(entry, "rotation", glm::vec3(0.0f)));
    if (auto it = entry.find("pieces"); it != entry.end()) reader.ReadList(*it, inner);
    else reader.Problem("a group without \"pieces\"");
}

}  // namespace

bool Generate(PieceReader& reader, const std::string& generator, const Json& entry, const Frame& frame) {
    if (generator == "courses") Courses(reader, entry, frame);
    else if (generator == "lattice") Lattice(reader, entry, frame);
    else if (generator == "arcade") Arcade(reader, entry, frame);
    else if (generator == "ring") Ring(reader, entry, frame);
    else if (generator == "cable") Cable(reader, entry, frame);
    else if (generator == "group") Group(reader, entry, frame);
    else return false;
    // True means only that the name is known; an expander may still have emitted nothing.
    return true;
}

}  // namespace content::landmarks
