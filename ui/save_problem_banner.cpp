/*
 * Shows a strip with the text of a save problem and hides it once the problem is cleared. Ensure
 * makes one shared banner on a persistent object and returns the same one on later calls. OnCreate
 * builds the canvas, panel and label that Show and Hide rely on; while enabled, the banner listens
 * to the two save notices, which call them.
 */
#include "ui/save_problem_banner.h"

#include "engine/fresh_static.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/save_notice.h"
#include "framework/ui_kit.h"

namespace UI {

using engine::Color;

namespace {

// Returns a reference to the pointer itself, so Ensure can set it and OnDestroy can clear it.
SaveProblemBanner*& Shared() { return engine::FreshStatic<SaveProblemBanner, SaveProblemBanner*>(); }

}  // namespace

// A banner added this way is not recorded as the shared one; only Ensure does that.
SaveProblemBanner* SaveProblemBanner::AddTo(engine::SceneObject& owner) {
    return owner.AddComponent<SaveProblemBanner>();
}

SaveProblemBanner* SaveProblemBanner::Ensure() {
    if (Shared()) return Shared();
    engine::SceneObject* owner = engine::Current().CreateObject("Messages");
    engine::Current().MarkPersistent(owner);
    Shared() = AddTo(*owner);
    return Shared();
}

void SaveProblemBanner::OnDestroy() {
    // Only the shared banner clears the pointer, so destroying another one leaves it in place.
    // Once cleared, the next Ensure builds a new banner.
    if (Shared() == this) Shared() = nullptr;
}

void SaveProblemBanner::OnCreate() {
    // A canvas of its own, so the strip shows over every scene and window.
    strip_ = engine::Current().CreateObject("SaveProblem", &Owner(), false);
    Common::UiKit::MakeRootCanvas(*strip_, sortingOrder);
    // A rounded red strip along the top edge, 4 % in from each side.
    engine::SceneObject* panelObject = engine::Current().CreateObject("Strip", strip_);
    auto& rect = engine::ui::RectTransform::Of(*panelObject);
    rect.SetAnchors({0.04f, 1}, {0.96f, 1});
    rect.SetPivot({0.5f, 1});
    // Both anchors lie on the top edge, so these offsets place the strip from 6 to 46 units below
    // it, 40 high.
    rect.SetOffsetMin({0, -46});
    rect.SetOffsetMax({0, -6});
    auto* panel = panelObject->AddComponent<engine::ui::Image>();
    panel->color = Color::Rgb(178, 58, 58);
    panel->SetCornerRadius(14);
    panel->raycastTarget = false;  // a notice, not a wall: taps go on to the game
    engine::SceneObject* labelObject = engine::Current().CreateObject("Text", panelObject);
    auto& labelRect = engine::ui::RectTransform::Of(*labelObject);
    // Stretched over the whole panel, so the centred text sits in the middle of the strip at any
    // width.
    labelRect.SetAnchors({0, 0}, {1, 1});
    labelRect.SetOffsetMin({0, 0});
    labelRect.SetOffsetMax({0, 0});
    label_ = labelObject->AddComponent<engine::ui::Text>();
    label_->SetFontSize(18);
    label_->color = Color::Rgb(255, 244, 236);
    label_->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
}

void SaveProblemBanner::OnEnable() {
    auto& notice = Common::SaveNotice::OnSaveProblem();
    // Removing first keeps a single listener for this banner, however often it is enabled.
    notice.RemoveTagged(this);
    notice.AddTagged(this, [this](const std::string& text) { Show(text); });
    Common::SaveNotice::OnSaveProblemCleared().RemoveTagged(this);
    Common::SaveNotice::OnSaveProblemCleared().AddTagged(this, [this] { Hide(); });
}

void SaveProblemBanner::OnDisable() {
    Common::SaveNotice::OnSaveProblem().RemoveTagged(this);
    Common::SaveNotice::OnSaveProblemCleared().RemoveTagged(this);
}

// Needs label_ and strip_ from OnCreate. A further problem replaces the text of the one already
// shown.
void SaveProblemBanner::Show(const std::string& text) {
    text_ = text;
    label_->SetText(text);
    strip_->SetActive(true);
}

void SaveProblemBanner::Hide() {
    text_.clear();
    strip_->SetActive(false);
}

}  // namespace UI
