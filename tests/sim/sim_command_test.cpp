// landmarks-sim as a player of the command line sees it.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/common/child_process.h"

namespace {

// The path comes from a macro set at build time, so the tests run the binary of this build tree
// and not one found on the PATH.
std::string SimBinary() { return std::string(LANDMARKS_BINARY_DIR) + "/sim/landmarks-sim"; }

// A newline at the end of the text adds no empty entry, so the size of the result is the number of
// printed lines: "a\nb\n" gives two. An empty line in the middle still counts.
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
    // Searching backwards from position 0 can match at the very start or nowhere, so rfind(x, 0)
    // == 0 reads as "starts with x". The same idiom checks the CSV row and the error messages
    // below.
    EXPECT_EQ(lines[1].rfind("EiffelTower", 0), 0u);
    EXPECT_EQ(lines[2].rfind("LeaningTower", 0), 0u);

    auto csv = tests::ChildProcess::Run(SimBinary(), {"--landmarks", "1", "--csv", "--adverts", "--offline", "600"},
                                        std::chrono::seconds(60));
    ASSERT_EQ(csv.status, 0) << csv.err;
    lines = Lines(csv.out);
    // CSV output is the header and the row, without the wall time line that ends the table, so a
    // program reading it meets nothing but data.
    ASSERT_EQ(lines.size(), 2u) << csv.out;
    EXPECT_EQ(lines[0], "landmark,minutes,away_hours,taps,purchases,adverts,offline_income,income_per_second,finished,"
                        "middle_tenth_minutes,last_tenth_minutes,tap_share");
    // The comma after the name makes this match the whole first cell and not just its beginning.
    EXPECT_EQ(lines[1].rfind("EiffelTower,", 0), 0u);
    EXPECT_NE(lines[1].find(",yes,"), std::string::npos);
    // The middle and the last tenth each took some of the landmark's minutes; taps paid a share.
    std::vector<std::string> cells;
    // getline yields no entry for an empty cell after the last comma, so the count of 12 also
    // shows that the last column is filled. The count is asserted before the cells are read by
    // index; the indices follow the header: 1 is minutes, 9 and 10 are the two tenths, 11 is the
    // tap share.
    std::stringstream row(lines[1]);
    for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
    ASSERT_EQ(cells.size(), 12u);
    const double minutes = std::stod(cells[1]), middle = std::stod(cells[9]), last = std::stod(cells[10]), share = std::stod(cells[11]);
    EXPECT_GT(middle, 0);
    EXPECT_GT(last, 0);
    // The two tenths are separate stretches of one landmark, with other steps around them, so
    // their sum must stay strictly below the whole.
    EXPECT_LT(middle + last, minutes);
    EXPECT_GT(share, 0);
    EXPECT_LT(share, 1);
}

TEST(SimCommand, HelpAndBadFlags) {
    auto help = tests::ChildProcess::Run(SimBinary(), {"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* knob : {"--taps", "--adverts", "--offline", "--landmarks", "--csv", "--balance"})
        EXPECT_NE(help.out.find(knob), std::string::npos) << knob;
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Each message is compared as the beginning of stderr. Entries that end in a newline pin the
    // whole line; the others stop early and leave the rest of the wording free, such as the reason
    // after "cannot read it: ". The files cover a missing path, a readable text that holds no
    // balance rows, and /dev/zero, which never reaches an end of file, so the program has to give
    // up reading by itself.
    const Case cases[] = {
        {{"--taps", "lots"}, "landmarks-sim: --taps: expected a number of taps per second from 0 to 30, got 'lots'\n"},
        {{"--offline", "1h"}, "landmarks-sim: --offline: expected seconds from 0 to 1e9 separated by commas"},
        {{"--offline", "600,"}, "landmarks-sim: --offline: expected seconds"},
        {{"--landmarks", "0"}, "landmarks-sim: --landmarks: expected a whole number of landmarks from 1 to 1000, got '0'\n"},
        {{"--max-hours", "0"}, "landmarks-sim: --max-hours: expected a number of hours greater than 0"},
        {{"--balance", "/nonexistent/table.tsv"}, "landmarks-sim: --balance /nonexistent/table.tsv: cannot read it: "},
        {{"--balance", "/etc/passwd"}, "landmarks-sim: --balance /etc/passwd: not a balance table: the table has no balance rows\n"},
        {{"--balance", "/dev/zero"}, "landmarks-sim: --balance /dev/zero: cannot read it: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        auto r = tests::ChildProcess::Run(SimBinary(), c.args);
        // Status 2 marks a refused command line, against 0 for a run or for the help. Stdout must
        // stay empty too, so that a redirected result never holds half an answer.
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << r.err;
        EXPECT_EQ(r.out, "") << "nothing is played";
    }
}

// A table is checked before it is played: one of the game's tables without a single building would
// "finish" every landmark in no time.
TEST(SimCommand, PlaysATableFileAndRefusesOneWithoutBuildings) {
    // The process id keeps test processes that run at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("landmarks-sim-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string shipped = (std::filesystem::path(LANDMARKS_SOURCE_DIR) / "content" / "balance.tsv").string();
    auto played = tests::ChildProcess::Run(SimBinary(), {"--balance", shipped, "--landmarks", "1", "--csv"},
                                           std::chrono::seconds(60));
    ASSERT_EQ(played.status, 0) << played.err;
    auto lines = Lines(played.out);
    ASSERT_EQ(lines.size(), 2u) << played.out;
    EXPECT_EQ(lines[1].rfind("EiffelTower,", 0), 0u);

    const std::string noBuildings = (dir / "no-buildings.tsv").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the child process opens it. The table has start money and a bank rate, so it
    // gets past the complaint about having no balance rows and is refused for the lack of a
    // building.
    std::ofstream(noBuildings) << "notes\nnotes\nmoneySoftInitial\t1000\nbankRate\t\t\t\t0.5\n";
    auto refused = tests::ChildProcess::Run(SimBinary(), {"--balance", noBuildings});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "landmarks-sim: --balance " + noBuildings + ": not a balance table: it has no building block\n");
    std::filesystem::remove_all(dir);
}

}  // namespace
