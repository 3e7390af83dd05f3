/*
 * Turns a bonus and at most one taken offer into a single payment. The offers raise the
 * multiplier, PayOnce hands the resulting Amount to the receiver, and offerTaken_ and paid_ bar a
 * further offer.
 */
#include "ui/modals/bonus_payout.h"

#include <cmath>

namespace UI::Modals {

double BonusPayout::Amount() const {
    double amount = bonusAmount_ * bonusMultiplier_;
    return amount > 0 ? amount : 0;
}

BonusPayout::Offer BonusPayout::MultiplyForAds(const std::function<void(std::function<void()>)>& showAdvert,
                                               const std::function<void()>& onAccepted) {
    if (!canPay_) return Offer::Refused;
    if (offerTaken_ || paid_) return Offer::AlreadyTaken;
    if (!showAdvert) return Offer::NotPaid;
    showAdvert([this, onAccepted] {
        // The advert may end after the window was closed another way: then it pays nothing more.
        if (offerTaken_ || paid_) return;
        offerTaken_ = true;
        bonusMultiplier_ *= adsMultiplier;
        if (onAccepted) onAccepted();
    });
    // The advert has only been asked for here; the multiplier changes when the watched callback
    // runs.
    return Offer::Accepted;
}

BonusPayout::Offer BonusPayout::MultiplyForHard(const std::function<bool()>& tryPay) {
    if (!canPay_) return Offer::Refused;
    if (offerTaken_ || paid_) return Offer::AlreadyTaken;
    if (!tryPay || !tryPay()) return Offer::NotPaid;
    offerTaken_ = true;
    bonusMultiplier_ *= hardMultiplier;
    return Offer::Accepted;
}

double BonusPayout::PayOnce(const std::function<bool(double)>& receive) {
    if (paid_ || !canPay_) return 0;
    double amount = Amount();
    // A failed receive leaves paid_ false, so a later close can try again with the same Amount,
    // such as 1250 × 5 = 6250 after the hard-money offer.
    if (!receive || !receive(amount)) return 0;
    paid_ = true;
    return amount;
}

}  // namespace UI::Modals
