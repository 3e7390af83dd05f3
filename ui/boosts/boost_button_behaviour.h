#pragma once
// What a tap on a boost button does. A button may take the payment first (an advert or hard money) and
// open the boost's window already paid; on a boost's first use, which is free, it takes nothing and
// opens the window with its free claim instead. A boost that would give nothing now is never paid for:
// the tap opens its window, which says why it is not available yet.

namespace UI::Boosts {

enum class Behaviour { ShowModal = 0, PreactivateForAds = 1, PreactivateForHard = 2 };
enum class TapStep { OpenOffer, WatchAdvertFirst, PayHardFirst };

constexpr TapStep StepForTap(Behaviour behaviour, bool firstUse, bool available = true) {
    if (firstUse || !available) return TapStep::OpenOffer;
    switch (behaviour) {
    case Behaviour::PreactivateForAds: return TapStep::WatchAdvertFirst;
    case Behaviour::PreactivateForHard: return TapStep::PayHardFirst;
    default: return TapStep::OpenOffer;
    }
}

}  // namespace UI::Boosts
