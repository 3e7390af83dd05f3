/*
 * Looks for the table relative to the running program's own path first, and falls back to the path
 * compiled in when no regular file is there.
 */
#include "default_table.h"

#include <filesystem>

namespace server {

std::string DefaultTable() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::filesystem::path installed = program.parent_path() / LANDMARKS_INSTALLED_TABLE;
        if (std::filesystem::is_regular_file(installed, ec)) return installed.lexically_normal().string();
    }
    return LANDMARKS_DEFAULT_TABLE;
}

}  // namespace server
