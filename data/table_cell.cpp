/*
 * Turns one cell into a number by checking its form first and converting second. The double and
 * rounded readers share ParseScanned, where Scan validates the cell and builds a cleaned text for
 * std::from_chars. The plain integer reader has a stricter check of its own and bypasses Scan. The
 * output is assigned only after the last check, and a failure quotes the cell in its reason.
 */
#include "data/table_cell.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <system_error>

namespace Data::TableCell {
namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Cells can be anything; keep the reason short.
std::string Quoted(std::string_view text) {
    constexpr size_t maxShown = 40;
    std::string quoted;
    // The 5 covers two quotes and three dots.
    quoted.reserve(maxShown + 5);
    quoted += '"';
    quoted.append(text.substr(0, maxShown));
    if (text.size() > maxShown) quoted += "...";
    quoted += '"';
    return quoted;
}

// A checked number in the form from_chars reads ("-12.5e-3"), plus the decimal position of its first
// significant digit, which tells an underflow (reads as 0) from an overflow (an error).
struct ScannedNumber {
    std::string text;
    // "123" gives 3, "0.005" gives -2 and "1.5e-400" gives -399; for a number other than zero, 0
    // or less means it is below 1.
    long magnitude = 0;
    bool negative = false;
};

bool Scan(std::string_view cell, ScannedNumber& number) {
    std::string_view s = Trim(cell);
    size_t i = 0;
    // A plus is accepted but not copied, because from_chars refuses it.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) number.negative = s[i++] == '-';
    if (number.negative) number.text += '-';

    bool digits = false, point = false, significant = false;
    // Zeros before the first significant digit are not counted as integer digits, so "007" has
    // one.
    long integerDigits = 0, leadingFractionZeros = 0;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (IsDigit(c)) {
            digits = true;
            number.text += c;
            if (c != '0') significant = true;
            if (!point && significant) ++integerDigits;
            if (point && !significant) ++leadingFractionZeros;
        } else if (c == '.' && !point) {
            point = true;
            number.text += c;
        } else if (c == ',' && digits && !point) {
            // A group separator: skipped wherever it stands in the integer part.
        } else {
            break;
        }
    }
    if (!digits) return false;

    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        bool negativeExponent = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) negativeExponent = s[j++] == '-';
        // Without a digit after the "e", i stays on it and the end-of-text check below refuses the
        // cell, as with "5e".
        if (j < s.size() && IsDigit(s[j])) {
            constexpr long limit = 1'000'000;  // far beyond any double; saturating keeps it an int
            long exponent = 0;
            for (; j < s.size() && IsDigit(s[j]); ++j) exponent = std::min(limit, exponent * 10 + (s[j] - '0'));
            if (negativeExponent) exponent = -exponent;
            number.text += 'e';
            number.text += std::to_string(exponent);
            number.magnitude = exponent;
            i = j;
        }
    }
    if (i != s.size()) return false;
    // "1,234.5e2" becomes "1234.5e2" with magnitude 4 + 2 = 6, matching the six digits of 123450.
    number.magnitude += integerDigits > 0 ? integerDigits : -leadingFractionZeros;
    return true;
}

template <class T>
bool ParseScanned(std::string_view cell, T& value, std::string& error) {
    ScannedNumber number;
    if (!Scan(cell, number)) {
        error = Quoted(cell) + " is not a number";
        return false;
    }
    T parsed{};
    const char* begin = number.text.data();
    auto [end, code] = std::from_chars(begin, begin + number.text.size(), parsed);
    // from_chars reports the same error for too large and too small and leaves parsed unset.
    // "1e-400" has magnitude -399 and becomes 0, while "1e400" has 401 and is refused.
    if (code == std::errc::result_out_of_range && number.magnitude <= 0) {
        parsed = number.negative ? -T(0) : T(0);
    } else if (code != std::errc() || end != begin + number.text.size()) {
        error = Quoted(cell) + (code == std::errc::result_out_of_range ? " is out of range" : " is not a number");
        return false;
    }
    value = parsed;
    return true;
}

}  // namespace

bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsBlank(std::string_view text) { return Trim(text).empty(); }

bool TryParseNumber(std::string_view text, double& value, std::string& error) {
    return ParseScanned(text, value, error);
}

bool TryParseRoundedInteger(std::string_view text, int& value, std::string& error) {
    // Single precision shows in large values: "16777217" gives 16777216.
    float single = 0;
    if (!ParseScanned(text, single, error)) return false;
    // Widened because float cannot hold INT_MAX exactly; in double, the rounding and the range
    // test below are exact.
    double number = single;
    double floor = std::floor(number);
    double fraction = number - floor;
    // For -2.5 the floor is -3 and the fraction 0.5; -3 is odd, so the result is -2.
    double rounded = fraction > 0.5 ? floor + 1 : fraction < 0.5 ? floor : std::fmod(floor, 2) == 0 ? floor : floor + 1;
    if (rounded < double(INT_MIN) || rounded > double(INT_MAX)) {
        error = Quoted(text) + " is out of the integer range";
        return false;
    }
    value = int(rounded);
    return true;
}

bool TryParseInteger(std::string_view text, int& value, std::string& error) {
    std::string_view s = Trim(text);
    size_t signLength = !s.empty() && (s.front() == '+' || s.front() == '-') ? 1 : 0;
    // False from the start for an empty cell or a lone sign. Checking digits before the plus is
    // removed also refuses "+-5", which from_chars would then read as -5.
    bool digitsOnly = s.size() > signLength;
    for (size_t i = signLength; i < s.size(); ++i) digitsOnly = digitsOnly && IsDigit(s[i]);
    // from_chars takes a leading "-" (so INT_MIN reads) but not a "+".
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int parsed = 0;
    auto [end, code] = digitsOnly ? std::from_chars(s.data(), s.data() + s.size(), parsed)
                                  : std::from_chars_result{s.data(), std::errc::invalid_argument};
    if (code != std::errc() || end != s.data() + s.size()) {
        error = Quoted(text) + (code == std::errc::result_out_of_range ? " is out of the integer range"
                                                                        : " is not an integer");
        return false;
    }
    value = parsed;
    return true;
}

std::string ColumnName(size_t column) {
    std::string name;
    // Counts from 1 because no letter stands for zero. Column 27 starts with n = 28, giving "B",
    // then n = 1, giving "A" in front: "AB".
    for (size_t n = column + 1; n > 0; n = (n - 1) / 26) name.insert(name.begin(), char('A' + (n - 1) % 26));
    return name;
}

}  // namespace Data::TableCell
