// The UI's share of a frame: 250 moving images and 20 changing texts beside components that draw
// nothing (0 or 10,000: the cost must not grow with them), with the allocations each frame makes; a tap
// hit-tested over 1,000 elements; the layout of a 200-row list.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/allocation_counter.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

using engine::SceneObject;
using engine::ui::RectTransform;

// Created as root objects outside the canvas, so these burden a walk over the whole scene, not one
// over the canvas's children.
class Idle : public engine::Component {};

// The constant pixel size mode keeps the layout from stretching with the screen, so the positions
// and sizes the benchmarks pass can be read against the 1080 x 1920 set here.
SceneObject* MakeCanvas(engine::Engine& e) {
    e.GetScreen().SetSize({1080, 1920});
    SceneObject* root = e.CreateObject("Canvas");
    root->AddComponent<engine::ui::Canvas>();
    root->AddComponent<engine::ui::CanvasScaler>()->scaleMode = engine::ui::CanvasScaler::ScaleMode::ConstantPixelSize;
    return root;
}

// With both anchors and the pivot at zero, `min` is the offset of the rect's own zero corner from
// its parent's, and the size delta is the full size rather than an addition to the parent's. The
// scene object owns the returned rect, so the reference must not outlive the engine.
RectTransform& MakeRect(engine::Engine& e, SceneObject* parent, glm::vec2 min, glm::vec2 size) {
    RectTransform& r = RectTransform::Of(*e.CreateObject("Rect", parent));
    r.SetAnchors({0, 0}, {0, 0});
    r.SetPivot({0, 0});
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(min);
    return r;
}

void UiFrame(benchmark::State& state) {
    engine::Engine e;
    SceneObject* canvas = MakeCanvas(e);
    for (int i = 0; i < state.range(0); ++i) e.CreateObject("Idle")->AddComponent<Idle>();
    std::vector<RectTransform*> images;
    for (int i = 0; i < 250; ++i) {
        // 25 columns by 10 rows, 40 apart: image 249 sits at (960, 360). A side of 32 leaves a gap
        // of 8, wider than the largest shift of 6 in `animate`, so the images never overlap.
        RectTransform& r = MakeRect(e, canvas, {(i % 25) * 40.0f, (i / 25) * 40.0f}, {32, 32});
        r.Owner().AddComponent<engine::ui::Image>()->SetCornerRadius(i % 2 ? 8.0f : 0.0f);
        images.push_back(&r);
    }
    std::vector<engine::ui::Text*> texts;
    // The rows run from y 1500 to 1900, clear of the images, which end at 392.
    for (int i = 0; i < 20; ++i) texts.push_back(MakeRect(e, canvas, {0, 1500.0f + i * 20}, {300, 20}).Owner().AddComponent<engine::ui::Text>());
    char buffer[32];
    int frame = 0;
    // Every call changes every element: the shift steps through 0 to 6 and wraps, and the number
    // grows by 17, so frame 1 writes 17 to 36 and frame 2 writes 34 to 53. No frame can reuse the
    // one before unchanged.
    const auto animate = [&] {
        ++frame;
        for (size_t i = 0; i < images.size(); ++i)
            images[i]->SetAnchoredPosition({(i % 25) * 40.0f + (frame % 7), (i / 25) * 40.0f});
        for (size_t i = 0; i < texts.size(); ++i) {
            std::snprintf(buffer, sizeof buffer, "%d coins", (frame * 17) % 100000 + static_cast<int>(i));
            texts[i]->SetText(buffer);
        }
    };
    for (int i = 0; i < 3; ++i) {  // warm: buffers at their size
        animate();
        e.Ui().ProcessInput(e.GetInput());
        e.Ui().BuildDrawList();
    }
    // Read after the warm-up, so building the scene and the first growth of buffers stay out of
    // the per-frame figure.
    const uint64_t before = bench::allocations.load();
    for (auto _ : state) {
        animate();
        e.Ui().ProcessInput(e.GetInput());
        e.Ui().BuildDrawList();
        benchmark::DoNotOptimize(e.Ui().GetDrawList().vertices.data());
    }
#ifdef COUNTS_ALLOCATIONS
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::allocations.load() - before), benchmark::Counter::kAvgIterations);
#else
    (void)before;
#endif
    // The size of the last frame's list, not a total over the run.
    state.counters["vertices"] = static_cast<double>(e.Ui().GetDrawList().vertices.size());
    state.counters["commands"] = static_cast<double>(e.Ui().GetDrawList().commands.size());
}
BENCHMARK(UiFrame)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

void HitTestTap(benchmark::State& state) {
    engine::Engine e;
    SceneObject* canvas = MakeCanvas(e);
    // 40 columns by 25 rows with narrow gaps, filling x to 1078 and y to 1740.
    for (int i = 0; i < 1000; ++i) MakeRect(e, canvas, {(i % 40) * 27.0f, (i / 40) * 70.0f}, {25, 60}).Owner().AddComponent<engine::ui::Image>();
    // The layout is settled once up front, so the loop times the hit test alone.
    e.Ui().UpdateLayout();
    std::vector<engine::ui::RaycastResult> hits;
    for (auto _ : state) {
        // The point is a corner of element 500 (column 20, row 12), which spans x 540 to 565 and y
        // 840 to 900. `hits` is passed in again each time, so its storage can be reused.
        e.Ui().RaycastAll({540, 900}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(HitTestTap)->Unit(benchmark::kMicrosecond);

void LayoutOfAList(benchmark::State& state) {
    engine::Engine e;
    SceneObject* canvas = MakeCanvas(e);
    // The height starts at 0 and is left to the layout components; the counter at the end reads
    // back what they made of it.
    RectTransform& content = MakeRect(e, canvas, {0, 0}, {1080, 0});
    content.Owner().AddComponent<engine::ui::VerticalLayoutGroup>()->childControlWidth = true;
    content.Owner().AddComponent<engine::ui::ContentSizeFitter>();
    for (int i = 0; i < state.range(0); ++i) {
        RectTransform& row = MakeRect(e, &content.Owner(), {0, 0}, {1080, 200});
        row.Owner().AddComponent<engine::ui::Image>();
        MakeRect(e, &row.Owner(), {20, 20}, {400, 40}).Owner().AddComponent<engine::ui::Image>();
    }
    e.Ui().UpdateLayout();
    for (auto _ : state) {
        // The first layout is done before the loop; marking the content dirty requests a new one
        // in each iteration, where an unchanged list might leave nothing to measure.
        content.MarkDirty();
        e.Ui().UpdateLayout();
    }
    state.counters["height"] = content.Size().y;
}
BENCHMARK(LayoutOfAList)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
