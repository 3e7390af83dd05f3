#pragma once
// Reading a whole file that comes from outside the program (a path on the command line, a font the
// system offers): a regular file only, opened without waiting (a FIFO, a device or a folder in its place
// is refused at once) and read up to a limit (a file over it is refused whole, even one that grows while
// it is read). Links are followed: the file they lead to must be a regular file.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The file's bytes, or nullopt with the reason in error ("not a regular file", "larger than N bytes",
// the system's message).
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, size_t maxBytes, std::string* error = nullptr);

}  // namespace engine
