// Benchmarks of running the machine: the run timer with its grids and the fast-run loops.
#include "assembler/pipeline/label_list.h"
#include "controller/tmainform.h"
#include "machine/assembly_listing.h"
#include "machine/comet2.h"
#include "machine/machine_grids.h"
#include "machine_window.h"
#include "platform/message_box.h"
#include "platform/string_grid.h"
#include "platform_ui/string_grid_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <utility>

namespace {

void BM_RunTimerWithGrids(benchmark::State& state)
{
    MachineWindow window;
    loadLoop(*window.machine);
    for (auto _ : state) {
        if (window.machine->RunTimer(nullptr) != StepOutcome::GoOn)
            state.SkipWithError("the loop stopped");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RunTimerWithGrids);

// The same with one turn of the event loop per step, as the timer of an
// automatic-step run gives it: the views take the changed cells each time.
void BM_RunTimerWithGridsAndEvents(benchmark::State& state)
{
    MachineWindow window;
    loadLoop(*window.machine);
    for (auto _ : state) {
        if (window.machine->RunTimer(nullptr) != StepOutcome::GoOn)
            state.SkipWithError("the loop stopped");
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RunTimerWithGridsAndEvents);

// The fill after loading: 600 program words with labels and source lines, the
// rest of memory above them; every other refill finds other words.
void BM_FillMemoryGridAfterLoading(benchmark::State& state)
{
    MachineWindow window;
    comet2& m = *window.machine;
    m.set_max_memory(600, QString());
    // The controller names the labels of the label list.
    LabelList labels;
    for (int i = 0; i < 60; ++i) {
        labels.EntryName[i] = QStringLiteral("L%1").arg(i);
        labels.EntryAbAdr[i] = i * 10;
    }
    labels.SetLabelKazu(60);
    LabelList* const previousLabels = std::exchange(pLabelList, &labels);
    QStringList dspLines;
    for (int line = 0; line < 300; ++line)
        dspLines.append(QStringLiteral(" LD GR1,L%1").arg(line));
    writableAssemblyListing().SetSourceViews(std::move(dspLines), {});
    for (int a = 0; a < 600; ++a)
        writableAssemblyListing().SetLineOfAdr(a, a / 2);
    int salt = 0;
    for (auto _ : state) {
        state.PauseTiming();
        salt ^= 1;
        for (int a = 0; a < comet2::kMaxMemory; ++a)
            m.SetMryVal(a, a * 7 + salt);
        state.ResumeTiming();
        m.DspMryStrGrid();
    }
    pLabelList = previousLabels;
}
BENCHMARK(BM_FillMemoryGridAfterLoading)->Unit(benchmark::kMillisecond);

// A long counting loop: an outer count times 5000 turns of ten instructions
// (load, add, store, PUSH and POP, CALL of a shift and RET, count down, jump).
void loadLongLoop(comet2& m, int outer)
{
    const int words[] = {0x1210, outer,  0x1220, 5000,   0x1030, 100,    0x2030, 101,
                         0x1130, 100,    0x7003, 0,      0x7140, 0x8000, 30,     0x2120,
                         101,    0x6200, 4,      0x2110, 101,    0x6200, 2,      0x8100};
    int address = 0;
    for (int w : words)
        m.SetMryVal(address++, w);
    m.SetMryVal(30, 0x5240);
    m.SetMryVal(31, 1);
    m.SetMryVal(32, 0x8100);
    m.SetMryVal(100, 0);
    m.SetMryVal(101, 1);
    m.set_max_memory(102, QString());
}

constexpr int kLongLoopOuter = 400; // 400 x 5000 x 10 = 20 million instructions

template <bool Risky> void runLongLoop(benchmark::State& state)
{
    MachineWindow window;
    comet2& m = *window.machine;
    loadLongLoop(m, kLongLoopOuter);
    long long instructions = 0;
    for (auto _ : state) {
        m.SetPR(0);
        const int result = Risky ? m.RunRiskyFast() : m.RunJf();
        if (result != 0 || m.GetSP() != 0xFFFF)
            state.SkipWithError("the loop stopped");
        instructions += m.GetClockCount();
    }
    state.SetItemsProcessed(instructions);
    state.counters["MIPS"] =
        benchmark::Counter(static_cast<double>(instructions) / 1e6, benchmark::Counter::kIsRate);
}

void BM_RunJfLongLoop(benchmark::State& state)
{
    runLongLoop<false>(state);
}
BENCHMARK(BM_RunJfLongLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RunRiskyFastLongLoop(benchmark::State& state)
{
    runLongLoop<true>(state);
}
BENCHMARK(BM_RunRiskyFastLongLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

// How long an endless fast run takes to stop once Esc is due: a timer asks for the
// stop, as the key handler does, 50 ms after the start; the time from then to
// the run's return is the answer time.
void BM_RunJfEscAnswer(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    MachineWindow window;
    comet2& m = *window.machine;
    // ADDA GR1,GR0; JUMP 0.
    m.SetMryVal(0, 0x2410);
    m.SetMryVal(1, 0x6400);
    m.SetMryVal(2, 0);
    double worstMs = 0;
    for (auto _ : state) {
        currentRunState().place(FastRunStop::None);
        m.SetPR(0);
        const auto due = Clock::now() + std::chrono::milliseconds(50);
        QTimer::singleShot(50, [] { currentRunState().escPressed(); });
        m.RunJf();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - due).count();
        worstMs = std::max(worstMs, ms);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["worst_answer_ms"] = worstMs;
}
BENCHMARK(BM_RunJfEscAnswer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
