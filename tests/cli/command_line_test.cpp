// The command-line reader every program of ours shares, in process.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"

namespace {

// An empty status means the flags were taken and the program may go on; 2 marks a refusal and 0 a
// finished request for help or the version.
struct Parsed {
    std::optional<int> status;
    std::string out;
    std::string err;
};

// A small program: a number, a word and a switch.
struct Sample {
    long long count = 0;
    std::string word;
    bool loud = false;
    int loudTimes = 0;

    // The callbacks hold this, so the returned Program must not outlive the Sample whose fields
    // they fill.
    cli::Program Program() {
        return cli::Program{
            "sample",
            "1.2.3",
            "sample: a program to try the reader with.",
            {
                cli::Valued("--count", "N", "how many, 0 to 9", [this](std::string_view v) -> std::string {
                    // The returned text is the refusal, and an empty one means the value was
                    // taken. The reader sets it between "expected" and "got", so 10 gives
                    // "--count: expected a whole number from 0 to 9, got '10'".
                    if (!cli::ReadWholeNumberIn(v, 0, 9, count)) return "a whole number from 0 to 9";
                    return {};
                }),
                cli::Valued("--word", "TEXT", "any text", [this](std::string_view v) -> std::string {
                    word = std::string(v);
                    return {};
                }),
                cli::Switch("--loud", "say it loud", [this] {
                    loud = true;
                    ++loudTimes;
                }),
            },
            "Notes after the flags.",
        };
    }

