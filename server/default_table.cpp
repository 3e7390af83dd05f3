#include "default_table.h"

#include <filesystem>

namespace server {

std::string DefaultTable() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return LANDMARKS_INSTALLED_TABLE;
    // Both places are relative to the program, so that no build folder's path is written into it.
    const std::filesystem::path installed = (program.parent_path() / LANDMARKS_INSTALLED_TABLE).lexically_normal();
    const std::filesystem::path built = (program.parent_path() / LANDMARKS_BUILT_TABLE).lexically_normal();
    if (!std::filesystem::is_regular_file(installed, ec) && std::filesystem::is_regular_file(built, ec)) return built.string();
    return installed.string();
}

}  // namespace server
