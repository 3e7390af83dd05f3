#include "engine/system_language.h"

#include <array>

namespace engine {
namespace {

// clang-format off
constexpr std::array<const char*, 43> names = {
    "Afrikaans", "Arabic",     "Basque",        "Belarusian", "Bulgarian",  "Catalan",
    "Chinese",   "Czech",      "Danish",        "Dutch",      "English",    "Estonian",
    "Faroese",   "Finnish",    "French",        "German",     "Greek",      "Hebrew",
    "Hungarian", "Icelandic",  "Indonesian",    "Italian",    "Japanese",   "Korean",
    "Latvian",   "Lithuanian", "Norwegian",     "Polish",     "Portuguese", "Romanian",
    "Russian",   "SerboCroatian", "Slovak",     "Slovenian",  "Spanish",    "Swedish",
    "Thai",      "Turkish",    "Ukrainian",     "Vietnamese", "ChineseSimplified", "ChineseTraditional",
    "Unknown"};
// clang-format on

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

}  // namespace

const char* LanguageName(SystemLanguage language) {
    auto index = static_cast<size_t>(language);
    return index < names.size() ? names[index] : names.back();
}

bool ParseLanguageName(std::string_view text, SystemLanguage& language) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    for (size_t i = 0; i < names.size(); ++i) {
        if (EqualsIgnoringCase(text, names[i])) {
            language = static_cast<SystemLanguage>(i);
            return true;
        }
    }
    return false;
}

}  // namespace engine

// The values are stored in settings: they must keep their numbers.
static_assert(static_cast<int>(engine::SystemLanguage::English) == 10);
static_assert(static_cast<int>(engine::SystemLanguage::Hungarian) == 18);
static_assert(static_cast<int>(engine::SystemLanguage::Russian) == 30);
static_assert(static_cast<int>(engine::SystemLanguage::Unknown) == 42);
