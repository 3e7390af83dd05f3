#pragma once
#include <string>
#include <string_view>
namespace engine {
class Assets {
public:
    static void RegisterEmbeddedText(std::string path, std::string_view bytes);
};
}  // namespace engine
