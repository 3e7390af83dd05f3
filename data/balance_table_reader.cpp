/*
 * Turns the rows of a balance table into the balance's top-level values and building records. One
 * pass dispatches on the keyword in column A, and a building keyword hands the following rows to a
 * block reader that returns where the pass resumes. Cells are read through helpers that write
 * their target on success alone, so a bad cell costs one value and a log line, not the table. The
 * records are left unlinked: Balance::Init has to run afterwards to rebuild the name lookup.
 */
#include "data/balance_table_reader.h"

#include "data/balance_table_check.h"

#include "data/element.h"
#include "data/table_cell.h"
#include "engine/log.h"

#include <cstdio>

namespace Data {
namespace {

// The kind of value named in a cell error.
constexpr std::string_view numberKind = "Double";
constexpr std::string_view integerKind = "Integer";
constexpr std::string_view progressionKind = "Progression";

constexpr size_t firstReadRow = 2;
// From here an upgradable value takes seven columns: E to G hold the base, rate and delta of the
// value, H to J those of its upgrade price, and K the number of upgrades.
constexpr size_t upgradableColumn = 4;  // E
constexpr size_t upgradesCountColumn = 10;  // K

// Sensible ranges: far wider than any real table, narrow enough that no value can break the economy.
constexpr double hugeAmount = 1e300;
constexpr double maxInitialMoney = 1e15;
constexpr double maxBankRate = 1e3;
constexpr double maxBankSeconds = 1e9;  // about 30 years
constexpr double maxRate = 1e6;
constexpr int maxUpgradesCount = 100000;
constexpr int maxStartBonus = 1000000;

// Six significant digits keep even 1e300 short ("1e+300"), well within the buffer.
std::string Shown(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

bool BalanceTableReader::IsBalanceTable(std::string_view text, const Table& table, std::string& reason) {
    return Data::IsBalanceTable(text, table, reason);
}

const BalanceTableReader::ProgressionRanges& BalanceTableReader::AnyProgression() {
    // A single static object, so the returned reference stays valid for as long as the program
    // runs.
    static const ProgressionRanges ranges{{0, hugeAmount}, {0, maxRate}, {0, hugeAmount}};
    return ranges;
}

// A missing cell reads as empty text, which lets short rows be scanned without bounds checks. Code
// that must tell missing from empty asks HasCell. The view points into the table and must not
// outlive it.
std::string_view BalanceTableReader::Cell(size_t row, size_t column) const {
    return HasCell(row, column) ? std::string_view(table[row][column]) : std::string_view();
}

void BalanceTableReader::Read() {
    balance.buildings.clear();
    balance.namedBuildings.clear();  // its pointers went with the list; Init rebuilds it
    // A table with nothing after its notes leaves the building list empty and the top-level values
    // untouched.
    if (table.size() < firstReadRow + 1) return;

    // Rows with an unknown keyword outside a building block are passed over without a message.
    for (size_t row = firstReadRow; row < table.size(); ++row) {
        std::string_view keyword = Cell(row, 0);
        if (keyword == "moneyHardInitial") {
            ReadNumber(row, 1, numberKind, balance.moneyHardInitial, {0, maxInitialMoney});
        } else if (keyword == "moneySoftInitial") {
            ReadNumber(row, 1, numberKind, balance.moneySoftInitial, {0, maxInitialMoney});
        } else if (keyword == "moneyHardMultiplyIncomeBonus") {
            ReadNumber(row, 1, numberKind, balance.moneyHardMultiplyIncomeBonus, {0, maxInitialMoney});
        } else if (keyword == "bankTime") {
            ReadBankTime(row);
        } else if (keyword == "bankRate") {
            // The bank rate is read from column E, unlike the initial amounts, which are in column
            // B.
            ReadNumber(row, upgradableColumn, numberKind, balance.bankRate, {0, maxBankRate});
        } else if (keyword == BuildingBalance::Token) {
            // The returned row is the last one dealt with, and the loop's increment moves past it.
            // A building in rows 5 to 9 with a blank row 10 returns 10, so reading resumes at row
            // 11.
            row = ReadBuilding(row);
        }
    }
    LogSuppressedCounts();
}

// Without a positive bank time no offline income could ever be earned: such a row keeps the value before.
void BalanceTableReader::ReadBankTime(size_t row) {
    // The row is read into a fresh record, and the balance's bank time is replaced only once the
    // result proves usable.
    auto value = std::make_shared<UpgradableValue>();
    // The false makes the lower bound exclusive: a base of 0 seconds is refused, while a rate or
    // delta of 0 is accepted.
    static const ProgressionRanges seconds{{0, maxBankSeconds, false}, {0, maxRate}, {0, maxBankSeconds}};
    ReadProgression(row, upgradableColumn, value->value, seconds);
    ReadProgression(row, upgradableColumn + 3, value->upgradePrice);
    ReadRoundedInteger(row, upgradesCountColumn, value->upgradesCount);
    // A refused base cell leaves the new record's starting value in place, so the result is tested
    // here rather than the cell.
    if (value->value.Base() > 0) {
        balance.bankTime = std::move(value);
        return;
    }
    if (MayLog("UpgradableValue"))
        engine::Log::Warning("When parsing UpgradableValue at *" + std::to_string(row + 1) + " (" +
                             std::to_string(row) + ",*): the bank time must be positive, kept " +
                             Shown(balance.bankTime ? balance.bankTime->Value().Base() : 0));
}

size_t BalanceTableReader::ReadBuilding(size_t row) {
    auto building = std::make_unique<BuildingBalance>();
    size_t nameRow = row;
    // The block starts at the building's own row and runs to the first row with a blank column A,
    // or to the table's end. Any other keyword inside it is taken as an element name, so a
    // bankRate row placed directly under a building is looked up as an element.
    for (; row < table.size() && !TableCell::IsBlank(Cell(row, 0)); ++row) {
        std::string_view keyword = Cell(row, 0);
        if (keyword == BuildingBalance::Token) {
            // A nameless building could never be looked up; it fails like a missing name.
            if (!HasCell(row, 1) || TableCell::IsBlank(Cell(row, 1))) {
                // Returning here drops the unfinished record. The caller goes on with the next
                // row, where the block's remaining rows match no top-level keyword.
                LogRowError("Building", row, HasCell(row, 1) ? "Building name is empty" : "Building name is missing");
                return row;
            }
            building->name = std::string(Cell(row, 1));
            // Remembered because row has moved past the block by the time a duplicate name is
            // reported.
            nameRow = row;
        } else if (keyword == "moneySoftIncrement") {
            building->moneySoftIncrement = ReadUpgradable(row);
        } else if (keyword == "startBonusElementsCount") {
            ReadStartBonus(row, *building);
        } else {
            ReadElement(row, *building);
        }
    }

    // The name is checked after the block is read, so a duplicate's rows are consumed along with
    // it. The first building of a name is kept and the later one is discarded.
    if (!buildingNames.insert(building->Name()).second) {
        LogRowError("Building", nameRow, "Duplicate building: " + building->Name());
    } else {
        balance.buildings.push_back(std::move(building));
    }
    // At the table's end this steps back to the last row, so the result is always a valid index:
    // ten rows give 9, and the caller's increment then ends its loop.
    return row < table.size() ? row : table.size() - 1;
}

void BalanceTableReader::ReadStartBonus(size_t row, BuildingBalance& building) const {
    // Cleared first, so a count that is missing, unreadable or too large means no bonus.
    building.startBonusElementsCount = 0;
    // The count may stand in any column: the first cell that is neither blank nor the keyword is
    // taken.
    for (size_t column = 0; column < table[row].size(); ++column) {
        std::string_view cell = Cell(row, column);
        if (TableCell::IsBlank(cell) || cell == "startBonusElementsCount") continue;
        std::string error;
        int count = 0;
        if (!TableCell::TryParseInteger(cell, count, error)) {
            LogCellError(integerKind, row, column, error);
        } else if (count > maxStartBonus) {  // a count below 1 gives no bonus, which is harmless
            LogRangeWarning(integerKind, row, column, count, 0);
        } else {
            building.startBonusElementsCount = count;
        }
        // The first filled cell settles the matter even when it was refused; later cells are not
        // tried as a substitute.
        return;
    }
    LogCellError(integerKind, row, 1, "Count is missing");
}

void BalanceTableReader::ReadElement(size_t row, BuildingBalance& building) const {
    std::string_view name = Cell(row, 0);
    // An empty lookup function is treated like a lookup that finds nothing, so the element is
    // reported as unknown.
    const Element* element = findElement ? findElement(name) : nullptr;
    if (!element) {
        LogRowError("Element", row, "Unknown element: " + std::string(name));
        return;
    }
    // Elements are compared by their definition's address and within this building alone, so
    // another building may list the same element.
    for (const auto& other : building.elements) {
        if (other->element == element) {
            LogRowError("Element", row, "Duplicate element: " + std::string(name));
            return;
        }
    }
    auto record = std::make_unique<ElementBalance>();
    record->element = element;
    // The purchase price takes columns B to D, just before the upgradable value. Bad cells here do
    // not drop the element; those numbers keep the new record's starting values.
    ReadProgression(row, 1, record->price);
    record->profit = ReadUpgradable(row);
    building.elements.push_back(std::move(record));
}

std::shared_ptr<Balance::UpgradableValue> BalanceTableReader::ReadUpgradable(size_t row) const {
    // Each call makes its own record, so no two rows share upgrade numbers.
    auto value = std::make_shared<UpgradableValue>();
    ReadProgression(row, upgradableColumn, value->value);
    ReadProgression(row, upgradableColumn + 3, value->upgradePrice);
    ReadRoundedInteger(row, upgradesCountColumn, value->upgradesCount);
    return value;
}

void BalanceTableReader::ReadProgression(size_t row, size_t column, Progression& progression,
                                         const ProgressionRanges& ranges) const {
    // The current numbers are copied first and all three are written back. If the rate cell is
    // blank, the base and delta still come from the table and the rate stays as it was.
    double base = progression.Base(), rate = progression.Rate(), delta = progression.Delta();
    ReadNumber(row, column, progressionKind, base, ranges.base);
    ReadNumber(row, column + 1, progressionKind, rate, ranges.rate);
    ReadNumber(row, column + 2, progressionKind, delta, ranges.delta);
    progression.SetBase(base);
    progression.SetRate(rate);
    progression.SetDelta(delta);
}

void BalanceTableReader::ReadNumber(size_t row, size_t column, std::string_view kind, double& value,
                                    const Range& range) const {
    // The tests run from presence to parsing to range, and the first failure logs once and leaves
    // value alone.
    if (!CheckPresent(row, column, kind)) return;
    std::string error;
    double read = 0;
    if (!TableCell::TryParseNumber(Cell(row, column), read, error)) {
        LogCellError(kind, row, column, error);
    } else if (!range.Holds(read)) {
        LogRangeWarning(kind, row, column, read, value);
    } else {
        value = read;
    }
}

void BalanceTableReader::ReadRoundedInteger(size_t row, size_t column, int& value) const {
    if (!CheckPresent(row, column, integerKind)) return;
    std::string error;
    int read = 0;
    if (!TableCell::TryParseRoundedInteger(Cell(row, column), read, error)) {
        // Both ends are allowed: 0 and 100000 are accepted, while 100001 is logged and the earlier
        // count stays.
        LogCellError(integerKind, row, column, error);
    } else if (read < 0 || read > maxUpgradesCount) {
        LogRangeWarning(integerKind, row, column, read, value);
    } else {
        value = read;
    }
}

// Missing means the row is too short, empty means the cell exists but is blank. The two get
// separate messages because they are mended differently in the table.
bool BalanceTableReader::CheckPresent(size_t row, size_t column, std::string_view kind) const {
    if (!HasCell(row, column)) {
        LogCellError(kind, row, column, "Cell is missing");
        return false;
    }
    if (TableCell::IsBlank(Cell(row, column))) {
        LogCellError(kind, row, column, "Cell is empty");
        return false;
    }
    return true;
}

bool BalanceTableReader::MayLog(std::string_view kind) const {
    auto it = linesByKind.find(kind);
    if (it == linesByKind.end()) it = linesByKind.emplace(std::string(kind), 0).first;
    // Refused lines are counted as well, which is what makes the closing totals right. Warnings
    // and errors of the same kind share one count.
    return ++it->second <= maxLoggedPerKind;
}

// Reports just the excess over the limit, so it has to run after the last row has been read.
void BalanceTableReader::LogSuppressedCounts() const {
    for (const auto& [kind, count] : linesByKind)
        if (count > maxLoggedPerKind)
            engine::Log::Error("When parsing " + kind + ": " + std::to_string(count - maxLoggedPerKind) +
                               " more errors like these, not logged one by one");
}

// The position is given twice, as a spreadsheet shows it and as zero-based indexes: row 4, column
// 4 appears as "E5 (4,4)".
void BalanceTableReader::LogRangeWarning(std::string_view kind, size_t row, size_t column, double value,
                                         double kept) const {
    if (!MayLog(kind)) return;
    engine::Log::Warning("When parsing " + std::string(kind) + " at " + TableCell::ColumnName(column) +
                         std::to_string(row + 1) + " (" + std::to_string(row) + "," + std::to_string(column) +
                         "): " + Shown(value) + " is outside the sensible range, kept " + Shown(kept));
}

void BalanceTableReader::LogCellError(std::string_view kind, size_t row, size_t column, std::string_view reason) const {
    if (!MayLog(kind)) return;
    // "When parsing {kind} at {column letter}{row number} ({row index},{column index}): {reason}"
    engine::Log::Error("When parsing " + std::string(kind) + " at " + TableCell::ColumnName(column) +
                       std::to_string(row + 1) + " (" + std::to_string(row) + "," + std::to_string(column) +
                       "): " + std::string(reason));
}

// The star stands in place of a column because the problem concerns the row as a whole.
void BalanceTableReader::LogRowError(std::string_view kind, size_t row, std::string_view reason) const {
    if (!MayLog(kind)) return;
    // "When parsing {kind} at *{row number} ({row index},*): {reason}"
    engine::Log::Error("When parsing " + std::string(kind) + " at *" + std::to_string(row + 1) + " (" +
                       std::to_string(row) + ",*): " + std::string(reason));
}

}  // namespace Data
