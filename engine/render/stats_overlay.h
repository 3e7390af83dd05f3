#pragma once
// The small counters panel in the top-left corner (toggled with F3 in the window), drawn on top of the
// UI's draw list.

#include "engine/render/frame_stats.h"
#include "engine/ui/ui_vertex.h"

namespace engine {

void DrawStatsOverlay(const FrameStats& stats, ui::DrawList& list);

}  // namespace engine
