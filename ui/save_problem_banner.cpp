#include "ui/save_problem_banner.h"

#include "engine/engine.h"
#include "engine/ui_widgets.h"
#include "framework/save_notice.h"

namespace UI {

using engine::Color;
using engine::ui::Placement;

namespace {

SaveProblemBanner*& Shared() {
    static SaveProblemBanner* banner = nullptr;
    static bool resetRegistered = [] {
        engine::Engine::AddStaticReset([] { banner = nullptr; });
        return true;
    }();
    (void)resetRegistered;
    return banner;
}

}  // namespace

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
    if (Shared() == this) Shared() = nullptr;
}

void SaveProblemBanner::OnCreate() {
    strip_ = engine::Current().CreateObject("SaveProblem", &Owner(), false);
    auto* panel = strip_->AddComponent<engine::ui::Panel>();
    panel->placement = Placement{{0.04f, 0}, {0.96f, 0}, {0, 6}, {0, 46}};  // above the scene title
    panel->color = Color::Rgb(178, 58, 58);
    panel->cornerRadius = 14;
    panel->layer = layer;
    label_ = strip_->AddComponent<engine::ui::Label>();
    label_->placement = panel->placement;
    label_->pixelHeight = 18;
    label_->color = Color::Rgb(255, 244, 236);
    label_->layer = layer + 1;
}

void SaveProblemBanner::OnEnable() {
    auto& notice = Common::SaveNotice::OnSaveProblem();
    notice.RemoveTagged(this);
    notice.AddTagged(this, [this](const std::string& text) { Show(text); });
    Common::SaveNotice::OnSaveProblemCleared().RemoveTagged(this);
    Common::SaveNotice::OnSaveProblemCleared().AddTagged(this, [this] { Hide(); });
}

void SaveProblemBanner::OnDisable() {
    Common::SaveNotice::OnSaveProblem().RemoveTagged(this);
    Common::SaveNotice::OnSaveProblemCleared().RemoveTagged(this);
}

void SaveProblemBanner::Show(const std::string& text) {
    text_ = text;
    label_->text = text;
    strip_->SetActive(true);
}

void SaveProblemBanner::Hide() {
    text_.clear();
    strip_->SetActive(false);
}

}  // namespace UI
