/*
 * Maps each letter case to the text-case function that carries it out, so that widgets and other
 * texts share one set of rules.
 */
#include "framework/localize_text_rules.h"

#include "framework/text_case.h"

namespace Movrelle::LocalizeTextRules {

std::string FirstLetterToUpper(std::string_view text) {
    return Common::TextCase::FirstToUpper(text);
}

std::string ApplyCase(std::string_view text, CaseType letters) {
    switch (letters) {
        case CaseType::UpperCase:
            return Common::TextCase::ToUpper(text);
        case CaseType::Capitalize:
            return FirstLetterToUpper(text);
        case CaseType::LowerCase:
            return Common::TextCase::ToLower(text);
        case CaseType::TitleCase:
            return Common::TextCase::ToTitleCase(text);
        case CaseType::Normal:
            // Normal ends here, as does a number outside the enum, such as 7, and the text is
            // returned as it came.
            break;
    }
    return std::string(text);
}

}  // namespace Movrelle::LocalizeTextRules
