#include "server_log.h"

#include <cstdio>
#include <mutex>

namespace server {

void WriteLogLine(std::string_view line) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    // Flushed at once: whoever reads the log through a pipe must see each line as it happens.
    std::fflush(stdout);
}

}  // namespace server
