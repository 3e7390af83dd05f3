#include "engine/render/stats_overlay.h"

#include <cstdio>

namespace engine {

void DrawStatsOverlay(const FrameStats& s, Canvas& canvas) {
    char lines[5][96];
    std::snprintf(lines[0], sizeof lines[0], "frame %.2f ms cpu, %.2f ms wall", s.frameCpuMs, s.frameWallMs);
    std::snprintf(lines[1], sizeof lines[1], "frame list %.3f ms, draw %.2f ms", s.frameListMs, s.drawMs);
    std::snprintf(lines[2], sizeof lines[2], "draw calls %u, batches %u, passes %u", s.drawCalls, s.batches, s.passes);
    std::snprintf(lines[3], sizeof lines[3], "instances %u, triangles %llu", s.instances, static_cast<unsigned long long>(s.triangles));
    std::snprintf(lines[4], sizeof lines[4], "renderers %u, culled %u", s.renderers, s.culled);
    const float lineHeight = 18, pad = 8;
    canvas.Rect({{6, 6}, {330, pad * 2 + lineHeight * 5}, Color{0.05f, 0.06f, 0.1f, 0.72f}, 8});
    for (int i = 0; i < 5; ++i)
        canvas.Text({lines[i], {6 + pad, 6 + pad + lineHeight * static_cast<float>(i)}, 15, Color{0.9f, 0.95f, 1.0f, 1.0f}});
}

}  // namespace engine
