// Balance values outside their sensible range are refused with a warning and the value before them kept;
// a table full of bad cells logs a few lines per kind and a count, not a line per cell.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/balance.h"
#include "data/balance_table_reader.h"
#include "engine/log.h"
#include "tests/common/data_test_support.h"

namespace {

class BalanceValuesTest : public ::testing::Test {
protected:
    // Does not call UpdateMultipliers, so building getters such as GetPrice would read 0. The
    // tests look at Base() and the counts instead.
    void Read(const std::string& text) { DataTest::Load(balance, *elements, text); }

    std::unique_ptr<Data::Elements> elements = DataTest::MakeElements({"Stone"});
    Data::Balance balance;
    engine::ScopedLogCapture log;
};

TEST_F(BalanceValuesTest, ValuesOutsideTheirRangeKeepTheValueBefore) {
    // Sets each value to something other than its default, so a refused cell that fell back to the
    // default would be noticed.
    Read(DataTest::TableText({"moneySoftInitial\t1000", "moneyHardInitial\t25", "bankRate\t\t\t\t0.5",
                              "bankTime\t\t\t\t3600\t1\t0\t10\t2\t0\t10"}));
    ASSERT_EQ(balance.MoneySoftInitial(), 1000);
    struct Case {
        const char* row;
        const char* warning;
    };
    // Both ends of the range are tried, and for the bank time zero as well as a negative base.
    // Each warning names the value that was kept.
    const Case cases[] = {
        {"moneySoftInitial\t-1e308", "When parsing Double at B3 (2,1): -1e+308 is outside the sensible range, kept 1000"},
        {"moneyHardInitial\t1e300", "When parsing Double at B3 (2,1): 1e+300 is outside the sensible range, kept 25"},
        {"bankRate\t\t\t\t-2", "When parsing Double at E3 (2,4): -2 is outside the sensible range, kept 0.5"},
        {"bankTime\t\t\t\t0\t1\t0\t10\t2\t0\t10", "the bank time must be positive, kept 3600"},
        {"bankTime\t\t\t\t-60\t1\t0\t10\t2\t0\t10", "the bank time must be positive, kept 3600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        log->Clear();
        // Only the tested row is in the table, so the other values must also come through from the
        // first read.
        Read(DataTest::TableText({c.row}));
        EXPECT_TRUE(log->Contains(c.warning)) << (log->Texts().empty() ? "" : log->Texts().front());
        EXPECT_EQ(balance.MoneySoftInitial(), 1000);
        EXPECT_EQ(balance.MoneyHardInitial(), 25);
        EXPECT_EQ(balance.BankRate(), 0.5);
        EXPECT_EQ(balance.BankTime().Value().Base(), 3600);
    }
    // Prices and counts of a building: a negative step price and an absurd level count stay at 0.
    log->Clear();
    Read(DataTest::TableText({"building\tA", "Stone\t-10\t1.1\t0\t1\t1.2\t0\t5\t1.5\t0\t1e9"}));
    const auto& stone = *balance["A"].Elements().front();
    // The new record has no earlier value, so keeping the value before means 0.
    EXPECT_EQ(stone.Price().Base(), 0);
    EXPECT_EQ(stone.Profit().UpgradesCount(), 0);
    EXPECT_TRUE(log->Contains("When parsing Progression at B4 (3,1): -10 is outside the sensible range"));
    EXPECT_TRUE(log->Contains("When parsing Integer at K4 (3,10): 1e+09 is outside the sensible range"));
}

TEST_F(BalanceValuesTest, ABadTableLogsAFewLinesPerKindAndACount) {
    std::string rows = "building\tA";
    // One good Stone row would be enough for the element, so the first row brings ten bad cells
    // and each later one is a duplicate. The first duplicate is the fifth row of the text, hence
    // *5 (4,*) below.
    for (int i = 0; i < 5000; ++i) rows += "\nStone\tx\tx\tx\tx\tx\tx\tx\tx\tx\tx";
    rows += "\n\nmoneySoftInitial\tlots";
    Read(DataTest::TableText({rows}));
    EXPECT_LE(log->Lines().size(), 20u) << "not one line per cell";
    // Lines about a single cell have " at " after the kind, so the colon here matches only a line
    // that stands for the kind as a whole.
    EXPECT_TRUE(log->Contains("When parsing Progression: "));
    EXPECT_TRUE(log->Contains("more errors like these, not logged one by one"));
    EXPECT_TRUE(log->Contains("When parsing Element at *5 (4,*): Duplicate element: Stone"));
}

TEST(BalanceTableCheck, OnlyABalanceTableIsAccepted) {
    struct Case {
        std::string text;
        const char* reason;  // empty: accepted
    };
    // The page with a doctype also has a valid balance row in third place, so it is refused for
    // its markup alone, even behind leading white space. The NUL case passes its length, 6 + 6 +
    // 16 + 1 + 1 + 1 = 31, as the string would otherwise end before the NUL. The last table has
    // good rows, but they stand where the two notes belong and do not count.
    const Case cases[] = {
        {"notes\nnotes\nmoneySoftInitial\t10\n", ""},
        {"notes\r\nnotes\r\nbuilding\tA\r\n", ""},
        {"<html><body>502</body></html>", "the answer is a web page, not a table"},
        {"  \n<!DOCTYPE html>\nmoneySoftInitial\t10", "the answer is a web page, not a table"},
        {std::string("notes\nnotes\nmoneySoftInitial\t1\0", 31), "control character"},
        {"notes\nnotes\nbuilding\t\xff\xfe", "not UTF-8"},
        {"notes\nnotes", "no rows after its two note rows"},
        {"notes\nnotes\nhello\tworld", "no balance rows"},
        {"moneySoftInitial\t10\nbuilding\tA", "no rows after its two note rows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string reason;
        // The check gets both the raw text and its split rows, and fills in reason when it
        // refuses.
        bool accepted = Data::BalanceTableReader::IsBalanceTable(c.text, Data::SplitTable(c.text), reason);
        EXPECT_EQ(accepted, std::string(c.reason).empty()) << reason;
        if (!accepted) {
            // Searching for a part lets the table above give only the telling words of a reason.
            EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        }
    }
}

}  // namespace
