// The cost of the time machine: a step with and without recording, and
// winding back a long run one step at a time.
#include "machine_window.h"
#include "machine/rb_recording.h"
#include "timemachine/step_back.h"

#include <benchmark/benchmark.h>

namespace {

// A step of the automatic-step run with the grids, the time machine off
// (argument 0) or on at its largest bound (argument 1).
void BM_RunTimerWithGridsTimeMachine(benchmark::State& state)
{
    MachineWindow window;
    window.controller->SetRBonFlag(static_cast<int>(state.range(0)));
    window.controller->SetMaxRBKazu(10000);
    loadLoop(*window.machine);
    for (auto _ : state) {
        if (window.machine->RunTimer(nullptr) != StepOutcome::GoOn)
            state.SkipWithError("the loop stopped");
    }
    state.counters["kept"] = static_cast<double>(CoreRbDeque().size());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RunTimerWithGridsTimeMachine)->Arg(0)->Arg(1);

// Winding back 10,000 recorded steps one by one, each with its display.
void BM_WindBack10000Steps(benchmark::State& state)
{
    MachineWindow window;
    window.controller->SetMaxRBKazu(10000);
    window.controller->mm = window.machine.get();
    loadLoop(*window.machine);
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 10000; ++i)
            window.machine->RunTimer(nullptr);
        state.ResumeTiming();
        for (int i = 0; i < 10000; ++i)
            if (OneStepBack(nullptr, nullptr) < 0)
                state.SkipWithError("an undo failed");
    }
    window.controller->mm = nullptr;
}
BENCHMARK(BM_WindBack10000Steps)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
