#pragma once
// Whether some text is a balance table at all, before any of it is read: the one rule for a downloaded
// table (Balance), the table landmarks-server serves and the table landmarks-sim plays with. Standard
// library only, so the small server compiles it in without the game.
//
// A table is text (no NUL or other control characters than tab and line ends, valid UTF-8) that is not a
// web page, with the two note rows and at least one row after them whose keyword the reader knows
// (moneyHardInitial, moneySoftInitial, moneyHardMultiplyIncomeBonus, bankTime, bankRate, building).

#include <string>
#include <string_view>

#include "data/table.h"

namespace Data {

// `table` is SplitTable(text). On false, reason says why, about `subject` where it is about the bytes
// ("the answer is a web page, not a table") and about the table where it is about its rows.
bool IsBalanceTable(std::string_view text, const Table& table, std::string& reason,
                    std::string_view subject = "the answer");

// The keywords of column A that the reader takes outside a building block.
bool IsTopLevelBalanceKeyword(std::string_view keyword);

}  // namespace Data
