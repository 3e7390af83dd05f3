#pragma once
// Log lines of the server on standard output, whole and flushed, from any thread.

#include <string_view>

namespace server {

void WriteLogLine(std::string_view line);

}  // namespace server
