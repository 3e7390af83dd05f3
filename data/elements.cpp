/*
 * Owns the element definitions and answers lookups by name, surface and icon. The list of plain
 * pointers mirrors the owning list in the same order, so both are replaced together.
 */
#include "data/elements.h"

namespace Data {

void Elements::SetElements(std::vector<std::unique_ptr<Element>> definitions) {
    // Nulls must go first, since the name lookup dereferences every entry.
    std::erase(definitions, nullptr);
    elements = std::move(definitions);
    all.clear();
    for (const auto& element : elements) all.push_back(element.get());
}

void Elements::SetMaterials(std::string solidOpaque, std::string solidTransparent, std::string hidden) {
    materialSolidOpaque = std::move(solidOpaque);
    materialSolidTransparent = std::move(solidTransparent);
    materialHidden = std::move(hidden);
}

void Elements::SetIcons(std::string colorable, std::string multicolor) {
    iconColorable = std::move(colorable);
    iconMulticolor = std::move(multicolor);
}

const Element* Elements::operator[](std::string_view name) const {
    for (const Element* element : all) {
        if (element->Name() == name) return element;
    }
    return nullptr;
}

const std::string& Elements::GetMaterialSolid(float alpha) const {
    // Exactly 0.99f already counts as opaque.
    return alpha < 0.99f ? materialSolidTransparent : materialSolidOpaque;
}

const std::string& Elements::GetIcon(const Common::Color& color, bool& colorable) const {
    // Strictly above: an alpha of 0.1f, or the default 0, gives the multicolour icon.
    colorable = color.a > 0.1f;
    return colorable ? iconColorable : iconMulticolor;
}

}  // namespace Data
