#pragma once
// The small counters panel in the top-left corner (toggled with F3 in the window).

#include "engine/canvas.h"
#include "engine/render/frame_stats.h"

namespace engine {

void DrawStatsOverlay(const FrameStats& stats, Canvas& canvas);

}  // namespace engine
