#pragma once
// Images that the UI draws, kept in memory (RGBA, or one channel for the glyph atlas) so that both the
// headless build and the window know their sizes; the window uploads each one when first drawn, and
// again when its version grows. Texture 0 is one white texel (plain colours). Main thread only.

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/ui/ui_vertex.h"

namespace engine::ui {

struct TextureData {
    glm::ivec2 size{0, 0};
    int channels = 4;             // 4: RGBA, 1: a single channel (red)
    std::vector<uint8_t> pixels;  // rows top to bottom
    uint32_t version = 1;
};

class Textures {
public:
    // Reads a PNG (or any format stb_image knows); 0, with the reason, when it cannot.
    static TextureId Load(const std::filesystem::path& file, std::string* error = nullptr);
    static TextureId Create(glm::ivec2 size, int channels, std::vector<uint8_t> pixels);
    // Replaces the pixels; the window uploads them again.
    static void Update(TextureId id, std::vector<uint8_t> pixels);
    // Null for an unknown id.
    static const TextureData* Get(TextureId id);
    static size_t Count();
    // Grows with every texture made or changed: a draw list that looks the same may show new pixels.
    static uint64_t ChangeCount();
};

}  // namespace engine::ui
