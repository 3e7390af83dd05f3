#include "data/balance_table_reader.h"

#include "data/element.h"
#include "data/table_cell.h"
#include "engine/log.h"

namespace Data {
namespace {

// The kind of value named in a cell error.
constexpr std::string_view numberKind = "Double";
constexpr std::string_view integerKind = "Integer";
constexpr std::string_view progressionKind = "Progression";

constexpr size_t firstReadRow = 2;
constexpr size_t upgradableColumn = 4;  // E
constexpr size_t upgradesCountColumn = 10;  // K

}  // namespace

std::string_view BalanceTableReader::Cell(size_t row, size_t column) const {
    return HasCell(row, column) ? std::string_view(table[row][column]) : std::string_view();
}

void BalanceTableReader::Read() {
    balance.buildings.clear();
    balance.namedBuildings.clear();  // its pointers went with the list; Init rebuilds it
    if (table.size() < firstReadRow + 1) return;

    for (size_t row = firstReadRow; row < table.size(); ++row) {
        std::string_view keyword = Cell(row, 0);
        if (keyword == "moneyHardInitial") {
            ReadNumber(row, 1, numberKind, balance.moneyHardInitial);
        } else if (keyword == "moneySoftInitial") {
            ReadNumber(row, 1, numberKind, balance.moneySoftInitial);
        } else if (keyword == "moneyHardMultiplyIncomeBonus") {
            ReadNumber(row, 1, numberKind, balance.moneyHardMultiplyIncomeBonus);
        } else if (keyword == "bankTime") {
            balance.bankTime = ReadUpgradable(row);
        } else if (keyword == "bankRate") {
            ReadNumber(row, upgradableColumn, numberKind, balance.bankRate);
        } else if (keyword == BuildingBalance::Token) {
            row = ReadBuilding(row);
        }
    }
}

size_t BalanceTableReader::ReadBuilding(size_t row) {
    auto building = std::make_unique<BuildingBalance>();
    size_t nameRow = row;
    for (; row < table.size() && !TableCell::IsBlank(Cell(row, 0)); ++row) {
        std::string_view keyword = Cell(row, 0);
        if (keyword == BuildingBalance::Token) {
            // A nameless building could never be looked up; it fails like a missing name.
            if (!HasCell(row, 1) || TableCell::IsBlank(Cell(row, 1))) {
                LogRowError("Building", row, HasCell(row, 1) ? "Building name is empty" : "Building name is missing");
                return row;
            }
            building->name = std::string(Cell(row, 1));
            nameRow = row;
        } else if (keyword == "moneySoftIncrement") {
            building->moneySoftIncrement = ReadUpgradable(row);
        } else if (keyword == "startBonusElementsCount") {
            ReadStartBonus(row, *building);
        } else {
            ReadElement(row, *building);
        }
    }

    if (!buildingNames.insert(building->Name()).second) {
        LogRowError("Building", nameRow, "Duplicate building: " + building->Name());
    } else {
        balance.buildings.push_back(std::move(building));
    }
    return row < table.size() ? row : table.size() - 1;
}

void BalanceTableReader::ReadStartBonus(size_t row, BuildingBalance& building) const {
    building.startBonusElementsCount = 0;
    for (size_t column = 0; column < table[row].size(); ++column) {
        std::string_view cell = Cell(row, column);
        if (TableCell::IsBlank(cell) || cell == "startBonusElementsCount") continue;
        std::string error;
        if (!TableCell::TryParseInteger(cell, building.startBonusElementsCount, error)) {
            building.startBonusElementsCount = 0;
            LogCellError(integerKind, row, column, error);
        }
        return;
    }
    LogCellError(integerKind, row, 1, "Count is missing");
}

void BalanceTableReader::ReadElement(size_t row, BuildingBalance& building) const {
    std::string_view name = Cell(row, 0);
    const Element* element = findElement ? findElement(name) : nullptr;
    if (!element) {
        LogRowError("Element", row, "Unknown element: " + std::string(name));
        return;
    }
    for (const auto& other : building.elements) {
        if (other->element == element) {
            LogRowError("Element", row, "Duplicate element: " + std::string(name));
            return;
        }
    }
    auto record = std::make_unique<ElementBalance>();
    record->element = element;
    ReadProgression(row, 1, record->price);
    record->profit = ReadUpgradable(row);
    building.elements.push_back(std::move(record));
}

std::shared_ptr<Balance::UpgradableValue> BalanceTableReader::ReadUpgradable(size_t row) const {
    auto value = std::make_shared<UpgradableValue>();
    ReadProgression(row, upgradableColumn, value->value);
    ReadProgression(row, upgradableColumn + 3, value->upgradePrice);
    ReadRoundedInteger(row, upgradesCountColumn, value->upgradesCount);
    return value;
}

void BalanceTableReader::ReadProgression(size_t row, size_t column, Progression& progression) const {
    double base = progression.Base(), rate = progression.Rate(), delta = progression.Delta();
    ReadNumber(row, column, progressionKind, base);
    ReadNumber(row, column + 1, progressionKind, rate);
    ReadNumber(row, column + 2, progressionKind, delta);
    progression.SetBase(base);
    progression.SetRate(rate);
    progression.SetDelta(delta);
}

void BalanceTableReader::ReadNumber(size_t row, size_t column, std::string_view kind, double& value) const {
    if (!CheckPresent(row, column, kind)) return;
    std::string error;
    if (!TableCell::TryParseNumber(Cell(row, column), value, error)) LogCellError(kind, row, column, error);
}

void BalanceTableReader::ReadRoundedInteger(size_t row, size_t column, int& value) const {
    if (!CheckPresent(row, column, integerKind)) return;
    std::string error;
    if (!TableCell::TryParseRoundedInteger(Cell(row, column), value, error)) {
        LogCellError(integerKind, row, column, error);
    }
}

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

void BalanceTableReader::LogCellError(std::string_view kind, size_t row, size_t column, std::string_view reason) {
    // "When parsing {kind} at {column letter}{row number} ({row index},{column index}): {reason}"
    engine::Log::Error("When parsing " + std::string(kind) + " at " + TableCell::ColumnName(column) +
                       std::to_string(row + 1) + " (" + std::to_string(row) + "," + std::to_string(column) +
                       "): " + std::string(reason));
}

void BalanceTableReader::LogRowError(std::string_view kind, size_t row, std::string_view reason) {
    // "When parsing {kind} at *{row number} ({row index},*): {reason}"
    engine::Log::Error("When parsing " + std::string(kind) + " at *" + std::to_string(row + 1) + " (" +
                       std::to_string(row) + ",*): " + std::string(reason));
}

}  // namespace Data
