/*
 * Fills numbered placeholders in a translated pattern, in one pass from left to right.
 * TryFormatText is strict and gives up at the first thing that does not fit; FormatText calls it
 * and, on failure, falls back to the raw pattern followed by the values. The set of reported
 * patterns keeps that fallback from logging the same text repeatedly.
 */
#include "framework/text_format.h"

#include <set>
#include <vector>

#include "engine/fresh_static.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace Common {
namespace {

// Patterns already reported, so a text shown every frame warns once; a new engine starts afresh.
struct ReportedTag {};
std::set<std::string, std::less<>>& Reported() { return engine::FreshStatic<ReportedTag, std::set<std::string, std::less<>>>(); }

// Placeholders are short: a translation never needs a thousand values.
constexpr size_t maxIndexDigits = 3;

}  // namespace

bool TryFormatText(std::string_view pattern, std::span<const std::string> values, std::string& out, UnusedValues unused) {
    // Built apart from out, so that a failure halfway leaves out untouched.
    std::string text;
    text.reserve(pattern.size() + 16);
    std::vector<bool> used(values.size(), false);
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '}') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
                text += '}';
                ++i;
                continue;
            }
            return false;
        }
        if (c != '{') {
            text += c;
            continue;
        }
        // Doubled braces are consumed in pairs: "{{0}}" comes out as the plain text "{0}", with no
        // value used.
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            text += '{';
            ++i;
            continue;
        }
        const size_t close = pattern.find('}', i + 1);
        if (close == std::string_view::npos) return false;
        const std::string_view digits = pattern.substr(i + 1, close - i - 1);
        // The digit limit also keeps index at 999 or less, so the sum below cannot overflow.
        if (digits.empty() || digits.size() > maxIndexDigits) return false;
        size_t index = 0;
        for (char d : digits) {
            if (d < '0' || d > '9') return false;
            index = index * 10 + static_cast<size_t>(d - '0');
        }
        if (index >= values.size()) return false;
        text += values[index];
        used[index] = true;
        // Continues after the closing brace, since the loop's own increment steps past it.
        i = close;
    }
    // A value may be shown twice, but under Appended each must appear at least once.
    if (unused == UnusedValues::Appended)
        for (bool u : used)
            if (!u) return false;
    out = std::move(text);
    return true;
}

std::string FormatText(std::string_view pattern, std::span<const std::string> values, UnusedValues unused) {
    std::string out;
    if (TryFormatText(pattern, values, out, unused)) return out;
    out = std::string(pattern);
    for (const std::string& value : values) {
        // "Bonus" with the value "5" becomes "Bonus 5"; an empty pattern or one ending in a space
        // gets no extra space.
        if (!out.empty() && out.back() != ' ') out += ' ';
        out += value;
    }
    auto& reported = Reported();
    if (reported.find(pattern) == reported.end()) {
        reported.emplace(pattern);
        engine::Log::Warning("Text \"" + std::string(pattern) + "\" does not fit its " + std::to_string(values.size()) +
                             (values.size() == 1 ? " value" : " values") + "; shown with the value appended");
    }
    return out;
}

}  // namespace Common
