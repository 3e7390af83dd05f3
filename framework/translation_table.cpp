/*
 * Turns tab-separated text into rows and an index from key to row number. Parse cuts the text into
 * views with Split and Trim, which copy nothing, then builds owned strings for the rows it keeps,
 * so the caller's text is needed only until Parse returns. Find goes through the index, while
 * ColumnOf scans the languages read from the header.
 */
#include "framework/translation_table.h"

#include <algorithm>

namespace Movrelle {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The result has at least one part: empty text gives one empty part, which lets Parse take
// lines.front() without a check. Neighbouring separators give empty parts, so "a\t\tb" yields
// three and later columns keep their place.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::string WithoutQuotes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '"') out += c;
    return out;
}

std::string LineBreaks(std::string text) {
    constexpr std::string_view tag = "<br>";
    // The search resumes just after the line break written at `at`, so "a<br><br>b" becomes
    // "a\n\nb".
    for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + 1))
        text.replace(at, tag.size(), "\n");
    return text;
}

std::vector<engine::SystemLanguage> ParseHeader(std::string_view line) {
    std::vector<engine::SystemLanguage> languages;
    std::vector<std::string_view> cells = Split(line, '\t');
    // Cell 0 heads the key column. Skipping it makes languages[i - 1] describe val[i - 1] of a
    // row.
    for (size_t i = 1; i < cells.size(); ++i) {
        engine::SystemLanguage language;
        if (!engine::ParseLanguageName(WithoutQuotes(cells[i]), language))
            language = i == 1 ? engine::SystemLanguage::English : engine::SystemLanguage::Unknown;
        languages.push_back(language);
    }
    return languages;
}

}  // namespace

TranslationTable TranslationTable::Parse(std::string_view text) {
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, byteOrderMark.size()) == byteOrderMark) text.remove_prefix(byteOrderMark.size());

    TranslationTable table;
    std::vector<std::string_view> lines = Split(text, '\n');
    table.languages_ = ParseHeader(Trim(lines.front()));
    for (size_t i = 1; i < lines.size(); ++i) {
        // Trim strips tabs too, so empty cells at the end of a line vanish: "k\ta\t\t" keeps one
        // value. A row can therefore have fewer values than there are languages.
        std::vector<std::string_view> cells = Split(Trim(lines[i]), '\t');
        if (cells.size() < 2) continue;
        Row row{WithoutQuotes(cells[0]), {}};
        if (row.code.empty()) continue;
        row.val.reserve(cells.size() - 1);
        // Values are trimmed before the tags are replaced, so a line break made from a "<br>" at
        // either end survives.
        for (size_t c = 1; c < cells.size(); ++c)
            row.val.push_back(LineBreaks(std::string(Trim(WithoutQuotes(cells[c])))));
        table.rows_.push_back(std::move(row));
    }
    // emplace leaves an existing key alone, so for the keys a, b, a the index keeps a at 0.
    for (size_t i = 0; i < table.rows_.size(); ++i) table.firstRowOfKey_.emplace(table.rows_[i].code, i);
    return table;
}

std::string TranslationTable::Row::ToString() const {
    std::string text = code + ": ";
    for (size_t i = 0; i < val.size(); ++i) {
        if (i > 0) text += ", ";
        text += val[i];
    }
    return text;
}

// The pointer leads into rows_, so it must not outlive the table.
const TranslationTable::Row* TranslationTable::Find(std::string_view key) const {
    auto it = firstRowOfKey_.find(key);
    return it == firstRowOfKey_.end() ? nullptr : &rows_[it->second];
}

// Check the result against a row's val.size() before indexing, as short rows may lack that column.
int TranslationTable::ColumnOf(engine::SystemLanguage language) const {
    auto it = std::find(languages_.begin(), languages_.end(), language);
    return it == languages_.end() ? -1 : static_cast<int>(it - languages_.begin());
}

}  // namespace Movrelle
