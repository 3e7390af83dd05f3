/*
 * Links a toggle to the body it shows. Init binds the two, joins the toggle group and sets the
 * first state; after that the toggle's changes drive SetShow, which switches the body and the
 * tab's look, and ShowAdsWithDelay, which may ask for an advertisement.
 */
#include "ui/menu/menu_tab.h"

#include "engine/log.h"
#include "engine/ui/toggle_group.h"
#include "economy/ads_wrapper.h"
#include "ui/menu/menu.h"
#include "ui/menu/menu_body.h"
#include "ui/widgets/boost_icons.h"

namespace UI::Menu {

MenuBody* MenuTab::Body() const { return body_.Get(); }

void MenuTab::Init(MenuBody& body, bool isOn, const std::string& iconName) {
    body_ = &body;
    engine::ui::Toggle* toggle = Toggle();
    if (toggle) {
        toggle->OnValueChanged.Clear();
        toggle->OnValueChanged.Add(this, [this](bool on) { SetShow(on); });
        toggle->OnValueChanged.Add(this, [this](bool on) { ShowAdsWithDelay(on); });
        // Joined before the first state is set, so the group already knows this toggle when it is
        // switched on.
        if (engine::SceneObject* parent = Owner().Parent())
            toggle->SetGroup(parent->GetComponentInParent<engine::ui::ToggleGroup>());
        toggle->SetIsOn(isOn);
    }
    // Set directly as well, so the body's state is right even without a toggle or when its value
    // did not change.
    body.Owner().SetActive(isOn);
    Owner().SetName(body.Owner().Name());
    if (engine::ui::Image* image = icon.Get(); image && !iconName.empty()) Common::UI::BoostIcons::Apply(*image, iconName);
    if (engine::ui::Text* text = title.Get())
        if (auto* localized = text->Owner().GetComponent<Movrelle::LocalizeText>()) localized->SetID(body.Owner().Name());
    if (animator && IsActiveAndEnabled()) StartRoutine(SettleAnimator());
    if (Common::UI::MissNote* badge = missNote.Get()) badge->Init(body);
}

engine::Routine MenuTab::SettleAnimator() {
    // Fast for a moment, so the state machine reaches its first state at once.
    if (engine::Animator* a = animator.Get()) a->SetSpeed(100);
    co_await engine::WaitSeconds(1);
    // The animator is looked up again because it may be gone after the wait.
    if (engine::Animator* a = animator.Get()) a->SetSpeed(1);
}

void MenuTab::SetShow(bool show) {
    if (MenuBody* body = body_.Get()) {
        body->Owner().SetActive(show);
        if (engine::Animator* a = animator.Get()) a->SetBool("Show", show);
        if (engine::ui::Text* text = title.Get()) text->color = show ? selectedTitleColor : titleColor;
        // Called for the tab going off too, not just for the one coming on.
        if (Menu* menu = body->GetMenu()) menu->HighlightTab(this);
    }
}

void MenuTab::ShowAdsWithDelay(bool selected) {
    // A switch between two tabs turns one off and the other on; reacting to the second alone gives
    // one request per switch.
    if (!selected) return;
    // The menu switching its tabs on while it builds them is not a player's choice of tab.
    if (MenuBody* body = body_.Get())
        if (Menu* menu = body->GetMenu(); menu && menu->IsSettingUpTabs()) return;
    engine::Log::Info("ShowAdsWithDelay: Try to show Interstitial");
    if (Common::AdsWrapper::IsInstanced()) Common::AdsWrapper::Instance()->ShowInterstitialWithDelay();
}

}  // namespace UI::Menu
