// A test fixture binding a controller to a window with the machine grids, timers and panels.
#pragma once

#include "foundation/main_window_view.h"
#include "machine/comet2.h"
#include "machine/machine_hooks.h"
#include "mainwindow/memory_grid.h"
#include "mainwindow/register_stack_grids.h"
#include "mainwindow/tmainform.h"
#include "platform/string_grid.h"
#include "platform/string_grid_view.h"
#include "support/message_recorder.h"

#include <QCheckBox>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

// A controller bound to a window that holds the machine grids, the step timer,
// the trace boxes, the clock label and the stack panel, installed as MainForm
// while the test runs, and every box answered with OK.
class MachineFixture : public ::testing::Test {
protected:
    MachineFixture()
    {
        form.resize(800, 600);
        mryView = addGrid("MryStrGrid", memgrid::kCols, memgrid::kRows);
        regView = addGrid("RegAStrGrid", 35, 10);
        stackView = addGrid("StackStrGrid", memgrid::kStackCols, memgrid::kStackRows);
        bitView = addGrid("RegStrGrid", 4, 30);
        timer = new QTimer(&form);
        timer->setObjectName(QStringLiteral("uTimer"));
        timer->setInterval(100000);
        auto* panel = new QWidget(&form);
        panel->setObjectName(QStringLiteral("MryStackPanel"));
        panel->resize(300, 57);
        for (const char* name : {"MryCheckBox", "StackCheckBox", "ScodeCheckBox"}) {
            auto* box = new QCheckBox(&form);
            box->setObjectName(QString::fromLatin1(name));
        }
        auto* label = new QLabel(&form);
        label->setObjectName(QStringLiteral("jKazuLabel"));
        controller = std::make_unique<TMainForm>(&form);
        controller->Comet2Title = QStringLiteral("COMET2 Vorkenta   ");
        controller->FullTitlePrefix = QStringLiteral("CASL2/COMET2 Vorkenta   ");
        previousForm = MainForm;
        MainForm = controller.get();
        previousView = mainWindowView();
        setMainWindowView(controller.get());
        previousHooks = machineHooks();
        machineHooks() = MachineHooks();
        SetLayoutOfMryStrGridAllType(0, mry(), mryView, stack(), stackView);
        SetLayoutOfRegStrGridAllType(10, reg(), regView);
    }

    ~MachineFixture() override
    {
        machine.reset();
        machineHooks() = previousHooks;
        setMainWindowView(previousView);
        MainForm = previousForm;
    }

    StringGridView* addGrid(const char* name, int cols, int rows)
    {
        auto* view = new StringGridView(new StringGrid(cols, rows, &form), &form);
        view->setObjectName(QString::fromLatin1(name));
        return view;
    }

    StringGrid* mry() const { return mryView->grid(); }
    StringGrid* reg() const { return regView->grid(); }
    StringGrid* stack() const { return stackView->grid(); }
    StringGrid* bits() const { return bitView->grid(); }

    // A new machine, as an assemble command makes it.
    comet2& newMachine()
    {
        machine.reset();
        machine = std::make_unique<comet2>();
        return *machine;
    }

    void load(int address, std::initializer_list<int> words)
    {
        for (int w : words)
            machine->SetMryVal(address++, w);
    }

    // PR and its decoded fields, as the run start sets them.
    void startAt(int pr)
    {
        machine->SetPR(pr);
        machine->Decode(pr);
    }

    int step() { return machine->RunTimer(nullptr); }

    QString windowTitle() const { return form.windowTitle(); }

    MessageRecorder boxes;
    QWidget form;
    StringGridView* mryView = nullptr;
    StringGridView* regView = nullptr;
    StringGridView* stackView = nullptr;
    StringGridView* bitView = nullptr;
    QTimer* timer = nullptr;
    std::unique_ptr<TMainForm> controller;
    std::unique_ptr<comet2> machine;

private:
    TMainForm* previousForm = nullptr;
    MainWindowView* previousView = nullptr;
    MachineHooks previousHooks;
};
