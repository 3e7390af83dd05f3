/*
 * Splits text in two nested scans, line feeds outside and tabs inside, copying each cell so the
 * table does not depend on the text's storage.
 */
#include "data/table.h"

namespace Data {

Table SplitTable(std::string_view text) {
    Table table;
    size_t rowStart = 0;
    while (true) {
        size_t rowEnd = text.find('\n', rowStart);
        std::string_view row = text.substr(rowStart, rowEnd == std::string_view::npos ? text.npos : rowEnd - rowStart);
        while (!row.empty() && row.back() == '\r') row.remove_suffix(1);

        std::vector<std::string>& cells = table.emplace_back();
        size_t cellStart = 0;
        while (true) {
            size_t cellEnd = row.find('\t', cellStart);
            // The rest of the row is a cell even when empty: "a" and a tab give two cells.
            if (cellEnd == std::string_view::npos) {
                cells.emplace_back(row.substr(cellStart));
                break;
            }
            cells.emplace_back(row.substr(cellStart, cellEnd - cellStart));
            cellStart = cellEnd + 1;
        }

        if (rowEnd == std::string_view::npos) break;
        rowStart = rowEnd + 1;
    }
    return table;
}

}  // namespace Data
