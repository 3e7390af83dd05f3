/*
 * Keeps a text widget showing the translation of its key. OnCreate subscribes to language changes;
 * that event, OnEnable and SetID all lead to UpdateText, which finds the widget, translates,
 * applies the letter case and raises OnLocalized.
 */
#include "framework/localize_text.h"

#include <utility>

#include "engine/scene_object.h"
#include "framework/localizator.h"

namespace Movrelle {

// Leaves out the listeners of OnLocalized and the language listener's key: with a shared key,
// destroying one component could unsubscribe the other.
LocalizeText::LocalizeText(const LocalizeText& other)
    : engine::Cloneable<LocalizeText>(other), Text(other.Text), Id(other.Id), letters(other.letters) {}

void LocalizeText::SetID(std::string id) {
    Id = std::move(id);
    UpdateText();
}

void LocalizeText::UpdateText() {
    if (!Text) Text = GetComponent<engine::ui::Text>();
    engine::ui::Text* label = Text.Get();
    if (!label) return;
    std::string text = Localizator::ToLocalized(Id);
    // An unknown key comes back as itself, so only an empty value or an empty key gets here.
    if (text.empty()) text = "Undefined!";
    label->SetText(LocalizeTextRules::ApplyCase(text, letters));
    OnLocalized.Raise();
}

void LocalizeText::OnCreate() {
    // Tied to this component, so that a destroyed one is never called.
    languageListener_ = Localizator::OnLanguageChanged.Add(this, [this] { UpdateText(); });
}

void LocalizeText::OnEnable() {
    UpdateText();
}

void LocalizeText::OnDestroy() {
    Localizator::OnLanguageChanged.Remove(languageListener_);
    languageListener_ = 0;
}

}  // namespace Movrelle
