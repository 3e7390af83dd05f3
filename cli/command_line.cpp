/*
 * Parse walks argv once from left to right, looks each argument up in the program's table of flags
 * and hands the value to that flag's own callback. It stops at the first problem, or at a request
 * for help or the version, so the callbacks of earlier flags have already run by then. The help is
 * laid out from the same table. The number readers at the end are helpers for such callbacks; they
 * write their result just on success, so a default held in the variable survives a bad value.
 */
#include "cli/command_line.h"

#include <charconv>
#include <cmath>
#include <ostream>

namespace cli {
namespace {

// Where the help sentences start; a flag too long for the space before it puts its sentence on the next
// line.
constexpr size_t helpColumn = 28;

// Writes text from `column` on, words moved to a new line (indented to `column`) so that no line is wider
// than HelpWidth; a word longer than a line stands alone.
void WriteWrapped(std::ostream& out, std::string_view text, size_t column, size_t startedAt) {
    // Widths are counted in bytes, so a character of several bytes in UTF-8 takes up more than one
    // column here.
    size_t at = startedAt;
    bool lineHasWord = false;
    for (size_t i = 0; i < text.size();) {
        const size_t wordStart = text.find_first_not_of(' ', i);
        if (wordStart == std::string_view::npos) break;
        const size_t wordEnd = std::min(text.find(' ', wordStart), text.size());
        const std::string_view word = text.substr(wordStart, wordEnd - wordStart);
        // The 1 is the space before the word: at column 70 a word of 9 ends at 80 and stays, one
        // of 10 moves down. Without the lineHasWord test, a word too long for a line would leave
        // an empty line before it.
        if (lineHasWord && at + 1 + word.size() > HelpWidth) {
            out << "\n" << std::string(column, ' ');
            at = column;
            lineHasWord = false;
        }
        if (lineHasWord) {
            out << ' ';
            ++at;
        }
        out << word;
        at += word.size();
        lineHasWord = true;
        i = wordEnd;
    }
    out << "\n";
}

void WriteRow(std::ostream& out, const std::string& left, std::string_view help) {
    out << "  " << left;
    size_t at = 2 + left.size();
    // At least two spaces must separate the flag from its help: 24 characters end at 26 and just
    // fit, 25 do not. Going back to 0 also keeps the unsigned subtraction below from wrapping
    // around.
    if (at + 2 > helpColumn) {
        out << "\n";
        at = 0;
    }
    out << std::string(helpColumn - at, ' ');
    WriteWrapped(out, help, helpColumn, helpColumn);
}

// The name must match exactly, and the first of two equal names wins. The pointer leads into
// program.flags, so it holds as long as that vector is not changed.
const Flag* FindFlag(const Program& program, std::string_view name) {
    for (const Flag& flag : program.flags)
        if (flag.name == name) return &flag;
    return nullptr;
}

}  // namespace

// valueName must not be empty: Parse takes an empty one for a switch and would call set, which is
// left empty here and would throw.
Flag Valued(std::string name, std::string valueName, std::string help, std::function<std::string(std::string_view)> take) {
    return Flag{std::move(name), std::move(valueName), std::move(help), std::move(take), {}};
}

Flag Switch(std::string name, std::string help, std::function<void()> set) {
    return Flag{std::move(name), {}, std::move(help), {}, std::move(set)};
}

void PrintHelp(const Program& program, std::ostream& out) {
    WriteWrapped(out, program.summary, 0, 0);
    out << "\nUsage: " << program.name << " [FLAG...]\n\nFlags:\n";
    for (const Flag& flag : program.flags)
        WriteRow(out, flag.valueName.empty() ? flag.name : flag.name + " " + flag.valueName, flag.help);
    WriteRow(out, "-h, --help", "show this help and quit");
    WriteRow(out, "--version", "show the version and quit");
    if (!program.notes.empty()) {
        out << "\n";
        WriteWrapped(out, program.notes, 0, 0);
    }
}

int Refuse(const Program& program, std::string_view message, std::ostream& err) {
    err << program.name << ": " << message << "\n";
    return 2;
}

std::optional<int> Parse(const Program& program, int argc, const char* const* argv, std::ostream& out,
                         std::ostream& err) {
    const std::string seeHelp = " (see " + program.name + " --help)";
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // A lone "-" and an empty argument are refused here as well.
        if (!arg.starts_with("-") || arg == "-")
            return Refuse(program, "unexpected argument '" + std::string(arg) + "'" + seeHelp, err);
        std::optional<std::string_view> inlineValue;  // --flag=value
        // The split is at the first '=', so "--url=a=b" gives the value "a=b". "--port=" gives an
        // empty value, which still counts as given and goes to the flag's check.
        if (const size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        // These names are compared before the table is searched, so a flag of the same name in the
        // table is not reached.
        if (arg == "-h" || arg == "--help" || arg == "--version") {
            if (inlineValue) return Refuse(program, std::string(arg) + " takes no value", err);
            if (arg == "--version") out << program.name << " " << program.version << "\n";
            else PrintHelp(program, out);
            return 0;
        }
        const Flag* flag = FindFlag(program, arg);
        if (!flag) return Refuse(program, "unknown flag '" + std::string(arg) + "'" + seeHelp, err);
        if (flag->valueName.empty()) {
            if (inlineValue) return Refuse(program, std::string(arg) + " takes no value", err);
            flag->set();
            continue;
        }
        std::string_view value;
        // The next argument is taken as it stands, even with a leading '-', so "--offset -5"
        // works; ++i keeps it from being read as a flag afterwards.
        if (inlineValue) value = *inlineValue;
        else if (i + 1 < argc) value = argv[++i];
        else return Refuse(program, std::string(arg) + ": expected " + flag->valueName + " after it", err);
        if (const std::string expected = flag->take(value); !expected.empty())
            return Refuse(program, std::string(arg) + ": expected " + expected + ", got '" + std::string(value) + "'", err);
    }
    return std::nullopt;
}

bool ReadNumber(std::string_view text, double& value) {
    if (text.empty() || text.front() == '+') return false;
    // The characters of a plain decimal number only: no "inf", "nan", hexadecimal or white space.
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return false;
    // from_chars ignores the locale, so the decimal separator is a point on every machine.
    double read = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), read);
    // The end check refuses text that is a number just at its start: "1-2" passes the character
    // test, but reading stops after the 1. "1e999" fails as out of range.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(read)) return false;
    value = read;
    return true;
}

bool ReadWholeNumber(std::string_view text, long long& value) {
    // The sign is set aside for the digit check alone, so "-" by itself is refused; the full text
    // is converted below.
    const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    if (digits.empty()) return false;
    for (char c : digits)
        if (c < '0' || c > '9') return false;
    long long read = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), read, 10);
    // Overflow is reported through ec: 9223372036854775808, one above the largest long long, is
    // refused rather than clipped.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    value = read;
    return true;
}

bool ReadWholeNumberIn(std::string_view text, long long min, long long max, long long& value) {
    long long read = 0;
    if (!ReadWholeNumber(text, read) || read < min || read > max) return false;
    value = read;
    return true;
}

// Bytes outside A to Z stay as they are, so UTF-8 text passes through unharmed.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace cli
