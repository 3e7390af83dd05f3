#pragma once
// What a boost window has been paid with, and the promise to deliver it. The window's buttons and its
// hiding go through here:
// - the first use of a boost is a free claim: every button then activates for free, so nothing is
//   charged and no advert is shown, even from a window opened already paid;
// - a window that was paid delivers its boost exactly once: when it is hidden, or when it is destroyed
//   without being hidden (a scene change, quitting), so nothing paid is lost.
//
// Cause is the boosts controller's activation cause; it needs the values None and Free.

#include <functional>
#include <utility>

namespace UI::Modals {

template <class Cause>
class BoostOffer {
public:
    using Deliver = std::function<void(Cause)>;
    // Shows an advert; calls onWatched once if it was watched to the end.
    using ShowAdvert = std::function<void(std::function<void()> onWatched)>;
    // Takes the hard-money price; false if there was not enough.
    using TryPay = std::function<bool()>;

    BoostOffer() = default;
    // A window copied from its template starts a fresh offer: nothing paid, nothing to deliver to.
    BoostOffer(const BoostOffer&) {}
    BoostOffer& operator=(const BoostOffer&) = delete;

    void Init(Cause preactivatedCause, bool firstUse, Deliver deliver) {
        cause_ = preactivatedCause;
        firstUse_ = firstUse;
        deliver_ = std::move(deliver);
    }

    Cause ActivationCause() const { return cause_; }
    bool IsActivated() const { return cause_ != Cause::None; }
    bool IsFirstUse() const { return firstUse_; }
    bool IsDelivered() const { return delivered_; }
    // The paid offers show while not activated and not on the first use; the claim otherwise.
    bool ShowsPaidOffers() const { return !IsActivated() && !firstUse_; }
    bool ShowsClaim() const { return IsActivated() || firstUse_; }

    // Sets a cause once; a window never goes back to offered or changes how it was paid.
    bool Activate(Cause cause) {
        if (IsActivated() && !(firstUse_ && cause == Cause::Free)) return false;
        cause_ = cause;
        return true;
    }
    // The claim button: on the first use it counts as a free activation.
    void Claim() {
        if (firstUse_) Activate(Cause::Free);
    }
    void TryActivateForAds(Cause adsCause, const ShowAdvert& showAdvert) {
        if (firstUse_) return Claim();
        if (IsActivated() || !showAdvert) return;
        showAdvert([this, adsCause] { Activate(adsCause); });
    }
    // False when the payment failed (the window shows "not enough hard money").
    bool TryActivateForHard(Cause hardCause, const TryPay& tryPay) {
        if (firstUse_) {
            Claim();
            return true;
        }
        if (IsActivated()) return true;
        if (!tryPay || !tryPay()) return false;
        Activate(hardCause);
        return true;
    }

    // The window is hidden or destroyed: delivers once if it was activated.
    void DeliverOnce() {
        if (!IsActivated() || delivered_) return;
        delivered_ = true;
        if (deliver_) deliver_(cause_);
    }

private:
    Cause cause_ = Cause::None;
    bool firstUse_ = false;
    bool delivered_ = false;
    Deliver deliver_;
};

}  // namespace UI::Modals
