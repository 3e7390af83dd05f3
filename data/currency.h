#pragma once
// The two currencies. The value indexes the money array of the progress and the saved "money" list, so
// it must never change.

namespace Common {

enum class Currency { Soft = 0, Hard = 1 };

inline constexpr int currencyCount = 2;

}  // namespace Common
