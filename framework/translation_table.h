#pragma once
// The translation table: tab-separated text, one row per key and one value column per language.
//
// - Lines are separated by line feeds and trimmed; cells are separated by tabs.
// - The first line names the language of each value column (its first cell is ignored). Names are
//   the engine's language names, compared without letter case; a name that matches none counts as
//   English in the first value column and as Unknown in any other.
// - Every further line is a key and its values. Lines with fewer than two cells or without a key are
//   skipped. Double quotes are removed from keys and values, values are trimmed, and "<br>" in a value
//   is a line break.
// - The first row of a key wins.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/system_language.h"

namespace Movrelle {

class TranslationTable {
public:
    struct Row {
        std::string code;              // the key
        std::vector<std::string> val;  // one value per column, at least one
        // "key: value1, value2"
        std::string ToString() const;
    };

    static TranslationTable Parse(std::string_view text);

    const std::vector<Row>& Rows() const { return rows_; }
    const std::vector<engine::SystemLanguage>& Languages() const { return languages_; }
    // The first row with exactly this key, or null.
    const Row* Find(std::string_view key) const;
    // The column of the first value column in that language, or -1.
    int ColumnOf(engine::SystemLanguage language) const;

private:
    std::vector<Row> rows_;
    std::vector<engine::SystemLanguage> languages_;
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> firstRowOfKey_;
};

}  // namespace Movrelle
