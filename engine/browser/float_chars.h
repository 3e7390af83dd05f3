#pragma once
// Floating-point to_chars and from_chars as the C++ standard has them, for a standard library that has
// only the integer ones (the browser build's): the same digits, the same forms and the same errors, so
// numbers read and written by the game do not depend on where it runs. Built from the C library's exact
// printf and strtod, which here never see a locale other than "C". Desktop tests hold them against the
// desktop's standard library.

#include <charconv>
#include <system_error>

namespace engine::browser {

// The shortest text that reads back as the same value, in fixed or scientific form, whichever is
// shorter (fixed on a tie).
std::to_chars_result FloatToChars(char* first, char* last, double value);
std::to_chars_result FloatToChars(char* first, char* last, float value);
// With a precision, as printf's %f, %e and %g do (the hex format is not supported: value_too_large).
std::to_chars_result FloatToChars(char* first, char* last, double value, std::chars_format format, int precision);
// A number as from_chars reads one: no leading space or "+", "inf", "infinity" and "nan" in any case,
// "e" exponents unless the format is fixed; result_out_of_range (value untouched) past the type's range.
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value,
                                      std::chars_format format = std::chars_format::general);
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value,
                                      std::chars_format format = std::chars_format::general);

}  // namespace engine::browser
