#pragma once
// The game executable of this build, as the app tests start it.

#include <cstdlib>
#include <string>

namespace app_tests {

inline std::string GameBinary() {
    const char* dir = std::getenv("LANDMARKS_BINARY_DIR");
    return std::string(dir && *dir ? dir : LANDMARKS_BINARY_DIR) + "/app/landmarks";
}

}  // namespace app_tests
