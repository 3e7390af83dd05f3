#include "engine/assets.h"
namespace engine {
void Assets::RegisterEmbeddedText(std::string, std::string_view) {}
}  // namespace engine
