// landmarks-sim: plays the game headless at accelerated time with a scripted player and prints, per
// landmark, how long it took and what the player did on the way.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "data/balance_table_check.h"
#include "data/table.h"
#include "engine/regular_file.h"
#include "framework/extensions.h"
#include "sim/scripted_player.h"

namespace {

// Far above the shipped table (a few KB).
constexpr size_t maxTableBytes = size_t{1} << 20;
// Longest single pause ReadPauses accepts; its message spells the same limit as 1e9, so change
// both together.
constexpr double maxPauseSeconds = 1e9;

// The widths in the heading and in the rows must agree; "%5.0f%%" fills the six places of "taps
// %". The heading's percent signs are arguments, not part of the format, so they need no doubling.
void PrintTable(const std::vector<Sim::LandmarkResult>& results) {
    std::printf("%-20s %8s %7s %7s %8s %7s %9s %7s %12s %10s %6s\n", "landmark", "minutes", "mid 10%", "last 10%", "away h",
                "taps", "purchases", "adverts", "offline", "income/s", "taps %");
    for (const auto& r : results) {
        std::printf("%-20s %8.1f %7.1f %8.1f %8.1f %7ld %9ld %7d %12s %10s %5.0f%%%s\n", r.name.c_str(), r.seconds / 60,
                    r.middleTenthSeconds / 60, r.lastTenthSeconds / 60, r.awaySeconds / 3600, r.taps, r.purchases, r.adverts,
                    Common::Extensions::ToPostfixNotation(r.offlineIncome).c_str(),
                    Common::Extensions::ToPostfixNotation(r.incomePerSecond).c_str(), r.TapShare() * 100,
                    r.finished ? "" : "  (unfinished)");
    }
}

// Values follow the heading's order, so a new column goes into both strings at the same place.
// Unlike the table, money is printed as plain numbers and the tap share as a fraction: 0.250 here
// is 25% there.
void PrintCsv(const std::vector<Sim::LandmarkResult>& results) {
    std::printf("landmark,minutes,away_hours,taps,purchases,adverts,offline_income,income_per_second,finished,"
                "middle_tenth_minutes,last_tenth_minutes,tap_share\n");
    for (const auto& r : results)
        std::printf("%s,%.2f,%.2f,%ld,%ld,%d,%.6g,%.6g,%s,%.2f,%.2f,%.3f\n", r.name.c_str(), r.seconds / 60, r.awaySeconds / 3600,
                    r.taps, r.purchases, r.adverts, r.offlineIncome, r.incomePerSecond, r.finished ? "yes" : "no",
                    r.middleTenthSeconds / 60, r.lastTenthSeconds / 60, r.TapShare());
}

// Seconds away, separated by commas ("3600,600").
std::string ReadPauses(std::string_view text, std::vector<double>& pauses) {
    // Collected apart from the result, so a list refused halfway leaves `pauses` as it was.
    std::vector<double> read;
    // For "3600,600" the first comma is at 4, giving "3600" and start 5; no further comma is
    // found, so the piece runs to the end at 8, and start 9 ends the loop. With "<=" the empty
    // piece after a trailing comma is still handed to the number check.
    for (size_t start = 0; start <= text.size();) {
        // A missing comma gives npos, which min turns into the end of the text.
        const size_t comma = std::min(text.find(',', start), text.size());
        double seconds = 0;
        if (!cli::ReadNumber(text.substr(start, comma - start), seconds) || seconds < 0 || seconds > maxPauseSeconds)
            return "seconds from 0 to 1e9 separated by commas, e.g. 3600,600";
        read.push_back(seconds);
        start = comma + 1;
    }
    pauses = std::move(read);
    return {};
}

// Makes the reader of one numeric option: it answers an empty string when the value is taken, else
// `expected` as the complaint. All is captured by copy but `into`, so that variable must outlive
// the parsing. minIncluded tells whether the lower bound itself is allowed: 0 passes for --taps
// but not for --play-between.
std::function<std::string(std::string_view)> NumberIn(double min, double max, bool minIncluded, std::string expected,
                                                      double& into) {
    return [=, &into](std::string_view v) -> std::string {
        double value = 0;
        if (!cli::ReadNumber(v, value) || value > max || (minIncluded ? value < min : value <= min)) return expected;
        // Reached only by a value in range, so a refused one leaves the default standing.
        into = value;
        return {};
    };
}

// The table file, read and checked as the game checks a downloaded one, with a landmark to play: a table
// of something else would play every landmark in no time at all.
std::string ReadBalanceFile(const std::string& file, std::string& table) {
    std::string error;
    // The size limit keeps a wrongly named huge file from being taken in as a table.
    const std::optional<std::string> text = engine::ReadRegularFile(file, maxTableBytes, &error);
    if (!text) return "cannot read it: " + error;
    std::string reason;
    const Data::Table rows = Data::SplitTable(*text);
    if (!Data::IsBalanceTable(*text, rows, reason, "the file")) return "not a balance table: " + reason;
    // The length is tested first because a row may have fewer than two cells. One "building" row
    // with a name in its second cell is enough.
    const bool hasBuilding = std::any_of(rows.begin(), rows.end(), [](const std::vector<std::string>& row) {
        return row.size() > 1 && row[0] == "building" && !row[1].empty();
    });
    if (!hasBuilding) return "not a balance table: it has no building block";
    // Written only after every check has passed; on a refusal the caller's table is unchanged.
    table = *text;
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    Sim::PlayerSettings settings;
    bool csv = false;
    // 0 stands for "no limit given"; the option accepts 1 to 1000, so it cannot be typed.
    long long landmarks = 0;
    // In hours, as the option takes it; converted to seconds after parsing.
    double maxHours = 24;
    std::string balanceFile;
    // The option readers write straight into the locals above, which therefore have to be declared
    // before the program and live until parsing is done.
    const cli::Program program{
        "landmarks-sim",
        LANDMARKS_VERSION,
        "landmarks-sim: the game played headless by a scripted player, at accelerated time. Prints per "
        "landmark: minutes of play to finish it and to build its middle and its last tenth of steps, hours "
        "away, taps, purchases, adverts watched, offline income collected, income per second at the end and "
        "the share of the money earned meanwhile that taps paid.",
        {
            cli::Valued("--taps", "N", "taps per second on the building, 0 to 30 (default 3; 0: no tapping)",
                        NumberIn(0, 30, true, "a number of taps per second from 0 to 30", settings.tapsPerSecond)),
            cli::Switch("--adverts", "watch rewarded adverts for income and time-machine boosts",
                        [&] { settings.watchAdverts = true; }),
            cli::Valued("--ad-seconds", "SECONDS", "length of an advert, 0.5 to 600 (default 5)",
                        NumberIn(0.5, 600, true, "a number of seconds from 0.5 to 600", settings.adSeconds)),
            cli::Valued("--offline", "LIST", "pauses away from the game in seconds, used in turn, e.g. 3600,600",
                        [&](std::string_view v) { return ReadPauses(v, settings.offlinePauses); }),
            cli::Valued("--play-between", "SECONDS", "seconds of play between pauses, more than 0 (default 600)",
                        NumberIn(0, 1e9, false, "a number of seconds greater than 0", settings.playBetweenPauses)),
            cli::Valued("--landmarks", "N", "play only the first N landmarks, 1 to 1000 (default: all)",
                        [&](std::string_view v) -> std::string {
                            if (!cli::ReadWholeNumberIn(v, 1, 1000, landmarks)) return "a whole number of landmarks from 1 to 1000";
                            return {};
                        }),
            cli::Valued("--max-hours", "HOURS", "give up on a landmark after this many hours of play, more than 0 "
                                                "(default 24)",
                        NumberIn(0, 1e5, false, "a number of hours greater than 0, at most 100000", maxHours)),
            cli::Valued("--balance", "FILE", "play with this balance table (tab-separated) instead of the shipped one",
                        [&](std::string_view v) -> std::string {
                            if (v.empty()) return "a file name";
                            // Only the name is kept here; the file is read after the whole command
                            // line has been accepted.
                            balanceFile = std::string(v);
                            return {};
                        }),
            cli::Switch("--csv", "print comma-separated values for a spreadsheet", [&] { csv = true; }),
        },
        {},
    };
    // A value means the run ends here with that exit status; an empty result means play goes on.
    if (std::optional<int> status = cli::Parse(program, argc, argv, std::cout, std::cerr)) return *status;
    if (!balanceFile.empty()) {
        // The table's text goes into the settings, so the player needs no access to the file.
        if (std::string problem = ReadBalanceFile(balanceFile, settings.balanceTable); !problem.empty())
            return cli::Refuse(program, "--balance " + balanceFile + ": " + problem, std::cerr);
    }
    // Without --landmarks the player's own default for buildingsToPlay stays in force.
    if (landmarks > 0) settings.buildingsToPlay = static_cast<size_t>(landmarks);
    // The default of 24 hours becomes 86400 seconds of play per landmark.
    settings.maxSecondsPerBuilding = maxHours * 3600;

    // A steady clock, so a change of the system time during the run cannot distort the measured
    // duration.
    const auto start = std::chrono::steady_clock::now();
    const auto results = Sim::ScriptedPlayer(settings).Run();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (csv) {
        PrintCsv(results);
    } else {
        PrintTable(results);
        // Kept out of the CSV branch, where an extra line would not fit the columns.
        std::printf("(%.1f s of wall time)\n", wall);
    }
    // A landmark given up on does not change the exit status; it shows only in the printed rows.
    return 0;
}
