#include "machine/comet2.h"
#include "machine/machine_hooks.h"
#include "mainwindow/memory_grid.h"
#include "mainwindow/register_stack_grids.h"
#include "mainwindow/tmainform.h"
#include "platform/message_box.h"
#include "platform/string_grid.h"
#include "platform/string_grid_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The main window's machine grids and the controls a step touches, bound to a
// controller as the window binds them; the window is not shown.
struct MachineWindow {
    MachineWindow()
    {
        auto grid = [this](const char* name, int cols, int rows) {
            auto* view = new StringGridView(new StringGrid(cols, rows, &form), &form);
            view->setObjectName(QString::fromLatin1(name));
            view->resize(600, 400);
            return view;
        };
        StringGridView* mry = grid("MryStrGrid", memgrid::kCols, memgrid::kRows);
        StringGridView* reg = grid("RegAStrGrid", 35, 10);
        StringGridView* stack = grid("StackStrGrid", memgrid::kStackCols, memgrid::kStackRows);
        grid("RegStrGrid", 4, 30);
        auto* timer = new QTimer(&form);
        timer->setObjectName(QStringLiteral("uTimer"));
        for (const char* name : {"MryCheckBox", "StackCheckBox", "ScodeCheckBox"}) {
            auto* box = new QCheckBox(&form);
            box->setObjectName(QString::fromLatin1(name));
            box->setChecked(true);
        }
        auto* label = new QLabel(&form);
        label->setObjectName(QStringLiteral("jKazuLabel"));
        controller = std::make_unique<TMainForm>(&form);
        MainForm = controller.get();
        SetLayoutOfMryStrGridAllType(0, mry->grid(), mry, stack->grid(), stack);
        SetLayoutOfRegStrGridAllType(10, reg->grid(), reg);
        setMessageHook([](const MessageRequest&) { return int(MsgOk); });
        machine = std::make_unique<comet2>();
    }
    ~MachineWindow()
    {
        machine.reset();
        MainForm = nullptr;
        setMessageHook({});
    }

    QWidget form;
    std::unique_ptr<TMainForm> controller;
    std::unique_ptr<comet2> machine;
};

// An endless loop of eight instructions: arithmetic, a store, PUSH and POP, a
// shift, CALL and RET, and the jump back.
void loadLoop(comet2& m)
{
    const int words[] = {0x1210, 1,      0x2421, 0x1120, 100, 0x7002, 0,
                         0x7130, 0x5230, 1,      0x8000, 20,  0x6400, 2};
    int address = 0;
    for (int w : words)
        m.SetMryVal(address++, w);
    m.SetMryVal(20, 0x8100);
    m.SetPR(0);
    m.Decode(0);
}

void BM_RunTimerWithGrids(benchmark::State& state)
{
    MachineWindow window;
    loadLoop(*window.machine);
    for (auto _ : state) {
        if (window.machine->RunTimer(nullptr) != 0)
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
        if (window.machine->RunTimer(nullptr) != 0)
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
    std::vector<MemoryGridLabel> labels;
    for (int i = 0; i < 60; ++i)
        labels.push_back({QStringLiteral("L%1").arg(i), i * 10});
    machineHooks().memoryGridLabels = [labels] { return labels; };
    for (int line = 0; line < 300; ++line)
        window.controller->mslDspLine.append(QStringLiteral(" LD GR1,L%1").arg(line));
    for (int a = 0; a < 600; ++a)
        window.controller->LineOfAdr[a] = a / 2;
    int salt = 0;
    for (auto _ : state) {
        state.PauseTiming();
        salt ^= 1;
        for (int a = 0; a < comet2::kMaxMemory; ++a)
            m.SetMryVal(a, a * 7 + salt);
        state.ResumeTiming();
        m.DspMryStrGrid();
    }
    machineHooks().memoryGridLabels = nullptr;
}
BENCHMARK(BM_FillMemoryGridAfterLoading)->Unit(benchmark::kMillisecond);

} // namespace
