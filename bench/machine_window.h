// The main window's machine grids and controls, bound to a controller for the benchmarks.
#pragma once

#include "controller/tmainform.h"
#include "grids/memory_grid.h"
#include "grids/register_stack_grids.h"
#include "machine/comet2.h"
#include "platform/message_box.h"
#include "platform/string_grid.h"
#include "platform_ui/string_grid_view.h"

#include <QCheckBox>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <memory>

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
        setMainWindowView(controller.get());
        setDialogController(controller.get());
        setTimeMachineController(controller.get());
        SetLayoutOfMryStrGridAllType(0, mry->grid(), mry, stack->grid(), stack);
        SetLayoutOfRegStrGridAllType(10, reg->grid(), reg);
        setMessageHook([](const MessageRequest&) { return int(MsgOk); });
        machine = std::make_unique<comet2>();
    }
    ~MachineWindow()
    {
        machine.reset();
        setMainWindowView(nullptr);
        setTimeMachineController(nullptr);
        setDialogController(nullptr);
        MainForm = nullptr;
        setMessageHook({});
    }

    QWidget form;
    std::unique_ptr<TMainForm> controller;
    std::unique_ptr<comet2> machine;
};

// An endless loop of eight instructions: arithmetic, a store, PUSH and POP, a
// shift, CALL and RET, and the jump back.
inline void loadLoop(comet2& m)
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
