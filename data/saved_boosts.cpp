/*
 * Filters a loaded list of timed boosts down to a queue that could really have run. KeepPossible
 * sorts the list, then walks it once and has Impossible judge each boost against those already
 * kept, so one pass is enough. A dropped boost leaves no trace in the queue: the next one is
 * measured against the last boost kept.
 */
#include "data/saved_boosts.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/log.h"

namespace Data {
namespace {

constexpr size_t maxLoggedDrops = 5;

// Seventeen significant digits identify a double exactly, so the log shows the very times that
// were judged.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// Why a boost cannot follow `kept` in a queue; null when it can. A boost the game queued starts when the
// one before it ends, or at the moment it was queued once that one had ended.
const char* Impossible(const SavedBoosts::TemporalBoostInfo& boost, const std::vector<SavedBoosts::TemporalBoostInfo>& kept,
                       double now) {
    using Info = SavedBoosts::TemporalBoostInfo;
    const double duration = boost.expireTime - boost.startTime;
    if (duration > Info::maxDuration + SavedBoosts::chainTolerance) return "lasts longer than any boost";
    if (duration < 0) return "ends before it starts";
    if (kept.size() >= SavedBoosts::maxQueued) return "is more than a player can hold";
    // The later of two limits counts, so a long queue may reach past the one-day tolerance. With
    // now = 1000 the limit is 87400, but behind a boost ending at 100000 it is 100001.
    const double latestStart = std::max(now + SavedBoosts::futureTolerance,
                                        kept.empty() ? now : kept.back().expireTime + SavedBoosts::chainTolerance);
    if (boost.startTime > latestStart) return "starts in the future";
    if (!kept.empty() && boost.startTime < kept.back().expireTime - SavedBoosts::chainTolerance)
        return "runs at the same time as the boost before it";
    return nullptr;
}

}  // namespace

std::vector<SavedBoosts::TemporalBoostInfo> SavedBoosts::KeepPossible(std::vector<TemporalBoostInfo> saved, double now) {
    std::stable_sort(saved.begin(), saved.end());
    std::vector<TemporalBoostInfo> kept;
    size_t dropped = 0;
    for (TemporalBoostInfo& boost : saved) {
        const char* why = Impossible(boost, kept, now);
        if (!why) {
            kept.push_back(std::move(boost));
            continue;
        }
        // Counts past the limit too: with 8 drops, five are logged here and the last line reports
        // 3 more.
        if (++dropped <= maxLoggedDrops)
            engine::Log::Warning("Progress: saved boost \"" + boost.name + "\" from " + Number(boost.startTime) + " to " +
                                 Number(boost.expireTime) + " " + why + "; it was dropped");
    }
    if (dropped > maxLoggedDrops)
        engine::Log::Warning("Progress: " + std::to_string(dropped - maxLoggedDrops) + " more saved boosts were dropped");
    return kept;
}

}  // namespace Data
