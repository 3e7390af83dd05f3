/*
 * Writes the number of completed catalogue buildings and the catalogue's size into a localized
 * pattern. Refresh recounts from scratch, on the first frame, after a late load of the progress
 * and on each language change.
 */
#include "ui/new_buildings/built_count_label.h"

#include "data/buildings.h"
#include "framework/localizator.h"
#include "framework/text_format.h"
#include "gameplay/earth/slot.h"

namespace UI {

int BuiltCountLabel::BuiltCount() {
    const Data::Buildings* catalogue = Data::Buildings::Instance();
    // Without a catalogue both counts are 0, so the label still gets a text.
    if (!catalogue) return 0;
    int built = 0;
    for (const auto& info : catalogue->All())
        if (Gameplay::District::Slot::IsBuildingComplete(info.Name())) ++built;
    return built;
}

int BuiltCountLabel::CatalogueCount() {
    const Data::Buildings* catalogue = Data::Buildings::Instance();
    return catalogue ? static_cast<int>(catalogue->All().size()) : 0;
}

void BuiltCountLabel::OnFirstFrame() {
    Refresh();
    Data::Progress* progress = Data::Progress::Instance();
    // Progress that is already initialized was counted by the Refresh above.
    if (progress && !Common::InitFramework::IsInitialized(progress))
        Common::InitFramework::AfterInit<Data::Progress>(this, [this] { Refresh(); });
    Movrelle::Localizator::OnLanguageChanged.Add(this, [this] { Refresh(); });
}

void BuiltCountLabel::Refresh() {
    engine::ui::Text* label = text.Get();
    if (!label) label = Owner().GetComponent<engine::ui::Text>();
    if (!label) return;
    // The order matters: built fills {0}, the total {1}.
    const std::string values[] = {std::to_string(BuiltCount()), std::to_string(CatalogueCount())};
    label->SetText(Common::FormatText(Movrelle::Localizator::ToLocalized(textKey), values));
}

}  // namespace UI
