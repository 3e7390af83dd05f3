#pragma once
// The screen the engine draws to: its size in framebuffer pixels, one value that the 3D view, the UI and
// input all read. The window keeps it current; headless runs keep the portrait default unless a test
// sets another.

#include <glm/glm.hpp>

namespace engine {

class Screen {
public:
    // A phone held upright, the game's default window.
    static inline const glm::ivec2 defaultSize{540, 960};

    glm::ivec2 Size() const { return size_; }
    // Never smaller than a pixel each way.
    void SetSize(glm::ivec2 size) { size_ = glm::max(size, glm::ivec2(1)); }

private:
    glm::ivec2 size_ = defaultSize;
};

}  // namespace engine
