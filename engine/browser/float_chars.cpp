/*
 * Converts floating-point numbers to text and back on top of the C library's printf and strtod
 * families. For writing, Shortest gets digits and an exponent from ShortestDigits, lays them out
 * with both Fixed and Scientific, and passes the shorter to Put; a given precision goes straight
 * to Printf. For reading, Read settles by its own scan how much of the input is a number, and only
 * that part reaches strtod or strtof. No state is kept between calls.
 */
#include "engine/browser/float_chars.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace engine::browser {
namespace {

// All or nothing: the size is checked before the copy, so a buffer that is too small is left
// untouched. No terminating null is written.
std::to_chars_result Put(char* first, char* last, const std::string& text) {
    if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc{}};
}

// The first snprintf only measures, the second writes. The extra byte in its size is for the
// terminator, which lands on the string's own. A failed measurement gives an empty string.
std::string Printf(const char* format, int precision, double value) {
    const int size = std::snprintf(nullptr, 0, format, precision, value);
    std::string text(static_cast<size_t>(size > 0 ? size : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, format, precision, value);
    return text;
}

// inf, -inf, nan, -nan; empty for a finite value.
std::string NonFinite(double value) {
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    return {};
}

template <class T>
T ReadBack(const std::string& text);
template <>
double ReadBack<double>(const std::string& text) { return std::strtod(text.c_str(), nullptr); }
// Parsed directly as a float, since going through double would round twice and could end on a
// neighbouring value.
template <>
float ReadBack<float>(const std::string& text) { return std::strtof(text.c_str(), nullptr); }

// The fewest significant digits that read back as `value` (positive, finite), with the decimal
// exponent of the first one.
template <class T>
void ShortestDigits(T value, std::string& digits, int& exponent) {
    // 9 significant digits tell any two floats apart and 17 any two doubles, so the last try reads
    // back even when no shorter one does.
    constexpr int most = sizeof(T) == sizeof(float) ? 9 : 17;
    std::string text;
    for (int precision = 1; precision <= most; ++precision) {
        // %e counts digits after the point, hence one less. For 125 the tries are "1e+02",
        // "1.2e+02" and "1.25e+02"; the third reads back, leaving digits "125" and exponent 2.
        text = Printf("%.*e", precision - 1, static_cast<double>(value));  // "1.25e+02"
        if (ReadBack<T>(text) == value) break;
    }
    const size_t e = text.find('e');
    digits.clear();
    for (size_t i = 0; i < e; ++i)
        if (text[i] != '.') digits += text[i];
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    exponent = std::atoi(text.c_str() + e + 1);
}

// The exponent gets at least two digits and a lone digit gets no point: "125" with 2 becomes
// "1.25e+02", "1" with -7 becomes "1e-07".
std::string Scientific(const std::string& digits, int exponent) {
    std::string text(1, digits[0]);
    if (digits.size() > 1) text += "." + digits.substr(1);
    const std::string power = std::to_string(std::abs(exponent));
    return text + (exponent < 0 ? "e-" : "e+") + (power.size() < 2 ? "0" : "") + power;
}

// `value` is positive. A whole number is written with all its digits, not the shortest ones padded with
// zeros: both are as long and read back alike, and the standard takes the one nearer the value.
std::string Fixed(double value, const std::string& digits, int exponent) {
    const int count = static_cast<int>(digits.size());
    // Digits "125" show the three layouts: exponent -3 gives "0.00125", exponent 2 a whole number
    // printed from the value, and exponent 0 "1.25".
    if (exponent < 0) return "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    if (count <= exponent + 1) return Printf("%.*f", 0, value);
    return digits.substr(0, static_cast<size_t>(exponent + 1)) + "." + digits.substr(static_cast<size_t>(exponent + 1));
}

template <class T>
std::to_chars_result Shortest(char* first, char* last, T value) {
    if (std::string special = NonFinite(value); !special.empty()) return Put(first, last, special);
    const std::string sign = std::signbit(value) ? "-" : "";
    // Zero has no first significant digit to search for, so it leaves here; negative zero keeps
    // its sign as "-0".
    if (value == 0) return Put(first, last, sign + "0");
    std::string digits;
    int exponent = 0;
    ShortestDigits(std::fabs(value), digits, exponent);
    const std::string fixed = Fixed(std::fabs(static_cast<double>(value)), digits, exponent);
    const std::string scientific = Scientific(digits, exponent);
    // The sign is common to both forms and so left out of the comparison. 1000 stays "1000"
    // against "1e+03", while 100000 becomes "1e+05".
    return Put(first, last, sign + (fixed.size() <= scientific.size() ? fixed : scientific));
}

// `word` must be lower-case letters, as setting bit 0x20 lowers only the input's ASCII letters.
// The end is tested before each read, so the input needs no terminator.
bool StartsWithNoCase(const char* p, const char* last, const char* word) {
    for (; *word; ++word, ++p)
        if (p == last || (*p | 0x20) != *word) return false;
    return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The end of the longest number at p that the format allows, or null when there is none.
const char* MatchNumber(const char* p, const char* last, std::chars_format format) {
    const char* start = p;
    while (p != last && IsDigit(*p)) ++p;
    // Digits on either side of the point are enough: "5." and ".5" match, "." alone does not.
    bool any = p != start;
    if (p != last && *p == '.') {
        const char* fraction = ++p;
        while (p != last && IsDigit(*p)) ++p;
        any = any || p != fraction;
    }
    if (!any) return nullptr;
    const bool mayHaveExponent = format != std::chars_format::fixed;
    const bool needsExponent = format == std::chars_format::scientific;
    if (mayHaveExponent && p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        const char* digits = q;
        while (q != last && IsDigit(*q)) ++q;
        // An exponent counts only if it has digits. "1e+" matches just "1", leaving "e+" unread,
        // or fails when the format requires an exponent.
        if (q != digits) return q;
    }
    return needsExponent ? nullptr : p;
}

template <class T>
std::from_chars_result Read(const char* first, const char* last, T& value, std::chars_format format) {
    if (format == std::chars_format::hex) return {first, std::errc::invalid_argument};
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) ++p;
    if (StartsWithNoCase(p, last, "inf")) {
        p += 3;
        // The long word is taken whole or not at all: "infinit" reads as "inf" with "init" left
        // over.
        if (StartsWithNoCase(p, last, "inity")) p += 5;
        value = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return {p, std::errc{}};
    }
    if (StartsWithNoCase(p, last, "nan")) {
        p += 3;
        if (p != last && *p == '(') {  // nan(chars): letters, digits and underscores up to ")"
            const char* q = p + 1;
            while (q != last && (IsDigit(*q) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_')) ++q;
            // Without the closing bracket only "nan" is consumed, and the rest is left to the
            // caller.
            if (q != last && *q == ')') p = q + 1;
        }
        value = negative ? -std::numeric_limits<T>::quiet_NaN() : std::numeric_limits<T>::quiet_NaN();
        return {p, std::errc{}};
    }
    const char* end = MatchNumber(p, last, format);
    if (!end) return {first, std::errc::invalid_argument};
    // The copy supplies the terminator strtod needs and hides what follows the match. From "0x10"
    // only "0" is passed on, where strtod would otherwise read a hexadecimal number.
    const std::string text(first, end);
    errno = 0;
    const T parsed = ReadBack<T>(text);
    // ERANGE alone is not enough to refuse, because a C library may also set it for tiny subnormal
    // results that are still usable. Only overflow to infinity or underflow to zero is an error,
    // and `value` is then left as it was.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {end, std::errc::result_out_of_range};
    value = parsed;
    return {end, std::errc{}};
}

}  // namespace

std::to_chars_result FloatToChars(char* first, char* last, double value) { return Shortest(first, last, value); }

// Not forwarded to the double overload: 0.1f widened to double would need "0.10000000149011612" to
// read back, while as a float "0.1" does.
std::to_chars_result FloatToChars(char* first, char* last, float value) { return Shortest(first, last, value); }

std::to_chars_result FloatToChars(char* first, char* last, double value, std::chars_format format, int precision) {
    if (std::string special = NonFinite(value); !special.empty()) return Put(first, last, special);
    switch (format) {
        case std::chars_format::fixed: return Put(first, last, Printf("%.*f", precision, value));
        case std::chars_format::scientific: return Put(first, last, Printf("%.*e", precision, value));
        case std::chars_format::general: return Put(first, last, Printf("%.*g", precision, value));
        default: return {last, std::errc::value_too_large};
    }
}

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value, std::chars_format format) {
    return Read(first, last, value, format);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value, std::chars_format format) {
    return Read(first, last, value, format);
}

}  // namespace engine::browser
