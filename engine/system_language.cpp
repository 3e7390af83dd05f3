/*
 * Converts language names, locale names and plain integers to SystemLanguage values, and values
 * back to names. Names is indexed by the enum's number and serves both name directions, while
 * Codes is searched in order for the language part of a locale. Chinese has its own path, because
 * the single code "zh" covers three enum values. The functions keep no state; input that matches
 * nothing gives Unknown or "Unknown", or false with the output argument left unchanged.
 */
#include "engine/system_language.h"

#include <array>
#include <string>

namespace engine {
namespace {

// The order must follow the enum's numeric values, as LanguageName indexes directly: entry 10 is
// "English". An extra name fails to compile, but a short list compiles and leaves null pointers at
// the end.
constexpr std::array<const char*, SystemLanguageCount> Names = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish",
    "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew",
    "Hungarian", "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian",
    "Norwegian", "Polish", "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak", "Slovenian",
    "Spanish", "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese", "ChineseSimplified",
    "ChineseTraditional", "Unknown",
};

// The code must be in lower case, because it is compared with a lowered copy of the locale's
// language part. Several codes may lead to one language, as "he" and "iw" do.
struct Code {
    std::string_view code;
    SystemLanguage language;
};

// ISO 639 codes as they appear in locale names, with the older codes some systems still use.
constexpr Code Codes[] = {
    {"af", SystemLanguage::Afrikaans}, {"ar", SystemLanguage::Arabic}, {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian}, {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech}, {"da", SystemLanguage::Danish}, {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English}, {"et", SystemLanguage::Estonian}, {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish}, {"fr", SystemLanguage::French}, {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek}, {"he", SystemLanguage::Hebrew}, {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian}, {"is", SystemLanguage::Icelandic}, {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian}, {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean}, {"lv", SystemLanguage::Latvian}, {"lt", SystemLanguage::Lithuanian},
    {"no", SystemLanguage::Norwegian}, {"nb", SystemLanguage::Norwegian}, {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish}, {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sh", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak}, {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish}, {"sv", SystemLanguage::Swedish}, {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish}, {"uk", SystemLanguage::Ukrainian}, {"vi", SystemLanguage::Vietnamese},
};

// Changes ASCII letters only, whatever the C locale is; other bytes, including those of UTF-8
// sequences, pass through.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerCopy(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = Lower(c);
    return out;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The result is a view into the caller's text, so it lives no longer than that text. Text of
// spaces alone becomes empty.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Chinese is told apart by script, else by territory: zh-Hans, zh_CN, zh_SG are simplified; zh-Hant,
// zh_TW, zh_HK, zh_MO traditional; a bare "zh" is just Chinese.
SystemLanguage Chinese(std::string_view rest) {
    // The codeset goes first, since its own '-' would otherwise split into parts: "_TW.UTF-8"
    // becomes "_TW".
    rest = rest.substr(0, rest.find_first_of(".@"));
    SystemLanguage byScript = SystemLanguage::Unknown;
    SystemLanguage byTerritory = SystemLanguage::Chinese;
    // Each round removes at least the separator, so the loop ends even on "__"; a lone separator
    // at the end is ignored.
    while (rest.size() > 1) {
        rest.remove_prefix(1);  // the '_' or '-' before each part
        std::string part = LowerCopy(rest.substr(0, rest.find_first_of("_-")));
        rest.remove_prefix(part.size());
        if (part == "hans") byScript = SystemLanguage::ChineseSimplified;
        if (part == "hant") byScript = SystemLanguage::ChineseTraditional;
        if (part == "cn" || part == "sg") byTerritory = SystemLanguage::ChineseSimplified;
        if (part == "tw" || part == "hk" || part == "mo") byTerritory = SystemLanguage::ChineseTraditional;
    }
    // The script wins whatever the order of the parts: "-Hant-CN" sets byScript to traditional and
    // byTerritory to simplified, and gives traditional.
    return byScript != SystemLanguage::Unknown ? byScript : byTerritory;
}

}  // namespace

// The pointer refers to a string literal, so callers neither free it nor worry about its lifetime.
const char* LanguageName(SystemLanguage language) {
    int index = static_cast<int>(language);
    if (index < 0 || index >= SystemLanguageCount) return "Unknown";
    return Names[static_cast<size_t>(index)];
}

bool ParseLanguageName(std::string_view name, SystemLanguage& language) {
    std::string wanted = LowerCopy(Trim(name));
    for (int i = 0; i < SystemLanguageCount; ++i) {
        // Whole names are compared, so "chinese" does not stop at "ChineseSimplified", and "
        // ENGLISH " still matches. "Unknown" is a name in the table too and returns true.
        if (LowerCopy(Names[static_cast<size_t>(i)]) == wanted) {
            language = static_cast<SystemLanguage>(i);
            return true;
        }
    }
    return false;
}

SystemLanguage LanguageFromLocale(std::string_view locale) {
    locale = Trim(locale);
    // language[_territory][.codeset][@modifier]; some systems write a '-' between language and territory.
    size_t end = locale.find_first_of("_-.@");
    std::string language = LowerCopy(locale.substr(0, end));
    // Without a separator end is npos, and substr(npos) would throw. For "pt_BR.UTF-8" language is
    // "pt" and rest is "_BR.UTF-8"; only Chinese looks at rest.
    std::string_view rest = end == std::string_view::npos ? std::string_view{} : locale.substr(end);
    // "C" and "POSIX" are the standard default locales and name no language. "C.UTF-8" lands here
    // too, as its codeset is already cut off.
    if (language == "c" || language == "posix") return SystemLanguage::English;
    if (language == "zh") return Chinese(rest);
    for (const Code& code : Codes) {
        if (code.code == language) return code.language;
    }
    // An empty locale also ends here, since no entry has an empty code.
    return SystemLanguage::Unknown;
}

bool LanguageFromInt(int value, SystemLanguage& language) {
    // The range is checked before the cast, so a successful result can index Names.
    if (value < 0 || value >= SystemLanguageCount) return false;
    language = static_cast<SystemLanguage>(value);
    return true;
}

}  // namespace engine
