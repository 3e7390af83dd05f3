/*
 * Checks that SplitTable ends cells at tabs and rows at line feeds, drops only the carriage
 * returns at a row's end, and keeps quotes, spaces and empty cells as they are.
 */
#include <gtest/gtest.h>

#include "data/table.h"

namespace {

using Data::SplitTable;
using Data::Table;

TEST(SplitTable, CutsRowsAndCellsWithoutTrimmingOrQuoting) {
    struct Case {
        const char* name;
        std::string_view text;
        Table table;
    };
    const Case cases[] = {
        {"empty text is one empty cell", "", {{""}}},
        {"final line feed gives an empty last row", "a\tb\n", {{"a", "b"}, {""}}},
        {"empty rows are kept", "a\n\n\tb", {{"a"}, {""}, {"", "b"}}},
        {"trailing tabs give empty cells", "a\t\t", {{"a", "", ""}}},
        {"every trailing carriage return goes", "a\r\r\nb\r", {{"a"}, {"b"}}},
        {"inner carriage returns stay", "a\rb\t\rc", {{"a\rb", "\rc"}}},
        {"quotes and spaces are cell text", " \"a\tb\" \n", {{" \"a", "b\" "}, {""}}},
        {"carriage return before a tab stays", "a\r\tb", {{"a\r", "b"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitTable(c.text), c.table) << c.name;
}

TEST(SplitTable, CrLfReadsLikeLf) {
    // The doubled line ending must still give a row of one empty cell, not a row holding a stray
    // carriage return.
    EXPECT_EQ(SplitTable("x\ty\r\nbuilding\tA\r\n\r\nz"), SplitTable("x\ty\nbuilding\tA\n\nz"));
}

}  // namespace
