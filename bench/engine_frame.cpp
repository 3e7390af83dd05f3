// Cost of one frame per active component, and of resuming a routine.
#include <benchmark/benchmark.h>

#include "engine/engine.h"

namespace {

class Spinner : public engine::Component {
public:
    float angle = 0;

protected:
    void OnFrame() override { angle += 0.5f; }
};

// Never finishes, so the number of live routines stays constant. The counter is held by reference
// and must outlive every resumption.
engine::Routine Tick(int& counter) {
    while (true) {
        ++counter;
        co_await engine::NextFrame();
    }
}

void FrameWithActiveComponents(benchmark::State& state) {
    engine::Engine e;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) e.CreateObject("Spinner")->AddComponent<Spinner>();
    e.Step(1.0 / 60);  // first-frame hooks
    for (auto _ : state) e.Step(1.0 / 60);
    // An inverted rate: elapsed time divided by count times iterations. With 10000 components, a 1
    // ms frame gives 1e-7 s each, the frame's fixed cost included.
    state.counters["s_per_component"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}
BENCHMARK(FrameWithActiveComponents)->Arg(10000);

void RoutineResumption(benchmark::State& state) {
    engine::Engine e;
    auto* host = e.CreateObject("Host")->AddComponent<Spinner>();
    const auto count = static_cast<int>(state.range(0));
    int counter = 0;
    // One host carries all the routines, so its single OnFrame adds next to nothing to the
    // resumptions being timed.
    for (int i = 0; i < count; ++i) host->StartRoutine(Tick(counter));
    for (auto _ : state) e.Step(1.0 / 60);
    state.counters["s_per_routine"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}
BENCHMARK(RoutineResumption)->Arg(10000);

// Unloading a scene of N root objects (each with one component), which destroys them from the last.
void SceneTeardown(benchmark::State& state) {
    engine::Engine e;
    const auto count = static_cast<int>(state.range(0));
    // Builds the full N objects again in each iteration's untimed load, so no teardown starts from
    // a scene already emptied.
    e.RegisterScene("Crowd", [count](engine::Scene& scene) {
        for (int i = 0; i < count; ++i) scene.CreateObject("Spinner")->AddComponent<Spinner>();
    });
    e.RegisterScene("Empty", [](engine::Scene&) {});
    for (auto _ : state) {
        state.PauseTiming();
        e.LoadScene("Crowd", engine::LoadMode::Replace);
        state.ResumeTiming();
        // The replacing scene is empty, so the timed part holds the unload and hardly any loading;
        // the Step stays timed so that freeing is counted.
        e.LoadScene("Empty", engine::LoadMode::Replace);
        e.Step(1.0 / 60);  // the unloaded objects are freed at the end of the frame
    }
    state.counters["s_per_object"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}
// Sizes ten times apart show the scaling: s_per_object stays about level if teardown is linear and
// grows with N if it is not.
BENCHMARK(SceneTeardown)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
