#pragma once
// When the game asks the player to rate it: right after a success (a finished element, a finished
// landmark), once the game has been played for a while, and only on a clear screen.
// - a success in the first minutes of play asks nothing, nor does one once the player has rated;
// - the request waits a moment after the success (longer after a landmark, whose show plays first),
//   then for every window to close; a success left waiting behind windows too long is let go;
// - it is asked at most once a run: a player who said "later" is not asked again until the next run.
// Times are seconds of play.

namespace UI::Modals {

class RateUsSchedule {
public:
    static constexpr double firstAskAfterPlay = 600;
    static constexpr double delayAfterElement = 2;
    static constexpr double delayAfterLandmark = 6;
    static constexpr double giveUpAfter = 30;

    RateUsSchedule(double playSeconds, bool rated, bool askedThisRun)
        : play_(playSeconds > 0 ? playSeconds : 0), rated_(rated), asked_(askedThisRun) {}

    double PlaySeconds() const { return play_; }
    bool IsDue() const { return due_; }
    void MarkRated() { rated_ = true; due_ = false; }

    void OnSuccess(bool landmark) {
        if (rated_ || asked_ || play_ < firstAskAfterPlay) return;
        const double delay = landmark ? delayAfterLandmark : delayAfterElement;
        // A landmark finished with its last element keeps the longer wait.
        if (due_ && delay <= delay_) return;
        due_ = true;
        waited_ = 0;
        delay_ = delay;
    }
    // One frame of dt seconds of play; true when the request is to be shown now (once).
    bool Advance(double dt, bool anyWindowOpen) {
        if (dt > 0) play_ += dt;
        if (!due_) return false;
        if (dt > 0) waited_ += dt;
        if (waited_ < delay_) return false;
        if (anyWindowOpen) {
            if (waited_ >= delay_ + giveUpAfter) due_ = false;
            return false;
        }
        due_ = false;
        asked_ = true;
        return true;
    }

private:
    double play_ = 0;
    bool rated_ = false;
    bool asked_ = false;
    bool due_ = false;
    double waited_ = 0;
    double delay_ = 0;
};

}  // namespace UI::Modals
