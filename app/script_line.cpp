/*
 * Turns script text into ScriptLine records ordered by time, or reports the first line that cannot
 * be read. ParseScript cuts the text into lines and gives each one that is neither blank nor a
 * comment to a Words cursor, whose readers consume words from left to right and return false on a
 * mismatch. The action word decides which fields are filled, and a line is accepted only when no
 * word is left over.
 */
#include "app/script_line.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace app {

namespace {

// The whole word must be a finite number: "1.5s" leaves stop short of end, and "inf" or "nan",
// which from_chars accepts, fail the isfinite test.
bool Number(const std::string& word, double& value) {
    const char* end = word.data() + word.size();
    auto [stop, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && stop == end && std::isfinite(value);
}

class Words {
public:
    explicit Words(std::string_view line) {
        std::istringstream in{std::string(line)};
        for (std::string w; in >> w;) words_.push_back(w);
    }
    bool Done() const { return next_ >= words_.size(); }
    bool Word(std::string& out) {
        if (Done()) return false;
        out = words_[next_++];
        return true;
    }
    // The word is consumed even when it does not match, so a caller has to give up on the line
    // rather than try another keyword.
    bool Expect(std::string_view keyword) {
        std::string w;
        return Word(w) && w == keyword;
    }
    bool Num(double& out) {
        std::string w;
        return Word(w) && Number(w, out);
    }
    bool Point(glm::vec2& out) {
        double x = 0, y = 0;
        if (!Num(x) || !Num(y)) return false;
        out = {static_cast<float>(x), static_cast<float>(y)};
        return true;
    }
    // The rest of the line, for names with spaces (file names).
    std::string Rest() {
        std::string rest;
        while (!Done()) rest += (rest.empty() ? "" : " ") + words_[next_++];
        return rest;
    }

private:
    std::vector<std::string> words_;
    size_t next_ = 0;
};

// A UI path ("/UI/Menu/...") or a point, "X Y".
bool Target(Words& w, ScriptLine& line, ScriptLine::Kind pathKind, ScriptLine::Kind pointKind) {
    std::string target;
    if (!w.Word(target)) return false;
    // front() needs a non-empty word, which the stream extraction guarantees. Without a leading
    // slash the word already taken is X, and Y comes from the next one.
    if (target.front() == '/') {
        line.kind = pathKind;
        line.text = target;
        return true;
    }
    double x = 0, y = 0;
    line.kind = pointKind;
    if (!Number(target, x) || !w.Num(y)) return false;
    line.from = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

bool Fail(std::string* error, int number, const std::string& what, std::string_view line) {
    if (error) *error = "line " + std::to_string(number) + ": " + what + ": " + std::string(line);
    return false;
}

}  // namespace

bool ParseScript(std::string_view text, std::vector<ScriptLine>& lines, std::string* error) {
    lines.clear();
    int number = 0;
    // With no newline left, end is the text size and start becomes size + 1, which ends the loop.
    // Empty text gets one pass, as a blank line.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        ++number;
        // Files with CRLF endings leave a '\r' here; an otherwise blank line would then not count
        // as blank and would fail at "at".
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        const size_t first = raw.find_first_not_of(" \t");
        if (first == std::string_view::npos || raw[first] == '#') continue;

        Words w(raw);
        ScriptLine line;
        line.number = number;
        std::string action;
        if (!w.Expect("at") || !w.Num(line.at) || line.at < 0)
            return Fail(error, number, "expected 'at SECONDS ACTION'", raw);
        if (!w.Word(action)) return Fail(error, number, "no action after the time", raw);
        bool ok = true;
        if (action == "tap") {
            ok = Target(w, line, ScriptLine::Kind::TapPath, ScriptLine::Kind::TapPoint);
        } else if (action == "hold") {
            ok = Target(w, line, ScriptLine::Kind::HoldPath, ScriptLine::Kind::Hold) && w.Expect("for") && w.Num(line.duration) &&
                 line.duration >= 0;
        } else if (action == "drag") {
            line.kind = ScriptLine::Kind::Drag;
            ok = w.Point(line.from) && w.Expect("to") && w.Point(line.to) && w.Expect("in") && w.Num(line.duration) &&
                 line.duration >= 0;
        } else if (action == "wheel") {
            double notches = 0;
            line.kind = ScriptLine::Kind::Wheel;
            ok = w.Num(notches);
            line.wheel = static_cast<float>(notches);
        } else if (action == "key") {
            line.kind = ScriptLine::Kind::Key;
            ok = w.Word(line.text);
        } else if (action == "screenshot") {
            line.kind = ScriptLine::Kind::Screenshot;
            line.text = w.Rest();
            ok = !line.text.empty();
        } else if (action == "quit") {
            line.kind = ScriptLine::Kind::Quit;
        } else {
            return Fail(error, number, "unknown action '" + action + "'", raw);
        }
        // Left-over words are an error too: "at 8 quit now" is refused.
        if (!ok || !w.Done()) return Fail(error, number, "cannot read the " + action + " line", raw);
        lines.push_back(std::move(line));
    }
    // ScriptRunner stops at the first line that is not yet due, so times must ascend. The stable
    // sort keeps lines with equal times in file order.
    std::stable_sort(lines.begin(), lines.end(), [](const ScriptLine& a, const ScriptLine& b) { return a.at < b.at; });
    return true;
}

}  // namespace app
