#pragma once
// Put in front of every source of the browser build (see dependencies.cmake): the floating-point
// to_chars and from_chars overloads that its standard library lacks, so the game's code calls them as
// it does on the desktop. Only where the library has none of its own.

#include <charconv>

#include "engine/browser/float_chars.h"

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {
inline to_chars_result to_chars(char* first, char* last, double value) {
    return engine::browser::FloatToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
    return engine::browser::FloatToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
    return engine::browser::FloatToChars(first, last, value, format, precision);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format format = chars_format::general) {
    return engine::browser::FloatFromChars(first, last, value, format);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format format = chars_format::general) {
    return engine::browser::FloatFromChars(first, last, value, format);
}
}  // namespace std
#endif
