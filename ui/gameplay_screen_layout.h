#pragma once
// Lays the gameplay screen out for the canvas it is on (GameplayScreenPlan says where things go): the
// menu panel's shapes, the bars at the top, the boost buttons' block, the areas the 3D view draws and
// frames in, the marker's area, and where the coins fly. It looks every frame, after all movement: the
// shapes change when the canvas does; the buttons and the areas follow the panel as it moves.
//
// The camera draws above the panel while the panel spans the screen's width, and under all of the
// screen beside a panel that leaves some of it free; it frames the building where neither the panel nor
// a block of boost buttons two wide is.

#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "ui/gameplay_screen_plan.h"

namespace UI::ResizeControllers {
class RectResizer;
}

namespace UI {

class NewBuildings;

class GameplayScreenLayout : public engine::Cloneable<GameplayScreenLayout> {
public:
    // --- set with the scene (each optional)
    engine::Ref<ResizeControllers::RectResizer> panel;
    // The panel's own pictures that reach past its edges (so only its top corners show round).
    std::vector<engine::Ref<engine::ui::RectTransform>> panelBackdrops;
    // The bars at the top.
    engine::Ref<engine::ui::RectTransform> softMoney, hardMoney, incomePerSecond, offlineWarning, progress;
    // The boost buttons' parent (its children are the buttons, in order) and the group that fades them.
    engine::Ref<engine::ui::RectTransform> boosts;
    engine::Ref<engine::ui::CanvasGroup> boostsGroup;
    // Where the camera draws, where it frames the building, where the marker floats (stretched over
    // their canvases; the layout moves their edges).
    engine::Ref<engine::ui::RectTransform> viewArea, framingArea, markerArea;
    engine::Ref<NewBuildings> marker;

    const GameplayScreenPlan& Plan() const { return plan_; }
    // The boost buttons as last placed.
    const GameplayScreenPlan::BoostBlock& Boosts() const { return block_; }
    // Lays out now (the frame's own update does this after all movement).
    void Apply();

protected:
    void OnEnable() override { Apply(); }
    void OnLateFrame() override { Apply(); }

private:
    glm::vec2 CanvasSize() const;
    void ApplyPlan();
    void PlacePanel();
    void PlaceBars();
    void PlaceBoosts();
    void PlaceAreas();
    void FadeBoosts(bool shown);

    GameplayScreenPlan plan_;
    GameplayScreenPlan::BoostBlock block_;
    bool overView_ = false;  // the buttons stand over the 3D view (not over the panel)
    glm::vec2 laidOutFor_{-1, -1};
};

}  // namespace UI
