/*
 * Computes one countdown step: end 100 at time 97 leaves 3 and goes on; at 101 it leaves 0 and
 * stops.
 */
#include "ui/boosts/boost_timing.h"

#include <algorithm>

#include "framework/extensions.h"

namespace UI::Boosts {

CountdownTick CountdownTick::For(double endTime, double now) {
    double left = std::max(0.0, endTime - now);
    return {Common::Extensions::ToTime(left, true, 0), left > 0};
}

}  // namespace UI::Boosts
