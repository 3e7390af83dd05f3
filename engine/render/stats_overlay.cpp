/*
 * Formats one frame's counters into five lines and appends them to a UI draw list as a dark panel
 * with glyph quads. Both meshes go through Append, the panel first so that the text lands on top.
 * The mesh builders and the glyph list are thread-local and reused, so each call clears them
 * before filling.
 */
#include "engine/render/stats_overlay.h"

#include <cstdio>
#include <vector>

#include "engine/ui/fonts.h"

namespace engine {
namespace {

// Appends a mesh to the list as one draw command of its own.
void Append(ui::DrawList& list, const ui::MeshBuilder& mesh, ui::TextureId texture) {
    if (mesh.indices.empty()) return;
    // Pushed before the indices are copied, because the command's start is the index count at this
    // moment.
    list.commands.push_back({texture, false, {}, static_cast<uint32_t>(list.indices.size()),
                             static_cast<uint32_t>(mesh.indices.size())});
    // Mesh indices count from the mesh's own first vertex: with 100 vertices already listed, 0, 1,
    // 2 become 100, 101, 102.
    const auto base = static_cast<uint32_t>(list.vertices.size());
    list.vertices.insert(list.vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
    for (uint32_t i : mesh.indices) list.indices.push_back(base + i);
}

}  // namespace

void DrawStatsOverlay(const FrameStats& s, ui::DrawList& list) {
    char lines[5][96];
    std::snprintf(lines[0], sizeof lines[0], "frame %.2f ms cpu, %.2f ms wall", s.frameCpuMs, s.frameWallMs);
    std::snprintf(lines[1], sizeof lines[1], "frame list %.3f ms, draw %.2f ms", s.frameListMs, s.drawMs);
    std::snprintf(lines[2], sizeof lines[2], "draw calls %u, batches %u, passes %u", s.drawCalls, s.batches, s.passes);
    std::snprintf(lines[3], sizeof lines[3], "instances %u, triangles %llu", s.instances, static_cast<unsigned long long>(s.triangles));
    std::snprintf(lines[4], sizeof lines[4], "renderers %u, culled %u, material changes %u%s", s.renderers, s.culled,
                  s.materialChanges, s.sceneReused ? ", 3D kept" : "");
    const float lineHeight = 18, pad = 8, fontSize = 15;
    // Five lines of 18 plus 8 of padding at both ends make 106, so on a screen 960 high the panel
    // spans y 848 to 954.
    const glm::vec2 size{400, pad * 2 + lineHeight * 5};
    const float screenTop = list.screenSize.y > 0 ? list.screenSize.y : 960;
    // Screen pixels are y up: the panel hangs from the top-left corner.
    const glm::vec2 min{6, screenTop - 6 - size.y};

    static thread_local ui::MeshBuilder panel, text;
    static thread_local std::vector<text::GlyphQuad> glyphs;
    panel.Clear();
    text.Clear();
    const glm::vec2 half = size * 0.5f;
    const glm::vec4 shape{half.x, half.y, 8, static_cast<float>(ui::ShadeMode::RoundedBox)};
    panel.AddQuad(min, min + size, ui::Color32::From(Color{0.05f, 0.06f, 0.1f, 0.72f}), {-half.x, half.y}, {half.x, -half.y}, shape);
    Append(list, panel, ui::WhiteTexture);

    const text::FontAtlas& font = ui::Fonts::Default();
    // Without a loaded font the panel is still drawn, only empty.
    if (!font.IsLoaded()) return;
    const glm::vec4 glyphShape{0, 0, 0, static_cast<float>(ui::ShadeMode::GlyphDistance)};
    const ui::Color32 ink = ui::Color32::From(Color{0.9f, 0.95f, 1.0f, 1.0f});
    // Layout runs y down from here and the quads flip it: with top at 946, a glyph from 3 to 15
    // lands at 931 to 943.
    const float top = min.y + size.y - pad;
    for (int i = 0; i < 5; ++i) {
        glyphs.clear();
        font.Layout(text::TextRun{lines[i], {min.x + pad, lineHeight * static_cast<float>(i)}, fontSize, text::TextAlign::Left}, glyphs);
        for (const text::GlyphQuad& g : glyphs)
            text.AddQuad({g.min.x, top - g.max.y}, {g.max.x, top - g.min.y}, ink, g.uvMin, g.uvMax, glyphShape);
    }
    Append(list, text, ui::Fonts::AtlasTexture());
}

}  // namespace engine
