#include "ui/modals/tutorial_modal.h"

#include <algorithm>
#include <string>

#include "engine/time.h"
#include "engine/ui/rect_transform.h"

namespace UI::Modals {
namespace {

// Overshoots a little and settles, as casual games' windows do.
float EaseOutBack(float t) {
    if (t >= 1) return 1;
    const float back = 1.6f;
    const float u = t - 1;
    return 1 + (back + 1) * u * u * u + back * u * u;
}

}  // namespace

std::string TutorialModal::PathOf(std::string_view modalId) {
    // The namespace of the window class as a folder, then the tutorial's own folder.
    std::string folder = Common::AssetPathOf(FullTypeName);
    folder = folder.substr(0, folder.rfind('/'));
    return folder + "/Tutorial/" + std::string(modalId);
}

TutorialModal* TutorialModal::Show(std::string_view modalId, std::function<void()> onHide) {
    TutorialModal* modal = Instantiate(PathOf(modalId));
    if (modal) modal->onHide = std::move(onHide);
    return modal;
}

// The action belongs to the one who showed the page, not to the template.
TutorialModal::TutorialModal(const TutorialModal& other)
    : Cloneable(other), closeButton(other.closeButton), panel(other.panel), group(other.group), fitSize(other.fitSize) {}

void TutorialModal::OnCreate() {
    Modal::OnCreate();
    if (auto* b = closeButton.Get()) b->OnClick.Add(this, [this] { Hide(); });
    age_ = 0;
    ShowPop(0);
}

void TutorialModal::OnFrame() {
    // The pop, then the fit to the screen, which may change size at any time.
    if (age_ <= popDuration) age_ += static_cast<float>(engine::Time::UnscaledFrameTime());
    ShowPop(std::min(age_ / popDuration, 1.0f));
}

void TutorialModal::ShowPop(float t) {
    if (engine::SceneObject* p = panel.Get()) {
        const float s = (0.8f + 0.2f * EaseOutBack(t)) * FitScale();
        p->SetLocalScale({s, s, 1});
    }
    if (engine::ui::CanvasGroup* g = group.Get()) g->alpha = std::min(1.0f, t * 1.6f);
}

float TutorialModal::FitScale() const {
    if (fitSize.x <= 0 || fitSize.y <= 0) return 1;
    const auto* rect = Owner().GetComponent<engine::ui::RectTransform>();
    if (!rect) return 1;
    const glm::vec2 room = rect->Size();
    if (room.x <= 0 || room.y <= 0) return 1;
    return std::min({1.0f, room.x / fitSize.x, room.y / fitSize.y});
}

void TutorialModal::OnHide() {
    // A second Hide (a double tap on the button) must not run the action again.
    if (hidden_) return;
    hidden_ = true;
    if (onHide) onHide();
}

}  // namespace UI::Modals
