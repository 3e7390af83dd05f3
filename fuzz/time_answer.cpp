// Arbitrary bytes as the time endpoint's answer: reading must never crash, and an accepted answer is a
// finite number that the C library reads the same way from the same text.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "data/sync_time.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view body(reinterpret_cast<const char*>(data), size);
    std::optional<double> value = Common::SyncTime::ParseAnswer(body);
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
