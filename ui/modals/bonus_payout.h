#pragma once
// The money a bonus window hands out when it closes: the plain bonus times whatever offer was taken
// (×2 for an advert, ×5 for hard money), paid once.
//
// An offline-income bonus whose income is not yet verified by trusted time can pay nothing: then both
// offers refuse before anything is charged or any advert is shown, and the window stays open.

#include <functional>

namespace UI::Modals {

class BonusPayout {
public:
    enum class Offer { Accepted, Refused, NotPaid, AlreadyTaken };

    int adsMultiplier = 2;
    int hardMultiplier = 5;

    void Init(double bonusAmount) { bonusAmount_ = bonusAmount; }
    // Whether closing would pay; false while the offline income waits for trusted time.
    void SetCanPay(bool canPay) { canPay_ = canPay; }
    bool CanPay() const { return canPay_; }

    double BonusAmount() const { return bonusAmount_; }
    double BonusMultiplier() const { return bonusMultiplier_; }
    double AdsAmount() const { return bonusAmount_ * adsMultiplier; }
    double HardAmount() const { return bonusAmount_ * hardMultiplier; }
    // What closing pays: never negative.
    double Amount() const;

    // The advert offer: Refused without showing the advert while the bonus cannot pay. On a watched
    // advert onAccepted runs (the window hides).
    Offer MultiplyForAds(const std::function<void(std::function<void()> onWatched)>& showAdvert,
                         const std::function<void()>& onAccepted);
    // The hard-money offer: Refused before paying while the bonus cannot pay, NotPaid without enough
    // hard money; Accepted multiplies (the window then hides).
    Offer MultiplyForHard(const std::function<bool()>& tryPay);

    // Closing: pays Amount through receive once; receive answers whether it paid. Returns the amount
    // paid, 0 when nothing was.
    double PayOnce(const std::function<bool(double)>& receive);
    bool IsPaid() const { return paid_; }

private:
    double bonusAmount_ = 1250;
    double bonusMultiplier_ = 1;
    bool offerTaken_ = false;
    bool canPay_ = true;
    bool paid_ = false;
};

}  // namespace UI::Modals
