// Tests of the main window's run commands: stepping, stopping, speed, Esc and timer states.
#include "controller/tmainform.h"
#include "dialogs/msg_form.h"
#include "file_commands/source_files.h"
#include "foundation/run_state.h"
#include "machine/comet2.h"
#include "machine/machine_grids.h"
#include "platform/string_grid.h"
#include "support/quiet_form.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The blink and pause states are set through the label's WindowText palette colour, so that colour
// is what these tests compare.
QColor labelColour(const QLabel* label)
{
    return label->palette().color(QPalette::WindowText);
}

// A paused automatic-step run of a program that loads 7 and returns.
void pausedRun(TMForm& form)
{
    // The machine is built by hand instead of being assembled from source. The three words at 0 to
    // 2 are the program, PR is 0 and address 0 is decoded, so the first step can run at once. The
    // window takes the raw pointer; the end of the program or a forced stop sets it back to null.
    auto* m = new comet2;
    m->SetMryVal(0, 0x1210);
    m->SetMryVal(1, 7);
    m->SetMryVal(2, 0x8100);
    m->SetPR(0);
    m->Decode(0);
    MainForm->mm = m;
    // These placements make the step command see a paused automatic-step run: one instruction per
    // step, one press already counted and guard 2 held. The editor is read-only, as it is during
    // any run.
    currentRunState().place(Work::Paused);
    currentRunState().place(RunPhase::PausedStep);
    currentRunState().place(StepKind::OneInstruction);
    currentRunState().placeStepPresses(1);
    currentRunState().place(CommandGuard{2});
    form.Memo->setReadOnly(true);
}

TEST(RunCommands, StepPressBlinksTheStateLabel)
{
    QuietForm q;
    TMForm& f = q.form;
    pausedRun(f);
    // Flag 0 gives the Japanese label text, and flag 1, used further down, gives the English one.
    f.SetLangFlag(0);
    f.RunOneStepActionExecute();
    EXPECT_EQ(runCode(currentRunState().iRunState()), 2);
    EXPECT_EQ(MainForm->mm->GetRegVal(1), 7);
    EXPECT_EQ(f.StateLabel->text(), u"  ステップ 実行中(F6) "_s);
    EXPECT_TRUE(f.StateTimer->isActive());
    // The label blinks once a second. The tests do not fix which colour comes first, so two ticks
    // are checked for red and black in either order.
    EXPECT_EQ(f.StateTimer->interval(), 1000);
    // Two ticks give the two colours.
    f.StateTimerTimer();
    const QColor first = labelColour(f.StateLabel);
    f.StateTimerTimer();
    const QColor second = labelColour(f.StateLabel);
    EXPECT_NE(first, second);
    EXPECT_TRUE((first == QColor(Qt::red) && second == QColor(Qt::black)) ||
                (first == QColor(Qt::black) && second == QColor(Qt::red)));
    // The forced stop clears the run so that pausedRun can build a fresh one.
    f.KExitActionExecute();
    pausedRun(f);
    f.SetLangFlag(1);
    f.RunOneStepActionExecute();
    EXPECT_EQ(f.StateLabel->text(), u"     Run one step (F6)"_s);
    f.KExitActionExecute();
}

TEST(RunCommands, ClockAndExecutionCountsGoPastTwoToThe31AndTwoToThe32)
{
    QuietForm q;
    TMForm& f = q.form;
    // 0x7FFFFFFF is 2147483647 and 0xFFFFFFFF is 4294967295. One step must reach 2147483648 and
    // 4294967296, which a 32-bit signed or unsigned count would wrap.
    for (const int64_t nearLimit : {int64_t{0x7FFFFFFF}, int64_t{0xFFFFFFFF}}) {
        SCOPED_TRACE(nearLimit);
        pausedRun(f);
        MainForm->SetClockCount(nearLimit);
        MainForm->mm->SetExecCount(0, nearLimit);
        f.RunOneStepActionExecute();
        ASSERT_NE(MainForm->mm, nullptr);
        const QString next = QString::number(nearLimit + 1);
        EXPECT_EQ(MainForm->GetClockCount(), nearLimit + 1);
        EXPECT_EQ(MainForm->mm->GetExecCount(0), nearLimit + 1);
        // The clock label keeps a trailing space. The execution count of address 0 also shows in
        // the count column of the memory grid.
        EXPECT_EQ(f.jKazuLabel->text(), next + u" "_s);
        EXPECT_EQ(f.MryStrGrid->grid()->cell(memgrid::kCountCol, 0).trimmed(), next);
        f.KExitActionExecute();
    }
}

