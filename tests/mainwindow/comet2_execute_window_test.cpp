// The window side of the machine tests: what a run shows in the window around it.
#include "foundation/run_state.h"
#include "support/window_machine_fixture.h"

#include <QCoreApplication>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

using ExecuteTest = WindowMachineFixture;

// ST GR1 at address 6800, the spare slot just past the last word 6799, is refused during an
// automatic run. The step returns -99, the run goes back to Ready, the timer stops and the word at
// 6800 stays 0.
TEST_F(ExecuteTest, StoreAtTheMemoryEndStopsWithTwoBoxes)
{
    comet2& m = newMachine();
    // The run is marked automatic and the timer started first, so the test can see the stop undo
    // both.
    currentRunState().place(Work::AutoStepRun);
    timer->start();
    load(0, {0x1110, 6800});
    startAt(0);
    EXPECT_EQ(step(), -99);
    EXPECT_EQ(m.GetRunState(), 's');
    EXPECT_EQ(currentRunState().AtWork(), Work::Ready);
    EXPECT_FALSE(timer->isActive());
    // The first box comes from the store itself and the second tells that the timer was turned
    // off.
    ASSERT_EQ(boxes.texts.size(), 2);
    EXPECT_EQ(boxes.requests[0].caption, u"実行時 エラー"_s);
    EXPECT_TRUE(boxes.texts[0].endsWith(u"MsgST511, EFC74CE7, st511(), mST512"_s));
    EXPECT_EQ(boxes.texts[1], u"An Error has occurred.\n(MaxMemory <= AdrEf)\n\n"
                              u"It got mTimer disabled.\nMsgComet21   EED12035"_s);
    EXPECT_EQ(m.GetMryVal(6800), 0);
}

TEST_F(ExecuteTest, UnregisteredCodeStopsTheRun)
{
    // Language 1 asks for the English texts checked below.
    controller->Language = 1;
    // With the time machine on, its recorder refuses the code first, with a box of its own.
    controller->SetRBonFlag(0);
    comet2& m = newMachine();
    // The leading 0x0000 runs as an ordinary first step, so the timer can be started before PR
    // reaches the unregistered word at address 1, which the box names as #6000 at #0001.
    load(0, {0x0000, 0x6000, 10});
    startAt(0);
    ASSERT_EQ(step(), 0);
    timer->start();
    EXPECT_EQ(step(), -99);
    EXPECT_EQ(m.GetRunState(), 's');
    EXPECT_FALSE(timer->isActive());
    ASSERT_EQ(boxes.texts.size(), 1);
    // The box is the machine's own message with its tag on a new line, so the checks below pin
    // parts of that same message.
    EXPECT_EQ(boxes.texts[0], m.UnregisteredCodeMsg() + u"\nC4122C0B"_s);
    EXPECT_TRUE(boxes.texts[0].startsWith(
        u"An unregistered machine code of\n#6000\nis going to be executed\n"
        u"at PR(Program Register or Program Counter)\n=#0001=dec1.\n\n"
        u"The comet2 is goint to be out of control.\n"_s));
    EXPECT_TRUE(boxes.texts[0].contains(u"926BD12A <----------- AE7E1FC74575"_s));
    EXPECT_TRUE(windowTitle().contains(u"The comet2 is terminated."_s));
    // PR is left on the refused word, not moved past it.
    EXPECT_EQ(m.GetPR(), 1);
}

