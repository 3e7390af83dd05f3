#pragma once
// Reading single cells of the balance table. Numbers use "." as the decimal point whatever the device's
// language. On failure the functions return false with a short reason and leave the value alone.

#include <string>
#include <string_view>

namespace Data::TableCell {

// Space, tab, line feed, vertical tab, form feed, carriage return.
bool IsWhiteSpace(char c);
// Empty or only white space.
bool IsBlank(std::string_view text);

// A double: white space around it, a leading sign, "," group separators in the integer part (after its
// first digit: "1,5" is 15), a decimal point and an exponent. No words such as "NaN" or "Infinity", and a
// number too large for a double is an error; one too small to tell from 0 reads as 0.
bool TryParseNumber(std::string_view text, double& value, std::string& error);

// A number written as above, read in single precision and rounded to the nearest integer, halves to the
// even neighbour (2.5 -> 2, 3.5 -> 4). Outside the int range it is an error.
bool TryParseRoundedInteger(std::string_view text, int& value, std::string& error);

// A plain integer: white space around it and a leading sign; no decimal point, exponent or separators.
bool TryParseInteger(std::string_view text, int& value, std::string& error);

// The spreadsheet name of a column: A for 0, Z for 25, AA for 26.
std::string ColumnName(size_t column);

}  // namespace Data::TableCell
