#pragma once
// PROVISIONAL: replaced by the services branch.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
namespace engine {
class DataFolder {
public:
    explicit DataFolder(std::filesystem::path dir) : dir_(std::move(dir)) {}
    const std::filesystem::path& Path() const { return dir_; }
    bool EnsureExists(std::string* = nullptr) { std::filesystem::create_directories(dir_); return true; }
private:
    std::filesystem::path dir_;
};
}  // namespace engine
