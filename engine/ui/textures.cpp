/*
 * Keeps decoded images in one process-wide vector whose index is the texture id. Entries are
 * appended or given new pixels but not erased, so an id stays valid once handed out. Load decodes
 * a file and passes it to Create; Create and Update both raise the shared change count.
 */
#include "engine/ui/textures.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine::ui {
namespace {

std::vector<TextureData>& Store() {
    // Runs once, on first use, so the white texel takes id 0 before Create can append anything.
    static std::vector<TextureData> store = [] {
        std::vector<TextureData> s;
        s.push_back({{1, 1}, 4, {255, 255, 255, 255}, 1});
        return s;
    }();
    return store;
}

uint64_t& Changes() {
    static uint64_t changes = 0;
    return changes;
}

}  // namespace

TextureId Textures::Load(const std::filesystem::path& file, std::string* error) {
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels makes stb expand the image, so the buffer holds w * h * 4 bytes
    // whatever n says.
    unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &n, 4);
    if (!data) {
        if (error) *error = "cannot read the image " + file.string() + ": " + stbi_failure_reason();
        return 0;
    }
    std::vector<uint8_t> pixels(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    return Create({w, h}, 4, std::move(pixels));
}

TextureId Textures::Create(glm::ivec2 size, int channels, std::vector<uint8_t> pixels) {
    Store().push_back({size, channels, std::move(pixels), 1});
    ++Changes();
    return static_cast<TextureId>(Store().size() - 1);
}

void Textures::Update(TextureId id, std::vector<uint8_t> pixels) {
    if (id == WhiteTexture || id >= Store().size()) return;
    Store()[id].pixels = std::move(pixels);
    ++Store()[id].version;
    ++Changes();
}

// The pointer leads into the vector, and a later Create may move its elements: look the id up
// again instead of keeping it.
const TextureData* Textures::Get(TextureId id) { return id < Store().size() ? &Store()[id] : nullptr; }

size_t Textures::Count() { return Store().size(); }

uint64_t Textures::ChangeCount() { return Changes(); }

}  // namespace engine::ui
