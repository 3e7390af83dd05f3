/*
 * Lays a copied hand template over a target and keeps it there. Create hangs the copy from the
 * outermost canvas, sets its target and calls Follow at once; after that the late frame repeats
 * Follow, which converts the target's screen rectangle to canvas units and lets Place choose the
 * side the hand comes from. Gestures run separately: OnCreate sorts the clips into two names, and
 * Show remembers the clip so that OnEnable can replay it.
 */
#include "ui/tutorial/pointer_hint.h"

#include <algorithm>
#include <cctype>

#include <glm/gtc/quaternion.hpp>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "ui/tutorial/hint_canvas.h"

namespace UI::Tutorial {
namespace {

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    // The character is taken as unsigned because tolower has undefined behaviour for negative
    // values other than EOF.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

}  // namespace

PointerHint* PointerHint::Create(std::string_view templatePath, engine::SceneObject& target, float turn) {
    engine::Engine& engine = engine::Current();
    engine::SceneObject* source = engine.GetAssets().LoadTemplate(std::string(templatePath));
    if (!source || !source->GetComponent<PointerHint>()) {
        engine::Log::Error("No pointer hint template at " + std::string(templatePath));
        return nullptr;
    }
    // Under the target's root canvas, beside everything that could clip the target.
    engine::SceneObject* root = nullptr;
    // Starts at the target itself and does not stop at the first canvas, so the outermost one
    // wins.
    for (engine::SceneObject* o = &target; o; o = o->Parent())
        if (o->GetComponent<engine::ui::Canvas>()) root = o;
    engine::SceneObject* copy = engine.Instantiate(*source, root ? root : &target);
    copy->SetLocalRotation(glm::angleAxis(glm::radians(turn), glm::vec3(0, 0, 1)));
    RaiseAboveRootCanvas(*copy);
    PointerHint* hint = copy->GetComponent<PointerHint>();
    if (root) {
        hint->target = &target;
        hint->Follow();
    } else {
        // With no canvas to measure against, the copy is a child of the target and is stretched
        // instead; its target is not set here.
        engine::ui::RectTransform::Of(*copy).Stretch();
    }
    return hint;
}

void PointerHint::Follow() {
    engine::SceneObject* followed = target.Get();
    if (!followed) return;
    const auto* targetRect = followed->GetComponent<engine::ui::RectTransform>();
    // Only the direct parent is asked for a canvas, so the hint must hang right under the canvas
    // object; anywhere else it counts as hidden.
    const auto* canvas = Owner().Parent() ? Owner().Parent()->GetComponent<engine::ui::Canvas>() : nullptr;
    engine::ui::Rect onScreen;
    if (targetRect && followed->ActiveInHierarchy()) onScreen = targetRect->ScreenRect();
    // A target that is hidden (switched off, or shrunk to nothing) hides its hand.
    const bool visible = canvas && onScreen.size.x > 0.5f && onScreen.size.y > 0.5f;
    // Switches the tip's object and leaves the owner alone, so Follow can go on checking whether
    // the target is back.
    if (engine::ui::RectTransform* t = tip.Get())
        if (t->Owner().ActiveSelf() != visible) t->Owner().SetActive(visible);
    if (!visible) return;
    const float scale = canvas->ScaleFactor();
    engine::ui::RectTransform& own = engine::ui::RectTransform::Of(Owner());
    // Screen units become canvas units: at a scale factor of 2, a target 200 wide centred at x =
    // 600 gives a width of 100 and a position of 300.
    const glm::vec2 size = onScreen.size / scale, at = onScreen.Center() / scale;
    // Both anchors must sit at (0, 0), because the position set below is measured from the
    // canvas's corner.
    if (own.AnchorMin() != glm::vec2(0) || own.AnchorMax() != glm::vec2(0)) own.SetAnchors({0, 0}, {0, 0});
    if (own.SizeDelta() != size) own.SetSizeDelta(size);
    if (own.AnchoredPosition() != at) own.SetAnchoredPosition(at);
    Place(engine::Current().Ui().ScreenSize());
}

void PointerHint::OnCreate() {
    // Also covers a hint that was not made through Create.
    RaiseAboveRootCanvas(Owner());
    engine::AnimationPlayer* player = animation.Get();
    if (!player) return;
    // If several clips match the same gesture, the last one wins; if none does, the name keeps the
    // value it had.
    for (size_t i = 0; i < player->ClipCount(); ++i) {
        const std::string& name = player->StateAt(i).Name();
        const std::string lowered = Lowered(name);
        if (lowered.find("tap") != std::string::npos)
            tapAnimationName = name;
        else if (lowered.find("press") != std::string::npos)
            pressAnimationName = name;
        else
            engine::Log::Warning("Unknown hint gesture animation " + name);
    }
}

void PointerHint::OnEnable() {
    if (!lastAnimation.empty())
        if (engine::AnimationPlayer* player = animation.Get()) player->Play(lastAnimation);
}

void PointerHint::Show(const std::string& clip) {
    // An empty name is stored too: the next OnEnable then plays nothing, but a clip already
    // playing is not stopped here.
    lastAnimation = clip;
    if (clip.empty()) return;
    if (engine::AnimationPlayer* player = animation.Get()) player->Play(clip);
}

void PointerHint::ShowTap() { Show(tapAnimationName); }
void PointerHint::ShowPress() { Show(pressAnimationName); }

void PointerHint::Dispose() { engine::Current().Destroy(&Owner()); }

void PointerHint::SetTipAnchor(glm::vec2 anchor) {
    tipAnchor_ = anchor;
    // The zero size makes TryPlacement apply the new anchor and turn without measuring; the next
    // Follow with a visible target judges the fit.
    TryPlacement(placement_, glm::vec2(0));
}

// 0: from the lower right (as authored), 1: lower left, 2: upper right, 3: upper left.
float PointerHint::TryPlacement(int placement, glm::vec2 screenSize) {
    // Placement 3 with the defaults is from above and from the left: the anchor (0.5, 0) is
    // mirrored to (0.5, 1), and the angle goes from 24 to 180 - 24 = 156, then to -156.
    const bool fromAbove = placement >= 2, fromLeft = placement % 2 == 1;
    const glm::vec2 anchor = fromAbove ? glm::vec2(tipAnchor_.x, 1 - tipAnchor_.y) : tipAnchor_;
    float angle = fromAbove ? 180 - armAngle : armAngle;
    if (fromLeft) angle = -angle;
    engine::ui::RectTransform* tipRect = tip.Get();
    if (tipRect) {
        if (tipRect->AnchorMin() != anchor || tipRect->AnchorMax() != anchor) tipRect->SetAnchors(anchor, anchor);
        // Place may try several sides within one call, so the new anchor has to take effect before
        // the hand's rectangle is read below.
        tipRect->ApplyLocalPosition();
    }
    engine::SceneObject* turned = arm.Get();
    if (!turned) return 1;
    turned->SetLocalRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0, 0, 1)));
    if (screenSize.x <= 0 || screenSize.y <= 0) return 1;
    // Judged at full size, so the pressing gesture never makes it change sides.
    const glm::vec3 scale = turned->LocalScale();
    turned->SetLocalScale(glm::vec3(1));
    float onScreen = 1;
    if (engine::SceneObject* hand = turned->ChildCount() > 0 ? turned->Child(0) : nullptr)
        if (const auto* rect = hand->GetComponent<engine::ui::RectTransform>()) {
            const engine::ui::Rect drawn = rect->ScreenRect();
            const engine::ui::Rect visible = drawn.Intersect({{0, 0}, screenSize});
            const float area = drawn.Width() * drawn.Height();
            // A hand 100 by 200 with 25 of its width off the screen gives 75 * 200 / 20000 = 0.75.
            // A hand without area counts as fitting.
            onScreen = area > 0 ? visible.Width() * visible.Height() / area : 1;
        }
    turned->SetLocalScale(scale);
    return onScreen;
}

void PointerHint::Place(glm::vec2 screenSize) {
    // The side it has, as long as it fits; else the first side that does (or the one that shows most).
    if (TryPlacement(placement_, screenSize) >= 0.999f) return;
    int best = placement_;
    float shown = 0;
    for (int p = 0; p < 4; ++p) {
        const float s = TryPlacement(p, screenSize);
        // The small margin lets the earlier side win a tie, so rounding noise does not decide. If
        // no side shows anything, the current one stays.
        if (s > shown + 1e-4f) best = p, shown = s;
        if (s >= 0.999f) break;
    }
    placement_ = best;
    // Each try leaves its side applied, and the last one tried need not be the best: with 0.7,
    // 0.9, 0.4 and 0.2 the loop ends on side 3 while side 1 wins.
    TryPlacement(placement_, screenSize);
}

}  // namespace UI::Tutorial
