/*
 * Registers each brick of a building as a box in a shared occlusion structure, so that block views
 * can skip bricks nobody sees. Attach fills the structure once and gives each view its group and
 * first box; the late-frame pass then lets views redraw when their hidden set changed.
 */
#include "content/landmarks/hidden_bricks.h"

#include <glm/gtc/matrix_transform.hpp>

#include "content/landmarks/piece_view.h"
#include "engine/fresh_static.h"
#include "engine/scene_object.h"
#include "gameplay/buildables/buildable_bricks.h"

namespace content::landmarks {
namespace {

struct Switch {
    bool leaveOut = true;
};
Switch& LeavingOut() { return engine::FreshStatic<Switch, Switch>(); }

}  // namespace

void HiddenBricks::SetLeavingOut(bool leaveOut) { LeavingOut().leaveOut = leaveOut; }

bool HiddenBricks::LeavesOut() { return LeavingOut().leaveOut; }

// Boxes are computed from where the pieces stand now, so place and rotate them before calling
// this.
HiddenBricks* HiddenBricks::Attach(engine::SceneObject& root) {
    std::vector<PieceView*> all;
    root.GetComponentsInChildren(all, true);
    std::vector<PieceView*> blocks;
    for (PieceView* view : all)
        if (view->Block()) blocks.push_back(view);
    if (blocks.empty()) return nullptr;

    auto* hidden = root.AddComponent<HiddenBricks>();
    for (PieceView* view : blocks) {
        const Gameplay::Buildables::BuildableBricks& block = *view->Block();
        // The group is the view's index in the list, so the view must be appended once per pass.
        const uint32_t group = static_cast<uint32_t>(hidden->views.size());
        const glm::ivec3 count = glm::max(block.BricksCount(), glm::ivec3(1));
        const glm::vec3 cell = 1.0f / glm::vec3(count);
        // Cells of the unit block [0, 1]³, in the piece's world space.
        const glm::mat4 world = block.Owner().WorldMatrix();
        engine::BoxOcclusion::BoxId first = 0;
        for (int i = 0; i < block.StepsCount(); ++i) {
            // With 4 by 2 by 2 bricks, index (3, 0, 1) has its centre at (0.875, 0.25, 0.75).
            const glm::vec3 centre = (glm::vec3(block.IndexToPosition(i)) + 0.5f) * cell;
            const auto id = hidden->occlusion.Add(group, glm::scale(glm::translate(world, centre), cell));
            if (i == 0) first = id;
        }
        hidden->views.emplace_back(view);
        view->UseHiddenBricks(hidden, group, first);
    }
    // Comes after the loop because covering bricks may belong to a block added later.
    hidden->occlusion.Build();
    return hidden;
}

void HiddenBricks::OnLateFrame() {
    // Views that already drew this frame's bricks may have had some hidden or uncovered by a later one.
    for (const engine::Ref<PieceView>& view : views)
        if (PieceView* v = view.Get()) v->RedrawBricksIfHiddenChanged();
}

}  // namespace content::landmarks
