// Arbitrary bytes as the time endpoint's answer: reading must never crash, an accepted answer is a
// finite number that the C library reads the same way from the same text, and an answer is believed
// only inside the plausible window and not before the last trusted time less the tolerance.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "data/sync_time.h"

namespace {

using Common::SyncTime;

// The plausibility rules, checked against what the parser read.
void CheckPlausibility(std::string_view body, std::optional<double> parsed) {
    for (double lastTrusted : {0.0, 1'700'000'000.0, SyncTime::latestPlausibleTime}) {
        std::string reason;
        std::optional<double> trusted = SyncTime::CheckAnswer(body, lastTrusted, reason);
        if (trusted.has_value() != reason.empty()) std::abort();  // a reason exactly when refused
        if (!trusted) continue;
        if (!parsed || *trusted != *parsed) std::abort();
        if (*trusted < SyncTime::earliestPlausibleTime || *trusted > SyncTime::latestPlausibleTime) std::abort();
        if (lastTrusted > 0 && *trusted < lastTrusted - SyncTime::backwardsTolerance) std::abort();
        int64_t whole = SyncTime::WholeSeconds(*trusted);
        if (whole < 0 || static_cast<double>(whole) > *trusted) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view body(reinterpret_cast<const char*>(data), size);
    std::optional<double> value = Common::SyncTime::ParseAnswer(body);
    CheckPlausibility(body, value);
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