TEST(RunCommands, StepOnTheLastReturnEndsInTheEditingState)
{
    QuietForm q;
    TMForm& f = q.form;
    pausedRun(f);
    f.SetLangFlag(1);
    // The first step runs the load and the second runs the return, which ends the program and
    // gives back the editing state.
    f.RunOneStepActionExecute();
    f.RunOneStepActionExecute();
    EXPECT_EQ(MainForm->mm, nullptr);
    EXPECT_EQ(runCode(currentRunState().iRunState()), 0);
    EXPECT_FALSE(f.StateTimer->isActive());
    EXPECT_TRUE(f.StateLabel->text().isEmpty());
    EXPECT_FALSE(f.Memo->isReadOnly());
    EXPECT_TRUE(f.FileOpenToolButton->isEnabled());
    // The end of the program showed its box, which closes by itself.
    ASSERT_NE(MsgForm, nullptr);
    EXPECT_TRUE(MsgForm->isVisible());
    // The end-of-program box closes itself after 5000 ms.
    EXPECT_EQ(MsgForm->MsgTimer->interval(), 5000);
}

TEST(RunCommands, ForcedStopAlwaysLeavesTheEditingState)
{
    QuietForm q;
    TMForm& f = q.form;
    pausedRun(f);
    // The file button is disabled and the blink timer started first, so the test can see the stop
    // undo both.
    f.FileOpenToolButton->setEnabled(false);
    f.StateTimer->start();
    f.KExitActionExecute();
    EXPECT_EQ(MainForm->mm, nullptr);
    EXPECT_EQ(currentRunState().AtWork(), Work::Ready);
    EXPECT_EQ(runCode(currentRunState().iRunState()), 0);
    EXPECT_FALSE(f.StateTimer->isActive());
    EXPECT_FALSE(f.Memo->isReadOnly());
    EXPECT_TRUE(f.FileOpenToolButton->isEnabled());
    // Refused by the controller, the window steps still run.
    currentRunState().place(CommandGuard{3});
    f.KExitActionExecute();
    EXPECT_EQ(runCode(currentRunState().iRunState()), 0);
}

TEST(RunCommands, RunAgainStopsTheBlinkAndResumes)
{
    QuietForm q;
    TMForm& f = q.form;
    pausedRun(f);
    // With no press counted, this step press goes through the first-press path before RunAgain
    // resumes. RunAgain restarts uTimer and stops the blink.
    currentRunState().placeStepPresses(0);
    f.RunOneStepActionExecute();
    f.RunAutoStepAgainActionExecute();
    EXPECT_EQ(currentRunState().AtWork(), Work::AutoStepResumed);
    EXPECT_TRUE(f.uTimer->isActive());
    EXPECT_FALSE(f.StateTimer->isActive());
    EXPECT_TRUE(f.StateLabel->text().isEmpty());
    EXPECT_EQ(runCode(currentRunState().iRunState()), 2);
    f.KExitActionExecute();
}

TEST(RunCommands, SpeedBarSetsBothRunTimers)
{
    QuietForm q;
    TMForm& f = q.form;
    // Position 10 gives 1 ms and position 3 gives 850 ms, the same values as
    // TMainForm::AutoStepIntervalOf. Both run timers receive the interval.
    f.SpeedTrackBar->setValue(10);
    EXPECT_EQ(f.uTimer->interval(), 1);
    EXPECT_EQ(f.uIN_Timer->interval(), 1);
    f.SpeedTrackBar->setValue(3);
    EXPECT_EQ(f.uTimer->interval(), 850);
    EXPECT_EQ(f.uIN_Timer->interval(), 850);
}

