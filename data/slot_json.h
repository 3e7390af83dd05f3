#pragma once
// The JSON form of the progress slots. Keys are written in a fixed order, base slot first; reading
// ignores keys it does not know and leaves absent or unusable values as in a new slot. Nothing here
// throws or crashes on any input.

#include <functional>
#include <string>
#include <string_view>

#include "data/progress_slots.h"

namespace Data {

class SlotJson {
public:
    using GlobalSlot = ProgressModel::GlobalSlot;
    using BuildingSlot = ProgressModel::BuildingSlot;
    // The element definition of a saved name, or null.
    using FindElement = std::function<const Element*(std::string_view name)>;

    // obfuscate: compact, on one line; otherwise indented, one key per line.
    static std::string Write(const GlobalSlot& slot, bool obfuscate);
    static std::string Write(const BuildingSlot& slot, bool obfuscate);

    // False, with the reason, when the text is not a JSON object; the slot is then left as it was. Every
    // value that is there but cannot be used is logged with its key and what it became; an unusable
    // "version" becomes currentVersion (the data is taken as it is, as the next save writes it).
    static bool Read(std::string_view text, GlobalSlot& slot, std::string& error, int currentVersion = 0);
    // Saved element names without a definition are skipped, and of an element listed twice the first
    // entry wins; both are logged.
    static bool Read(std::string_view text, BuildingSlot& slot, const FindElement& findElement, std::string& error,
                     int currentVersion = 0);
};

}  // namespace Data
