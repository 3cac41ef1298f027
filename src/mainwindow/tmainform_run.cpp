// The controller's run control: the timer tick of the automatic-step run, the
// step command, the resume, the forced stop, the clock of the speed bar and
// the Esc flag that a fast run polls.
#include "mainwindow/tmainform.h"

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
    const int result = mm->RunTimer(sender);
    if (result != -99 && uTimer && uTimer->isActive())
        return;
    if (result != -99 && AtWork == 13)
        return;
    const int ms = result != 0 ? measuredRunEnd() : runEndStamp();
    QApplication::beep();
    // An IN transfer has taken over the run and restarts the step timer itself.
    if (RunKind != 1)
        return;
    DspTitleComet2(getLanguage() == 1 ? u"End of the programme!"_s : u"実行終了 "_s,
                   RunTimeText(ms));
    showFinalClockCount(*this, ms);
    SetLastMinStackPointer(GetMinStackPointer());
    if (!mm)
        ShowMessage(u"m should have been non NULL!\nuTimerTimerExe  89229CDC"_s);
    DeleteMachine();
    RunMode = 3;
    BusyState = 1;
    SetMemoEditable(true);
    SetIRunState(0);
    MenuButtonItemEnabler01(u"i"_s, u"uTT, uTTExe"_s);
    EnableFormControls({"FileOpenMenuItem", "FileOpenToolButton", "FindAFileInFilesMenuItem",
                        "FileInFilesToolButton", "EffAdrCntBitBtn", "EffAdrCntToolButton",
                        "DspEffAdrCntFormMenuItem", "RollBackToolButton", "ClockCtrlBoxMenuItem",
                        "ClockCtrlBoxSetteiMenuItem"},
                       true);
}

void TMainForm::StepJExecute(QObject* sender)
{
    if (AtWork != 12 && AtWork != 13 && RunMode != 8)
        return;
    DisableUTimer();
    if (uIN_Timer)
        uIN_Timer->stop();
    if (MForm)
        MForm->setMsgWarnPanelHeight(3);
    AtWork = 13;
    RunMode = 8;
    BusyState = 1;
    if (Memo)
        Memo->setReadOnly(true);
    SetMemoHint(u'2');
    DspMryGridHint(u'2');
    MenuButtonItemEnabler01(u"t"_s, u"RunOneStep2MF"_s);

    if (RunKind == 15 || RunKind == 16) {
        if (!mm)
            return;
        mm->svc5f0InTransfer();
        const int moved = mm->GetINMoved();
        DspTitleComet2(moved == 1 ? u"OS：ステップ実行 <- 停止"_s
                                  : u"OS： "_s + QString::number(moved) + u" ステップ実行"_s,
                       QString());
        return;
    }
    if (RunKind != 1) {
        ShowMessage(u"Unknown Error!\nMainForm->StepJExecute().\nRunOneStep2MF1DC7B734 - "
                    u"7096F39E7F75"_s);
        return;
    }
    const int n = stepCount;
    stepCount = n + 1;
    if (n == 0) {
        DspTitleComet2(u"一時 停止 -> ステップ実行"_s, QString());
        return;
    }
    // After the run has ended the machine is gone; a press then only ends the step mode.
    if (!mm) {
        AtWork = 1;
        RunMode = 3;
        SetMemoEditable(true);
        SetIRunState(0);
        MenuButtonItemEnabler01(u"i"_s, u"RunOneStep2MF"_s);
        return;
    }
    DspTitleComet2(QString::number(n) + u" ステップ実行"_s, QString());
    const int result = mm->RunTimer(sender);
    if (result == 0) {
        if (jKazuLabel)
            jKazuLabel->setText(QString::number(clockCount) + u" "_s);
        BusyState = 1;
        return;
    }
    showFinalClockCount(*this, measuredRunEnd());
    SetLastMinStackPointer(GetMinStackPointer());
    if (result == -1) {
        DeleteMachine();
        AtWork = 1;
        RunMode = 3;
        QApplication::beep();
        BusyState = 1;
        SetMemoEditable(true);
        MenuButtonItemEnabler01(u"i"_s, u"RunOneStep2MF"_s);
        SetIRunState(0);
        return;
    }
    BusyState = 29;
    DeleteMachine();
    // After the machine is gone, so closing the box does not pause a run that has stopped.
    HideTMCtrlBox();
    AtWork = 1;
    RunMode = 3;
    DspTitleComet2(u"実行中止"_s, QString());
    BusyState = 1;
    SetMemoEditable(true);
    SetIRunState(0);
    MenuButtonItemEnabler01(u"i"_s, u"RunOneStep2MF"_s);
}

void TMainForm::RunAgain()
{
    if (AtWork != 13 || RunMode != 8)
        return;
    if (RunKind != 1 && RunKind != 15 && RunKind != 16) {
        ShowMessage(u"Prg Error of else:\nRunAgain(), RumAgainMF is used \nin "
                    u"TMainFormActionExecute10  292B104D"_s);
        return;
    }
    DspTitleComet2(u"連続実行再開"_s, QString());
    if (Memo)
        Memo->setReadOnly(true);
    BusyState = 29;
    stepCount = 0;
    SetMemoHint(u'2');
    DspMryGridHint(u'3');
    MenuButtonItemEnabler01(u"a"_s, u"RunAgainMF"_s);
    // Without a machine nothing is restarted: a tick would have nothing to step.
    if (RunKind == 1) {
        if (mm)
            EnableUTimer();
        AtWork = 19;
    } else {
        if (mm && uIN_Timer)
            uIN_Timer->start();
        AtWork = 12;
    }
    RunMode = 8;
}

void TMainForm::KExitExe()
{
    if (AtWork != 12 && AtWork != 13 && AtWork != 19)
        return;
    // First, since closing the box pauses the run, which the stop then ends.
    HideTMCtrlBox();
    AtWork = 26;
    RunMode = 10;
    runEndStamp();
    DisableUTimer();
    if (uIN_Timer)
        uIN_Timer->stop();
    QApplication::beep();
    const int ms = pTimeVcl ? pTimeVcl->GetTimeDiff("RunTime") : 0;
    DspTitleComet2(getLanguage() == 1 ? u"Termination of the comet2"_s : u"強制終了 "_s,
                   RunTimeText(ms));
    showFinalClockCount(*this, ms);
    SetLastMinStackPointer(GetMinStackPointer());
    if (!mm)
        ShowMessage(u"Warning: NULL==mm\nThe *mm should have been non NULL.\nKExitExe(),KExitExe "
                    u"FC162AA9"_s);
    DeleteMachine();
    BusyState = 1;
    AtWork = 1;
    RunKind = 1;
    RunMode = 1;
    SetMemoHint(u'1');
    DspMryGridHint(u'1');
    MenuButtonItemEnabler01(u"x"_s, u"KExitExe()"_s);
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

int TMainForm::PollEscKey()
{
    QCoreApplication::processEvents();
    return EscFlag;
}

void TMainForm::EscKeyExe(QObject*, int key)
{
    if (key != Qt::Key_Escape)
        return;
    const bool fastDisabled = (RunFastToolButton && !RunFastToolButton->isEnabled()) ||
                              (RunFastMenuItem && !RunFastMenuItem->isEnabled());
    if (fastDisabled)
        SetEscFlag(1);
}

void TMainForm::EnableHaultToolButton(bool enabled)
{
    if (HaultToolButton)
        HaultToolButton->setEnabled(enabled);
}
