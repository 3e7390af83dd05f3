#include "framework/extensions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "framework/number_format.h"
#include "framework/text_case.h"
#include "framework/localizator.h"

namespace Common::Extensions {
namespace {

// Rewrites the invariant decimal point and minus signs of a number text in the current format.
std::string InCurrentFormat(std::string_view text) {
    const NumberFormat& format = NumberFormat::Current();
    std::string out;
    out.reserve(text.size() + 4);
    for (char c : text) {
        if (c == '.')
            out += format.decimalPoint;
        else if (c == '-')
            out += format.minusSign;
        else
            out += c;
    }
    return out;
}

// The value with a fixed number of decimals, correctly rounded (an exact half goes to the even digit).
// A value that rounds to zero is written without a sign.
std::string Fixed(double value, int decimals) {
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

// General format with three significant digits: plain digits without trailing zeros while the decimal
// exponent is between -5 and 3 (exclusive), otherwise exponent form such as "1E+03" or "1.5E-05".
std::string GeneralThreeDigits(double value) {
    constexpr int precision = 3;
    char buffer[64];
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, precision - 1);
    std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));  // "-1.23e+04"
    bool negative = text.front() == '-';
    if (negative) text.remove_prefix(1);
    size_t ePos = text.find('e');
    std::string digits{text[0]};
    digits.append(text.substr(2, ePos - 2));
    int exponent = 0;
    std::from_chars(text.data() + ePos + (text[ePos + 1] == '+' ? 2 : 1), text.data() + text.size(),
                    exponent);

    std::string out = negative ? "-" : "";
    if (exponent < -4 || exponent >= precision) {
        while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
        out += digits[0];
        if (digits.size() > 1) out += "." + digits.substr(1);
        std::string power = std::to_string(std::abs(exponent));
        out += exponent < 0 ? "E-" : "E+";
        out += power.size() < 2 ? "0" + power : power;
        return out;
    }
    if (exponent < 0) {
        digits.insert(0, static_cast<size_t>(-exponent), '0');
        exponent = 0;
    }
    std::string whole = digits.substr(0, static_cast<size_t>(exponent) + 1);
    std::string fraction = digits.substr(static_cast<size_t>(exponent) + 1);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    out += whole;
    if (!fraction.empty()) out += "." + fraction;
    return out;
}

