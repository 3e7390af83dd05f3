#pragma once
// Part of data/balance.h; include that header.
//
// A series term At(i) = Multiplier × (Base × Rate^i + Delta × i): a geometric part plus an arithmetic
// part, scaled. Prices and incomes are terms or partial sums of one; both are closed forms, so the price
// of any number of steps costs the same to compute.

#include <string>

namespace Data {

class Balance::Progression {
public:
    // Base 1, Rate 1, Delta 0 and, on purpose, Multiplier 0: only the mocks start from it.
    static const Progression Identity;

    constexpr Progression() = default;
    // The multiplier is never part of the table: it starts at 0 and is set at run time.
    constexpr Progression(double base, double rate, double delta, double multiplier = 0)
        : base(base), rate(rate), delta(delta), multiplier(multiplier) {}

    double Base() const { return base; }
    double Rate() const { return rate; }
    double Delta() const { return delta; }
    double Multiplier() const { return multiplier; }
    void SetBase(double value) { base = value; }
    void SetRate(double value) { rate = value; }
    void SetDelta(double value) { delta = value; }
    void SetMultiplier(double m) { multiplier = m; }

    double At(int i) const;
    // At(0) + ... + At(count - 1); 0 for count 0.
    double Sum(int count) const;
    // At(from) + ... + At(from + count - 1).
    double Sum(int from, int count) const;
    // A rate within a millionth of 1 counts as 1 for the sums (At still raises it to the power).
    bool HasRate() const { return rate < 0.999999 || rate > 1.000001; }

    // "BasexRate+Delta", for diagnostics; the multiplier is not shown.
    std::string ToString() const;

private:
    // The sum of the first n terms, with n as a double so that from + count cannot overflow.
    double SumOf(double n) const;

    double base = 0;
    double rate = 0;
    double delta = 0;
    double multiplier = 0;
};

}  // namespace Data
