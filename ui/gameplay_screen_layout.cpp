#include "ui/gameplay_screen_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/scene_object.h"
#include "engine/time.h"
#include "ui/common/rect_geometry.h"
#include "ui/money/swarm.h"
#include "ui/new_buildings/new_buildings.h"
#include "ui/resize_controllers/rect_resizer.h"

namespace UI {

namespace {

using engine::ui::RectTransform;

// The marker's name plate reaches this far above its anchor point.
constexpr float markerPlateReach = 78;
// The panel's pictures reach this far past the screen's right edge when the panel stands there.
constexpr float backdropReach = 40;
// Alpha per second of the boost buttons' fade.
constexpr float fadeSpeed = 5;

bool Near(glm::vec2 a, glm::vec2 b) { return glm::all(glm::lessThan(glm::abs(a - b), glm::vec2(0.01f))); }

// A rectangle hung at a point of its parent (fractions), its pivot `position` from there; nothing is
// touched when it is there already, so a settled screen marks nothing for layout.
void Place(RectTransform& rect, glm::vec2 anchor, glm::vec2 position) {
    if (!Near(rect.AnchorMin(), anchor) || !Near(rect.AnchorMax(), anchor)) rect.SetAnchors(anchor, anchor);
    if (!Near(rect.AnchoredPosition(), position)) rect.SetAnchoredPosition(position);
}

void Place(const engine::Ref<RectTransform>& ref, glm::vec2 anchor, glm::vec2 position) {
    if (RectTransform* rect = ref.Get()) Place(*rect, anchor, position);
}

Common::UI::RectGeometry PanelShape(const GameplayScreenPlan& plan, float height) {
    if (plan.landscape) return Common::UI::RectGeometry({1, 0}, {1, 0}, {-plan.panelWidth, 0}, {0, height});
    const float half = plan.panelWidth * 0.5f;
    return Common::UI::RectGeometry({0.5f, 0}, {0.5f, 0}, {-half, 0}, {half, height});
}

}  // namespace

glm::vec2 GameplayScreenLayout::CanvasSize() const {
    if (ResizeControllers::RectResizer* resizer = panel.Get())
        if (RectTransform* parent = resizer->ParentRectTransform()) return parent->Size();
    if (RectTransform* rect = boosts.Get()) return rect->ParentSize();
    return {0, 0};
}

void GameplayScreenLayout::Apply() {
    const glm::vec2 size = CanvasSize();
    if (size.x < 1 || size.y < 1) return;  // not laid out yet
    if (!Near(size, laidOutFor_)) {
        laidOutFor_ = size;
        plan_ = GameplayScreenPlan::For(size);
        ApplyPlan();
    }
    PlaceBoosts();
    PlaceAreas();
}

void GameplayScreenLayout::ApplyPlan() {
    PlacePanel();
    PlaceBars();
    if (NewBuildings* m = marker.Get()) m->topMargin = GameplayScreenPlan::barsBottom + markerPlateReach;
}

void GameplayScreenLayout::PlacePanel() {
    ResizeControllers::RectResizer* resizer = panel.Get();
    if (!resizer) return;
    std::vector<Common::UI::RectGeometry> shapes;
    for (float height : plan_.presetHeights) shapes.push_back(PanelShape(plan_, height));
    const Common::UI::RectGeometry smallest = shapes.front(), largest = shapes.back();
    resizer->SetShapes(std::move(shapes), smallest, largest);
    // Standing at the right edge, the panel's pictures reach past it, so that only the corner over the
    // view shows round.
    for (const auto& ref : panelBackdrops) {
        RectTransform* rect = ref.Get();
        if (!rect) continue;
        const float wanted = plan_.landscape ? backdropReach : 0;
        if (std::abs(rect->OffsetMax().x - wanted) > 0.01f) rect->SetOffsetMax({wanted, rect->OffsetMax().y});
    }
}

void GameplayScreenLayout::PlaceBars() {
    Place(softMoney, {0, 1}, {114, -40});
    Place(incomePerSecond, {0, 1}, {126, -82});
    Place(offlineWarning, {0, 1}, {238, -40});
    Place(hardMoney, {1, 1}, {-114, -40});
    Place(progress, {0, 0}, plan_.progressCentre);
    if (!Swarm::IsInstanced()) return;
    // The coins fly to the counters wherever they stand.
    Swarm* swarm = Swarm::Instance();
    const glm::vec2 size = plan_.canvas;
    if (RectTransform* soft = softMoney.Get()) swarm->SetTarget("Soft", (soft->RectInParent().Center()) / size);
    if (RectTransform* hard = hardMoney.Get()) swarm->SetTarget("Hard", (hard->RectInParent().Center()) / size);
}

void GameplayScreenLayout::PlaceBoosts() {
    RectTransform* container = boosts.Get();
    ResizeControllers::RectResizer* resizer = panel.Get();
    if (!container) return;
    const float panelTop = resizer ? resizer->RectTransform().RectInParent().Max().y : 0;
    // Only the buttons shown take cells: one the tutorial has not brought back yet is scaled to nothing.
    const auto isShown = [](const engine::SceneObject& button) { return button.LocalScale().x != 0; };
    int count = 0;
    for (size_t i = 0; i < container->Owner().ChildCount(); ++i) count += isShown(*container->Owner().Child(i)) ? 1 : 0;
    count = count > 0 ? count : plan_.boostCount;
    block_ = plan_.PlaceBoosts(plan_.BoostStrip(panelTop), plan_.landscape, count);
    overView_ = !plan_.landscape && block_.columns == 1;
    if (plan_.landscape && !block_.shown) {
        block_ = plan_.PlaceBoosts(plan_.BoostStripBeside(), false, count);
        overView_ = true;
    }
    // The block is laid out at its drawn size and scaled as a whole; the buttons hang at their cells.
    if (!Near(container->Pivot(), {0, 0})) container->SetPivot({0, 0});
    Place(*container, {0, 0}, block_.footprint.min);
    if (!Near(container->SizeDelta(), block_.Size())) container->SetSizeDelta(block_.Size());
    // A block scaled to nothing was hidden by someone else (the tutorial hides what it does not teach yet
    // that way): it stays so until they show it again.
    const float scale = std::max(block_.scale, 0.001f);
    const float now = container->Owner().LocalScale().x;
    if (now != 0 && std::abs(now - scale) > 0.0001f) container->Owner().SetLocalScale({scale, scale, 1});
    int cell = 0;
    for (size_t i = 0; i < container->Owner().ChildCount(); ++i) {
        engine::SceneObject& button = *container->Owner().Child(i);
        RectTransform* rect = button.GetComponent<RectTransform>();
        if (rect && (isShown(button) || count == plan_.boostCount)) Place(*rect, {0, 0}, block_.CellCentre(cell++));
    }
    FadeBoosts(block_.shown);
    // Over the view the buttons are in the marker's way; beside it (wide) they stand over the panel.
    if (NewBuildings* m = marker.Get()) {
        // (Beside a wide panel the marker's area already leaves the column out.)
        if (block_.shown && overView_ && !plan_.landscape) m->SetKeepOut(container->ScreenRect());
        else m->SetKeepOut(std::nullopt);
    }
}

namespace {

// A rectangle stretched over its parent with its edges `inset` in from the parent's (left, bottom,
// right, top); moved only by more than half a unit, so a settled panel does not make the camera refit.
void Inset(RectTransform* rect, glm::vec4 inset) {
    if (!rect) return;
    if (!Near(rect->AnchorMin(), {0, 0}) || !Near(rect->AnchorMax(), {1, 1})) rect->SetAnchors({0, 0}, {1, 1});
    const glm::vec2 lo{inset.x, inset.y}, hi{-inset.z, -inset.w};
    if (glm::any(glm::greaterThan(glm::abs(rect->OffsetMin() - lo), glm::vec2(0.5f)))) rect->SetOffsetMin(lo);
    if (glm::any(glm::greaterThan(glm::abs(rect->OffsetMax() - hi), glm::vec2(0.5f)))) rect->SetOffsetMax(hi);
}

}  // namespace

void GameplayScreenLayout::PlaceAreas() {
    ResizeControllers::RectResizer* resizer = panel.Get();
    const bool panelShown = resizer && resizer->Owner().ActiveInHierarchy();
    const engine::ui::Rect menu = panelShown ? resizer->RectTransform().RectInParent() : engine::ui::Rect{};
    const float w = plan_.canvas.x;
    const float panelTop = panelShown ? std::max(menu.Max().y, 0.0f) : 0;
    Inset(viewArea.Get(), {0, plan_.PanelSpansTheWidth() ? panelTop : 0, 0, 0});
    glm::vec4 framing{0, 0, 0, 0};
    if (plan_.landscape) {
        framing.z = panelShown ? std::max(w - menu.min.x, 0.0f) : 0;
        // A column beside the panel stands over the view's edge: the building is framed beside it.
        if (block_.shown && overView_) framing.z = std::max(framing.z, w - block_.footprint.min.x);
    } else {
        framing.y = panelTop;
        // A block two buttons wide would stand over the building: the building is framed beside it.
        if (block_.shown && block_.columns > 1) framing.z = std::max(w - block_.footprint.min.x, 0.0f);
    }
    Inset(framingArea.Get(), framing);
    Inset(markerArea.Get(), framing);
}

void GameplayScreenLayout::FadeBoosts(bool shown) {
    engine::ui::CanvasGroup* group = boostsGroup.Get();
    if (!group) return;
    const float step = static_cast<float>(engine::Time::UnscaledFrameTime()) * fadeSpeed;
    group->alpha = std::clamp(group->alpha + (shown ? step : -step), 0.0f, 1.0f);
    group->blocksRaycasts = group->interactable = shown;
}

}  // namespace UI
