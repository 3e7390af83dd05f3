#pragma once
// A downloaded tab-separated table: rows of cells, counted from 0.

#include <string>
#include <string_view>
#include <vector>

namespace Data {

using Table = std::vector<std::vector<std::string>>;

// Cuts text into rows at every line feed (empty rows are kept, so a final line feed gives a last row with
// one empty cell), strips every trailing carriage return from each row, and cuts each row into cells at
// every tab. No quoting, no escaping, no trimming: what is between the separators is the cell.
Table SplitTable(std::string_view text);

}  // namespace Data
