/*
 * Base for windows that pay a bonus on closing. Init puts the amount into the payout and fills the
 * texts; the offers go through the payout, and a taken one hides the window. OnHide is the one
 * place that pays: it asks the payout to pay once, which goes through the virtual ReceiveBonus, so
 * a derived window can do its own bookkeeping or refuse. Coins fly when something was really paid.
 */
#pragma once
// A window that hands the player a lump of soft money when it closes and offers to multiply it: ×2 for
// watching an advert, ×5 for hard money. At most one offer is taken, and the money is paid once.

#include <string>
#include <string_view>

#include "data/balance.h"
#include "data/progress.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/extensions.h"
#include "economy/ads_wrapper.h"
#include "framework/localizator.h"
#include "ui/modals/bonus_payout.h"
#include "ui/modals/message_modal.h"
#include "ui/modals/modal.h"
#include "ui/money/swarm.h"
#include "ui/widgets/ui_texts.h"

namespace UI::Modals {

// T is the derived window itself: the class casts this to T and uses T::FullTypeName for the
// advert place and the log.
template <class T>
class BonusModal : public Modal<T> {
public:
    // The code tolerates missing buttons and texts, so a window may leave out an offer.
    engine::Ref<engine::ui::Button> adsButton;
    engine::Ref<engine::ui::Text> adsMultiplierText;
    engine::Ref<engine::ui::Text> adsBonusAmount;
    engine::Ref<engine::ui::Button> hardButton;
    engine::Ref<engine::ui::Text> hardMultiplierText;
    engine::Ref<engine::ui::Text> hardBonusAmount;
    engine::Ref<engine::ui::Text> hardPrice;
    engine::Ref<engine::ui::Text> bonusAmountText;
    engine::Ref<engine::ui::Button> closeButton;

    // May run again on an open window, as the derived windows do when their amount changes. The
    // offer texts read the payout, so payout.Init has to come first.
    void Init(double bonusAmount) {
        payout.Init(bonusAmount);
        using Common::Extensions::ToPostfixNotation;
        Common::UI::SetTextIf(bonusAmountText, ToPostfixNotation(bonusAmount, false));
        std::string claim = Common::Extensions::FirstCapitalized(Movrelle::Localizator::ToLocalized("Modal_Claim"));
        Common::UI::SetTextIf(adsMultiplierText, claim + " x" + std::to_string(payout.adsMultiplier));
        Common::UI::SetTextIf(hardMultiplierText, claim + " x" + std::to_string(payout.hardMultiplier));
        Common::UI::SetTextIf(adsBonusAmount, ToPostfixNotation(payout.AdsAmount(), false));
        Common::UI::SetTextIf(hardBonusAmount, ToPostfixNotation(payout.HardAmount(), false));
        Common::UI::SetTextIf(hardPrice, std::to_string(static_cast<long long>(HardPrice())));
    }

    void MultiplyIncomeForAds() {
        // The window may be gone when the advert ends, so the callback holds a reference it can
        // test instead of a bare pointer.
        engine::Ref<T> self(static_cast<T*>(this));
        payout.MultiplyForAds(
            [](std::function<void()> onWatched) {
                Common::AdsWrapper::Instance()->ShowRewardedVideo(std::string(Common::SimpleNameOf(T::FullTypeName)),
                                                                  std::move(onWatched), {});
            },
            [self] {
                if (T* modal = self.Get()) modal->Hide();
            });
    }
    // The payout decides whether to call the payment lambda. A failed payment shows the message
    // and leaves the window open; an accepted offer closes it, and closing pays the bonus. Any
    // other outcome does nothing.
    void MultiplyIncomeForHard() {
        Data::Progress* progress = Data::Progress::Instance();
        auto offer = payout.MultiplyForHard([&] { return progress && progress->TryPayMoney(Common::Currency::Hard, HardPrice()); });
        if (offer == BonusPayout::Offer::NotPaid) MessageModal::ShowHardNotEnough();
        if (offer == BonusPayout::Offer::Accepted) this->Hide();
    }
    static double HardPrice() {
        Data::Balance* balance = Data::Balance::Instance();
        return balance ? balance->MoneyHardMultiplyIncomeBonus() : 0;
    }

    // Pays amount; false when nothing was paid.
    virtual bool ReceiveBonus(double amount) {
        // Written as a negated test so that NaN also becomes 0; amount <= 0 would let it through
        // into the balance.
        if (!(amount > 0)) amount = 0;
        if (Data::Progress* progress = Data::Progress::Instance()) {
            progress->AddMoney(Common::Currency::Soft, amount);
            progress->SaveGlobal(true);
        }
        engine::Log::Info(std::string(Common::SimpleNameOf(T::FullTypeName)) + ": " +
                          Common::Extensions::ToPostfixNotation(amount, false) + " money soft added.");
        return true;
    }

    // Holds the amount, the multipliers and whether the bonus has been paid; both offers and
    // OnHide work on it.
    BonusPayout payout;

protected:
    // Escape does what the close button does; a window without one stays.
    engine::ui::Button* BackButton() const override { return closeButton.Get(); }
    bool CloseByBack() override { return closeButton.Get() && Modal<T>::CloseByBack(); }
    void OnCreate() override {
        Modal<T>::OnCreate();
        if (auto* b = adsButton.Get()) b->OnClick.Add(this, [this] { MultiplyIncomeForAds(); });
        if (auto* b = hardButton.Get()) b->OnClick.Add(this, [this] { MultiplyIncomeForHard(); });
        if (auto* b = closeButton.Get()) b->OnClick.Add(this, [this] { this->Hide(); });
    }
    // An advert that is ready leaves the button alone. Otherwise the button is disabled until
    // WaitForAdvert sees one.
    void OnFirstFrame() override {
        if (Common::AdsWrapper::Instance()->IsRewardedVideoAvailable() || !adsButton.Get()) return;
        adsButton->SetInteractable(false);
        this->StartRoutine(WaitForAdvert());
    }
    // PayOnce returns the amount really paid. A refused payment gives no coins, so the animation
    // cannot promise money that was not added.
    void OnHide() override {
        double paid = payout.PayOnce([this](double amount) { return ReceiveBonus(amount); });
        if (paid > 0) {
            CoinSwarm::Description d;
            d.positionNormalized = {0.5f, 0.618034f};
            d.amount = paid;
            d.big = true;
            if (Swarm* swarm = Swarm::Instance()) swarm->Spawn(Common::Currency::Soft, d);
        }
    }

private:
    engine::Routine WaitForAdvert() {
        co_await engine::WaitUntil([] { return Common::AdsWrapper::Instance()->IsRewardedVideoAvailable(); });
        // The button is looked up again, since the wait can last many frames.
        if (auto* b = adsButton.Get()) b->SetInteractable(true);
    }
};

}  // namespace UI::Modals
