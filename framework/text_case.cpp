/*
 * Changes letter case in UTF-8 text without using the system locale. The single-character
 * functions look code points up in three small tables covering Latin, Greek, Cyrillic and Armenian
 * letters; a character found in none of them is returned unchanged. The string functions decode
 * one character at a time, map it and encode it again. Bytes that are not valid UTF-8 pass through
 * as they are, one by one, so damaged text keeps its content.
 */
#include "framework/text_case.h"

namespace Common::TextCase {
namespace {

bool In(char32_t c, char32_t first, char32_t last) {
    return c >= first && c <= last;
}
bool Odd(char32_t c) {
    return (c & 1u) != 0;
}

// Ranges where upper and lower case alternate: one parity is the capital, the next code point its small
// letter.
struct PairRange {
    char32_t first, last;
    bool upperIsOdd;
};
// The gaps matter: 0x0130, 0x0131, 0x0138 and 0x0149 do not follow the alternation. After 0x0138
// capitals move from even to odd code points, and after 0x0149 back to even.
constexpr PairRange pairRanges[] = {
    {0x0100, 0x012F, false}, {0x0132, 0x0137, false}, {0x0139, 0x0148, true},  {0x014A, 0x0177, false},
    {0x0179, 0x017E, true},  {0x0460, 0x0481, false}, {0x048A, 0x04BF, false}, {0x04C1, 0x04CE, true},
    {0x04D0, 0x052F, false}, {0x1E00, 0x1E95, false}, {0x1EA0, 0x1EFF, false},
};

// Ranges where the small letters are the capitals moved by a fixed distance.
struct ShiftRange {
    char32_t upperFirst, upperLast;
    char32_t delta;  // small = capital + delta
};
// 0x00D7 is left out because it is the multiplication sign, and 0x03A2 because adding 32 would
// give the final sigma, 0x03C2.
constexpr ShiftRange shiftRanges[] = {
    {'A', 'Z', 32},       {0x00C0, 0x00D6, 32}, {0x00D8, 0x00DE, 32}, {0x0388, 0x038A, 37},
    {0x038E, 0x038F, 63}, {0x0391, 0x03A1, 32}, {0x03A3, 0x03AB, 32}, {0x0400, 0x040F, 80},
    {0x0410, 0x042F, 32}, {0x0531, 0x0556, 48},
};

// Single capitals whose small letter lies elsewhere.
struct SinglePair {
    char32_t upper, lower;
};
constexpr SinglePair singlePairs[] = {{0x0178, 0x00FF}, {0x0386, 0x03AC}, {0x038C, 0x03CC}, {0x04C0, 0x04CF}};

}  // namespace

char32_t ToLower(char32_t c) {
    for (const ShiftRange& r : shiftRanges)
        if (In(c, r.upperFirst, r.upperLast)) return c + r.delta;
    // For example 0x0139 is odd in a range with odd capitals, so it gives 0x013A; 0x013A itself
    // fails the parity test and stays.
    for (const PairRange& r : pairRanges)
        if (In(c, r.first, r.last) && Odd(c) == r.upperIsOdd && c + 1 <= r.last) return c + 1;
    for (const SinglePair& p : singlePairs)
        if (c == p.upper) return p.lower;
    return c;
}

char32_t ToUpper(char32_t c) {
    for (const ShiftRange& r : shiftRanges)
        if (In(c, r.upperFirst + r.delta, r.upperLast + r.delta)) return c - r.delta;
    for (const PairRange& r : pairRanges)
        if (In(c, r.first, r.last) && Odd(c) != r.upperIsOdd && c > r.first) return c - 1;
    for (const SinglePair& p : singlePairs)
        if (c == p.lower) return p.upper;
    // These two map one way only: lowering the results gives 0x03C3 and 'i', not the characters
    // started from.
    if (c == 0x03C2) return 0x03A3;  // final sigma
    if (c == 0x0131) return 'I';     // dotless i
    return c;
}

// False for digits, signs and any letter whose small form is not in the tables.
bool IsUpper(char32_t c) {
    return ToLower(c) != c;
}

bool IsWhiteSpace(char32_t c) {
    return In(c, 0x09, 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || In(c, 0x2000, 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

Utf8Char DecodeUtf8(std::string_view text, size_t offset) {
    if (offset >= text.size()) return {};
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[offset + i]); };
    unsigned char lead = byte(0);
    // An invalid result has length 1, so callers step over a single byte and try again at the next
    // one.
    Utf8Char invalid{lead, 1, false};
    if (lead < 0x80) return {lead, 1, true};
    size_t length = 0;
    // Leads 0xC0 and 0xC1 could only start overlong forms, and those above 0xF4 only values past
    // 0x10FFFF. They keep length 0, as do stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    if (length == 0 || offset + length > text.size()) return invalid;
    // The mask keeps the lead's payload: 5, 4 or 3 bits for lengths 2, 3 and 4. E2 82 AC starts as
    // 0x2, becomes 0x82 and ends as 0x20AC.
    char32_t cp = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return invalid;
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    // Overlong forms, surrogates and values past the last code point are not characters.
    bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
    if (overlong || In(cp, 0xD800, 0xDFFF) || cp > 0x10FFFF) return invalid;
    return {cp, length, true};
}

// Encodes without checking, so cp must be a real code point. 0xE9 takes the two-byte branch: 0xC0
// | 3 and 0x80 | 0x29 give C3 A9.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

namespace {

// Copies the text, passing each valid character through `map`; invalid bytes are copied as they are.
template <class Map>
std::string MapChars(std::string_view text, Map map) {
    std::string out;
    out.reserve(text.size());
    // The map also receives the character's byte offset in this text, which is how ToTitleCase
    // recognises the first character of a word.
    for (size_t i = 0; i < text.size();) {
        Utf8Char ch = DecodeUtf8(text, i);
        if (ch.valid)
            AppendUtf8(out, map(ch.codePoint, i));
        else
            out += text[i];
        i += ch.length;
    }
    return out;
}

// Word characters for title casing: anything but white space and ASCII punctuation (the apostrophe
// stays inside a word, as in "don't").
bool IsWordChar(char32_t c) {
    // Beyond ASCII only white space separates words, so a dash such as 0x2014 joins its neighbours
    // into one word.
    if (IsWhiteSpace(c)) return false;
    if (c < 0x80 && c != '\'' &&
        !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
        return false;
    return true;
}

bool IsAllCapitals(std::string_view word) {
    // Digits and other caseless characters neither help nor hurt: "2X" counts as all capitals,
    // while "123" does not because it has no capital.
    bool anyCapital = false;
    for (size_t i = 0; i < word.size();) {
        Utf8Char ch = DecodeUtf8(word, i);
        if (ch.valid && ToUpper(ch.codePoint) != ch.codePoint) return false;  // a small letter
        anyCapital = anyCapital || (ch.valid && IsUpper(ch.codePoint));
        i += ch.length;
    }
    return anyCapital;
}

}  // namespace

std::string ToUpper(std::string_view text) {
    return MapChars(text, [](char32_t c, size_t) { return ToUpper(c); });
}

std::string ToLower(std::string_view text) {
    return MapChars(text, [](char32_t c, size_t) { return ToLower(c); });
}

// Words written wholly in capitals are kept, as abbreviations need: "NASA hELLO" becomes "NASA
// Hello". A word's first character is the only one raised, so "3D" stays but "3Dx" becomes "3dx".
std::string ToTitleCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        // Copy separators, then take one word.
        Utf8Char ch = DecodeUtf8(text, i);
        if (ch.valid && !IsWordChar(ch.codePoint)) {
            out.append(text.substr(i, ch.length));
            i += ch.length;
            continue;
        }
        // The character at i is a word character or an invalid byte, so the word is at least one
        // byte long and the outer loop moves on.
        size_t end = i;
        while (end < text.size()) {
            Utf8Char next = DecodeUtf8(text, end);
            if (next.valid && !IsWordChar(next.codePoint)) break;
            end += next.length;
        }
        std::string_view word = text.substr(i, end - i);
        if (IsAllCapitals(word))
            out.append(word);
        else
            out += MapChars(word, [](char32_t c, size_t at) { return at == 0 ? ToUpper(c) : ToLower(c); });
        i = end;
    }
    return out;
}

// Unlike ToTitleCase it leaves the rest alone: "hELLO wORLD" becomes "HELLO wORLD". Text starting
// with an invalid byte is returned unchanged.
std::string FirstToUpper(std::string_view text) {
    Utf8Char first = DecodeUtf8(text, 0);
    if (!first.valid) return std::string(text);
    std::string out;
    out.reserve(text.size() + 1);
    AppendUtf8(out, ToUpper(first.codePoint));
    out.append(text.substr(first.length));
    return out;
}

// Empty text is blank, since the loop never runs; an invalid byte counts as content.
bool IsBlank(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        Utf8Char ch = DecodeUtf8(text, i);
        if (!ch.valid || !IsWhiteSpace(ch.codePoint)) return false;
        i += ch.length;
    }
    return true;
}

}  // namespace Common::TextCase
