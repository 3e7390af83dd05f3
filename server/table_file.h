#pragma once
// Reading the balance table file, at start and when SIGHUP asks for it again.
//
// A table is taken only when it was read whole and reads as a table. Whole: the file did not change
// while it was read (its size and times are the same before and after), and, for a reload, it has not
// changed for a moment before (an editor or `cp` writing it in place leaves it empty or half written in
// between). A table: what the game takes for one (data/balance_table_check.h).

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace server {

enum class TableRead {
    Read,      // bytes hold the whole table
    Changing,  // the file is being written; try again in a moment
    Refused,   // error says why
};

// Reads the file: a regular file only (a FIFO or a device is refused without waiting), at most limit
// bytes. A file modified less than `settle` ago is Changing.
TableRead ReadTableFile(const std::string& path, size_t limit, std::chrono::milliseconds settle, std::string& bytes,
                        std::string& error);

}  // namespace server
