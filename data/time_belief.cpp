/*
 * Judges a host's answer against the time in force and against the doubt left by an earlier call.
 */
#include "data/time_belief.h"

#include <algorithm>
#include <cmath>

namespace Common {

TimeBelief::Verdict TimeBelief::Judge(double answer, double deviceNow, double inForce, double lastTrusted,
                                      double roundSeconds) {
    const double tolerance = agreementTolerance + std::max(0.0, roundSeconds);
    const double delta = answer - deviceNow;
    if (!IsBeforeLastTrusted(answer, lastTrusted) && std::abs(answer - inForce) <= tolerance) {
        doubtedDelta.reset();
        return Verdict::Agrees;
    }
    if (doubtedDelta && std::abs(delta - *doubtedDelta) <= tolerance) {
        doubtedDelta.reset();
        return Verdict::Confirmed;
    }
    // The newest doubt replaces the older: with instant rounds, offsets 3600, 90 and 92 against 0
    // give Doubted, Doubted, Confirmed.
    doubtedDelta = delta;
    return Verdict::Doubted;
}

}  // namespace Common
