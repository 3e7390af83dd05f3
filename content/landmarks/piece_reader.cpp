/*
 * Parses a building's JSON into a flat list of pieces. Read starts ReadList, which passes each
 * entry to ReadEntry; that either reads a plain piece and emits it, or calls Generate, which calls
 * back into the same reader. Frames carry the accumulated position and rotation down this
 * recursion, and Emit applies them at the end. An unusable entry goes to Problem, which logs it
 * and clears the clean flag, and reading continues with the next.
 */
#include "content/landmarks/piece_reader.h"

#include <algorithm>

#include "content/landmarks/json_fields.h"
#include "content/landmarks/piece_generators.h"
#include "engine/log.h"

namespace content::landmarks {
namespace {

using namespace fields;

// Pieces must stay small enough to draw and to count: a block of at most this many bricks per axis.
constexpr int maxBricksPerAxis = 16;
constexpr int maxSliceSteps = 100;
constexpr float maxClipSeconds = 60;
// Counted after the generators have expanded, across the whole building.
constexpr size_t maxPiecesPerBuilding = 4000;

}  // namespace

int PieceData::StepsCount() const {
    switch (kind) {
        case Kind::Bricks: return bricks.x * bricks.y * bricks.z;
        case Kind::Slice: return steps;
        // Fractions are cut off: a clip of 2.7 seconds takes 2 steps. ReadPiece keeps clips at 1
        // or more, so pieces it reads have at least one step.
        case Kind::Animation: return static_cast<int>(clip);
    }
    return 0;
}

glm::quat QuatFromEulerDegrees(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // The rightmost factor acts first, so changing the order changes what every rotated entry
    // means.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

PieceData PieceReader::Frame::Apply(PieceData piece) const {
    // Rotated before it is shifted, so the piece's offset turns with its frame.
    piece.position = position + rotation * piece.position;
    piece.rotation = rotation * piece.rotation;
    return piece;
}

std::vector<PieceData> PieceReader::Read(std::string_view buildingName, std::string_view json, bool& clean) {
    std::vector<PieceData> pieces;
    // The final false turns parse exceptions off; malformed text yields a discarded value, tested
    // below.
    Json document = Json::parse(json.begin(), json.end(), nullptr, false);
    PieceReader reader(buildingName, pieces);
    if (document.is_discarded() || !document.is_object()) {
        reader.Problem("not a JSON object");
    } else if (auto it = document.find("pieces"); it == document.end() || !it->is_array()) {
        reader.Problem("no \"pieces\" list");
    } else {
        reader.ReadList(*it, Frame{});
    }
    // Combined with the caller's value, so a failure in an earlier file survives; the caller must
    // start with true.
    clean = clean && reader.Clean();
    return pieces;
}

void PieceReader::Problem(const std::string& what) {
    clean = false;
    engine::Log::Error("Landmark " + std::string(building) + ": " + what);
}

void PieceReader::Emit(const Frame& frame, PieceData piece) {
    // Pieces beyond the cap are dropped, while those already listed stay.
    if (out.size() >= maxPiecesPerBuilding) {
        if (out.size() == maxPiecesPerBuilding) Problem("more than " + std::to_string(maxPiecesPerBuilding) + " pieces");
        return;
    }
    out.push_back(frame.Apply(std::move(piece)));
}

void PieceReader::ReadList(const Json& list, const Frame& frame) {
    if (!list.is_array()) {
        Problem("a piece list is not a list");
        return;
    }
    for (const Json& entry : list) ReadEntry(entry, frame);
}

void PieceReader::ReadEntry(const Json& entry, const Frame& frame) {
    if (!entry.is_object()) {
        Problem("a piece entry is not an object");
        return;
    }
    if (entry.contains("generate")) {
        const std::string generator = Text(entry, "generate");
        if (!Generate(*this, generator, entry, frame)) Problem("unknown generator \"" + generator + "\"");
        return;
    }
    PieceData piece;
    if (ReadPiece(entry, piece)) Emit(frame, std::move(piece));
}

// Also reads the generators' templates. Pass a fresh piece: dependencies are appended, not
// replaced, and a false return can leave it partly filled.
bool PieceReader::ReadPiece(const Json& entry, PieceData& piece) {
    const std::string kind = Text(entry, "kind", "bricks");
    if (kind == "bricks") piece.kind = PieceData::Kind::Bricks;
    else if (kind == "slice") piece.kind = PieceData::Kind::Slice;
    else if (kind == "animation") piece.kind = PieceData::Kind::Animation;
    else {
        Problem("unknown piece kind \"" + kind + "\"");
        return false;
    }
    piece.element = Text(entry, "element");
    if (piece.element.empty()) {
        Problem("a piece without element");
        return false;
    }
    const std::string placement = Text(entry, "placement", "exterior");
    // Any text other than "interior" counts as exterior, without a log entry.
    piece.placement = placement == "interior" ? PieceData::Placement::Interior : PieceData::Placement::Exterior;
    piece.shape = Text(entry, "shape", "box");
    piece.position = Vec3(entry, "position", glm::vec3(0.0f));
    piece.rotation = QuatFromEulerDegrees(Vec3(entry, "rotation", glm::vec3(0.0f)));
    // Zero and negative sizes are raised to 0.01, so no axis collapses or mirrors.
    piece.size = glm::max(Vec3(entry, "size", glm::vec3(1.0f)), glm::vec3(0.01f));
    // Out-of-range counts are adjusted silently: 40 becomes 16 and 0 becomes 1.
    piece.bricks = glm::clamp(IVec3(entry, "bricks", glm::ivec3(1)), glm::ivec3(1), glm::ivec3(maxBricksPerAxis));
    piece.steps = std::clamp(Integer(entry, "steps", 10), 1, maxSliceSteps);
    piece.range = Vec2(entry, "range", glm::vec2(0, 1));
    piece.direction = Vec3(entry, "direction", glm::vec3(0, 1, 0));
    piece.clip = std::clamp(Number(entry, "clip", 1), 1.0f, maxClipSeconds);
    piece.motion = Text(entry, "motion", "rise");
    piece.id = Text(entry, "id");
    if (auto it = entry.find("after"); it != entry.end() && it->is_array())
        for (const Json& id : *it)
            if (id.is_string()) piece.after.push_back(id.get<std::string>());
    return true;
}

}  // namespace content::landmarks
