#pragma once
// Which boxes of a solid mass cannot be seen from anywhere: a box each of whose six faces lies against
// other boxes that are there and opaque. Bricks laid in blocks are such a mass; drawing only the ones on
// its surface leaves the picture as it was at a fraction of the cost.
//
// The boxes are given once, with what they belong to (a group: a block, one instanced renderer), and
// Build finds, for each box, the boxes against its faces: points just beyond each face (its middle and
// four points toward its corners) must each lie inside some box. That holds for bricks in rows, for rows
// turned from layer to layer and for a little jitter; a face that reaches into open air has no coverer,
// and its box is always seen. From then on the owner says which boxes are there and opaque
// (SetOccluding), and reads which are hidden; each group counts the changes of its hidden boxes, so
// its renderer knows when to leave out others.
//
//     BoxOcclusion occlusion;
//     for (each brick) occlusion.Add(block, brickMatrix);  // the unit cube [-0.5, 0.5]³ moved, turned, scaled
//     occlusion.Build();
//     occlusion.SetOccluding(first, count, true);          // as bricks land
//     if (occlusion.GroupVersion(block) != seen) ...       // draw the bricks that are not IsHidden
//
// Setting states never allocates. Build costs a few microseconds a box.

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class BoxOcclusion {
public:
    using BoxId = uint32_t;

    // A box: the unit cube centred on the origin carried through `box` (rotation, scale, translation).
    // Ids are given in order from 0.
    BoxId Add(uint32_t group, const glm::mat4& box);
    // Finds what covers each box. Call once, after every Add.
    void Build();
    bool IsBuilt() const { return built_; }

    size_t Count() const { return boxes_.size(); }
    // The box is there and opaque: it hides what lies behind its faces. All start not occluding.
    void SetOccluding(BoxId box, bool occluding);
    // The same for `count` boxes from `first` on.
    void SetOccluding(BoxId first, uint32_t count, bool occluding);
    bool IsOccluding(BoxId box) const { return boxes_[box].occluding; }
    // Every face of the box lies against boxes that occlude: it cannot be seen.
    bool IsHidden(BoxId box) const { return boxes_[box].coverable && boxes_[box].uncovered == 0; }
    // Grows whenever a box of the group becomes hidden or shown again.
    uint64_t GroupVersion(uint32_t group) const { return group < groupVersions_.size() ? groupVersions_[group] : 0; }
    // Boxes hidden right now.
    size_t HiddenCount() const { return hidden_; }

private:
    struct Box {
        glm::mat4 toLocal;     // world to the unit cube
        uint32_t group;
        uint32_t firstCovered;  // into covered_: the boxes whose faces this one covers
        uint32_t coveredCount;
        uint16_t uncovered;     // coverers not occluding now
        bool coverable;         // every face has coverers
        bool occluding;
    };
    std::vector<BoxId> FindCoverers(BoxId box, const std::vector<std::vector<BoxId>>& cells, const glm::vec3& origin,
                                    float cellSize, const glm::ivec3& dims, bool& coverable) const;
    void ChangeUncovered(BoxId box, int delta);

    std::vector<Box> boxes_;
    std::vector<glm::mat4> matrices_;  // as added, until Build
    std::vector<BoxId> covered_;
    std::vector<uint64_t> groupVersions_;
    size_t hidden_ = 0;
    bool built_ = false;
};

}  // namespace engine
