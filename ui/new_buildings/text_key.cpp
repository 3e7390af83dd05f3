/*
 * Puts a key's translation on a text, handing the key to the translation component when the object
 * has one.
 */
#include "ui/new_buildings/text_key.h"

#include "framework/localizator.h"
#include "framework/localize_text.h"

namespace UI {

void ShowTextKey(engine::ui::Text& text, const std::string& key) {
    if (auto* localized = text.Owner().GetComponent<Movrelle::LocalizeText>()) {
        localized->SetID(key);
        return;
    }
    // An empty key blanks the text without a lookup.
    text.SetText(key.empty() ? std::string() : Movrelle::Localizator::ToLocalized(key));
}

}  // namespace UI
