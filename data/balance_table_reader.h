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
// A bad cell is logged and its field keeps what it had (0 in a new record); reading goes on. Unknown or
// repeated elements and repeated building names are logged and dropped.

#include <cstddef>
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
    void ReadProgression(size_t row, size_t column, Progression& progression) const;
    void ReadNumber(size_t row, size_t column, std::string_view kind, double& value) const;
    void ReadRoundedInteger(size_t row, size_t column, int& value) const;
    // A cell that is missing or blank; logs it and answers false.
    bool CheckPresent(size_t row, size_t column, std::string_view kind) const;

    static void LogCellError(std::string_view kind, size_t row, size_t column, std::string_view reason);
    static void LogRowError(std::string_view kind, size_t row, std::string_view reason);

    Balance& balance;
    const Table& table;
    const Balance::ElementLookup& findElement;
    std::unordered_set<std::string> buildingNames;  // of the buildings read so far
};

}  // namespace Data
