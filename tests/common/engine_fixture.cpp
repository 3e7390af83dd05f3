/*
 * Searches the journal for a line equal to the whole string; when lines repeat, the first one
 * counts.
 */
#include "tests/common/engine_fixture.h"

#include <algorithm>

namespace testing_support {

bool Journal::Has(const std::string& s) const { return IndexOf(s) >= 0; }

int Journal::IndexOf(const std::string& s) const {
    auto it = std::find(lines.begin(), lines.end(), s);
    return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
}

}  // namespace testing_support
