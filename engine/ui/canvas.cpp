/*
 * Fits root canvases to the screen, while nested ones take their scale from the root. Enabling a
 * canvas links it to its rect, registers it with the UI system and fits it at once if it is a
 * root. FitScreen stores the scale that ScaleFactor then answers with: the scaler's result times
 * the user's scale, or 1 without a scaler.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

// Below a draw root the question passes upwards from canvas to canvas until a draw root answers;
// the canvas's own order then has no effect.
int Canvas::SortingOrder() const {
    if (IsDrawRoot()) return sortingOrder_;
    const SceneObject* parent = Owner().Parent();
    Canvas* above = parent ? parent->GetComponentInParent<Canvas>() : nullptr;
    return above ? above->SortingOrder() : sortingOrder_;
}

void Canvas::SetSortingOrder(int order) { sortingOrder_ = order; }

void Canvas::SetOverrideSorting(bool value) {
    if (overrideSorting_ == value) return;
    const bool registered = IsActiveAndEnabled();
    // Taken out under the old value and put back under the new one, so the flag never changes
    // while registered.
    if (registered) Engine::Current().Ui().UnregisterCanvas(this);
    overrideSorting_ = value;
    if (registered) Engine::Current().Ui().RegisterCanvas(this);
}

bool Canvas::IsRootCanvas() const {
    const SceneObject* parent = Owner().Parent();
    return !parent || !parent->GetComponentInParent<Canvas>();
}

Canvas* Canvas::RootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (const SceneObject* o = Owner().Parent(); o; o = o->Parent())
        if (Canvas* c = o->GetComponent<Canvas>()) root = c;
    return root;
}

float Canvas::ScaleFactor() const {
    const Canvas* root = IsRootCanvas() ? this : RootCanvas();
    if (root->scaleFactor_ > 0) return root->scaleFactor_;  // as of the last layout pass
    // No scale stored yet: the same formula as in FitScreen, so the two must change together.
    const CanvasScaler* scaler = root->Owner().GetComponent<CanvasScaler>();
    return scaler ? scaler->ScaleFor(Engine::Current().Ui().ScreenSize()) * Engine::Current().Ui().UserScale() : 1.0f;
}

glm::vec2 Canvas::ScreenSizeInCanvasUnits() const { return Engine::Current().Ui().ScreenSize() / ScaleFactor(); }

RectTransform* Canvas::GetRectTransform() const {
    if (RectTransform* enabled = Engine::Current().Ui().RectOf(&Owner())) return enabled;
    return Owner().GetComponent<RectTransform>();
}

void Canvas::FitScreen(glm::vec2 screenSize) {
    RectTransform* rect = GetRectTransform();
    if (!rect) return;
    const CanvasScaler* scaler = Owner().GetComponent<CanvasScaler>();
    const float scale = scaleFactor_ = scaler ? scaler->ScaleFor(screenSize) * Engine::Current().Ui().UserScale() : 1.0f;
    rect->SetLayoutDriven({0, 0}, {1, 1}, {0, 0}, {0, 0});
    if (rect->Pivot() != glm::vec2(0.5f)) rect->SetPivot({0.5f, 0.5f});
    // The position places the pivot, so half the screen size centres the canvas only with the
    // pivot set above.
    Owner().SetLocalPosition({screenSize.x * 0.5f, screenSize.y * 0.5f, Owner().LocalPosition().z});
    Owner().SetLocalScale({scale, scale, 1});
}

void Canvas::OnCreate() { RectTransform::Of(Owner()); }

void Canvas::OnEnable() {
    static uint64_t nextOrder = 0;
    enableOrder_ = ++nextOrder;
    if (RectTransform* rect = GetRectTransform()) {
        rect->canvas = this;
        rect->MarkDirty();
    }
    Engine::Current().Ui().RegisterCanvas(this);
    // Right away, not only in the next layout pass: what is built below it may measure it at once.
    if (IsRootCanvas()) FitScreen(Engine::Current().Ui().ScreenSize());
}

void Canvas::OnDisable() {
    if (RectTransform* rect = GetRectTransform(); rect && rect->canvas == this) rect->canvas = nullptr;
    Engine::Current().Ui().UnregisterCanvas(this);
}

namespace {

bool Positive(glm::vec2 v) { return v.x > 0 && v.y > 0; }

}  // namespace

bool CanvasScaler::UsesLandscapeReference(glm::vec2 screen) const {
    return scaleMode == ScaleMode::Expand && Positive(landscapeReferenceResolution) && Positive(screen) &&
           screen.x >= screen.y * landscapeAspect;
}

float CanvasScaler::ScaleFor(glm::vec2 screen) const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    const glm::vec2 reference = UsesLandscapeReference(screen) ? landscapeReferenceResolution : referenceResolution;
    if (!Positive(reference) || !Positive(screen)) return 1.0f;
    float scale = 1;
    if (scaleMode == ScaleMode::Expand) {
        // The smaller ratio keeps the whole reference visible: 1920x1080 against 1000x1000 gives
        // 1.08, a canvas about 1778x1000 units in size.
        scale = std::fmin(screen.x / reference.x, screen.y / reference.y);
    } else {
        const float w = std::log2(screen.x / reference.x);
        const float h = std::log2(screen.y / reference.y);
        const float match = std::fmin(std::fmax(matchWidthOrHeight, 0.0f), 1.0f);
        // Blending logarithms lets opposite ratios cancel out: width ratio 4 and height ratio 1 at
        // match 0.5 give 2^1 = 2, not the mean 2.5.
        scale = std::exp2(w + (h - w) * match);
    }
    // Caps the scale so that at least this many units fit: a minimum width of 800 on 400 pixels
    // allows 0.5 at most.
    if (minimumSize.x > 0) scale = std::fmin(scale, screen.x / minimumSize.x);
    if (minimumSize.y > 0) scale = std::fmin(scale, screen.y / minimumSize.y);
    return scale;
}

void CanvasScaler::OnEnable() {
    if (RectTransform* rect = Owner().GetComponent<RectTransform>()) rect->MarkDirty();
}

}  // namespace engine::ui
