#pragma once
// Whether to believe a time host's answer. One answer alone is believed only when it agrees with the
// time already in force (before any answer: the device clock) and is not before the last trusted time;
// any other answer is doubted until a second, later answer agrees with it. So a host that answers wildly
// once (twenty years ahead, a day ahead) moves trusted time by no more than the tolerance, and nothing
// that follows trusted time (a boost's expiry, offline income, the last trusted time) follows an answer
// that the next one withdraws. A host whose clock really differs from the device's is believed one round
// later. Plain logic, no engine: the caller gives the clocks.

#include <optional>

namespace Common {

class TimeBelief {
public:
    // How far two readings of the host's clock may differ once the device clock's progress is taken out:
    // the host's whole seconds and the network's jitter. The round's own duration comes on top, since the
    // host may have read its clock at any moment of it.
    static constexpr double agreementTolerance = 5;
    // How far an answer may fall behind the last trusted time and still be believed alone: the host's own
    // clock corrections.
    static constexpr double backwardsTolerance = 600;

    enum class Verdict {
        Agrees,     // with the time in force: believed
        Confirmed,  // with the doubted answer before it: believed, though it moves trusted time
        Doubted,    // with neither: not believed until a later answer agrees with it
    };

    // answer: the host's time; deviceNow: the device clock when it came; inForce: trusted time at that
    // moment; lastTrusted: the latest host time believed (0: none yet); roundSeconds: how long the round
    // took, added to the tolerance.
    Verdict Judge(double answer, double deviceNow, double inForce, double lastTrusted, double roundSeconds);
    bool HasDoubt() const { return doubtedDelta.has_value(); }
    // An answer from before a time already believed (0: none yet), less the host's own corrections: it
    // would hand back offline time and boost time.
    static bool IsBeforeLastTrusted(double answer, double lastTrusted) {
        return lastTrusted > 0 && answer < lastTrusted - backwardsTolerance;
    }
    void Forget() { doubtedDelta.reset(); }

private:
    // The doubted answer as a difference to the device clock: a later answer of the same host clock has
    // the same difference, however much time passed between the two.
    std::optional<double> doubtedDelta;
};

}  // namespace Common
