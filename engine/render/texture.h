#pragma once
// Textures: RGBA8 pixels filled by code (bottom row first), or render targets that a backend fills
// (a camera's screen copy). Backends key their copies by Id and upload again when Version grows.

#include <atomic>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

class Texture {
public:
    // A texture of `width` x `height` pixels, all `fill`.
    Texture(int width, int height, glm::u8vec4 fill = glm::u8vec4(255));
    // A render target: no pixels here, the backend renders into its own copy.
    static Texture RenderTarget(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsRenderTarget() const { return renderTarget_; }
    // Render targets follow the screen's size when this is set (the backend resizes them).
    bool followsScreenSize = false;
    bool linearFilter = true;
    bool repeat = false;

    const std::vector<glm::u8vec4>& Pixels() const { return pixels_; }
    void SetPixel(int x, int y, glm::u8vec4 color);
    void SetPixels(std::vector<glm::u8vec4> pixels);  // ignored unless width * height entries
    uint64_t Id() const { return id_; }
    uint32_t Version() const { return version_; }

private:
    Texture() = default;
    static uint64_t NextId() {
        static std::atomic<uint64_t> next{1};
        return next++;
    }

    uint64_t id_ = NextId();
    uint32_t version_ = 1;
    int width_ = 1, height_ = 1;
    bool renderTarget_ = false;
    std::vector<glm::u8vec4> pixels_;
};

}  // namespace engine
