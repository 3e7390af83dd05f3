// landmarks-sim: plays the game headless at accelerated time with a scripted player and prints, per
// landmark, how long it took and what the player did on the way.

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "framework/extensions.h"
#include "sim/scripted_player.h"

namespace {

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

void PrintCsv(const std::vector<Sim::LandmarkResult>& results) {
    std::printf("landmark,minutes,away_hours,taps,purchases,adverts,offline_income,income_per_second,finished,"
                "middle_tenth_minutes,last_tenth_minutes,tap_share\n");
    for (const auto& r : results)
        std::printf("%s,%.2f,%.2f,%ld,%ld,%d,%.6g,%.6g,%s,%.2f,%.2f,%.3f\n", r.name.c_str(), r.seconds / 60, r.awaySeconds / 3600,
                    r.taps, r.purchases, r.adverts, r.offlineIncome, r.incomePerSecond, r.finished ? "yes" : "no",
                    r.middleTenthSeconds / 60, r.lastTenthSeconds / 60, r.TapShare());
}

}  // namespace

int main(int argc, char** argv) {
    Sim::PlayerSettings settings;
    CLI::App cli{"landmarks-sim: the game played headless by a scripted player, at accelerated time.\n"
                 "Prints per landmark: minutes of play to finish it and to build its middle and its last tenth of\n"
                 "steps, hours away, taps, purchases, adverts watched, offline income collected, income per second at\n"
                 "the end and the share of the money earned meanwhile that taps paid."};
    bool csv = false;
    size_t landmarks = 0;
    double maxHours = 24;
    std::string pauses;
    cli.add_option("--taps", settings.tapsPerSecond, "Taps per second on the building (default 3; 0: no tapping)")
        ->check(CLI::Range(0.0, 30.0));
    cli.add_flag("--adverts", settings.watchAdverts, "Watch rewarded adverts for income and time-machine boosts");
    cli.add_option("--ad-seconds", settings.adSeconds, "Length of an advert in seconds (default 5)")->check(CLI::Range(0.5, 600.0));
    cli.add_option("--offline", pauses, "Pauses away from the game in seconds, used in turn, e.g. 3600,600");
    cli.add_option("--play-between", settings.playBetweenPauses, "Seconds of play between pauses (default 600)")
        ->check(CLI::PositiveNumber);
    cli.add_option("--landmarks", landmarks, "Play only the first N landmarks (default: all)")->check(CLI::PositiveNumber);
    cli.add_option("--max-hours", maxHours, "Give up on a landmark after this many hours of play (default 24)")
        ->check(CLI::PositiveNumber);
    std::string balanceFile;
    cli.add_option("--balance", balanceFile, "Play with this balance table (tab-separated) instead of the shipped one")
        ->check(CLI::ExistingFile);
    cli.add_flag("--csv", csv, "Print comma-separated values for a spreadsheet");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e) == 0 ? 0 : 2;
    }
    std::stringstream list(pauses);
    for (std::string item; std::getline(list, item, ',');) {
        try {
            size_t used = 0;
            const double seconds = std::stod(item, &used);
            if (used != item.size() || !(seconds >= 0)) throw std::invalid_argument(item);
            settings.offlinePauses.push_back(seconds);
        } catch (const std::exception&) {
            std::cerr << "--offline: expected seconds separated by commas, got '" << item << "'\n";
            return 2;
        }
    }
    if (!balanceFile.empty()) {
        std::ifstream file(balanceFile, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        settings.balanceTable = text.str();
        if (settings.balanceTable.empty()) {
            std::cerr << "--balance: cannot read '" << balanceFile << "'\n";
            return 2;
        }
    }
    if (landmarks > 0) settings.buildingsToPlay = landmarks;
    settings.maxSecondsPerBuilding = maxHours * 3600;

    const auto start = std::chrono::steady_clock::now();
    const auto results = Sim::ScriptedPlayer(settings).Run();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (csv) {
        PrintCsv(results);
    } else {
        PrintTable(results);
        std::printf("(%.1f s of wall time)\n", wall);
    }
    return 0;
}
