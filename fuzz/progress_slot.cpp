// Arbitrary bytes as a slot file, read as the global slot and as a building slot: reading must never
// crash, and whatever is accepted must write (compact and indented) and read back to the same slot.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/element.h"
#include "data/slot_json.h"
#include "engine/log.h"

namespace {

const Data::Element* Find(std::string_view name) {
    static const Data::Element stone("Stone");
    static const Data::Element glass("Glass");
    if (name == "Stone") return &stone;
    if (name == "Glass") return &glass;
    return nullptr;
}

// An absent boost queue is written as an empty one.
void Normalise(Data::SlotJson::GlobalSlot& slot) {
    if (!slot.temporalBoosts) slot.temporalBoosts.emplace();
}
void Normalise(Data::SlotJson::BuildingSlot&) {}

template <class Slot, class... Lookup>
void RoundTrip(std::string_view text, const Lookup&... find) {
    Slot slot;
    std::string error;
    if (!Data::SlotJson::Read(text, slot, find..., error)) return;
    Normalise(slot);
    for (bool obfuscate : {true, false}) {
        Slot again;
        if (!Data::SlotJson::Read(Data::SlotJson::Write(slot, obfuscate), again, find..., error) || !(again == slot))
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetLevel(engine::LogLevel::Error);  // skipped elements are warnings
        return true;
    }();
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    RoundTrip<Data::SlotJson::GlobalSlot>(text);
    RoundTrip<Data::SlotJson::BuildingSlot>(text, Data::SlotJson::FindElement(Find));
    return 0;
}
