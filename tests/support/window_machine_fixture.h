// A test fixture binding a controller to a window with the machine grids, timers and panels.
#pragma once

#include "controller/tmainform.h"
#include "grids/memory_grid.h"
#include "grids/register_stack_grids.h"
#include "machine/comet2.h"
#include "machine/main_window_view.h"
#include "platform/string_grid.h"
#include "platform_ui/string_grid_view.h"
#include "support/machine_driver.h"
#include "support/main_controller.h"
#include "support/message_recorder.h"
#include "support/run_call_hooks.h"

#include <QCheckBox>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

// The controller of a machine test. The windows and services a run reaches are
// left out, as the test's window has none of them, unless the test answers or
// watches a call through its function, or sets runWindows to reach the
// controller's own. Hiding the time-machine box and the step command stay the
// controller's own unless a test watches them.
class ObservedController : public TMainForm, public RunCallHooks {
public:
    using TMainForm::TMainForm;

    void HideTMCtrlBox() override
    {
        if (onHideTMCtrlBox)
            onHideTMCtrlBox();
        else
            TMainForm::HideTMCtrlBox();
    }
    void DspEffAdr(int address) override
    {
        if (onDspEffAdr)
            onDspEffAdr(address);
        else if (runWindows)
            TMainForm::DspEffAdr(address);
    }
    void DspEffAdrCnt(int word) override
    {
        if (onDspEffAdrCnt)
            onDspEffAdrCnt(word);
        else if (runWindows)
            TMainForm::DspEffAdrCnt(word);
    }
    void ClearEffAdrDsp() override
    {
        if (onClearEffAdrDsp)
            onClearEffAdrDsp();
        else if (runWindows)
            TMainForm::ClearEffAdrDsp();
    }
    void ShowAutoCloseMsg(const QString& text, const QString& caption, int ms) override
    {
        if (onShowAutoCloseMsg)
            onShowAutoCloseMsg(text, caption, ms);
        else if (runWindows)
            TMainForm::ShowAutoCloseMsg(text, caption, ms);
    }
    void KeepCurrentFileAsRecent() override
    {
        if (onKeepCurrentFileAsRecent)
            onKeepCurrentFileAsRecent();
        else if (runWindows)
            TMainForm::KeepCurrentFileAsRecent();
    }
    void RunOneStepExe(QObject* sender) override
    {
        if (onRunOneStepExe)
            onRunOneStepExe(sender);
        else
            TMainForm::RunOneStepExe(sender);
    }
    bool ShowOutWindow(const QString& text) override
    {
        if (onShowOutWindow)
            onShowOutWindow(text);
        else if (runWindows)
            TMainForm::ShowOutWindow(text);
        return true;
    }
    QString AskInText(const QString& defaultText) override
    {
        return onAskInText  ? onAskInText(defaultText)
               : runWindows ? TMainForm::AskInText(defaultText)
                            : QString();
    }
    void DspINMoved(int moved) override
    {
        if (onDspINMoved)
            onDspINMoved(moved);
        else if (runWindows)
            TMainForm::DspINMoved(moved);
    }
    std::vector<MemoryGridLabel> MemoryGridLabels() override
    {
        return runWindows ? TMainForm::MemoryGridLabels() : memoryGridLabels;
    }

    bool runWindows = false;
};

// A controller bound to a window that holds the machine grids, the step timer,
// the trace boxes, the clock label and the stack panel, installed as MainForm
// while the test runs, and every box answered with OK.
class WindowMachineFixture : public ::testing::Test, public MachineDriver {
protected:
    WindowMachineFixture()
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
        controller = std::make_unique<ObservedController>(&form);
        controller->Comet2Title = QStringLiteral("COMET2 Vorkenta   ");
        controller->FullTitlePrefix = QStringLiteral("CASL2/COMET2 Vorkenta   ");
        installed.emplace(controller.get());
        previousView = mainWindowView();
        setMainWindowView(controller.get());
        SetLayoutOfMryStrGridAllType(0, mry(), mryView, stack(), stackView);
        SetLayoutOfRegStrGridAllType(10, reg(), regView);
    }

    ~WindowMachineFixture() override
    {
        // The machine goes before the window it writes to.
        machine.reset();
        setMainWindowView(previousView);
        installed.reset();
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

    QString windowTitle() const { return form.windowTitle(); }

    MessageRecorder boxes;
    QWidget form;
    StringGridView* mryView = nullptr;
    StringGridView* regView = nullptr;
    StringGridView* stackView = nullptr;
    StringGridView* bitView = nullptr;
    QTimer* timer = nullptr;
    std::unique_ptr<ObservedController> controller;

private:
    std::optional<ScopedMainController> installed;
    MainWindowView* previousView = nullptr;
};
