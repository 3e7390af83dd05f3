#pragma once
// Where the balance table is found when --table is not given.

#include <string>

namespace server {

// The table installed beside the program (<prefix>/share/landmarks/balance.tsv for <prefix>/bin), else
// the copy the build puts beside the build's program, so it also works straight from a build folder.
std::string DefaultTable();

}  // namespace server
