#pragma once
// Reads the pieces of a landmark's data file, expanding the generators (courses, lattices, arcades,
// rings, groups) into plain pieces. Bad entries are logged and skipped; nothing here throws.

#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/landmarks/piece_data.h"

namespace content::landmarks {

class PieceReader {
public:
    using Json = nlohmann::json;

    // The "pieces" list of a building file; `clean` turns false when something was skipped.
    static std::vector<PieceData> Read(std::string_view buildingName, std::string_view json, bool& clean);

    // Where a list of entries is placed: nested groups carry their own position and rotation.
    struct Frame {
        glm::vec3 position{0.0f};
        glm::quat rotation{1, 0, 0, 0};
        PieceData Apply(PieceData piece) const;
    };

    PieceReader(std::string_view buildingName, std::vector<PieceData>& out) : building(buildingName), out(out) {}
    void ReadList(const Json& list, const Frame& frame);
    bool Clean() const { return clean; }

    // A plain piece entry, or nothing (logged) when it is unusable.
    bool ReadPiece(const Json& entry, PieceData& piece);
    void Problem(const std::string& what);
    void Emit(const Frame& frame, PieceData piece);

private:
    void ReadEntry(const Json& entry, const Frame& frame);

    std::string_view building;
    std::vector<PieceData>& out;
    bool clean = true;
};

// Euler angles in degrees, applied z, then x, then y.
glm::quat QuatFromEulerDegrees(const glm::vec3& degrees);

}  // namespace content::landmarks
