#pragma once
// A text widget's translation: shows the translation of its key (Id) in the current language, in a
// letter case, and shows it afresh when enabled, when the key is set and when the player forces a
// language. A missing or empty translation shows "Undefined!"; an unknown key shows the key itself.

#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/ui/text.h"
#include "framework/localize_text_rules.h"

namespace Movrelle {

class LocalizeText : public engine::Cloneable<LocalizeText> {
public:
    using CaseType = LocalizeTextRules::CaseType;

    // The widget; when none is set, the text on the same object.
    engine::Ref<engine::ui::Text> Text;
    // The key.
    std::string Id;
    CaseType letters = CaseType::Normal;
    // Raised after every refresh.
    engine::Event<> OnLocalized;

    const std::string& ID() const { return Id; }
    // Stores the key and refreshes.
    void SetID(std::string id);
    // Shows the translation of Id; without a widget nothing happens.
    void UpdateText();

    // Empty stays empty; otherwise the first character upper-cased and the rest unchanged.
    static std::string FirstLetterToUpper(std::string_view text) {
        return LocalizeTextRules::FirstLetterToUpper(text);
    }

    LocalizeText() = default;
    LocalizeText(const LocalizeText& other);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::ListenerKey languageListener_ = 0;
};

}  // namespace Movrelle
