#pragma once
// Player-facing texts by key, in the current language: the language the player forced, else the
// device's. The translation table is read on first use and kept; every row holds all languages, so a
// change of language needs no reload. Without a table every lookup answers its key. Main thread only.
//
// Where the table text, the device language and the forced-language setting come from is plugged in
// at start-up (the Set...Source/Store hooks; LocalizationSetup::UseEngineSources plugs in the engine's);
// until then there is no table, the device speaks English and the forced language lives in memory.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event.h"
#include "engine/system_language.h"
#include "framework/translation_table.h"

namespace Movrelle {

class Localizator {
public:
    // One row of the table: the key (`code`) and one value per language column (`val`).
    using Trans = TranslationTable::Row;

    // Stored setting holding the forced language's value.
    static constexpr std::string_view forceLanguageKey = "localizatorForceLanguage";

    // Raised when the player forces a language.
    static inline engine::Event<> OnLanguageChanged;

    // The translation of key in that language (Unknown: the current language); the key itself when
    // the table has no such row; the row's first value when the language has no column (or the row is
    // shorter than that column).
    static std::string s(std::string_view key, engine::SystemLanguage language);
    // The translation in the current language.
    static std::string ToLocalized(std::string_view key) { return s(key, engine::SystemLanguage::Unknown); }
    // The forced language if one is stored, else the device language.
    static engine::SystemLanguage GetLanguage();
    // The language's value column, or -1.
    static int GetLangIndex(engine::SystemLanguage language);
    // The language names, indexed by the language value.
    static std::vector<std::string> GetAllLanguagesNames();
    // The player's choice: a language, or none to follow the device again. Raises OnLanguageChanged.
    static void SetForcedLanguage(std::optional<engine::SystemLanguage> language);
    // The stored forced language, if any (whatever the device speaks).
    static std::optional<engine::SystemLanguage> ForcedLanguage();
    static void LocalizatorSetEnglish();
    static void LocalizatorSetRussian();

    // The table's rows in file order and the language of each value column.
    static const std::vector<Trans>& Translations();
    static const std::vector<engine::SystemLanguage>& Languages();

    // The table's text; none when there is no table. Read at the first lookup after it is set.
    static void SetTableSource(std::function<std::optional<std::string>()> source);
    static void SetDeviceLanguageSource(std::function<engine::SystemLanguage()> source);
    // Reads and writes the stored forced language (a language value; -1 removes it).
    static void SetForcedLanguageStore(std::function<std::optional<int>()> get, std::function<void(int)> set);
    // Back to the state of a fresh start: no table read, default sources, no listeners.
    static void ResetForTests();

private:
    static const TranslationTable& Table();
    static void ForceLanguage(engine::SystemLanguage language);
};

}  // namespace Movrelle
