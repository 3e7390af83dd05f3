/*
 * Feeds small tab-separated tables to the balance and checks which values, buildings and errors
 * come out. Most tests go through the fixture's Read, which loads the text, then lists the
 * buildings found as owned, because prices and profits read 0 before that. The same balance takes
 * several tables in some tests, which shows what a new table replaces and what it leaves alone.
 * Errors are compared as whole lines, so their order, cell names and zero-based positions are part
 * of what is checked.
 */
#include <gtest/gtest.h>

#include "data/balance.h"
#include "tests/common/data_test_support.h"
#include "engine/log.h"

namespace {

using Data::Balance;
using DataTest::TableText;

class TableReader : public ::testing::Test {
protected:
    // Reads, links and gives every listed building multiplier 1, so values read as written.
    void Read(std::string_view text) {
        DataTest::Load(balance, *elements, text);
        std::vector<std::string> names;
        for (const auto& building : balance.Buildings()) names.push_back(building->Name());
        // Later buildings are scaled by the money increment growth of earlier ones. They stay at 1
        // here because no table in these tests puts a moneySoftIncrement row in a building that
        // another one follows.
        balance.UpdateMultipliers(names);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& building : balance.Buildings()) names.push_back(building->Name());
        return names;
    }
    // Collects from the capture without emptying it, so errors of several Read calls add up unless
    // the test clears the log in between.
    std::vector<std::string> Errors() {
        std::vector<std::string> errors;
        for (const auto& line : log->Lines()) {
            if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
        }
        return errors;
    }
    const Data::Element* E(const char* name) const { return (*elements)[name]; }

    engine::ScopedLogCapture log;
    std::unique_ptr<Data::Elements> elements = DataTest::MakeElements({"Stone", "Steel", "Wood"});
    Balance balance;
};

TEST_F(TableReader, ReadsTheExampleTable) {
    Read(TableText({"moneySoftInitial\t1000", "bankTime\t\t\t\t3600\t1\t1800\t500\t2\t0\t10", "building\tEiffelTower",
                    "moneySoftIncrement\t\t\t\t1\t1.1\t0\t100\t1.5\t0\t10", "startBonusElementsCount\t150",
                    "Stone\t10\t1.15\t0\t0.5\t1.2\t0\t50\t2\t0\t20", ""}));
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_EQ(balance.MoneySoftInitial(), 1000);
    // Columns E to G hold base, rate and a linear step, H to J the same for the upgrade price, and
    // K the count. Level 2 is 3600 * 1^2 + 1800 * 2 = 7200, and upgrade 3 costs 500 * 2^3 = 4000.
    EXPECT_EQ(balance.BankTime().GetValue(2), 7200);
    EXPECT_EQ(balance.BankTime().GetUpgradePrice(3), 4000);
    EXPECT_EQ(balance.BankTime().UpgradesCount(), 10);

    const auto& eiffel = balance["EiffelTower"];
    EXPECT_EQ(Names(), std::vector<std::string>{"EiffelTower"});
    EXPECT_EQ(eiffel.StartBonusElementsCount(), 150);
    EXPECT_DOUBLE_EQ(eiffel.MoneySoftIncrement().GetValue(1), 1.1);
    EXPECT_DOUBLE_EQ(eiffel.MoneySoftIncrement().GetUpgradePrice(1), 150);
    EXPECT_EQ(eiffel.MoneySoftIncrement().UpgradesCount(), 10);
    const auto& stone = eiffel[E("Stone")];
    ASSERT_EQ(stone.Element(), E("Stone"));
    // An element row has its step price in B to D ahead of the profit columns: 10 * 1.15 = 11.5
    // for step 1, and 50 * 2^2 = 200 for profit upgrade 2.
    EXPECT_DOUBLE_EQ(stone.GetPrice(1), 11.5);
    EXPECT_DOUBLE_EQ(stone.Profit().GetValue(0), 0.5);
    EXPECT_DOUBLE_EQ(stone.Profit().GetValue(1), 0.6);
    EXPECT_DOUBLE_EQ(stone.Profit().GetUpgradePrice(2), 200);
    EXPECT_EQ(stone.Profit().UpgradesCount(), 20);
}

