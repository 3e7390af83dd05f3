/*
 * Decides whether downloaded or served text may be treated as a balance table, and explains a
 * refusal. The checks go from the raw bytes to the split rows and stop at the first failure, so
 * the reason names the most basic problem. Passing means one known keyword was found; the numbers
 * beside it are not examined here.
 */
#include "data/balance_table_check.h"

namespace Data {
namespace {

constexpr size_t firstReadRow = 2;  // rows 0 and 1 are notes

// Length of the valid UTF-8 sequence at text[i] (no overlong forms, no surrogates), or 0.
size_t Utf8Length(std::string_view text, size_t i) {
    // Reading past the end gives 0, which is no valid continuation byte. A sequence cut off by the
    // end of the text, such as a final 0xE2, therefore fails the range check below.
    const auto byte = [&](size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u; };
    const unsigned lead = byte(i);
    if (lead < 0x80) return 1;
    size_t length = 0;
    // Only the second byte needs a narrower range for some leads. After 0xF4, for example, it
    // stops at 0x8F, because U+10FFFF is the last code point.
    unsigned low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead == 0xE0) length = 3, low = 0xA0;
    else if (lead == 0xED) length = 3, high = 0x9F;
    else if (lead >= 0xE1 && lead <= 0xEF) length = 3;
    else if (lead == 0xF0) length = 4, low = 0x90;
    else if (lead == 0xF4) length = 4, high = 0x8F;
    else if (lead >= 0xF1 && lead <= 0xF3) length = 4;
    else return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (size_t k = 2; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    return length;
}

// Text as a table is written: UTF-8 without NUL or control characters other than tab and line ends.
bool IsTableText(std::string_view text, std::string& reason, std::string_view subject) {
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
            reason = std::string(subject) + " is not text (control character at byte " + std::to_string(i) + ")";
            return false;
        }
        const size_t length = Utf8Length(text, i);
        if (length == 0) {
            reason = std::string(subject) + " is not UTF-8 text (byte " + std::to_string(i) + ")";
            return false;
        }
        // Steps over the whole sequence, so continuation bytes are never tested as lead bytes.
        i += length;
    }
    return true;
}

}  // namespace

bool IsTopLevelBalanceKeyword(std::string_view keyword) {
    // The match is exact and case-sensitive. The list must agree with the keywords the table
    // reader handles.
    for (std::string_view known : {"moneyHardInitial", "moneySoftInitial", "moneyHardMultiplyIncomeBonus", "bankTime",
                                   "bankRate", "building"})
        if (keyword == known) return true;
    return false;
}

bool IsBalanceTable(std::string_view text, const Table& table, std::string& reason, std::string_view subject) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        reason = std::string(subject) + " is empty";
        return false;
    }
    if (!IsTableText(text, reason, subject)) return false;
    // Leading blanks are skipped within the first 512 bytes, so markup after a few empty lines is
    // still recognised.
    std::string_view start = text.substr(0, 512);
    size_t first = start.find_first_not_of(" \t\r\n");
    if (first != std::string_view::npos && start[first] == '<') {
        reason = std::string(subject) + " is a web page, not a table";
        return false;
    }
    if (table.size() < firstReadRow + 1) {
        reason = "the table has no rows after its two note rows";
        return false;
    }
    for (size_t row = firstReadRow; row < table.size(); ++row)
        if (IsTopLevelBalanceKeyword(table[row][0])) return true;
    reason = "the table has no balance rows";
    return false;
}

}  // namespace Data
