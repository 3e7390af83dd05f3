/*
 * Keep copies a draw list together with the clear colour, the drawable size and the texture change
 * count, and Matches compares a new list with that copy. The cheap checks come first and the
 * vertex bytes last, so a differing frame is usually told apart early.
 */
#include "engine/ui/draw_list_snapshot.h"

#include <algorithm>
#include <cstring>

#include "engine/ui/textures.h"

namespace engine::ui {
namespace {

// The clip rectangle and the mask size count only when the command uses them, so leftover values
// in an unclipped or unmasked command make no difference.
bool SameCommand(const DrawCommand& a, const DrawCommand& b) {
    return a.texture == b.texture && a.clipped == b.clipped && (!a.clipped || a.clip == b.clip) && a.firstIndex == b.firstIndex &&
           a.indexCount == b.indexCount && a.mask == b.mask && (a.mask == WhiteTexture || a.maskSize == b.maskSize);
}

}  // namespace

// Room for n, growing by doubling: a list that grows a little every frame allocates now and then only.
template <class T>
void Room(std::vector<T>& v, size_t n) {
    // With capacity 100, n = 101 reserves 200 and n = 500 reserves 500.
    if (v.capacity() < n) v.reserve(std::max(n, v.capacity() * 2));
}

void DrawListSnapshot::Keep(const DrawList& list, const Color& clearColor, glm::ivec2 drawableSize) {
    Room(list_.vertices, list.vertices.size());
    Room(list_.indices, list.indices.size());
    Room(list_.commands, list.commands.size());
    list_.vertices.assign(list.vertices.begin(), list.vertices.end());
    list_.indices.assign(list.indices.begin(), list.indices.end());
    list_.commands.assign(list.commands.begin(), list.commands.end());
    list_.screenSize = list.screenSize;
    clearColor_ = clearColor;
    size_ = drawableSize;
    // Pixels are not compared: one counted change, even to a texture this list does not use, makes
    // Matches fail.
    textureChanges_ = Textures::ChangeCount();
    valid_ = true;
}

bool DrawListSnapshot::Matches(const DrawList& list, const Color& clearColor, glm::ivec2 drawableSize) const {
    if (!valid_ || size_ != drawableSize || !(clearColor_ == clearColor) || list_.screenSize != list.screenSize ||
        textureChanges_ != Textures::ChangeCount())
        return false;
    if (list.vertices.size() != list_.vertices.size() || list.indices != list_.indices ||
        !std::equal(list.commands.begin(), list.commands.end(), list_.commands.begin(), list_.commands.end(), SameCommand))
        return false;
    // The sizes are equal by now, so memcmp stays inside both arrays. It compares bits, so 0 and
    // -0 count as different.
    return list.vertices.empty() ||
           std::memcmp(list.vertices.data(), list_.vertices.data(), list.vertices.size() * sizeof(UiVertex)) == 0;
}

}  // namespace engine::ui