    Parsed Parse(std::vector<std::string> args) {
        // The program's name takes the place of argv[0], so the test cases list just what a user
        // would type after it.
        args.insert(args.begin(), "sample");
        std::vector<const char*> argv;
        // The pointers borrow from the strings in args, so args must not change from here until
        // the parse is over.
        for (const std::string& a : args) argv.push_back(a.c_str());
        std::ostringstream out, err;
        Parsed run;
        run.status = cli::Parse(Program(), static_cast<int>(argv.size()), argv.data(), out, err);
        run.out = out.str();
        run.err = err.str();
        return run;
    }
};

TEST(CommandLineReader, RefusalsAreOneLineWithTheProgramNameAndStatus2) {
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // A lone dash counts as a stray argument, not as a flag. In the last row the good --count
    // before the unknown flag does not save the run, and the --help after it is not reached: the
    // first refusal ends the reading, so standard output stays empty.
    const Case cases[] = {
        {{"--nope"}, "sample: unknown flag '--nope' (see sample --help)\n"},
        {{"-x"}, "sample: unknown flag '-x' (see sample --help)\n"},
        {{"stray"}, "sample: unexpected argument 'stray' (see sample --help)\n"},
        {{"-"}, "sample: unexpected argument '-' (see sample --help)\n"},
        {{"--count"}, "sample: --count: expected N after it\n"},
        {{"--count", "10"}, "sample: --count: expected a whole number from 0 to 9, got '10'\n"},
        {{"--count=0x3"}, "sample: --count: expected a whole number from 0 to 9, got '0x3'\n"},
        {{"--loud=yes"}, "sample: --loud takes no value\n"},
        {{"--help=yes"}, "sample: --help takes no value\n"},
        {{"--version=2"}, "sample: --version takes no value\n"},
        {{"--count", "1", "--nope", "--help"}, "sample: unknown flag '--nope' (see sample --help)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        // A new Sample for each case keeps values set by an earlier one out of the next.
        Sample sample;
        const Parsed run = sample.Parse(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
    }
}

TEST(CommandLineReader, HelpAndVersionGoToStandardOutputWithStatus0) {
    Sample sample;
    // Reading stops at --version, so the unknown flag after it is not refused.
    const Parsed version = sample.Parse({"--count", "3", "--version", "--nope"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "sample 1.2.3\n");
    EXPECT_EQ(version.err, "");
    for (const char* help : {"-h", "--help"}) {
        const Parsed run = sample.Parse({help});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        // The two spaces before a flag and the one after it pin the shape of its row, so a mention
        // of the flag inside a sentence would not do.
        for (const char* part : {"sample: a program", "Usage: sample [FLAG...]", "  --count N ", "  --loud ",
                                 "  -h, --help ", "  --version ", "Notes after the flags."})
            EXPECT_NE(run.out.find(part), std::string::npos) << part << " in:\n" << run.out;
    }
}

TEST(CommandLineReader, ValuesInBothSpellingsAndTheLastOneWins) {
    Sample sample;
    // The flags act in order: count goes from 4 to 7 and word from a=b to -dash, while loud runs
    // twice. The text --word=a=b has to be split at its first equals sign, or the flag's name
    // would come out as --word=a.
    const Parsed run = sample.Parse({"--count", "4", "--word=a=b", "--count=7", "--loud", "--word", "-dash", "--loud"});
    EXPECT_EQ(run.status, std::nullopt) << run.err;
    EXPECT_EQ(sample.count, 7);
    EXPECT_EQ(sample.word, "-dash");  // a value may start with a dash
    EXPECT_TRUE(sample.loud);
    EXPECT_EQ(sample.loudTimes, 2);
    Sample empty;
    // Nothing after the equals sign is still a value, unlike a bare --count at the end, which is
    // refused.
    EXPECT_EQ(empty.Parse({"--word="}).status, std::nullopt);
    EXPECT_EQ(empty.word, "");
}

// Checks the width line by line, then compares all the words in order, so a word that is lost,
// doubled, moved or cut in two fails the test.
TEST(CommandLineReader, HelpIsWrappedAt80ColumnsWithEveryWordKept) {
    // This text is both the help of --short and the closing notes, so the unbreakable path is
    // wrapped in two places.
    const std::string longHelp =
        "a sentence long enough to need three lines of help, with a word so long that it cannot be broken: "
        "/a/very/long/path/that/goes/on/and/on/past/the/end/of/any/line/of/help/text/at/all/balance.tsv and "
        "after it the rest of the sentence";
    cli::Program program{"p", "1", "p: a summary that is itself longer than one line of the help, so that it wraps too.",
                         {cli::Switch("--short", longHelp, [] {}),
                          cli::Valued("--a-flag-with-a-long-name", "VALUE", "help below the flag",
                                      [](std::string_view) { return std::string(); })},
                         longHelp};
    std::ostringstream out;
    cli::PrintHelp(program, out);
    std::istringstream lines(out.str());
    std::string words, word;
    for (std::string line; std::getline(lines, line);) {
        const bool longWord = line.find("/a/very/long") != std::string::npos;
        if (!longWord) {
            EXPECT_LE(line.size(), cli::HelpWidth) << line;
        }
        // Splitting on white space drops indents and line breaks, which leaves just the words to
        // compare.
        std::istringstream in(line);
        while (in >> word) words += word + " ";
    }
    std::string expected;
    // Follows the order of the printed page: summary, usage, the program's own flags, the two
    // flags the reader adds, then the notes. It goes through the same splitting as the output, so
    // spacing cannot make a difference.
    std::istringstream all(program.summary + " Usage: p [FLAG...] Flags: --short " + longHelp +
                           " --a-flag-with-a-long-name VALUE help below the flag -h, --help show this help and quit "
                           "--version show the version and quit " + longHelp);
    while (all >> word) expected += word + " ";
    EXPECT_EQ(words, expected);
    // With its indent this flag takes 33 characters and runs past the column where help starts, so
    // its help begins on the next line in that column.
    EXPECT_NE(out.str().find("  --a-flag-with-a-long-name VALUE\n                            help below"),
              std::string::npos) << out.str();
}

TEST(CommandLineReader, NumbersAreDecimalOnly) {
    struct Case {
        const char* text;
        bool number;  // ReadNumber takes it
        bool whole;   // ReadWholeNumber takes it
    };
    // 1e400 is too large for a double, so both readers refuse it. Twenty nines fit a double,
    // rounded, but exceed the largest long long, 9223372036854775807, so only ReadNumber takes
    // them.
    const Case cases[] = {
        {"0", true, true},       {"8080", true, true},     {"-3", true, true},     {"007", true, true},
        {"1.5", true, false},    {"1e3", true, false},     {"-2.5e-3", true, false}, {"", false, false},
        {"+1", false, false},    {" 1", false, false},     {"1 ", false, false},   {"0x1f90", false, false},
        {"0x1p3", false, false}, {"inf", false, false},    {"nan", false, false},  {"1e400", false, false},
        {"-", false, false},     {"1,5", false, false},    {"99999999999999999999", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No row of the table reads as -42, so finding it afterwards proves that the variable was
        // not written.
        double number = -42;
        long long whole = -42;
        EXPECT_EQ(cli::ReadNumber(c.text, number), c.number);
        EXPECT_EQ(cli::ReadWholeNumber(c.text, whole), c.whole);
        if (!c.number) {
            EXPECT_EQ(number, -42) << "a refused value leaves the old one";
        }
        if (!c.whole) {
            EXPECT_EQ(whole, -42);
        }
    }
    long long port = 0;
    // Both ends of the range are allowed: 65535 is taken, while 65536 is refused and leaves port
    // as it was.
    EXPECT_TRUE(cli::ReadWholeNumberIn("65535", 0, 65535, port));
    EXPECT_EQ(port, 65535);
    EXPECT_FALSE(cli::ReadWholeNumberIn("65536", 0, 65535, port));
    EXPECT_EQ(port, 65535);
}

}  // namespace
