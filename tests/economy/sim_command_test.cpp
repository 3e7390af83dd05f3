// landmarks-sim as a player of the command line sees it.

#include <gtest/gtest.h>

#include <sstream>

#include "tests/common/child_process.h"

namespace {

// Runs the built landmarks-sim program as a child process and judges it only by its exit status
// and its output. One test reads the table and then the CSV form, split into lines and cells; the
// other checks the help text and the refusal of malformed numbers. Each run is independent, so no
// state passes between them.
std::string SimBinary() { return std::string(LANDMARKS_BINARY_DIR) + "/sim/landmarks-sim"; }

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(SimCommand, PrintsARowPerLandmarkAndCsvOnRequest) {
    auto table = tests::ChildProcess::Run(SimBinary(), {"--landmarks", "2"}, std::chrono::seconds(60));
    ASSERT_EQ(table.status, 0) << table.err;
    auto lines = Lines(table.out);
    ASSERT_EQ(lines.size(), 4u) << table.out;  // header, two landmarks, wall time
    EXPECT_NE(lines[0].find("minutes"), std::string::npos);
    EXPECT_EQ(lines[1].rfind("EiffelTower", 0), 0u);
    EXPECT_EQ(lines[2].rfind("LeaningTower", 0), 0u);

    auto csv = tests::ChildProcess::Run(SimBinary(), {"--landmarks", "1", "--csv", "--adverts", "--offline", "600"},
                                        std::chrono::seconds(60));
    ASSERT_EQ(csv.status, 0) << csv.err;
    lines = Lines(csv.out);
    // Only the header and one row: the wall time line of the table form must not appear in CSV.
    ASSERT_EQ(lines.size(), 2u) << csv.out;
    EXPECT_EQ(lines[0], "landmark,minutes,away_hours,taps,purchases,adverts,offline_income,income_per_second,finished,"
                        "middle_tenth_minutes,last_tenth_minutes,tap_share");
    EXPECT_EQ(lines[1].rfind("EiffelTower,", 0), 0u);
    // The commas on both sides make this match a whole cell, the "finished" column, rather than
    // part of another value.
    EXPECT_NE(lines[1].find(",yes,"), std::string::npos);
    // The middle and the last tenth each took some of the landmark's minutes; taps paid a share.
    std::vector<std::string> cells;
    std::stringstream row(lines[1]);
    for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
    // This has to stop the test, since the next line reads up to index 11. A trailing empty cell
    // would not be counted by getline and would fail here too.
    ASSERT_EQ(cells.size(), 12u);
    const double minutes = std::stod(cells[1]), middle = std::stod(cells[9]), last = std::stod(cells[10]), share = std::stod(cells[11]);
    EXPECT_GT(middle, 0);
    EXPECT_GT(last, 0);
    EXPECT_LT(middle + last, minutes);
    EXPECT_GT(share, 0);
    EXPECT_LT(share, 1);
}

TEST(SimCommand, HelpAndBadFlags) {
    auto help = tests::ChildProcess::Run(SimBinary(), {"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* knob : {"--taps", "--adverts", "--offline", "--landmarks", "--csv", "--balance"})
        EXPECT_NE(help.out.find(knob), std::string::npos) << knob;
    EXPECT_EQ(tests::ChildProcess::Run(SimBinary(), {"--taps", "lots"}).status, 2);
    // "1h" begins with a valid digit, so reading the leading number and ignoring the rest is not
    // enough.
    EXPECT_EQ(tests::ChildProcess::Run(SimBinary(), {"--offline", "1h"}).status, 2);
}

}  // namespace
