/*
 * Looks up texts in the translation table and decides which language column to read. One State
 * object holds the table, the plugged-in sources and the forced language. A lookup in s takes the
 * language from GetLanguage when none is given, then finds the row through Table, which reads and
 * parses the text on first use. A change of the forced language is written to the store, or to
 * memory without one, before OnLanguageChanged is raised, so that listeners look up texts in the
 * new language.
 */
#include "framework/localizator.h"

#include <utility>

#include "engine/log.h"

namespace Movrelle {
namespace {

using engine::SystemLanguage;

struct State {
    std::optional<TranslationTable> table;  // none until the first lookup
    std::function<std::optional<std::string>()> tableSource;
    std::function<SystemLanguage()> deviceLanguage;
    // Without a store the forced language lives in memory.
    std::function<std::optional<int>()> getForced;
    std::function<void(int)> setForced;
    std::optional<int> forcedInMemory;
};

// Built on the first call, so static initialisers elsewhere can use the localizator whatever order
// they run in.
State& GetState() {
    static State state;
    return state;
}

// Unknown itself passes: when it is forced, GetLanguage answers Unknown and s reads the first
// column.
bool IsLanguageValue(int value) {
    return value >= 0 && value <= static_cast<int>(SystemLanguage::Unknown);
}

}  // namespace

const TranslationTable& Localizator::Table() {
    State& state = GetState();
    if (!state.table) {
        std::optional<std::string> text = state.tableSource ? state.tableSource() : std::nullopt;
        if (!text) engine::Log::Warning("Localizator: no translation table, texts show their keys");
        // A failed read is kept as an empty table, so the source is not asked and the warning not
        // logged again at every lookup, only after SetTableSource or ResetForTests has dropped the
        // table.
        state.table = text ? TranslationTable::Parse(*text) : TranslationTable{};
    }
    return *state.table;
}

std::string Localizator::s(std::string_view key, SystemLanguage language) {
    if (language == SystemLanguage::Unknown) language = GetLanguage();
    const TranslationTable& table = Table();
    const TranslationTable::Row* row = table.Find(key);
    if (!row) return std::string(key);
    // A device whose language is not known reads the first column rather than a column whose name
    // could not be recognised.
    int index = language == SystemLanguage::Unknown ? -1 : table.ColumnOf(language);
    // For a column index of 3 and a row of 2 values, 3 >= 2 holds and the first value is shown.
    // front() needs a row with at least one value.
    if (index < 0 || static_cast<size_t>(index) >= row->val.size()) return row->val.front();
    return row->val[static_cast<size_t>(index)];
}

SystemLanguage Localizator::GetLanguage() {
    State& state = GetState();
    // A plugged-in reader wins outright; the language in memory counts only when there is none.
    std::optional<int> forced = state.getForced ? state.getForced() : state.forcedInMemory;
    // A stored number that is no language is ignored, as if nothing were stored.
    if (forced && IsLanguageValue(*forced)) return static_cast<SystemLanguage>(*forced);
    return state.deviceLanguage ? state.deviceLanguage() : SystemLanguage::English;  // English by default
}

int Localizator::GetLangIndex(SystemLanguage language) {
    return Table().ColumnOf(language);
}

std::vector<std::string> Localizator::GetAllLanguagesNames() {
    std::vector<std::string> names;
    // Includes Unknown, so that each name stands at the index equal to its language value.
    for (int i = 0; i <= static_cast<int>(SystemLanguage::Unknown); ++i)
        names.emplace_back(engine::LanguageName(static_cast<SystemLanguage>(i)));
    return names;
}

void Localizator::ForceLanguage(SystemLanguage language) {
    State& state = GetState();
    if (state.setForced)
        state.setForced(static_cast<int>(language));
    else
        state.forcedInMemory = static_cast<int>(language);
    OnLanguageChanged.Raise();
}

void Localizator::SetForcedLanguage(std::optional<SystemLanguage> language) {
    if (language) {
        ForceLanguage(*language);
        return;
    }
    State& state = GetState();
    // -1 tells the store to remove its entry. It also fails IsLanguageValue, so a store that
    // merely kept the number would still read as not forced.
    if (state.setForced) state.setForced(-1);
    else state.forcedInMemory.reset();
    OnLanguageChanged.Raise();
}

std::optional<SystemLanguage> Localizator::ForcedLanguage() {
    State& state = GetState();
    std::optional<int> forced = state.getForced ? state.getForced() : state.forcedInMemory;
    if (forced && IsLanguageValue(*forced)) return static_cast<SystemLanguage>(*forced);
    return std::nullopt;
}

void Localizator::LocalizatorSetEnglish() {
    ForceLanguage(SystemLanguage::English);
}

void Localizator::LocalizatorSetRussian() {
    ForceLanguage(SystemLanguage::Russian);
}

// The reference points into the cached table; do not keep it across SetTableSource or
// ResetForTests, which destroy that table.
const std::vector<Localizator::Trans>& Localizator::Translations() {
    return Table().Rows();
}

const std::vector<SystemLanguage>& Localizator::Languages() {
    return Table().Languages();
}

void Localizator::SetTableSource(std::function<std::optional<std::string>()> source) {
    State& state = GetState();
    state.tableSource = std::move(source);
    // The next lookup reads the new source. No event is raised, so this alone does not refresh
    // texts already shown.
    state.table.reset();
}

void Localizator::SetDeviceLanguageSource(std::function<SystemLanguage()> source) {
    GetState().deviceLanguage = std::move(source);
}

// Plug in both functions or neither: each is tested on its own, and with only one of them a forced
// language would be written to one place and read from another.
void Localizator::SetForcedLanguageStore(std::function<std::optional<int>()> get,
                                         std::function<void(int)> set) {
    State& state = GetState();
    state.getForced = std::move(get);
    state.setForced = std::move(set);
}

// The event lives outside State, so its listeners have to be cleared separately.
void Localizator::ResetForTests() {
    GetState() = State{};
    OnLanguageChanged.Clear();
}

}  // namespace Movrelle