TEST(RunCommands, HaltAndEscAskOnlyARunningFastRunToStop)
{
    QuietForm q;
    TMForm& f = q.form;
    RunState& state = currentRunState();
    state.place(FastRunStop::None);
    // Halt sets no stop request until MenuButtonItemEnabler01 has put the controls in their
    // fast-run state.
    f.OnHaultToolButtonClick();
    EXPECT_EQ(state.fastRunStopAsked(), FastRunStop::None);
    MainForm->MenuButtonItemEnabler01(RunControls::FastRun, u"test"_s);
    f.OnHaultToolButtonClick();
    EXPECT_EQ(state.fastRunStopAsked(), FastRunStop::EscKey);

    // With the key preview on, Esc typed into the editor reaches the run control.
    state.place(FastRunStop::None);
    // With key preview on, an Esc sent to the editor reaches the run control. With preview off,
    // the same event sets nothing.
    f.SetKeyPreview(true);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(f.Memo, &esc);
    EXPECT_EQ(state.fastRunStopAsked(), FastRunStop::EscKey);
    f.SetKeyPreview(false);
    state.place(FastRunStop::None);
    QCoreApplication::sendEvent(f.Memo, &esc);
    EXPECT_EQ(state.fastRunStopAsked(), FastRunStop::None);
}

TEST(RunCommands, OpeningAFileTakesTheBreakPointMarkAway)
{
    QuietForm q;
    TMForm& f = q.form;
    StringGrid* grid = f.MryStrGrid->grid();
    // The break point is marked as "BkP" in column 0 of row 6600. The file chooser is replaced by
    // a lambda that returns the file just written, so no dialog opens.
    grid->setCell(0, 6600, u"BkP"_s);
    MainForm->SetBreakPoint(6600);
    QTemporaryDir folder;
    const QString path = folder.filePath(u"open.txt"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("MAIN\tSTART\n\tRET\n\tEND\n");
    file.close();
    f.files().chooseOpenFile() = [path](const FileDialogRequest&) { return path; };
    f.files().OnFileOpenMenuItemClick();
    EXPECT_EQ(f.files().GetFilenameAtPresent(), path);
    EXPECT_TRUE(grid->cell(0, 6600).isEmpty());
    EXPECT_EQ(MainForm->GetBreakPointRow(), -1);
}

TEST(RunCommands, ClosingDuringAFastRunStopsTheRunFirst)
{
    QuietForm q;
    TMForm& f = q.form;
    // Guard 4 stands for a fast run in progress. The close query refuses, records a WindowClosed
    // stop request and asks for the window to close after the run. The guard is put back to 0 at
    // the end.
    currentRunState().place(CommandGuard{4});
    currentRunState().place(FastRunStop::None);
    EXPECT_FALSE(f.OnFormCloseQuery());
    EXPECT_EQ(currentRunState().fastRunStopAsked(), FastRunStop::WindowClosed);
    EXPECT_TRUE(currentRunState().closeAfterFastRun());
    currentRunState().place(CommandGuard{0});
}

TEST(RunCommands, ClosingTheTimeMachineBoxLeavesThePausedState)
{
    QuietForm q;
    TMForm& f = q.form;
    f.SetLangFlag(1);
    // Pausing leaves run code 2 and a black "実行中" label, even with language flag 1.
    f.EnterPauseState();
    EXPECT_EQ(currentRunState().AtWork(), Work::Paused);
    EXPECT_EQ(currentRunState().RunMode(), RunPhase::PausedStep);
    EXPECT_EQ(runCode(currentRunState().iRunState()), 2);
    EXPECT_EQ(f.StateLabel->text(), u"     実行中"_s);
    EXPECT_EQ(labelColour(f.StateLabel), QColor(Qt::black));
}

} // namespace

namespace {

TEST(RunCommands, TimerStatesAreSavedAndGivenBack)
{
    QuietForm q;
    TMForm& f = q.form;
    f.uTimer->start();
    f.uIN_Timer->stop();
    f.StateTimer->start();
    // Saving stops the two run timers but leaves the blink timer running. Restoring restarts only
    // the timers that were active when saved. uIN_Timer, started between the two calls, is stopped
    // again.
    f.SaveTimerStates();
    EXPECT_FALSE(f.uTimer->isActive());
    EXPECT_FALSE(f.uIN_Timer->isActive());
    // The state label goes on blinking during the question.
    EXPECT_TRUE(f.StateTimer->isActive());
    f.uIN_Timer->start();
    f.RestoreTimerStates();
    EXPECT_TRUE(f.uTimer->isActive());
    EXPECT_FALSE(f.uIN_Timer->isActive());
    EXPECT_TRUE(f.StateTimer->isActive());
    // These timers are stopped by hand at the end of the test.
    f.uTimer->stop();
    f.StateTimer->stop();
}

} // namespace
