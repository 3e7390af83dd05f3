// Arbitrary bytes as the time endpoint's answer: reading must never crash, an accepted answer is a
// finite number that the C library reads the same way from the same text and lies inside the plausible
// window, and one answer alone is believed only when it agrees with the time in force and is not before
// the last trusted time less the tolerance.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "data/sync_time.h"
#include "data/time_belief.h"

namespace {

using Common::SyncTime;

// The plausibility rules, checked against what the parser read.
std::optional<double> CheckPlausibility(std::string_view body, std::optional<double> parsed) {
    std::string reason;
    std::optional<double> plausible = SyncTime::CheckAnswer(body, reason);
    if (plausible.has_value() != reason.empty()) std::abort();  // a reason exactly when refused
    if (!plausible) return std::nullopt;
    if (!parsed || *plausible != *parsed) std::abort();
    if (*plausible < SyncTime::earliestPlausibleTime || *plausible > SyncTime::latestPlausibleTime) std::abort();
    int64_t whole = SyncTime::WholeSeconds(*plausible);
    if (whole < 0 || static_cast<double>(whole) > *plausible) std::abort();
    return plausible;
}

// The answer alone, then again a second later, against a device clock at a fixed time.
void CheckBelief(double answer) {
    using Common::TimeBelief;
    const double device = 1'700'000'000;
    for (double lastTrusted : {0.0, device, SyncTime::latestPlausibleTime}) {
        TimeBelief belief;
        const TimeBelief::Verdict first = belief.Judge(answer, device, device, lastTrusted, 0);
        const bool agrees = std::abs(answer - device) <= TimeBelief::agreementTolerance &&
                            !(lastTrusted > 0 && answer < lastTrusted - TimeBelief::backwardsTolerance);
        if ((first == TimeBelief::Verdict::Agrees) != agrees) std::abort();
        if (first == TimeBelief::Verdict::Confirmed) std::abort();  // nothing was doubted before it
        if (first != TimeBelief::Verdict::Doubted) continue;
        // The same host clock a second later: believed now.
        if (belief.Judge(answer + 1, device + 1, device + 1, lastTrusted, 0) != TimeBelief::Verdict::Confirmed)
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view body(reinterpret_cast<const char*>(data), size);
    std::optional<double> value = Common::SyncTime::ParseAnswer(body);
    if (std::optional<double> plausible = CheckPlausibility(body, value)) CheckBelief(*plausible);
    if (!value) return 0;
    if (!std::isfinite(*value)) std::abort();

    // Only white space around the number is allowed; strtod skips the leading part itself.
    std::string text(body);
    size_t last = text.find_last_not_of(" \t\r\n");
    if (last == std::string::npos || text.find('\0') != std::string::npos) std::abort();
    text.resize(last + 1);
    char* end = nullptr;
    double expected = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || expected != *value) std::abort();
    return 0;
}
