/*
 * Holds the one number format that all readers share, in a static built on first use with the
 * struct's defaults.
 */
#include "framework/number_format.h"

#include <utility>

namespace Common {
namespace {

NumberFormat& CurrentFormat() {
    static NumberFormat format;
    return format;
}

}  // namespace

// Refers to the live format, so later changes show through a kept reference.
const NumberFormat& NumberFormat::Current() {
    return CurrentFormat();
}

void NumberFormat::SetCurrent(NumberFormat format) {
    CurrentFormat() = std::move(format);
}

void NumberFormat::SetNotation(Notation notation) {
    CurrentFormat().notation = notation;
}

}  // namespace Common
