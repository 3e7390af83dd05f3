/*
 * Finds the built binaries and supplies the balance table's text, as shipped or with a single
 * value changed, for tests to serve.
 */
#pragma once
// Helpers for tests that run real processes over real HTTP on loopback.

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tests/common/closed_port.h"
#include "tests/common/server_process.h"

namespace IntegrationTest {

inline std::string BinaryDir() {
    const char* dir = std::getenv("LANDMARKS_BINARY_DIR");
    // An environment variable that is unset or empty falls back to the directory compiled in.
    return dir && *dir ? dir : LANDMARKS_BINARY_DIR;
}
inline std::string GameBinary() { return BinaryDir() + "/app/landmarks"; }
inline std::string ServerBinary() { return tests::ServerProcess::BinaryPath(LANDMARKS_BINARY_DIR); }

inline std::string ShippedTable() {
    // Binary mode keeps the line ends exactly as they are in the file.
    std::ifstream file(std::string(LANDMARKS_SOURCE_DIR) + "/content/balance.tsv", std::ios::binary);
    if (!file) throw std::runtime_error("cannot read content/balance.tsv");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The table with the B cell of one top-level keyword row replaced.
inline std::string WithValue(std::string table, std::string_view keyword, std::string_view value) {
    // The line break before and the tab after make the keyword match a whole first cell, not part
    // of a longer one. A keyword on the very first line is not found.
    const std::string row = "\n" + std::string(keyword) + "\t";
    size_t at = table.find(row);
    if (at == std::string::npos) throw std::runtime_error("no row " + std::string(keyword));
    size_t cell = at + row.size();
    size_t end = table.find_first_of("\t\r\n", cell);
    // If the cell ends the text, end is npos and replace cuts the oversized count at the end of
    // the string.
    return table.replace(cell, end - cell, value);
}

using tests::ClosedPort;

}  // namespace IntegrationTest
