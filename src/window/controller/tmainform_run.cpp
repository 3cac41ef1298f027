// The controller's run control: the timer tick of the automatic-step run, the
// step command, the resume, the forced stop, the clock of the speed bar and
// the Esc that asks a fast run to stop.
#include "controller/tmainform.h"

#include "foundation/time_vcl.h"
#include "machine/comet2.h"
#include "mainwindow/tmform.h"
#include "platform/message_box.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

int runEndStamp()
{
    if (!pTimeVcl)
        return 0;
    pTimeVcl->RunEnd();
    return pTimeVcl->GetTimeDiff("RunTime");
}

// A run the machine has ended or stopped was measured there, before any box it showed.
int measuredRunEnd()
{
    if (!pTimeVcl)
        return 0;
    pTimeVcl->RunEndOnce();
    return pTimeVcl->GetTimeDiff("RunTime");
}

// The clock label follows displayed steps only, and the last instruction of a run has none:
// the count is shown once more when a step or automatic run ends or is stopped. A run of no
// measurable time gets the fast run's words for it; both read the same "RunTime".
void showFinalClockCount(TMainForm& controller, int ms)
{
    if (controller.DspClockCount(ms) < 0)
        controller.DspClockFrequency();
}

} // namespace

int TMainForm::AutoStepIntervalOf(int position)
{
    static constexpr int kIntervals[] = {2000, 2000, 1000, 850, 700, 500, 200, 100, 50, 10};
    // Unsigned, so a negative position is one of the others.
    const unsigned index = static_cast<unsigned>(position);
    return index < std::size(kIntervals) ? kIntervals[index] : 1;
}

void TMainForm::SetAutoStepInterval(QSlider* bar, QTimer* timer)
{
    if (bar && timer)
        timer->setInterval(AutoStepIntervalOf(bar->value()));
}

void TMainForm::EnableFormControls(std::initializer_list<const char*> names, bool enabled)
{
    if (!BoundForm)
        return;
    for (const char* name : names) {
        QObject* control = BoundForm->findChild<QObject*>(QString::fromLatin1(name));
        if (auto* w = qobject_cast<QWidget*>(control))
            w->setEnabled(enabled);
        else if (auto* a = qobject_cast<QAction*>(control))
            a->setEnabled(enabled);
    }
}

void TMainForm::SetMemoEditable(bool editable)
{
    if (!Memo)
        return;
    // Only a save or a load marks the text unmodified: a save that failed
    // before the run must still be asked about at close.
    Memo->setReadOnly(!editable);
}

void TMainForm::DeleteMachine()
{
    delete mm;
    mm = nullptr;
}

void TMainForm::TimerTimerExe(QObject* sender)
{
    // A tick that outlived its run has no machine to step.
    if (!mm)
        return;
    const StepOutcome result = mm->RunTimer(sender);
    if (result != StepOutcome::Stopped && uTimer && uTimer->isActive())
        return;
    if (result != StepOutcome::Stopped && currentRunState().AtWork() == Work::Paused)
        return;
    const int ms = result != StepOutcome::GoOn ? measuredRunEnd() : runEndStamp();
    QApplication::beep();
    // An IN transfer has taken over the run and restarts the step timer itself.
    if (currentRunState().RunKind() != StepKind::OneInstruction)
        return;
    DspTitleComet2(getLanguage() == 1 ? u"End of the programme!"_s : u"実行終了 "_s,
                   RunTimeText(ms));
    showFinalClockCount(*this, ms);
    if (!mm)
        ShowMessage(u"m should have been non NULL!\nuTimerTimerExe  89229CDC"_s);
    DeleteMachine();
    currentRunState().endAutoStepRun();
    SetMemoEditable(true);
    MenuButtonItemEnabler01(RunControls::Idle, u"uTT, uTTExe"_s);
    EnableFormControls({"FileOpenMenuItem", "FileOpenToolButton", "FindAFileInFilesMenuItem",
                        "FileInFilesToolButton", "EffAdrCntBitBtn", "EffAdrCntToolButton",
                        "DspEffAdrCntFormMenuItem", "RollBackToolButton", "ClockCtrlBoxMenuItem",
                        "ClockCtrlBoxSetteiMenuItem"},
                       true);
}

