#pragma once
// Opens the day's bonus window once a screen is up (the globe or the gameplay screen, with no loading
// screen over it) and no other window is open, so it comes after the offline income and the new
// landmark's bonus, and not before the tutorial is over. It asks again every few seconds, which also catches a new day that begins while the
// player plays or while the game waits in the background.

#include "engine/component.h"

namespace UI {

class DailyBonusOffer : public engine::Component {
public:
    float checkSeconds = 2;  // of unscaled time between two looks at the clock

    // Opens the window if today offers a bonus and nothing is in its way; true when it opened one.
    bool Check();

protected:
    void OnFrame() override;

private:
    double nextCheck = 0;
};

}  // namespace UI
