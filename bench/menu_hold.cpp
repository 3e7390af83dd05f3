// A frame of the gameplay scene while an element row's buy button is held at the fastest repeat (50
// purchases a second), with eight element rows in the menu and the landmark
// building the steps as they are bought. CPU time per frame headless, heap allocations per frame, and
// the draw calls the frame would make: UI draw commands and 3D batches.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/allocation_counter.h"
#include "bench/frame_report.h"
#include "content/content.h"
#include "data/elements.h"
#include "data/progress.h"
#include "engine/engine.h"
#include "engine/render/render_world.h"
#include "engine/ui/ui_system.h"
#include "gameplay/gameplay_controller.h"
#include "startup/loading.h"
#include "ui/menu/menu.h"
#include "ui/menu/menu_body_elements.h"
#include "ui/menu/menu_body_row_element.h"
#include "ui/resize_controllers/rect_resizer.h"

using bench::allocations;

namespace {

constexpr double frame = 1.0 / 60;
// The landmark with the most elements (seven); an eighth row is added for an element of another one.
constexpr const char* landmark = "Colosseum";
// Eight seconds: 400 of the landmark's 480 steps.
constexpr int measuredFrames = 480;

Gameplay::Building* EnterGameplay(engine::Engine& e) {
    content::RegisterContent(e);
    Data::Progress* progress = Data::Progress::Instance();
    for (int i = 0; i < 120 && !Common::InitFramework::IsInitialized(progress); ++i) e.Step(frame);
    progress->OwnBuilding(landmark, 0);
    UI::Loading::BuildingName = landmark;
    e.LoadScene("Gameplay");
    for (int i = 0; i < 900; ++i) {
        Gameplay::GameplayController* c = Gameplay::GameplayController::IsInstanced() ? Gameplay::GameplayController::Instance() : nullptr;
        if (c && Common::InitFramework::IsInitialized(c) && e.FindObject("/UI/Menu/Bodies/Elements")) return c->CurrentBuilding();
        e.Step(frame);
    }
    return nullptr;
}

// The menu open at its tallest preset with eight element rows, money without end; null on failure.
UI::Menu::MenuBodyElements* OpenMenu(engine::Engine& e, Gameplay::Building*& building) {
    building = EnterGameplay(e);
    auto* body = building ? e.FindObject("/UI/Menu/Bodies/Elements")->GetComponent<UI::Menu::MenuBodyElements>() : nullptr;
    if (!body || body->Rows().empty()) return nullptr;
    // The eighth row: an element this landmark does not have, shown as any row is.
    for (const Data::Element* element : Data::Elements::Instance()->All()) {
        const auto& elements = building->Elements();
        if (body->Rows().size() >= 8 || std::find(elements.begin(), elements.end(), element) != elements.end()) continue;
        body->AddRow(*building, element);
    }
    body->RefillSeparators(static_cast<int>(body->Rows().size()) - 1);
    body->Sort();
    body->GetMenu()->ResizeController()->SetPresetIndex(2);
    Data::Progress::Instance()->SetMoney(Common::Currency::Soft, 1e30);
    for (int i = 0; i < 60; ++i) e.Step(frame);
    return body;
}

void Report(benchmark::State& state, engine::Engine& e, const UI::Menu::MenuBodyElements& body, uint64_t allocationsBefore) {
    bench::ReportFrames(state, e, allocationsBefore);
    state.counters["rows"] = static_cast<double>(body.Rows().size());
    state.counters["ui_draw_commands"] = static_cast<double>(e.Ui().GetDrawList().commands.size());
}

// The same screen with nothing held: what the hold adds is the difference.
void MenuOpenNothingHeld(benchmark::State& state) {
    engine::Engine e(engine::EngineConfig{{}, {}, true});  // saves in the background, as the game makes them
    Gameplay::Building* building = nullptr;
    UI::Menu::MenuBodyElements* body = OpenMenu(e, building);
    if (!body) return state.SkipWithError("the gameplay scene and its menu did not come up");
    building->AddSteps(400, false, true);
    for (int i = 0; i < 60; ++i) e.Step(frame);
    const uint64_t before = allocations.load();
    for (auto _ : state) e.Step(frame);
    Report(state, e, *body, before);
}

void HoldingABuyButton(benchmark::State& state) {
    engine::Engine e(engine::EngineConfig{{}, {}, true});  // saves in the background, as the game makes them
    Gameplay::Building* building = nullptr;
    UI::Menu::MenuBodyElements* body = OpenMenu(e, building);
    if (!body) return state.SkipWithError("the gameplay scene and its menu did not come up");

    // The fastest repeat is 50 purchases a second, reached after ten seconds of holding. No landmark has
    // an element with the 800 or so steps that the ramp and the measurement would take, so the
    // purchases come at that rate through the row's own BuySoft, the menu kept busy as a hold keeps it,
    // moving on to the next row when one is complete (as a player does).
    UI::Menu::Menu* menu = body->GetMenu();
    menu->RetainUIBusy();
    auto nextRow = [&]() -> UI::Menu::MenuBodyRowElement* {
        UI::Menu::MenuBodyRowElement* best = nullptr;
        for (UI::Menu::MenuBodyRowElement* row : body->Rows())
            if (!row->IsComplete() && row->StepsCount() > 0 && (!best || row->StepsCount() - row->CurrentStep() > best->StepsCount() - best->CurrentStep()))
                best = row;
        return best;
    };
    UI::Menu::MenuBodyRowElement* held = nextRow();
    if (!held) return state.SkipWithError("nothing to buy");
    const int stepsBefore = building->Step();
    double owed = 0;
    const uint64_t before = allocations.load();
    for (auto _ : state) {
        owed += UI::Menu::MenuBodyRow::repeatsPerSecondMax * frame;
        if (owed >= 1 && held) {
            const int n = static_cast<int>(owed);
            owed -= n;
            held->BuySoft(n);
            if (held->IsComplete()) held = nextRow();
        }
        e.Step(frame);
    }
    Report(state, e, *body, before);
    state.counters["steps_per_s"] = (building->Step() - stepsBefore) / (static_cast<double>(state.iterations()) * frame);
    if (!held) state.SkipWithError("every element was complete before the measurement ended");
    menu->ReleaseUIBusy();
}

}  // namespace

BENCHMARK(MenuOpenNothingHeld)->Unit(benchmark::kMicrosecond)->Iterations(measuredFrames);
BENCHMARK(HoldingABuyButton)->Unit(benchmark::kMicrosecond)->Iterations(measuredFrames);
