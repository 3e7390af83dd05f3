#pragma once
// The languages a device can report. The numbers are stored (a forced language is kept in the settings
// as an int), so values are never reordered or reused.

#include <string_view>

namespace engine {

enum class SystemLanguage {
    Afrikaans = 0,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English = 10,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian = 18,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian = 30,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Unknown = 42,
};

inline constexpr int SystemLanguageCount = 43;

// The enumerator's name ("English", "SerboCroatian"); "Unknown" for a value outside the enumeration.
const char* LanguageName(SystemLanguage language);
// Reads a name as LanguageName writes it, ignoring case and surrounding white space.
bool ParseLanguageName(std::string_view name, SystemLanguage& language);
// The language of a POSIX locale ("ru_RU.UTF-8", "de", "pt_BR", "zh_TW", "sr_RS@latin"). "C" and
// "POSIX" are English; an empty or unrecognised locale is Unknown.
SystemLanguage LanguageFromLocale(std::string_view locale);
// The value of a stored int, when it names a language.
bool LanguageFromInt(int value, SystemLanguage& language);

}  // namespace engine
