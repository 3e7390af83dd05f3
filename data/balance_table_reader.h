#pragma once
// Reads the balance table into a Balance, cell by cell.
//
// Layout (rows and columns from 0; messages name cells the spreadsheet way, A1 = row 0, column 0):
// - rows 0 and 1 are notes and are not read;
// - from row 2 on, column A is a keyword, compared exactly:
//     moneyHardInitial, moneySoftInitial, moneyHardMultiplyIncomeBonus   number in B
//     bankTime                                                           upgradable value in E..K
//     bankRate                                                           number in E
//     building                                                           a building block (below)
//   any other row is ignored;
// - an upgradable value is E, F, G = value Base, Rate, Delta; H, I, J = upgrade price Base, Rate,
//   Delta; K = upgrades count (rounded, halves to even);
// - a building block runs from its "building" row (name in B) to the first row whose A is blank, or to
//   the end. Inside it: "moneySoftIncrement" (E..K), "startBonusElementsCount" (the first cell that is
//   neither blank nor the keyword, a plain integer; 0 when there is none or it is no integer), and
//   element rows: A = element name, B, C, D = step price Base, Rate, Delta, E..K = profit. A second
//   "building" row inside a block renames the same building.
//
// A bad cell is logged and its field keeps what it had (0 in a new record); reading goes on. So is a
// number outside its sensible range (negative money or prices, a bank time that is not positive, absurd
// counts), as a warning. Unknown or repeated elements and repeated building names are logged and dropped.
// A damaged table must not flood the log: the first few errors of each kind are logged in full, the rest
// counted and summed up once at the end.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

#include "data/balance.h"

namespace Data {

class BalanceTableReader {
public:
    BalanceTableReader(Balance& balance, const Table& table, const Balance::ElementLookup& findElement)
        : balance(balance), table(table), findElement(findElement) {}

    void Read();

    // Whether downloaded text is a balance table at all (data/balance_table_check.h): an error page
    // served with success, or random bytes, is not; reason then says why.
    static bool IsBalanceTable(std::string_view text, const Table& table, std::string& reason);

    // Full lines per kind of error; the rest are counted.
    static constexpr size_t maxLoggedPerKind = 3;

private:
    using Progression = Balance::Progression;
    using UpgradableValue = Balance::UpgradableValue;
    using BuildingBalance = Balance::BuildingBalance;
    using ElementBalance = Balance::ElementBalance;

    bool HasCell(size_t row, size_t column) const { return column < table[row].size(); }
    // The cell's text, or empty when the row is shorter.
    std::string_view Cell(size_t row, size_t column) const;

    // Reads the block that starts at `row`; answers the last row it looked at (the blank row that ends
    // the block, the last row of the table, or the row that made the block fail).
    size_t ReadBuilding(size_t row);
    void ReadStartBonus(size_t row, BuildingBalance& building) const;
    void ReadElement(size_t row, BuildingBalance& building) const;
    std::shared_ptr<UpgradableValue> ReadUpgradable(size_t row) const;
    struct Range {
        double min = 0;
        double max = 0;
        bool minIncluded = true;
        bool Holds(double v) const { return (minIncluded ? v >= min : v > min) && v <= max; }
    };
    // Base, Rate, Delta.
    struct ProgressionRanges {
        Range base, rate, delta;
    };
    static const ProgressionRanges& AnyProgression();

    void ReadBankTime(size_t row);
    void ReadProgression(size_t row, size_t column, Progression& progression,
                         const ProgressionRanges& ranges = AnyProgression()) const;
    void ReadNumber(size_t row, size_t column, std::string_view kind, double& value, const Range& range) const;
    void ReadRoundedInteger(size_t row, size_t column, int& value) const;
    // A cell that is missing or blank; logs it and answers false.
    bool CheckPresent(size_t row, size_t column, std::string_view kind) const;

    void LogCellError(std::string_view kind, size_t row, size_t column, std::string_view reason) const;
    void LogRowError(std::string_view kind, size_t row, std::string_view reason) const;
    void LogRangeWarning(std::string_view kind, size_t row, size_t column, double value, double kept) const;
    // False once the kind has had its full lines; counts the line then.
    bool MayLog(std::string_view kind) const;
    void LogSuppressedCounts() const;

    Balance& balance;
    const Table& table;
    const Balance::ElementLookup& findElement;
    std::unordered_set<std::string> buildingNames;  // of the buildings read so far
    mutable std::map<std::string, size_t, std::less<>> linesByKind;  // errors and warnings seen per kind
};

}  // namespace Data
