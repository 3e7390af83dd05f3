#pragma once
// The command line of each of our programs (the game, its content server, the pacing simulator), read
// one way: a table of flags, each with the name of its value, a help sentence and the code that checks
// and keeps the value.
//
// The rules every program follows:
// - `--flag value` and `--flag=value`; a switch takes no value; a flag given twice keeps the last value;
// - `-h` / `--help` and `--version` print to standard output and end with status 0;
// - anything wrong (an unknown flag, a value that does not do, a stray argument) prints one line,
//   "<program>: <what is wrong>", to standard error and ends with status 2;
// - the help fits 80 columns.

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

struct Flag {
    std::string name;       // "--port"
    std::string valueName;  // "PORT"; empty for a switch
    std::string help;       // a sentence or two; the help printer wraps it
    // Checks a value and keeps it; returns what was expected ("a port from 0 to 65535") when the value
    // does not do, and nothing (an empty string) when it was taken.
    std::function<std::string(std::string_view value)> take;
    // A switch's effect.
    std::function<void()> set;
};

// A flag with a value, and a switch.
Flag Valued(std::string name, std::string valueName, std::string help, std::function<std::string(std::string_view)> take);
Flag Switch(std::string name, std::string help, std::function<void()> set);

struct Program {
    std::string name;     // "landmarks-server": the start of every message
    std::string version;  // "0.1.0"
    std::string summary;  // the first line of the help
    std::vector<Flag> flags;
    std::string notes;    // a paragraph after the flags, wrapped like them; may be empty
};

// Reads argv. Returns the status to end with at once (0 after --help or --version, printed on out; 2 for
// anything wrong, said on err), or nothing when the program should go on.
std::optional<int> Parse(const Program& program, int argc, const char* const* argv, std::ostream& out,
                         std::ostream& err);
// Says "<program>: <message>" on err and returns 2, for problems found after Parse (a combination of flags
// that cannot work, a file that cannot be read).
int Refuse(const Program& program, std::string_view message, std::ostream& err);
void PrintHelp(const Program& program, std::ostream& out);

inline constexpr size_t HelpWidth = 80;

// Values as every program reads them: decimal only (no hex, no octal, no sign '+', no white space).
// A number with an optional fraction and exponent, finite.
bool ReadNumber(std::string_view text, double& value);
// Whole numbers, decimal digits with an optional leading '-'.
bool ReadWholeNumber(std::string_view text, long long& value);
// A whole number in [min, max]; the expected text names the range ("a whole number from 0 to 65535").
bool ReadWholeNumberIn(std::string_view text, long long min, long long max, long long& value);
// ASCII lower case, for values that may be given in any case.
std::string Lower(std::string_view text);

}  // namespace cli
