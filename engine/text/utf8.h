#pragma once
// A strict UTF-8 reader for drawing text: malformed bytes (stray continuation bytes, truncated or
// overlong sequences, surrogates, values past U+10FFFF) read as U+FFFD, one per bad byte, so text from
// a translation file can never stall or overrun the reader.

#include <cstddef>
#include <string_view>

namespace engine::text {

inline constexpr char32_t ReplacementCharacter = 0xFFFD;

// The code point starting at `i`; moves `i` past it (always by at least one byte). `i` < text.size().
inline char32_t NextCodePoint(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    size_t length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        ++i;
        return ReplacementCharacter;
    }
    if (i + length > text.size()) {
        ++i;
        return ReplacementCharacter;
    }
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return ReplacementCharacter;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return ReplacementCharacter;
    }
    i += length;
    return cp;
}

}  // namespace engine::text
