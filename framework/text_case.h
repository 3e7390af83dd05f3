#pragma once
// Letter case of UTF-8 texts, culture-independent. Player-facing texts are in many scripts, so the
// simple mappings of Latin (with its extensions used by European languages and Vietnamese), Greek,
// Cyrillic and Armenian are covered; every other character keeps its case. Bytes that are not valid
// UTF-8 are copied unchanged.

#include <string>
#include <string_view>

namespace Common::TextCase {

char32_t ToUpper(char32_t c);
char32_t ToLower(char32_t c);
bool IsUpper(char32_t c);
bool IsWhiteSpace(char32_t c);

std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
// Every word's first letter upper-cased and its other letters lower-cased; a word written entirely in
// capitals is kept as it is (an acronym).
std::string ToTitleCase(std::string_view text);
// The text with its first character upper-cased and the rest unchanged.
std::string FirstToUpper(std::string_view text);
// True for an empty text or one made of white space only.
bool IsBlank(std::string_view text);

// One character of a UTF-8 text: its code point and its length in bytes (1 for an invalid byte,
// which then reads as that byte's value with `valid` false).
struct Utf8Char {
    char32_t codePoint = 0;
    size_t length = 0;
    bool valid = false;
};
Utf8Char DecodeUtf8(std::string_view text, size_t offset);
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace Common::TextCase