TEST_F(ExecuteTest, RetAtDepthZeroEndsTheProgram)
{
    // order records which window callbacks fire and in what sequence. A final "state" entry is
    // added only if the command guard has been released once step() returns.
    std::vector<QString> order;
    QString endText;
    QString endCaption;
    int endMs = 0;
    int runState = -1;
    controller->onHideTMCtrlBox = [&] { order.push_back(u"hide"_s); };
    controller->onShowAutoCloseMsg = [&](const QString& text, const QString& caption, int ms) {
        order.push_back(u"box"_s);
        endText = text;
        endCaption = caption;
        endMs = ms;
    };
    // The commands stay held, as the run command holds them, until the end is shown.
    currentRunState().place(CommandGuard::AutoStepRun);
    // guard reads the current command guard as a plain code, so it can be compared both with the
    // held AutoStepRun and with 0.
    auto guard = [] { return runCode(currentRunState().iRunState()); };
    controller->onKeepCurrentFileAsRecent = [&] {
        order.push_back(u"recent"_s);
        // When the file is kept as recent, the end box has already been shown, yet the guard must
        // still hold.
        EXPECT_EQ(guard(), runCode(CommandGuard::AutoStepRun));
    };
    controller->Language = 1;
    newMachine();
    // A 0x0000 word, then RET at call depth zero: the first step goes on (0) and the second ends
    // the program (-1).
    load(0, {0x0000, 0x8100});
    startAt(0);
    timer->start();
    ASSERT_EQ(step(), 0);
    EXPECT_EQ(step(), -1);
    runState = guard();
    if (runState != runCode(CommandGuard::AutoStepRun))
        order.push_back(u"state"_s);
    // One clock for each executed word, so the two instructions give 2.
    EXPECT_EQ(controller->GetClockCount(), 2);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(order, (std::vector<QString>{u"hide"_s, u"box"_s, u"recent"_s, u"state"_s}));
    EXPECT_TRUE(endText.startsWith(u"The program has come to an end\nin "_s));
    EXPECT_TRUE(endText.endsWith(u"."_s));
    EXPECT_EQ(endCaption, u"End of the program"_s);
    // The end box closes on its own after 5000 ms.
    EXPECT_EQ(endMs, 5000);
    // Only after everything else is the guard released to 0, which is why "state" comes last in
    // order.
    EXPECT_EQ(runState, 0);
    EXPECT_TRUE(windowTitle().contains(u"End of the programme."_s));
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(ExecuteTest, ExitEndsWithItsOwnBox)
{
    // With the time machine on, its recorder refuses EXIT first, with a box of its own.
    controller->SetRBonFlag(0);
    newMachine();
    load(0, {0x8800});
    startAt(0);
    // The single EXIT word ends the program at the first step with -1, not the -99 of a stop, and
    // shows one information box that points to RET.
    EXPECT_EQ(step(), -1);
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].caption, u"実行 終了"_s);
    EXPECT_EQ(boxes.requests[0].icon, MsgIcon::Information);
    EXPECT_EQ(boxes.texts[0],
              u"プログラムは終端に達しました。\nただし、EXIT は過去のCASLの命令です。\n"
              u"現在のCASL2では、RET　命令を使います。\nmT357788Z"_s);
    EXPECT_TRUE(windowTitle().contains(u"EXIT による 実行終了 "_s));
}

TEST_F(ExecuteTest, SvcHandsTheCodeToItsHandlerAndMovesOn)
{
    std::vector<int> codes;
    int prDuringCall = -1;
    comet2& m = newMachine();
    controller->onShowOutWindow = [&](const QString&) { codes.push_back(2); };
    controller->onAskInText = [&](const QString&) {
        codes.push_back(0xBB01);
        // PR is read inside the handler: 2 shows that the second SVC still sits at its own address
        // while its code is handled, and moves to 4 only afterwards.
        prDuringCall = m.GetPR();
        return QString();
    };
    // GR1 = 1 makes the first SVC's effective address 0x0001 + GR1 = 2, the code that reaches the
    // out-window handler. The second SVC at address 2 carries 0xBB01 directly, and that code
    // reaches the input handler.
    m.SetRegWord(1, 1);
    load(0, {0xF001, 0x0001, 0xF000, 0xBB01});
    currentRunState().place(Work::AutoStepRun);
    timer->start();
    startAt(0);
    EXPECT_EQ(step(), 0);
    EXPECT_TRUE(timer->isActive()) << "an automatic run goes on after the call";
    currentRunState().place(Work::Paused);
    EXPECT_EQ(step(), 0);
    EXPECT_FALSE(timer->isActive()) << "a paused run keeps the timer off";
    EXPECT_EQ(codes, (std::vector<int>{2, 0xBB01}));
    EXPECT_EQ(prDuringCall, 2);
    EXPECT_EQ(m.GetPR(), 4);
}

TEST_F(ExecuteTest, BreakPointPausesBeforeItsInstruction)
{
    std::vector<QObject*> pauses;
    controller->onRunOneStepExe = [&](QObject* sender) { pauses.push_back(sender); };
    comet2& m = newMachine();
    // JUMP 10 at address 0 and LAD GR1,5 at 10, with the break point on row 10.
    load(0, {0x6400, 10});
    load(10, {0x1210, 5, 0x0000});
    controller->BreakPointRow = 10;
    currentRunState().place(Work::AutoStepRun);
    m.SetPR(0);
    // RunTimer is called directly, after PR is set and address 0 decoded, so the sender handed to
    // the pause callback can be compared.
    m.Decode(0);
    QObject sender;
    EXPECT_EQ(m.RunTimer(&sender), StepOutcome::GoOn);
    // The JUMP ran and PR reached 10, but the LAD there has not run: GR1 is still 0 and the run is
    // paused in step mode.
    EXPECT_EQ(m.GetPR(), 10);
    EXPECT_EQ(m.GetRegVal(1), 0);
    EXPECT_EQ(currentRunState().AtWork(), Work::Paused);
    EXPECT_EQ(currentRunState().RunMode(), RunPhase::PausedStep);
    EXPECT_EQ(pauses, std::vector<QObject*>{&sender});
    EXPECT_TRUE(windowTitle().contains(u"ブレイクポイント"_s));
    // Stepping on from the break point does not pause again.
    EXPECT_EQ(m.RunTimer(&sender), StepOutcome::GoOn);
    EXPECT_EQ(m.GetRegVal(1), 5);
    EXPECT_EQ(pauses.size(), 1);
}

