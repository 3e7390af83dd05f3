#pragma once
// The letter-case rules of a localised text widget, apart from the widget itself so that other texts
// (notifications) can use them too. Case changes follow culture-independent rules.

#include <string>
#include <string_view>

namespace Movrelle::LocalizeTextRules {

enum class CaseType { Normal = 0, UpperCase = 1, Capitalize = 2, LowerCase = 3, TitleCase = 4 };

// An empty text stays empty; otherwise its first character upper-cased and the rest unchanged.
std::string FirstLetterToUpper(std::string_view text);
// The text in that letter case: Capitalize is FirstLetterToUpper, TitleCase upper-cases the first
// letter of every word and lower-cases the others (words all in capitals are kept), Normal changes
// nothing.
std::string ApplyCase(std::string_view text, CaseType letters);

}  // namespace Movrelle::LocalizeTextRules
