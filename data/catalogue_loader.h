#pragma once
// Reads the element and building catalogues from their JSON files (content/README.md describes them).
// Bad files and bad entries are logged and left out; nothing here throws or crashes on any input.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "data/buildings.h"
#include "data/color.h"
#include "data/elements.h"

namespace Data {

class CatalogueLoader {
public:
    // Answers a content file's text by its path relative to the content folder, or nothing.
    using ReadText = std::function<std::optional<std::string>(std::string_view path)>;

    static constexpr std::string_view elementsPath = "elements.json";
    static constexpr std::string_view buildingsPath = "buildings.json";
    // "buildings/<name>.json"
    static std::string BuildingPath(std::string_view name);

    // Both catalogues; the buildings are enabled (indexed) too. False when anything was left out.
    static bool Load(const ReadText& readText, Elements& elements, Buildings& buildings);

    // Replaces the definitions, materials and icons. A file that is not valid JSON or lacks the element
    // list changes nothing and answers false; single bad entries are skipped.
    static bool LoadElements(std::string_view json, Elements& elements);

    // The catalogue order from buildings.json, then one file per building. Does not enable them.
    static bool LoadBuildings(const ReadText& readText, const Elements& elements, Buildings& buildings);

    // One building file. `clean` turns false when an entry was skipped; nothing when the file is unusable.
    static std::optional<Buildings::BuildingInfo> ParseBuilding(const std::string& name, std::string_view json,
                                                                const Elements& elements, bool& clean);

    // "#RRGGBB" (opaque) or "#RRGGBBAA".
    static bool TryParseColor(std::string_view text, Common::Color& color);

    // Letters, digits, "_" and "-": names double as file and scene names.
    static bool IsValidName(std::string_view name);
};

}  // namespace Data