// Digits before the decimal point of |value| once rounded to three significant digits (1 for 9.994, 2
// for 9.996, 4 for 999.6).
int RoundedDigitsBeforePoint(double value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 2);
    std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));  // "9.99e+02"
    size_t ePos = text.find('e');
    int exponent = 0;
    std::from_chars(text.data() + ePos + (text[ePos + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    return exponent + 1;
}

char Letter(int index) {
    return static_cast<char>('a' + index);
}

}  // namespace

namespace {

// The mantissa of an amount split into groups of three digits (or, for scientific, of one), with the
// group carried when the rounded mantissa reaches the next group (999.6a is "1b", not "1000a").
struct Split {
    double mantissa;
    int group;
};

Split SplitAmount(double x, int e, int digitsPerGroup, int mantissaDigits) {
    int group = e / digitsPerGroup;
    double mantissa = x / std::pow(10.0, group * digitsPerGroup);
    if (RoundedDigitsBeforePoint(mantissa) > mantissaDigits) {
        ++group;
        mantissa /= std::pow(10.0, digitsPerGroup);
    }
    return {mantissa, group};
}

// Three significant digits: as many decimals as make three with trailingZeros, else none trailing.
std::string Mantissa(double mantissa, bool trailingZeros) {
    // The decimals follow the rounded mantissa, so 9.996a gives "10.0a" rather than "10.00a".
    return trailingZeros ? Fixed(mantissa, 3 - RoundedDigitsBeforePoint(mantissa)) : GeneralThreeDigits(mantissa);
}

std::string LetterSuffix(int group) {
    int k = group - 1;
    std::string suffix;
    if (k >= 26) suffix += Letter(k / 26);
    suffix += Letter(k % 26);
    return suffix;
}

// Thousand, million, billion, ... up to decillion; larger amounts are written in scientific notation.
constexpr std::array<std::string_view, 11> shortNames{"K", "M", "B", "T", "Qa", "Qi", "Sx", "Sp", "Oc", "No", "Dc"};

std::string Scientific(double x, int e, bool trailingZeros) {
    Split split = SplitAmount(x, e, 1, 1);
    return InCurrentFormat(Mantissa(split.mantissa, trailingZeros)) + "e" + std::to_string(split.group);
}

}  // namespace

std::string ToPostfixNotation(double x, bool trailingZeros) {
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return InCurrentFormat(x < 0 ? "-" : "") + "\u221E";

    double magnitude = std::fabs(x);
    int e = magnitude == 0 ? 0 : static_cast<int>(std::trunc(std::log10(magnitude)));
    if (e < 3) return InCurrentFormat(Fixed(x, 0));

    const Notation notation = NumberFormat::Current().notation;
    if (notation == Notation::Scientific) return Scientific(x, e, trailingZeros);
    Split split = SplitAmount(x, e, 3, 3);
    if (notation == Notation::ShortNames) {
        if (split.group > static_cast<int>(shortNames.size())) return Scientific(x, e, trailingZeros);
        return InCurrentFormat(Mantissa(split.mantissa, trailingZeros)) +
               std::string(shortNames[static_cast<size_t>(split.group - 1)]);
    }
    return InCurrentFormat(Mantissa(split.mantissa, trailingZeros)) + LetterSuffix(split.group);
}

std::string ToPostfixNotationFine(double x, bool trailingZeros) {
    if (!std::isfinite(x) || std::fabs(x) >= 100) return ToPostfixNotation(x, trailingZeros);
    if (x == 0) return "0";
    return InCurrentFormat(GeneralThreeDigits(x));
}

std::string ToPostfixNotationPerSecond(double x, bool trailingZeros) {
    return ToPostfixNotationFine(x, trailingZeros) + "/" + Movrelle::Localizator::ToLocalized("Second");
}

std::string ToTime(double seconds, bool trailingZeros, int skip) {
    // Whole seconds; NaN and negative durations show as zero, absurdly long ones are capped.
    constexpr double longest = 9e18;
    int64_t s = seconds > 0 ? static_cast<int64_t>(std::min(seconds, longest)) : 0;

    std::vector<std::string> parts;
    for (size_t i = 0; i < times.size() && s > 0; ++i) {
        int64_t divisor = times[i].divisor;
        int64_t amount = s % divisor;
        if (static_cast<int64_t>(i) < skip) {
            s += amount;  // half a unit or more rounds up into the next one
        } else if (amount > 0 || trailingZeros) {
            parts.push_back(std::to_string(amount) + Movrelle::Localizator::ToLocalized(times[i].key));
        }
        s /= divisor;
    }
    if (parts.empty()) return "0" + Movrelle::Localizator::ToLocalized("Second");

    std::string text;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (!text.empty()) text += ' ';
        text += *it;
    }
    return text;
}

double Rounded(double x, int significantFigures) {
    // A double has at most 17 significant digits: asking for more changes nothing.
    if (x == 0 || !std::isfinite(x) || significantFigures > 17) return x;
    // The position of the leading digit (floor, so that values below 1 keep their figures too).
    int leading = static_cast<int>(std::floor(std::log10(std::fabs(x))));
    int exponent = leading - significantFigures + 1;
    // Dividing by an exact power of ten instead of multiplying by an inexact fraction keeps 0.12 exact.
    double scale = std::pow(10.0, std::abs(exponent));
    if (!std::isfinite(scale))
        return exponent >= 0 ? 0 * x : x;  // far below the figures asked for, or sub-normal
    double y = exponent >= 0 ? x / scale : x * scale;
    double r = std::round(y);
    if (std::fabs(y - std::trunc(y)) == 0.5) r = 2 * std::round(y / 2);  // exact half: the even neighbour
    return exponent >= 0 ? r * scale : r / scale;
}

float FitToFloat(double v) {
    if (!(v > 0)) return 0;
    // Rounded to single precision once, at the end: the logarithm of a huge amount in single
    // precision would cost four more digits after the round trip.
    double root = std::exp(ratioDoubleToFloat * std::log(v));
    return static_cast<float>(std::min(root, static_cast<double>(std::numeric_limits<float>::max())));
}

double FitToDouble(float v) {
    if (!(v > 0)) return 0;
    return std::exp(std::log(static_cast<double>(v)) * ratioFloatToDouble);
}

std::string FirstCapitalized(std::string s) {
    if (TextCase::IsBlank(s)) return s;
    TextCase::Utf8Char first = TextCase::DecodeUtf8(s, 0);
    if (!first.valid || TextCase::IsUpper(first.codePoint)) return s;
    return TextCase::FirstToUpper(s);
}

}  // namespace Common::Extensions
