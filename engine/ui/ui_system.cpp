/*
 * Lays out, hit-tests and draws the trees of enabled canvases. UpdateLayout empties the queue of
 * dirty rectangles; after that RaycastAll and BuildDrawList run the same Walk over DrawRoots, so
 * taps and drawing agree on position, clip and order. Walk hands world matrix, size, alpha and
 * clip from parent to child, and a visitor does the work at each node. RaycastAll does not run the
 * layout itself, so the caller must have it up to date.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_controller.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

namespace {

// The x-y part of a world matrix (UI lies in a plane facing the screen).
struct Affine2 {
    float a, b, c, d, tx, ty;  // x' = a x + c y + tx, y' = b x + d y + ty
    explicit Affine2(const glm::mat4& m) : a(m[0][0]), b(m[0][1]), c(m[1][0]), d(m[1][1]), tx(m[3][0]), ty(m[3][1]) {}
    glm::vec2 Apply(glm::vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Solves Apply for p. With a = d = 2, b = c = 0 and an offset of (10, 0), the point (30, 8)
    // gives (10, 4). A zero determinant, such as a scale of 0 on one axis, has no inverse: `out`
    // is left as it was.
    bool Invert(glm::vec2 p, glm::vec2& out) const {
        const float det = a * d - b * c;
        if (det == 0) return false;
        const float x = p.x - tx, y = p.y - ty;
        out = {(d * x - c * y) / det, (a * y - b * x) / det};
        return true;
    }
    // Takes all four corners because under rotation any of them can be the outermost. The result
    // is upright, so a rotated mask clips to the box around it.
    Rect Bounds(const Rect& local) const {
        const glm::vec2 p0 = Apply(local.min), p1 = Apply(local.Max()), p2 = Apply({local.min.x, local.Max().y}),
                        p3 = Apply({local.Max().x, local.min.y});
        return Rect::FromMinMax(glm::min(glm::min(p0, p1), glm::min(p2, p3)), glm::max(glm::max(p0, p1), glm::max(p2, p3)));
    }
};

// Puts the pivot at the origin: size (100, 40) with pivot (0.5, 0) spans (-50, 0) to (50, 40).
Rect LocalRect(glm::vec2 size, glm::vec2 pivot) { return {-pivot * size, size}; }

// parent × the child's local matrix; most UI is not rotated, and then this is a few multiplications.
glm::mat4 ChildWorld(const glm::mat4& parent, const SceneObject& child) {
    const glm::quat& r = child.LocalRotation();
    // The comparison is exact on purpose: a rotation that is only nearly none takes the general
    // path, which is slower but gives the right matrix.
    if (r.w != 1.0f || r.x != 0.0f || r.y != 0.0f || r.z != 0.0f) return parent * child.LocalMatrix();
    const glm::vec3& p = child.LocalPosition();
    const glm::vec3& s = child.LocalScale();
    glm::mat4 m;
    m[0] = parent[0] * s.x;
    m[1] = parent[1] * s.y;
    m[2] = parent[2] * s.z;
    m[3] = parent[0] * p.x + parent[1] * p.y + parent[2] * p.z + parent[3];
    return m;
}

glm::vec2 ChildSize(const RectTransform& child, glm::vec2 parentSize) {
    return parentSize * (child.AnchorMax() - child.AnchorMin()) + child.SizeDelta();
}

Color32 Tint(Color32 v, const Color& c, float alpha) {
    const auto mul = [](uint8_t x, float f) {
        const float r = x * f;
        return static_cast<uint8_t>(r >= 255.0f ? 255 : r <= 0 ? 0 : r + 0.5f);
    };
    return {mul(v.r, c.r), mul(v.g, c.g), mul(v.b, c.b), mul(v.a, c.a * alpha)};
}

}  // namespace

// What a node takes from its ancestors. `clip` means something only while `clipped` is set, and is
// in the space that `world` maps to.
struct UiSystem::WalkState {
    glm::mat4 world{1.0f};
    glm::vec2 size{0, 0};
    float alpha = 1;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;
};

UiSystem::UiSystem(const Screen& screen) : screen_(screen), events_(std::make_unique<EventSystem>(*this)) {}
// Defined here because unique_ptr needs the complete EventSystem type to delete it.
UiSystem::~UiSystem() = default;

void UiSystem::RegisterCanvas(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void UiSystem::UnregisterCanvas(Canvas* canvas) { std::erase(canvases_, canvas); }

void UiSystem::GraphicEnabled(Graphic*) { ++graphicCount_; }
void UiSystem::GraphicDisabled(Graphic*) {
    // The count is unsigned; without the test a surplus call would wrap it to a huge number.
    if (graphicCount_ > 0) --graphicCount_;
}

// Duplicates are let in: UpdateLayout passes over entries that are no longer dirty.
void UiSystem::MarkDirty(RectTransform* rect) { dirty_.emplace_back(rect); }
void UiSystem::RectEnabled(RectTransform* rect) { rects_.Set(&rect->Owner(), rect); }
void UiSystem::RectDisabled(RectTransform* rect) { rects_.EraseIf(&rect->Owner(), rect); }

// Returns a member that the next call clears and refills, so nothing run while looping over the
// result may call this again.
const std::vector<Canvas*>& UiSystem::DrawRoots() {
    drawRoots_.clear();
    for (Canvas* c : canvases_)
        if (c->IsDrawRoot()) drawRoots_.push_back(c);
    // Insertion sort: stable, in place, and the list is short and nearly sorted from frame to frame.
    for (size_t i = 1; i < drawRoots_.size(); ++i) {
        Canvas* c = drawRoots_[i];
        const int order = c->SortingOrder();
        size_t j = i;
        for (; j > 0; --j) {
            Canvas* prev = drawRoots_[j - 1];
            const int prevOrder = prev->SortingOrder();
            // Equal orders keep the canvas enabled earlier below. Orders 5, 0, 5 with enable
            // orders 1, 2, 3 come out as the second, the first, then the third.
            if (prevOrder < order || (prevOrder == order && prev->EnableOrder() < c->EnableOrder())) break;
            drawRoots_[j] = prev;
        }
        drawRoots_[j] = c;
    }
    return drawRoots_;
}

// --- layout ------------------------------------------------------------------------------------------------

void UiSystem::SetUserScale(float scale) {
    // Written as a negated test so that NaN is refused too; `scale <= 0` would let it through.
    if (!(scale > 0) || scale == userScale_) return;
    userScale_ = scale;
    laidOutFor_ = {-1, -1};  // the next pass lays out every root canvas, as after a resize
}

void UiSystem::UpdateLayout() {
    if (screen_.Size() != laidOutFor_) {
        laidOutFor_ = screen_.Size();
        for (Canvas* c : canvases_)
            if (c->IsRootCanvas())
                if (RectTransform* r = c->GetRectTransform()) r->MarkDirty();
    }
    // Listeners of OnRectChanged may change rectangles again; those are laid out in a further round.
    for (int round = 0; round < 8 && !dirty_.empty(); ++round) {
        // Rectangles marked during this round go into the other vector, so the one being looped
        // over does not change. Whatever is left after the eighth round waits for the next call,
        // which keeps listeners that undo each other from hanging the frame.
        dirtyWork_.swap(dirty_);
        for (const Ref<RectTransform>& ref : dirtyWork_) {
            RectTransform* rect = ref.Get();
            if (!rect || !rect->IsDirty()) continue;
            if (!rect->Owner().ActiveInHierarchy()) {
                rect->ClearDirty();  // laid out when it becomes active again
                continue;
            }
            Canvas* canvas = rect->canvas;
            if (canvas && canvas->IsRootCanvas()) {
                canvas->FitScreen(ScreenSize());  // its scale first: the size below depends on it
                LayoutSubtree(*rect, canvas->ScreenSizeInCanvasUnits(), {0, 0});
            } else {
                const RectTransform* parent = rect->ParentRect();
                LayoutSubtree(*rect, rect->ParentSize(), parent ? parent->Pivot() : glm::vec2(0));
            }
        }
        dirtyWork_.clear();
    }
}

// Works from the top down, since a child's size and position come from its parent's size and
// pivot. The order within a node matters: position, controllers, position again, then
// FinishLayout, and the children last.
void UiSystem::LayoutSubtree(RectTransform& rect, glm::vec2 parentSize, glm::vec2 parentPivot) {
    SceneObject& object = rect.Owner();
    Canvas* canvas = rect.canvas;
    if (canvas && canvas->IsRootCanvas()) canvas->FitScreen(ScreenSize());
    else rect.ApplyLocalPosition(parentSize, parentPivot);
    if (!rect.controllers.empty()) {
        // The first pass runs the controllers that size the rectangle itself, the second the
        // others, which can then rely on its final size.
        for (int pass = 0; pass < 2; ++pass)
            for (size_t i = 0; i < rect.controllers.size(); ++i)
                if (rect.controllers[i]->SizesItself() == (pass == 0)) rect.controllers[i]->SetLayout(rect);
        if (!(canvas && canvas->IsRootCanvas())) rect.ApplyLocalPosition(parentSize, parentPivot);  // a fitter may have resized it
    }
    rect.FinishLayout(parentSize);
    const glm::vec2 size = ChildSize(rect, parentSize);
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        SceneObject* child = object.Child(i);
        if (!child->ActiveInHierarchy()) continue;
        // A child without an enabled rectangle ends the descent: nothing below it is laid out from
        // here.
        if (RectTransform* childRect = RectOf(child)) LayoutSubtree(*childRect, size, rect.Pivot());
    }
}

// --- walking the canvas trees ------------------------------------------------------------------------------

template <class Visit>
void UiSystem::Walk(Canvas& root, Visit&& visit) {
    RectTransform* rect = root.GetRectTransform();
    if (!rect || !root.Owner().ActiveInHierarchy()) return;
    WalkState state;
    state.world = root.Owner().WorldMatrix();
    if (root.IsRootCanvas()) {
        state.size = root.ScreenSizeInCanvasUnits();
    } else {
        // A nested canvas drawn on its own still takes what its ancestors say.
        state.size = rect->Size();
        if (const SceneObject* parent = root.Owner().Parent()) {
            state.alpha = CanvasGroup::AlphaAt(*parent);
            // Climbs from the inside out, while WalkNode descends; intersecting masks gives the
            // same clip in either order. One active group that lets raycasts through is enough to
            // turn them off for the whole tree.
            for (const SceneObject* o = parent; o; o = o->Parent()) {
                const CanvasGroup* g = o->GetComponent<CanvasGroup>();
                if (g && g->IsActiveAndEnabled() && !g->blocksRaycasts) state.blocksRaycasts = false;
                const RectMask* m = o->GetComponent<RectMask>();
                if (m && m->IsActiveAndEnabled()) {
                    const Rect r = o->GetComponent<RectTransform>()->ScreenRect();
                    state.clip = state.clipped ? state.clip.Intersect(r) : r;
                    state.clipped = true;
                }
            }
        }
    }
    WalkNode(*rect, state, visit);
}

// Visits a node before its children and siblings by index, so later visits lie on top. The node's
// own group applies before the visit but its mask after it: a mask clips its descendants, not its
// own graphic.
template <class Visit>
void UiSystem::WalkNode(RectTransform& rect, const WalkState& parentState, Visit& visit) {
    WalkState state = parentState;
    if (const CanvasGroup* g = rect.group) {
        // A group at 0.5 inside another at 0.5 gives 0.25, or 0.5 when it ignores its parents.
        // That flag affects alpha only; blocksRaycasts, once false, stays false further down.
        state.alpha = g->ignoreParentGroups ? g->alpha : state.alpha * g->alpha;
        if (!g->blocksRaycasts) state.blocksRaycasts = false;
    }
    const Rect local = LocalRect(state.size, rect.Pivot());
    visit(rect, state, local);
    if (rect.mask) {
        const Rect r = Affine2(state.world).Bounds(local);
        state.clip = state.clipped ? state.clip.Intersect(r) : r;
        state.clipped = true;
    }
    SceneObject& object = rect.Owner();
    if (object.ChildCount() == 0) return;
    WalkState childState = state;  // one copy for all children: only world and size differ
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        SceneObject* child = object.Child(i);
        if (!child->ActiveInHierarchy()) continue;
        RectTransform* childRect = RectOf(child);
        // A canvas with its own sorting is left out with everything below it, because it is walked
        // as a draw root and would otherwise appear twice.
        if (!childRect || (childRect->canvas && childRect->canvas->OverrideSorting())) continue;
        childState.world = ChildWorld(state.world, *child);
        childState.size = ChildSize(*childRect, state.size);
        WalkNode(*childRect, childState, visit);
    }
}

// --- hit tests ---------------------------------------------------------------------------------------------

void UiSystem::RaycastAll(glm::vec2 point, std::vector<RaycastResult>& hits) {
    hits.clear();
    int depth = 0;
    for (Canvas* root : DrawRoots()) {
        const int order = root->SortingOrder();
        Walk(*root, [&](RectTransform& rect, const WalkState& state, const Rect& local) {
            Graphic* g = rect.graphic;
            if (!g) return;
            // Counts each graphic, even those that take no taps, and runs on across roots, so a
            // larger depth is on top over all canvases.
            ++depth;
            if (!state.blocksRaycasts || !g->raycastTarget || !g->IsActiveAndEnabled()) return;
            if (state.clipped && !state.clip.Contains(point)) return;
            glm::vec2 p;
            // Bringing the point into local space lets a rotated or scaled rectangle be tested
            // exactly; the graphic's own shape test comes last, for points already inside.
            if (!Affine2(state.world).Invert(point, p) || !local.Contains(p) || !g->HitsLocalPoint(p)) return;
            hits.push_back({g, &rect.Owner(), order, depth});
        });
    }
    // The walk goes from bottom to top, and callers expect the topmost hit first.
    std::reverse(hits.begin(), hits.end());
}

void UiSystem::ProcessInput(input::Input& input) {
    UpdateLayout();
    events_->Process(input);
}

// --- drawing -----------------------------------------------------------------------------------------------

void UiSystem::BuildDrawList() {
    UpdateLayout();
    drawList_.Clear();
    drawList_.screenSize = ScreenSize();
    for (Canvas* root : DrawRoots()) {
        Walk(*root, [&](RectTransform& rect, const WalkState& state, const Rect& local) {
            Graphic* g = rect.graphic;
            // Returning skips this graphic only; its children are still walked, and a group that
            // ignores its parents can be visible again.
            if (!g || !g->IsActiveAndEnabled() || !(state.alpha > 0)) return;
            AppendGraphic(*g, state.world, local, state.alpha, state.clipped, state.clip);
        });
    }
}

void UiSystem::AppendGraphic(Graphic& graphic, const glm::mat4& world, const Rect& local, float alpha, bool clipped, const Rect& clip) {
    if (clipped && (clip.size.x <= 0 || clip.size.y <= 0)) return;
    // Wholly transparent graphics (a full-screen tap area, a faded group) still take taps but draw
    // nothing: on a software renderer filling them cost more than everything else the UI draws.
    const Color tint = graphic.color * graphic.tint;
    if (alpha <= 0 || tint.a <= 0) return;
    const MeshBuilder& mesh = graphic.Mesh(local);
    if (mesh.indices.empty()) return;
    const TextureId texture = graphic.Texture(), mask = graphic.MaskTexture();
    // Without a mask the size is fixed at 1, so that differing unused sizes do not split a batch.
    const float maskSize = mask == WhiteTexture ? 1.0f : graphic.MaskSize();
    DrawList& list = drawList_;
    // Valid only until the push_back below, which may move the commands.
    const DrawCommand* last = list.commands.empty() ? nullptr : &list.commands.back();
    // Compares with the last command alone: joining an earlier one would draw this graphic beneath
    // those in between.
    const bool sameBatch = last && last->texture == texture && last->clipped == clipped && (!clipped || last->clip == clip) &&
                           last->mask == mask && last->maskSize == maskSize;
    if (!sameBatch)
        list.commands.push_back({texture, clipped, clip, static_cast<uint32_t>(list.indices.size()), 0, mask, maskSize});
    // Mesh indices count from 0, so they are shifted past the vertices already in the list: with 8
    // there, 0, 1, 2 become 8, 9, 10.
    const uint32_t base = static_cast<uint32_t>(list.vertices.size());
    const Affine2 m(world);
    const bool plain = tint == Color{} && alpha >= 1;
    list.vertices.resize(base + mesh.vertices.size());
    UiVertex* out = list.vertices.data() + base;
    for (const UiVertex& v : mesh.vertices) *out++ = {m.Apply(v.position), v.uv, plain ? v.color : Tint(v.color, tint, alpha), v.shape};
    const size_t firstIndex = list.indices.size();
    list.indices.resize(firstIndex + mesh.indices.size());
    uint32_t* index = list.indices.data() + firstIndex;
    for (uint32_t i : mesh.indices) *index++ = base + i;
    // Indices are appended at the end, so the last command's range stays contiguous and growing
    // its count covers the new ones.
    list.commands.back().indexCount += static_cast<uint32_t>(mesh.indices.size());
}

}  // namespace engine::ui
