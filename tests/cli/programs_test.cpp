// The three programs as their users meet them: one command-line style, help that fits a terminal, and
// manual pages that list exactly the flags the programs take.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/common/child_process.h"

namespace {

struct Program {
    std::string name;
    std::string binary;  // under the build folder
    std::string manual;  // the generated page, under the build folder
};

std::string BinaryDir() {
    const char* dir = std::getenv("LANDMARKS_BINARY_DIR");
    return dir && *dir ? dir : LANDMARKS_BINARY_DIR;
}

const std::vector<Program>& Programs() {
    static const std::vector<Program> programs = {
        {"landmarks", "app/landmarks", "packaging/landmarks.6"},
        {"landmarks-server", "server/landmarks-server", "packaging/landmarks-server.1"},
        {"landmarks-sim", "sim/landmarks-sim", "packaging/landmarks-sim.1"},
    };
    return programs;
}

tests::ChildProcess::Result RunProgram(const Program& program, const std::vector<std::string>& args) {
    return tests::ChildProcess::Run(BinaryDir() + "/" + program.binary, args, std::chrono::seconds(30));
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The long flags that start the rows of --help ("  --port PORT   ...", "  -h, --help   ...").
std::set<std::string> FlagsInHelp(const std::string& help) {
    std::set<std::string> flags;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("  -")) continue;  // a row starts two spaces in; a wrapped sentence further
        std::istringstream words(line);
        for (std::string word; words >> word && word.starts_with("-");) {
            if (word.ends_with(",")) word.pop_back();
            if (word.starts_with("--")) flags.insert(word);
        }
    }
    return flags;
}

// The long flags that the tags of the OPTIONS section of a manual page name (the line after each .TP).
std::set<std::string> FlagsInManual(const std::string& page) {
    std::set<std::string> flags;
    std::istringstream lines(page);
    bool inOptions = false, tagNext = false;
    const std::regex flag(R"(\\-\\-([a-z0-9]+(\\-[a-z0-9]+)*))");
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(".SH")) inOptions = line == ".SH OPTIONS";
        if (!inOptions) continue;
        if (tagNext)
            for (std::sregex_iterator it(line.begin(), line.end(), flag), end; it != end; ++it)
                flags.insert(std::regex_replace(it->str(), std::regex(R"(\\-)"), "-"));
        tagNext = line == ".TP";
    }
    return flags;
}

std::string Listed(const std::set<std::string>& flags) {
    std::string text;
    for (const std::string& f : flags) text += f + " ";
    return text;
}

TEST(Programs, EveryFlagOfTheHelpIsInTheManualPageAndTheReverse) {
    for (const Program& program : Programs()) {
        SCOPED_TRACE(program.name);
        const auto help = RunProgram(program, {"--help"});
        ASSERT_EQ(help.status, 0) << help.err;
        const std::string page = ReadFile(BinaryDir() + "/" + program.manual);
        ASSERT_FALSE(page.empty()) << program.manual << " was not made by the build";
        const std::set<std::string> inHelp = FlagsInHelp(help.out), inManual = FlagsInManual(page);
        EXPECT_GE(inHelp.size(), 3u) << help.out;  // the rows were found at all
        std::set<std::string> onlyHelp, onlyManual;
        std::set_difference(inHelp.begin(), inHelp.end(), inManual.begin(), inManual.end(),
                            std::inserter(onlyHelp, onlyHelp.end()));
        std::set_difference(inManual.begin(), inManual.end(), inHelp.begin(), inHelp.end(),
                            std::inserter(onlyManual, onlyManual.end()));
        EXPECT_TRUE(onlyHelp.empty()) << "in --help, missing from " << program.manual << ": " << Listed(onlyHelp);
        EXPECT_TRUE(onlyManual.empty()) << "in " << program.manual << ", not in --help: " << Listed(onlyManual);
        EXPECT_NE(page.find("\"landmarks " LANDMARKS_VERSION "\""), std::string::npos) << "the page's version";
    }
}

TEST(Programs, HelpAndVersionAreForStandardOutputAndFitEightyColumns) {
    for (const Program& program : Programs()) {
        SCOPED_TRACE(program.name);
        const auto version = RunProgram(program, {"--version"});
        EXPECT_EQ(version.status, 0);
        EXPECT_EQ(version.out, program.name + " " LANDMARKS_VERSION "\n");
        EXPECT_EQ(version.err, "");
        const auto help = RunProgram(program, {"--help"});
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.err, "");
        EXPECT_NE(help.out.find("Usage: " + program.name + " [FLAG...]"), std::string::npos) << help.out;
        std::istringstream lines(help.out);
        for (std::string line; std::getline(lines, line);) {
            const bool oneWord = line.find(' ', line.find_first_not_of(' ')) == std::string::npos;
            if (!oneWord) {  // a path longer than a line stands alone
                EXPECT_LE(line.size(), 80u) << line;
            }
        }
    }
}

// Whatever is wrong, each program says it in one line that starts with its name, and ends with status 2.
TEST(Programs, EveryRefusalIsOneLineWithTheProgramsNameAndStatus2) {
    const std::vector<std::vector<std::string>> cases = {
        {"--no-such-flag"}, {"stray"}, {"--help=yes"}, {"--version=1"}, {"-x"},
    };
    for (const Program& program : Programs()) {
        for (const auto& args : cases) {
            SCOPED_TRACE(program.name + " " + args.front());
            const auto r = RunProgram(program, args);
            EXPECT_EQ(r.status, 2);
            EXPECT_EQ(r.err.rfind(program.name + ": ", 0), 0u) << r.err;
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
            EXPECT_EQ(r.out, "");
        }
    }
}

}  // namespace
