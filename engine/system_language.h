#pragma once
// The device's system language, as the platform reports it. The values are stored (the forced language
// setting keeps the number), so their order never changes.

#include <string_view>

namespace engine {

enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,  // 10
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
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
    Russian,  // 30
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
    Unknown  // 42
};

// The enumerator's name ("English"); "Unknown" for a value outside the enumeration.
const char* LanguageName(SystemLanguage language);
// Accepts an enumerator's name in any letter case, with surrounding white space; false otherwise.
bool ParseLanguageName(std::string_view text, SystemLanguage& language);

}  // namespace engine
