// The translation table reader on arbitrary text: it never crashes, every row it keeps is well formed,
// and lookups through the localizator answer either the key or one of the row's values.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/log.h"
#include "framework/localizator.h"
#include "framework/translation_table.h"

namespace {

// Aborting makes the fuzzer report the input, and unlike assert it also works in builds with
// NDEBUG.
void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    Movrelle::TranslationTable table = Movrelle::TranslationTable::Parse(text);

    for (const auto& row : table.Rows()) {
        Check(!row.code.empty() && !row.val.empty());
        Check(row.code.find('"') == std::string::npos && row.code.find('\t') == std::string::npos);
        for (const std::string& value : row.val) {
            Check(value.find('"') == std::string::npos && value.find('\t') == std::string::npos);
            Check(value.find("<br>") == std::string::npos);
        }
        const auto* first = table.Find(row.code);
        // Both pointers lead into the same vector, so comparing them compares row order: a
        // repeated key must find its earliest row, never a later one.
        Check(first != nullptr && first->code == row.code && first <= &row);
    }
    for (int i = 0; i <= 42; ++i) {
        int column = table.ColumnOf(static_cast<engine::SystemLanguage>(i));
        // The size is cast to int because comparing -1 with an unsigned size would turn it into a
        // huge number and fail the check.
        Check(column >= -1 && column < static_cast<int>(table.Languages().size()));
    }

    Movrelle::Localizator::ResetForTests();
    // The source captures the local text by reference, so it must not be called once this function
    // has returned.
    Movrelle::Localizator::SetTableSource([&text] { return std::optional<std::string>(text); });
    for (auto language : {engine::SystemLanguage::English, engine::SystemLanguage::Russian,
                          engine::SystemLanguage::Unknown}) {
        for (const auto& row : table.Rows()) {
            std::string value = Movrelle::Localizator::s(row.code, language);
            // Not null, as the loop above has checked. A repeated key must answer with a value of
            // its first row, whichever column that comes from.
            const auto* first = table.Find(row.code);
            bool isValue = false;
            for (const std::string& v : first->val) isValue = isValue || v == value;
            Check(isValue);
        }
        constexpr std::string_view missing = "\x01no such key";
        // The input may itself contain this key, so the echo is expected only when the table lacks
        // it.
        if (!table.Find(missing)) Check(Movrelle::Localizator::s(missing, language) == missing);
    }
    Movrelle::Localizator::ResetForTests();
    return 0;
}
