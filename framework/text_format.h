#pragma once
// Translations that carry values: "{0}" stands for the first value, "{1}" for the second, "{{" and "}}"
// for the braces themselves. Translators write these by hand, so a pattern may not fit its values: a
// stray brace, a placeholder without a value, a value without a placeholder. Such a pattern is shown as
// its plain text with the values appended after a space, so the player still sees the amount, and is
// logged as a warning once per pattern. Nothing here throws. Main thread only.

#include <span>
#include <string>
#include <string_view>

namespace Common {

// What a value that no placeholder shows means: for a body that must show its amount, the pattern
// does not fit (Appended); for a title that may leave it out, it is fine (Allowed).
enum class UnusedValues { Appended, Allowed };

// The pattern with its placeholders replaced; false (out untouched) when it does not fit the values.
bool TryFormatText(std::string_view pattern, std::span<const std::string> values, std::string& out,
                   UnusedValues unused = UnusedValues::Appended);
// The formatted text, or the plain pattern with the values appended when it does not fit.
std::string FormatText(std::string_view pattern, std::span<const std::string> values,
                       UnusedValues unused = UnusedValues::Appended);
inline std::string FormatText(std::string_view pattern, const std::string& value,
                              UnusedValues unused = UnusedValues::Appended) {
    return FormatText(pattern, std::span<const std::string>(&value, 1), unused);
}

}  // namespace Common
