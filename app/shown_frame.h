#pragma once
// What the last drawn frame's UI showed, to tell when a frame would look the same (the 3D renderer
// tells for its part): the desktop window and the browser page then leave the picture as it is, and a
// still screen costs next to nothing.

#include <algorithm>
#include <cstring>
#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/ui_system.h"

namespace app {

struct ShownFrame {
    engine::ui::DrawList list;
    engine::Color clearColor;
    glm::ivec2 size{0, 0};
    bool valid = false;

    static bool SameCommands(const std::vector<engine::ui::DrawCommand>& a, const std::vector<engine::ui::DrawCommand>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
            return x.texture == y.texture && x.clipped == y.clipped && (!x.clipped || x.clip == y.clip) &&
                   x.firstIndex == y.firstIndex && x.indexCount == y.indexCount;
        });
    }
    bool Matches(const engine::ui::UiSystem& ui, glm::ivec2 drawable) const {
        const engine::ui::DrawList& now = ui.GetDrawList();
        return valid && size == drawable && clearColor == ui.clearColor && now.indices == list.indices &&
               now.vertices.size() == list.vertices.size() &&
               std::memcmp(now.vertices.data(), list.vertices.data(), now.vertices.size() * sizeof(engine::ui::UiVertex)) == 0 &&
               SameCommands(now.commands, list.commands);
    }
    void Keep(const engine::ui::UiSystem& ui, glm::ivec2 drawable) {
        const engine::ui::DrawList& now = ui.GetDrawList();
        list.vertices.assign(now.vertices.begin(), now.vertices.end());
        list.indices.assign(now.indices.begin(), now.indices.end());
        list.commands.assign(now.commands.begin(), now.commands.end());
        clearColor = ui.clearColor;
        size = drawable;
        valid = true;
    }
};

}  // namespace app
