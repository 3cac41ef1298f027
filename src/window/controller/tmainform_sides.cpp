// What the small windows and the time machine's windows ask of the controller
// (dialogs/main_window_side.h, timemachine/time_machine_side.h).
#include "controller/tmainform.h"

#include "foundation/tool_vcl.h"
#include "mainwindow/tmform.h"
#include "platform_ui/panel_status_bar.h"
#include "platform_ui/tool_vcl_widgets.h"

#include <QAction>
#include <QToolButton>

namespace {

// A null action is skipped rather than dereferenced, so callers may pass a command the window has
// not created.
void enableIfThere(QAction* action, bool on)
{
    if (action)
        action->setEnabled(on);
}

void enableIfThere(QWidget* widget, bool on)
{
    if (widget)
        widget->setEnabled(on);
}

} // namespace

bool TMainForm::RunIsPaused() const
{
    // True only when all three menu items and all three tool buttons exist and are enabled. A
    // missing or disabled one in either list makes it false, so a menu and toolbar that disagree
    // do not count as paused.
    for (const QAction* a : {RunOneStepMenuItem, RunAutoStepAgainMenuItem, KExitMenuItem})
        if (!a || !a->isEnabled())
            return false;
    for (const QToolButton* b : {RunOneStepToolButton, RunAutoStepAgainToolButton, KExitToolButton})
        if (!b || !b->isEnabled())
            return false;
    return true;
}

bool TMainForm::AutoStepEnabled() const
{
    // A missing button counts as disabled.
    return RunAutoStepToolButton && RunAutoStepToolButton->isEnabled();
}

void TMainForm::EchoLongHint(const QString& hint)
{
    // The hint goes to panel 0 of the second status bar; with no bar it is dropped.
    if (StatusBar2)
        StatusBar2->setPanelText(0, hint);
}

void TMainForm::ShowCaretPosition()
{
    // All three are needed; if any is missing, the caret position is not shown.
    if (pToolVcl && Memo && StatusBar1)
        ShowMemoCaretPos(*pToolVcl, Memo, StatusBar1);
}

std::array<NumText, 3> TMainForm::TypedInitialValues() const
{
    // The order is memory, DS, then register. SetTypedInitialValues reads the array in the same
    // order, so a round trip restores each field.
    return {MryValNumText, DSmValNumText, RegValNumText};
}

void TMainForm::SetTypedInitialValues(const std::array<NumText, 3>& values)
{
    MryValNumText = values[0];
    DSmValNumText = values[1];
    RegValNumText = values[2];
}

bool TMainForm::StopEnabled() const
{
    // Only the tool button is read here, whereas RunIsPaused also requires the menu item.
    return KExitToolButton && KExitToolButton->isEnabled();
}

void TMainForm::EnableRollBackCommands()
{
    // These are the same two commands that ResetTMCtrlBoxSteps enables by object name.
    enableIfThere(RollBackToolButton, true);
    enableIfThere(ClockCtrlBoxMenuItem, true);
}

void TMainForm::EnableStepCommands(bool oneStep, bool resume)
{
    // Each flag sets its button and its menu item together, so the toolbar and the menu stay in
    // step, which RunIsPaused relies on.
    enableIfThere(RunOneStepToolButton, oneStep);
    enableIfThere(RunOneStepMenuItem, oneStep);
    enableIfThere(RunAutoStepAgainToolButton, resume);
    enableIfThere(RunAutoStepAgainMenuItem, resume);
}

void TMainForm::EnterPauseState()
{
    // Pausing and stopping are handed to MForm. With no MForm, nothing happens.
    if (MForm)
        MForm->EnterPauseState();
}

void TMainForm::EndRunAsStopped()
{
    // The run ends through the same KExit action that the stop command executes.
    if (MForm)
        MForm->KExitActionExecute();
}
