#pragma once
// The queue of timed boosts as it comes from a saved game, cut down to what the game itself could have
// queued. A saved boost that lasts longer than any boost, starts beyond the end of the queue before it
// (more than a tolerance after the present for the first one), runs at the same time as the boost before
// it, or is one more than a player can hold, is dropped with a warning. Without this a damaged or edited
// file could run an income boost for ever, or thousands at once until money is no longer a number.

#include <cstddef>
#include <vector>

#include "data/progress_slots.h"

namespace Data {

class SavedBoosts {
public:
    using TemporalBoostInfo = ProgressModel::TemporalBoostInfo;

    // Each boost starts when the one before it ends; saved times may differ by this much.
    static constexpr double chainTolerance = 1;
    // How far a saved queue may begin after the present: the clock at load is the device's, which may be
    // behind the trusted time the boosts were stamped with.
    static constexpr double futureTolerance = 86400;
    // No honest player queues more: a thousand boosts of up to an hour each are six weeks of boosts.
    static constexpr size_t maxQueued = 1000;

    // The boosts of `saved` (taken in start order) that a queue of the game could hold at `now`.
    static std::vector<TemporalBoostInfo> KeepPossible(std::vector<TemporalBoostInfo> saved, double now);
};

}  // namespace Data
