#pragma once
// Saves what the current frame shows: call after rendering and before the swap.

#include <string>

namespace engine::gl {

// Reads the back buffer of the current GL context's window and writes it as an RGB PNG (top row
// first). False, with the reason, when there is no context or the file cannot be written.
bool SaveScreenshot(const std::string& pngPath, std::string* error);

}  // namespace engine::gl
