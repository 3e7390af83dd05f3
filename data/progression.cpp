/*
 * Evaluates single terms and, through SumOf, partial sums of the series in closed form, and prints
 * its parameters as text.
 */
#include <charconv>
#include <cmath>

#include "data/balance.h"

namespace Data {

// Constant-initialised, so the shared mocks can copy it from any static initialiser.
constinit const Balance::Progression Balance::Progression::Identity{1, 1, 0, 0};

double Balance::Progression::At(int i) const {
    return multiplier * (base * std::pow(rate, i) + delta * i);
}

double Balance::Progression::Sum(int count) const { return SumOf(count); }

double Balance::Progression::Sum(int from, int count) const {
    // A range is the difference of two sums from 0: Sum(2, 3) is SumOf(5) - SumOf(2), which leaves
    // terms 2, 3 and 4.
    return SumOf(double(from) + double(count)) - SumOf(from);
}

double Balance::Progression::SumOf(double n) const {
    // HasRate keeps 1 - rate away from 0. With base 10, rate 2, delta 0, multiplier 1 and n 3: (10
    // - 80) / -1 = 70 = 10 + 20 + 40.
    if (HasRate()) return multiplier * ((base - base * std::pow(rate, n)) / (1 - rate) + delta * (n - 1) * n * 0.5);
    return multiplier * (2 * base + delta * (n - 1)) * n * 0.5;
}

namespace {

void AppendNumber(std::string& text, double value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    text.append(buffer, result.ptr);
}

}  // namespace

std::string Balance::Progression::ToString() const {
    std::string text;
    AppendNumber(text, base);
    text += 'x';
    AppendNumber(text, rate);
    text += '+';
    AppendNumber(text, delta);
    return text;
}

}  // namespace Data
