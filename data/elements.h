#pragma once
// The element catalogue: every element definition, plus the materials and icons shared by all elements.
// Materials and icons are asset ids here; the renderer resolves them.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/color.h"
#include "data/element.h"
#include "framework/singleton_scriptable_object.h"

namespace Data {

class Elements : public Movrelle::Helpers::Singletons::SingletonScriptableObject<Elements> {
public:
    static constexpr std::string_view FullTypeName = "Data.Elements";
    // What the asset's enable hook does: takes every element definition of the catalogue, in store order.
    // The definitions live as long as this catalogue; replacing them ends the old ones, and with them
    // every pointer that the building catalogue and the balance hold, so it is done once, before those
    // are read.
    void SetElements(std::vector<std::unique_ptr<Element>> definitions);
    void SetMaterials(std::string solidOpaque, std::string solidTransparent, std::string hidden);
    void SetIcons(std::string colorable, std::string multicolor);

    std::span<const Element* const> All() const { return all; }
    // The first definition with exactly this name, or null.
    const Element* operator[](std::string_view name) const;

    // Built pieces whose colour is partly transparent (alpha below 0.99) use the transparent surface.
    const std::string& GetMaterialSolid(float alpha) const;
    const std::string& GetMaterialHidden() const { return materialHidden; }
    // An icon tinted with the colour when its alpha is above 0.1 (colorable), else the multicolour one.
    const std::string& GetIcon(const Common::Color& color, bool& colorable) const;

private:
    std::string materialSolidOpaque;
    std::string materialSolidTransparent;
    std::string materialHidden;
    std::string iconColorable;
    std::string iconMulticolor;
    std::vector<std::unique_ptr<Element>> elements;
    std::vector<const Element*> all;
};

}  // namespace Data
