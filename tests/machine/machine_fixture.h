// A test fixture running the machine on a window-less view that owns its grids.
#pragma once

#include "machine/comet2.h"
#include "machine/machine_grids.h"
#include "machine/main_window_view.h"
#include "platform/string_grid.h"
#include "support/fake_main_window_view.h"
#include "support/machine_driver.h"
#include "support/message_recorder.h"

#include <QCoreApplication>
#include <QString>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

// The fake view with the grids the machine writes to (memory, register, stack
// and the small register bit grid), the run state a step reads and sets (the clock count,
// the time machine's power, the break point and the lowest SP) and an editor's screen.
class MachineView : public FakeMainWindowView {
public:
    StringGrid& GetMryStrGrid() override { return mryGrid; }
    StringGrid& GetRegAStrGrid() override { return regGrid; }
    StringGrid& GetStackStrGrid() override { return stackGrid; }
    StringGrid& GetRegStrGrid() override { return bitGrid; }

    void SetClockCount(int64_t n) override { clockCount = n; }
    int64_t GetClockCount() const { return clockCount; }
    uint8_t GetRBonFlag() const override { return rbOnFlag; }
    int GetBreakPointRow() const override { return breakPointRow; }
    void ShowMinStackPointer(int sp) override { minStackPointer = sp; }
    void RaiseStackPanel() override { ++stackPanelRaises; }
    // The lowest SP the machine last showed.
    int GetMinStackPointer() const { return minStackPointer; }
    // Lets pending events run, as the window does, so an Esc can arrive during a fast run.
    void PollEscKey() override { QCoreApplication::processEvents(); }
    // An editor, when hasMemo says there is one, that shows screenRows lines from
    // firstLineOnScreen on; it keeps the lines the core asked about and those it selected.
    bool HasMemo() const override { return hasMemo; }
    bool ScodeTraceOn() const override { return scodeTrace; }
    bool SrcLineOnScreen(int line) const override
    {
        linesAsked.push_back(line);
        return line >= firstLineOnScreen && line < firstLineOnScreen + screenRows;
    }
    void SelectSrcLine(int line) override { linesSelected.push_back(line); }

    StringGrid mryGrid{memgrid::kCols, memgrid::kRows};
    StringGrid regGrid{35, 10};
    StringGrid stackGrid{memgrid::kStackCols, memgrid::kStackRows};
    StringGrid bitGrid{4, 30};
    uint8_t rbOnFlag = 1;
    int breakPointRow = -1;
    int minStackPointer = 0xFFFF;
    int stackPanelRaises = 0;
    bool hasMemo = false;
    bool scodeTrace = false;
    int firstLineOnScreen = 0;
    int screenRows = 0;
    mutable std::vector<int> linesAsked;
    std::vector<int> linesSelected;
};

// The machine on a registered window-less view, every box answered with OK.
class MachineFixture : public ::testing::Test, public MachineDriver {
protected:
    MachineFixture()
    {
        // Japanese, as the controller starts.
        view.lang = 0;
        // The register grid has the rows of its layout.
        view.regGrid.setColCount(reggrid::kCols);
        view.regGrid.setRowCount(reggrid::kRows);
    }

    // The machine goes before the view it writes to.
    ~MachineFixture() override { machine.reset(); }

    StringGrid* mry() { return &view.mryGrid; }
    StringGrid* reg() { return &view.regGrid; }
    StringGrid* stack() { return &view.stackGrid; }
    StringGrid* bits() { return &view.bitGrid; }

    MessageRecorder boxes;
    MachineView view;
};
