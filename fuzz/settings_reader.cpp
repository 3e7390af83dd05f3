// Arbitrary bytes as the stored settings file: reading must never crash, and whatever is accepted must
// save and read back to the same values.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Settings::Values values;
    std::string error;
    if (!engine::Settings::Parse(text, values, &error)) return 0;
    engine::Settings::Values again;
    if (!engine::Settings::Parse(engine::Settings::Serialize(values), again) || again != values) std::abort();
    return 0;
}
