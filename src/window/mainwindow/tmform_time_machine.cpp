// The main window's commands of the time machine and of the effective-address window.
#include "mainwindow/tmform.h"

#include "controller/tmainform.h"
#include "dialogs/eff_adr_cnt_form.h"
#include "foundation/run_state.h"
#include "timemachine/rollback_settei_form.h"

#include <QAction>
#include <QPushButton>
#include <QToolButton>

void TMForm::DspEffAdrCntActionExecute()
{
    if (!EffAdrCntForm)
        return;
    EffAdrCntForm->SetLang(GetLangFlag());
    EffAdrCntForm->show();
}

void TMForm::EffAdrCntBitBtnClick()
{
    DspEffAdrCntActionExecute();
}

void TMForm::LaunchTimeMachine(QObject* sender)
{
    const bool automaticRun =
        (RunOneStepToolButton && RunOneStepToolButton->isEnabled()) ||
        (RunAutoStepAgainToolButton && RunAutoStepAgainToolButton->isEnabled());
    if (!automaticRun)
        return;
    // Each of the two steps may end the program; the window then ends the run as the step
    // command does, with no box for a machine that is gone.
    RunOneStepActionExecute();
    if (!MainForm || !MainForm->mm)
        return;
    SaveTimerStates();
    MainForm->TimeMachinePowerCheck(sender);
    if (!MainForm->mm)
        KExitActionExecute();
}

void TMForm::OnRollBackToolButtonClick()
{
    LaunchTimeMachine(RollBackToolButton);
}

void TMForm::OnClockCtrlBoxMenuItemClick()
{
    LaunchTimeMachine(ClockCtrlBoxMenuItem);
}

void TMForm::RollBackBitBtnClick()
{
    LaunchTimeMachine(RollBackBitBtn);
}

void TMForm::OnClockCtrlBoxSetteiMenuItemClick()
{
    if (currentRunState().commandsHeld())
        return;
    ShowRollBackSetteiForm();
}