// The machine changes the run state in the core, the whole of it as the pause sets it.
TEST_F(ExecuteTest, TheMachinePausesTheWholeRunStateInTheCore)
{
    // An empty pause callback, so only the state change made by the machine itself is seen.
    controller->onRunOneStepExe = [](QObject*) {};
    comet2& m = newMachine();
    load(0, {0x0000, 0x0000});
    controller->BreakPointRow = 1;
    const RunState::Values running{Work::AutoStepRun, StepKind::OneInstruction, Busy::Working,
                                   RunPhase::AutoStepOrFile, CommandGuard::AutoStepRun};
    currentRunState().place(running);
    m.SetPR(0);
    m.Decode(0);
    EXPECT_EQ(m.RunTimer(nullptr), StepOutcome::GoOn);
    RunState::Values paused = running;
    paused.atWork = Work::Paused;
    paused.runMode = RunPhase::PausedStep;
    // Only atWork and runMode differ from the running values; every other field keeps what was
    // placed.
    EXPECT_EQ(currentRunState().values(), paused);
}

TEST_F(ExecuteTest, BreakPointWithoutStepCommandStillStopsTheTimer)
{
    comet2& m = newMachine();
    load(0, {0x0000, 0x0000});
    // No onRunOneStepExe handler is set here. The break point on row 1 still stops the timer after
    // the first 0x0000 word, leaving PR at 1.
    controller->BreakPointRow = 1;
    currentRunState().place(Work::AutoStepRun);
    timer->start();
    startAt(0);
    EXPECT_EQ(step(), 0);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(m.GetPR(), 1);
}

TEST_F(ExecuteTest, TraceBoxesScrollTheGrids)
{
    newMachine();
    // Fixed sizes, a shown form and processed events give the grids real geometry, so their top
    // rows mean something.
    mryView->resize(400, 230);
    stackView->resize(400, 230);
    form.show();
    QCoreApplication::processEvents();
    // With both trace boxes checked, each step scrolls the memory and stack grids.
    controller->MryCheckBox->setChecked(true);
    controller->StackCheckBox->setChecked(true);
    load(0, {0x6400, 3000});
    load(3000, {0x7000, 1});
    startAt(0);
    ASSERT_EQ(step(), 0);
    // After JUMP 3000, the memory grid's top row is the target, 3000.
    EXPECT_EQ(mry()->topRow(), 3000);
    // The PUSH at 3000 takes SP from 0xFFFF to 0xFFFE. Stack rows are SP - 65036, so SP 0xFFFE is
    // row 498 and the top row is 497.
    ASSERT_EQ(step(), 0);
    // One row above the stack pointer stays in view.
    EXPECT_EQ(stack()->topRow(), 0xFFFE - 65036 - 1);
}

TEST_F(ExecuteTest, ClockLabelShowsTheCountAndRate)
{
    newMachine();
    controller->SetClockCount(99);
    // With 0 ms no rate can be worked out and the call returns -1. With 50 ms it returns 0 and
    // writes the label: 99 clocks / 0.050 s = 1980.0 Hz.
    EXPECT_EQ(controller->DspClockCount(0), -1);
    EXPECT_EQ(controller->DspClockCount(50), 0);
    EXPECT_EQ(controller->jKazuLabel->text(),
              u"99 clocks in 50 ミリ秒\n1980.0 Hz : Clock Frequency"_s);
}

TEST_F(ExecuteTest, AfterStepSelectsRowsAndRegisters)
{
    comet2& m = newMachine();
    load(0, {0x0000, 0x1230, 7, 0x6400, 0});
    startAt(0);
    ASSERT_EQ(step(), 0);
    // The next instruction, LAD GR3, is two rows long and names GR3.
    EXPECT_EQ(mry()->selection(), (GridRect{1, 1, 7, 2}));
    EXPECT_EQ(reg()->selection(), (GridRect{2, 4, 7, 4}));
    EXPECT_EQ(bits()->selection(), (GridRect{0, 15, 0, 15}));
    // The stack row for SP 0xFFFF is 0xFFFF - 65036 = 499.
    EXPECT_EQ(stack()->selection(), (GridRect{1, 499, 7, 499}));
    ASSERT_EQ(step(), 0);
    // JUMP names no register.
    EXPECT_EQ(reg()->selection(), (GridRect{0, 0, 0, 0}));
    // Once PR is 3, the selection moves to the two words of the JUMP at rows 3 and 4.
    EXPECT_EQ(mry()->selection(), (GridRect{1, 3, 7, 4}));
    EXPECT_EQ(m.GetPR(), 3);
}
} // namespace