TEST_F(TableReader, TopLevelValuesWithoutARowKeepTheirValues) {
    Read(TableText({"moneyHardInitial\t25", "bankRate\t\t\t\t0.5"}));
    EXPECT_EQ(balance.MoneyHardInitial(), 25);
    EXPECT_EQ(balance.BankRate(), 0.5);
    // The second table does not mention moneyHardInitial, so the 25 of the first one must survive
    // it.
    Read(TableText({"moneySoftInitial\t7"}));
    EXPECT_EQ(balance.MoneyHardInitial(), 25);
    EXPECT_EQ(balance.MoneySoftInitial(), 7);
    EXPECT_EQ(balance.MoneyHardMultiplyIncomeBonus(), 10);
}

TEST_F(TableReader, TheBuildingListHoldsExactlyTheLatestTable) {
    Read(TableText({"building\tA", "", "building\tB"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B"}));
    Read(TableText({"building\tC"}));
    EXPECT_EQ(Names(), std::vector<std::string>{"C"});
    // A lookup of an unlisted name yields the shared mock rather than a null or a leftover record,
    // so identity is compared.
    EXPECT_EQ(&balance["A"], &Balance::BuildingBalance::Mock());
}

TEST_F(TableReader, FewerThanThreeRowsLeaveNoBuildings) {
    Read(TableText({"building\tA"}));
    // The first table has three rows, as TableText puts two note rows on top. This raw text has
    // only two, and reading it must still clear the building list.
    Read("building\tA\nbuilding\tB");
    EXPECT_TRUE(balance.Buildings().empty());
    EXPECT_EQ(&balance["A"], &Balance::BuildingBalance::Mock());
}

TEST_F(TableReader, RowsZeroAndOneAreNotRead) {
    // Raw text without the note rows of TableText: the 99 and building A fall on the two skipped
    // rows, and only the third row takes effect.
    Read("moneyHardInitial\t99\nbuilding\tA\nmoneySoftInitial\t5");
    EXPECT_EQ(balance.MoneyHardInitial(), 10);
    EXPECT_TRUE(balance.Buildings().empty());
    EXPECT_EQ(balance.MoneySoftInitial(), 5);
}

TEST_F(TableReader, CrLfReadsLikeLf) {
    std::string text = TableText({"moneySoftInitial\t12", "building\tA", "Stone\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10", "",
                                  "building\tB"});
    std::string crlf;
    // Both branches are assignments made for their side effect, so each line feed becomes a
    // carriage return and a line feed.
    for (char c : text) c == '\n' ? crlf += "\r\n" : crlf += c;
    Read(crlf);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_EQ(balance.MoneySoftInitial(), 12);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(balance["A"][E("Stone")].Profit().UpgradesCount(), 10);
}

TEST_F(TableReader, KeywordsAreExact) {
    // A leading space, a capital letter or a trailing space is enough for a row not to count as
    // the keyword, so only the last row opens a building.
    Read(TableText({" moneySoftInitial\t5", "MoneySoftInitial\t6", " building\tA", "building \tB", "building\tC"}));
    EXPECT_EQ(balance.MoneySoftInitial(), 1000);
    EXPECT_EQ(Names(), std::vector<std::string>{"C"});
}

TEST_F(TableReader, BlockBoundaries) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> buildings;
    };
    // Within an open block another building row changes the name instead of starting a new
    // building, which is why the second case ends with B alone and the third, with a separating
    // row, with both.
    const Case cases[] = {
        {"a block at the very end is complete", TableText({"building\tA", "Stone\t1"}), {"A"}},
        {"a second building row renames the building", TableText({"building\tA", "Stone\t1", "building\tB"}), {"B"}},
        {"a white-space row ends a block", TableText({"building\tA", " \t", "building\tB"}), {"A", "B"}},
        {"top-level rows after a block are read again", TableText({"building\tA", "", "moneySoftInitial\t3"}), {"A"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Read(c.text);
        EXPECT_EQ(Names(), c.buildings);
    }
    // Left by the last case. The cases before it have no moneySoftInitial row, so the value would
    // otherwise still be the default 1000.
    EXPECT_EQ(balance.MoneySoftInitial(), 3);
}

TEST_F(TableReader, StartBonusCountTakesTheFirstNonBlankCell) {
    struct Case {
        std::string row;
        int count;
        size_t errors;
    };
    // The search skips blank cells and cells repeating the keyword, so the third row gives -8. It
    // stops at the first other cell even if that is no integer: 1.5 is an error and the 9 behind
    // it is not tried. A failed row gives 0, not the default 200.
    const Case cases[] = {
        {"startBonusElementsCount\t150", 150, 0},
        {"startBonusElementsCount\t\t75", 75, 0},  // column C
        {"startBonusElementsCount\t \tstartBonusElementsCount\t -8 ", -8, 0},
        {"startBonusElementsCount\t1.5\t9", 0, 1},
        {"startBonusElementsCount\t1,5", 0, 1},
        {"startBonusElementsCount", 0, 1},
        {"startBonusElementsCount\t\t", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // Needed for the error count of each case, since the capture lasts for the whole test.
        log->Clear();
        Read(TableText({"building\tA", c.row}));
        EXPECT_EQ(balance["A"].StartBonusElementsCount(), c.count);
        EXPECT_EQ(Errors().size(), c.errors);
    }
    log->Clear();
    Read(TableText({"building\tA", "startBonusElementsCount\tmany"}));
    EXPECT_EQ(Errors(), std::vector<std::string>{"When parsing Integer at B4 (3,1): \"many\" is not an integer"});
    Read(TableText({"building\tA"}));
    EXPECT_EQ(balance["A"].StartBonusElementsCount(), 200) << "a block without the row keeps the default";
}

TEST_F(TableReader, UpgradesCountRoundsHalvesToEven) {
    // The two halves go to opposite sides, 10.5 down to 10 and 11.5 up to 12, which rounding half
    // up would not do.
    for (auto [cell, count] : {std::pair{"10.5", 10}, {"11.5", 12}, {"10.4", 10}, {" 3 ", 3}}) {
        SCOPED_TRACE(cell);
        Read(TableText({std::string("bankTime\t\t\t\t1\t1\t0\t1\t1\t0\t") + cell}));
        EXPECT_EQ(balance.BankTime().UpgradesCount(), count);
    }
}

TEST_F(TableReader, CommaIsAGroupSeparator) {
    // The comma is dropped wherever it stands, so 1,5 reads as 15 and not as 1.5. Integer cells
    // differ: startBonusElementsCount refuses the same text.
    Read(TableText({"moneySoftInitial\t1,5", "moneyHardInitial\t2,500.5"}));
    EXPECT_EQ(balance.MoneySoftInitial(), 15);
    EXPECT_EQ(balance.MoneyHardInitial(), 2500.5);
}

TEST_F(TableReader, BadCellsAreLoggedAndKeepTheirValue) {
    Read(TableText({"moneySoftInitial\tlots", "moneyHardInitial", "bankRate\t\t\t\t ",
                    "building\tA", "Stone\t10\tfast\t0\t0.5\t1.2\t0\t50\t2", ""}));
    // Each error names the cell as in a spreadsheet, then its zero-based row and column. "lots" is
    // in the first row after the two notes, hence B3 and (2,1). The Stone row ends at column I, so
    // J and K are reported as missing, not as empty.
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "When parsing Double at B3 (2,1): \"lots\" is not a number",
                            "When parsing Double at B4 (3,1): Cell is missing",
                            "When parsing Double at E5 (4,4): Cell is empty",
                            "When parsing Progression at C7 (6,2): \"fast\" is not a number",
                            "When parsing Progression at J7 (6,9): Cell is missing",
                            "When parsing Integer at K7 (6,10): Cell is missing",
                        }));
    EXPECT_EQ(balance.MoneySoftInitial(), 1000);
    EXPECT_EQ(balance.MoneyHardInitial(), 10);
    EXPECT_EQ(balance.BankRate(), 1);
    // The rest of the row is read; the bad rate keeps the 0 of a new record.
    const auto& stone = balance["A"][E("Stone")];
    EXPECT_EQ(stone.Price().Rate(), 0);
    EXPECT_EQ(stone.Price().Base(), 10);
    EXPECT_DOUBLE_EQ(stone.Profit().GetValue(1), 0.6);
    EXPECT_EQ(stone.Profit().UpgradesCount(), 0);
}

TEST_F(TableReader, UnknownAndRepeatedElementsAreDropped) {
    Read(TableText({"building\tA", "Stone\t1\t1\t0\t1\t1\t0\t1\t1\t0\t1", "stone\t2", "Gold\t3",
                    "Stone\t4\t1\t0\t1\t1\t0\t1\t1\t0\t1", "Wood\t5\t1\t0\t1\t1\t0\t1\t1\t0\t1"}));
    // Element names are case-sensitive, so "stone" is unknown. These errors concern a whole row,
    // so a star takes the place of the column.
    EXPECT_EQ(Errors(), (std::vector<std::string>{"When parsing Element at *5 (4,*): Unknown element: stone",
                                                   "When parsing Element at *6 (5,*): Unknown element: Gold",
                                                   "When parsing Element at *7 (6,*): Duplicate element: Stone"}));
    const auto& a = balance["A"];
    ASSERT_EQ(a.Elements().size(), 2u);
    // The first Stone row wins: the price is 1, not the 4 of the repeated row.
    EXPECT_EQ(a[E("Stone")].GetPrice(0), 1);
    EXPECT_EQ(a[E("Wood")].GetPrice(0), 5);
    EXPECT_EQ(&a[E("Steel")], &Balance::ElementBalance::Mock());
}

TEST_F(TableReader, ABuildingRowWithoutANameDropsTheBuilding) {
    // The rows after the failed one are read as top-level rows.
    Read(TableText({"building", "moneySoftInitial\t44", "Stone\t1", "", "building\t \t", "", "building\tOk"}));
    // A missing cell and a blank one have different messages. The Stone row after the first
    // failure brings no error of its own, although it is outside a building.
    EXPECT_EQ(Errors(), (std::vector<std::string>{"When parsing Building at *3 (2,*): Building name is missing",
                                                   "When parsing Building at *7 (6,*): Building name is empty"}));
    EXPECT_EQ(balance.MoneySoftInitial(), 44);
    EXPECT_EQ(Names(), std::vector<std::string>{"Ok"});
}

TEST_F(TableReader, ARepeatedBuildingNameKeepsTheFirst) {
    Read(TableText({"building\tA", "Stone\t1\t1\t0\t1\t1\t0\t1\t1\t0\t1", "", "building\tA",
                    "Stone\t2\t1\t0\t1\t1\t0\t1\t1\t0\t1"}));
    EXPECT_EQ(Errors(), std::vector<std::string>{"When parsing Building at *6 (5,*): Duplicate building: A"});
    EXPECT_EQ(Names(), std::vector<std::string>{"A"});
    // The second block is dropped with its elements, and its price 2 does not leak into the first.
    EXPECT_EQ(balance["A"][E("Stone")].GetPrice(0), 1);
}

TEST_F(TableReader, MissingBuildingRowsGiveZeroRecordsNotNone) {
    // The block has no moneySoftIncrement row and the Stone row has no cells. Both records must
    // still exist and read 0, unlike the mocks, which read 1.
    Read(TableText({"building\tA", "Stone"}));
    const auto& a = balance["A"];
    EXPECT_EQ(a.MoneySoftIncrement().GetValue(3), 0);
    EXPECT_EQ(a.MoneySoftIncrement().UpgradesCount(), 0);
    EXPECT_EQ(a[E("Stone")].GetPrice(2), 0);
    EXPECT_EQ(a[E("Stone")].Profit().GetValue(2), 0);
}

TEST_F(TableReader, ElementLookupCanBeAFunction) {
    const Data::Element* stone = E("Stone");
    // OnData also takes a callable from name to element, here mapping a name that the elements do
    // not have. Read is bypassed, so Init and UpdateMultipliers have to follow by hand in this
    // order.
    balance.OnData(Data::SplitTable(TableText({"building\tA", "Rock\t3"})),
                   [stone](std::string_view name) { return name == "Rock" ? stone : nullptr; });
    balance.Init();
    balance.UpdateMultipliers(std::vector<std::string>{"A"});
    EXPECT_EQ(balance["A"][stone].GetPrice(0), 3);
}

}  // namespace
