#pragma once
// Part of data/buildings.h; include that header.
//
// A building's catalogue entry. Its name is also the name of the scene that holds its model and of the
// building's root object.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/color.h"
#include "data/element.h"
#include "data/environment_info.h"

namespace Data {

class Buildings::BuildingInfo {
public:
    class ElementInfo {
    public:
        ElementInfo(const Data::Element* element, Common::Color color, int count)
            : element(element), color(color), count(count) {}

        const Data::Element* Element() const { return element; }
        // The element's colour in this building.
        const Common::Color& Color() const { return color; }
        // Build steps of this element in this building; the element is complete at this many.
        int Count() const { return count; }

    private:
        const Data::Element* element;
        Common::Color color;
        int count;
    };

    BuildingInfo(std::string scene, std::string icon, Common::EnvironmentInfo environment,
                 std::vector<ElementInfo> elements)
        : scene(std::move(scene)), icon(std::move(icon)), environment(environment), elements(std::move(elements)) {}

    const std::string& Name() const { return scene; }
    const std::string& Icon() const { return icon; }
    const Common::EnvironmentInfo& Environment() const { return environment; }
    // Where the landmark stands on the Earth, in degrees (north and east positive); none when the
    // catalogue does not say, and then the globe has no slot for it.
    struct GeoLocation {
        float latitude = 0;
        float longitude = 0;
    };
    const std::optional<GeoLocation>& Location() const { return location; }
    void SetLocation(std::optional<GeoLocation> value) { location = value; }
    // In authoring order.
    std::span<const ElementInfo> EditorElements() const { return elements; }

    // Indexes the elements by definition, in order (the first of duplicates wins).
    void Init();
    // The element's entry, or null when this building does not use it.
    const ElementInfo* operator[](const Data::Element* element) const;

private:
    std::string scene;
    std::string icon;
    Common::EnvironmentInfo environment;
    std::optional<GeoLocation> location;
    std::vector<ElementInfo> elements;
    // Indexes into `elements`, so copies and moves stay correct.
    std::unordered_map<const Data::Element*, size_t> namedElements;
};

}  // namespace Data