void TMainForm::StepJExecute(QObject* sender)
{
    RunState& state = currentRunState();
    if (state.AtWork() != Work::AutoStepRun && state.AtWork() != Work::Paused &&
        state.RunMode() != RunPhase::PausedStep)
        return;
    DisableUTimer();
    if (uIN_Timer)
        uIN_Timer->stop();
    if (MForm)
        MForm->setMsgWarnPanelHeight(3);
    state.enterStepMode();
    if (Memo)
        Memo->setReadOnly(true);
    SetMemoHint(u'2');
    DspMryGridHint(u'2');
    MenuButtonItemEnabler01(RunControls::Stepping, u"RunOneStep2MF"_s);

    if (state.RunKind() == StepKind::InTextOnTimer || state.RunKind() == StepKind::InTextPerStep) {
        if (!mm)
            return;
        mm->svc5f0InTransfer();
        const int moved = mm->GetINMoved();
        DspTitleComet2(moved == 1 ? u"OS：ステップ実行 <- 停止"_s
                                  : u"OS： "_s + QString::number(moved) + u" ステップ実行"_s,
                       QString());
        return;
    }
    if (state.RunKind() != StepKind::OneInstruction) {
        ShowMessage(u"Unknown Error!\nMainForm->StepJExecute().\nRunOneStep2MF1DC7B734 - "
                    u"7096F39E7F75"_s);
        return;
    }
    const int n = state.stepPresses();
    state.stepPressed();
    if (n == 0) {
        DspTitleComet2(u"一時 停止 -> ステップ実行"_s, QString());
        return;
    }
    // After the run has ended the machine is gone; a press then only ends the step mode.
    if (!mm) {
        state.endStepRun();
        SetMemoEditable(true);
        MenuButtonItemEnabler01(RunControls::Idle, u"RunOneStep2MF"_s);
        return;
    }
    DspTitleComet2(QString::number(n) + u" ステップ実行"_s, QString());
    const StepOutcome result = mm->RunTimer(sender);
    if (result == StepOutcome::GoOn) {
        if (jKazuLabel)
            jKazuLabel->setText(QString::number(clockCount) + u" "_s);
        state.stepDone();
        return;
    }
    showFinalClockCount(*this, measuredRunEnd());
    if (result == StepOutcome::Ended) {
        DeleteMachine();
        state.endStepRun();
        QApplication::beep();
        SetMemoEditable(true);
        MenuButtonItemEnabler01(RunControls::Idle, u"RunOneStep2MF"_s);
        return;
    }
    state.beginStepStop();
    DeleteMachine();
    HideTMCtrlBox();
    state.endStepRun();
    DspTitleComet2(u"実行中止"_s, QString());
    SetMemoEditable(true);
    MenuButtonItemEnabler01(RunControls::Idle, u"RunOneStep2MF"_s);
}

void TMainForm::RunAgain()
{
    RunState& state = currentRunState();
    if (!state.paused())
        return;
    if (state.RunKind() != StepKind::OneInstruction && state.RunKind() != StepKind::InTextOnTimer &&
        state.RunKind() != StepKind::InTextPerStep) {
        ShowMessage(u"Prg Error of else:\nRunAgain(), RumAgainMF is used \nin "
                    u"TMainFormActionExecute10  292B104D"_s);
        return;
    }
    DspTitleComet2(u"連続実行再開"_s, QString());
    if (Memo)
        Memo->setReadOnly(true);
    state.resume();
    SetMemoHint(u'2');
    DspMryGridHint(u'3');
    MenuButtonItemEnabler01(RunControls::Resumed, u"RunAgainMF"_s);
    // Without a machine nothing is restarted: a tick would have nothing to step.
    if (state.RunKind() == StepKind::OneInstruction) {
        if (mm)
            EnableUTimer();
    } else if (mm && uIN_Timer) {
        uIN_Timer->start();
    }
}

void TMainForm::KExitExe()
{
    if (!currentRunState().stepRunLive())
        return;
    HideTMCtrlBox();
    currentRunState().beginForcedStop();
    runEndStamp();
    DisableUTimer();
    if (uIN_Timer)
        uIN_Timer->stop();
    QApplication::beep();
    const int ms = pTimeVcl ? pTimeVcl->GetTimeDiff("RunTime") : 0;
    DspTitleComet2(getLanguage() == 1 ? u"Termination of the comet2"_s : u"強制終了 "_s,
                   RunTimeText(ms));
    showFinalClockCount(*this, ms);
    if (!mm)
        ShowMessage(u"Warning: NULL==mm\nThe *mm should have been non NULL.\nKExitExe(),KExitExe "
                    u"FC162AA9"_s);
    DeleteMachine();
    currentRunState().endForcedStop();
    SetMemoHint(u'1');
    DspMryGridHint(u'1');
    MenuButtonItemEnabler01(RunControls::Stopped, u"KExitExe()"_s);
    SetMemoEditable(true);
}

bool TMainForm::FormMinimized() const
{
    return BoundForm && BoundForm->window()->isMinimized();
}

void TMainForm::RunOneStepExe(QObject* sender)
{
    if (FormMinimized())
        return;
    StepJExecute(sender);
    ResetTMCtrlBoxSteps();
}

int TMainForm::ForwardsExe(QObject* sender)
{
    StepJExecute(sender);
    return 0;
}

void TMainForm::RunAutoStepAgainExe()
{
    if (FormMinimized())
        return;
    RunAgain();
    ResetTMCtrlBoxSteps();
}

void TMainForm::KExitActionExe()
{
    if (FormMinimized())
        return;
    KExitExe();
}

void TMainForm::uTimerTimer(QObject* sender)
{
    TimerTimerExe(sender);
}

void TMainForm::uIN_TimerTimer()
{
    if (mm)
        mm->svc5f0InTransfer();
}

void TMainForm::StartIN_Timer()
{
    if (uIN_Timer)
        uIN_Timer->start();
}

void TMainForm::StopIN_Timer()
{
    if (uIN_Timer)
        uIN_Timer->stop();
}

void TMainForm::PollEscKey()
{
    QCoreApplication::processEvents();
}

void TMainForm::EscKeyExe(QObject*, int key)
{
    if (key != Qt::Key_Escape)
        return;
    const bool fastDisabled = (RunFastToolButton && !RunFastToolButton->isEnabled()) ||
                              (RunFastMenuItem && !RunFastMenuItem->isEnabled());
    if (fastDisabled)
        currentRunState().escPressed();
}

void TMainForm::EnableHaultToolButton(bool enabled)
{
    if (HaultToolButton)
        HaultToolButton->setEnabled(enabled);
}
