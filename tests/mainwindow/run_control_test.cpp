// Tests of the run controller: speeds, clock texts, pausing, stepping, break points and stops.
#include "assembler/pipeline/game_run_tails.h"
#include "foundation/run_state.h"
#include "foundation/time_vcl.h"
#include "platform/clock.h"
#include "support/window_machine_fixture.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QSlider>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// The controller with the run controls of the window, a time meter whose run
// phase the test sets, and the sum program of the machine tests loaded as an
// assembly leaves it.
class RunControlTest : public WindowMachineFixture {
protected:
    // The constructor creates widgets and a timer under the object names BindFormControls looks up
    // by name. The speed bar at 9 gives a 10 ms run interval. The clock counter is replaced by a
    // lambda that returns nowNs, so each test sets the time itself, and the global meter pTimeVcl
    // points at this fixture's meter. The destructor puts both back.
    RunControlTest()
    {
        inTimer = new QTimer(&form);
        inTimer->setObjectName(u"uIN_Timer"_s);
        for (const char* name : {"HaultToolButton", "RunFastToolButton", "AssembleToolButton",
                                 "RunOneStepToolButton", "RunAutoStepAgainToolButton"}) {
            auto* b = new QToolButton(&form);
            b->setObjectName(QString::fromLatin1(name));
        }
        auto* bar = new QSlider(&form);
        bar->setObjectName(u"SpeedTrackBar"_s);
        bar->setRange(0, 10);
        bar->setValue(9);
        memo = new QPlainTextEdit(&form);
        memo->setObjectName(u"Memo"_s);
        memo->setPlainText(u"L1\nL2\nL3\nL4"_s);
        controller->BindFormControls(&form);
        controller->Comet2Title = u"COMET2 Vorkenta   "_s;
        controller->FullTitlePrefix = u"CASL2/COMET2 Vorkenta   "_s;
        // Held as the window's run command holds them; the run's end frees them.
        currentRunState().place(CommandGuard::AutoStepRun);
        ClockSources sources;
        // The counter ignores the real clock, returns the nanoseconds held in nowNs and always
        // returns true.
        sources.counter = [this](int64_t* c) {
            *c = nowNs;
            return true;
        };
        previousClocks = setClockSources(sources);
        previousMeter = pTimeVcl;
        pTimeVcl = &meter;
        meter.SetTimeFunction(0);
    }
    ~RunControlTest() override
    {
        // A run that ends or is stopped leaves mm null, so this deletes only a machine a test left
        // behind.
        delete controller->mm;
        controller->mm = nullptr;
        pTimeVcl = previousMeter;
        setClockSources(previousClocks);
    }

    // The machine made and loaded as the assembly leaves it, handed to the controller.
    comet2& loadedMachine()
    {
        // Memory holds three blocks, at 0, 20 and 30, and the highest address is set to 33.
        // release() hands ownership to the controller, and the returned reference stays valid
        // until the controller deletes the machine.
        comet2& m = newMachine();
        load(0, {0x1210, 5, 0x1220, 0, 0x8000, 20, 0x2110, 30, 0x6200, 4, 0x1120, 31, 0x5220, 2,
                 0x1120, 32, 0x8100});
        load(20, {0x7001, 0, 0x7130, 0x2423, 0x8100});
        load(30, {1, 0, 0});
        m.set_max_memory(33, QString());
        controller->mm = machine.release();
        return m;
    }

    // The automatic-step run as the command starts it.
    comet2& startedRun()
    {
        comet2& m = loadedMachine();
        currentRunState().place(Work::AutoStepRun);
        currentRunState().place(StepKind::OneInstruction);
        currentRunState().place(RunPhase::AutoStepOrFile);
        currentRunState().placeStepPresses(0);
        // The run tail returns 0 when the run starts. As test
        // AutoStepStartPrimesTheMachineAtItsStart shows, it leaves PR at 0 with GR1 1 and GR2 0.
        EXPECT_EQ(AutoStepRunTail(false), 0);
        return m;
    }

    // The fake clock moves from 0 to ms × 1000000 ns between Start and RunEnd, so the meter
    // records exactly ms milliseconds. For example, 40 becomes 40000000 ns.
    void runPhaseOf(int ms)
    {
        nowNs = 0;
        meter.Start();
        nowNs = int64_t(ms) * 1000000;
        meter.RunEnd();
    }

    // Returns 1 once the controller's machine is gone, meaning the run has ended or been stopped.
    int tick()
    {
        controller->TimerTimerExe(timer);
        return controller->mm ? 0 : 1;
    }

    QTimer* inTimer = nullptr;
    QPlainTextEdit* memo = nullptr;
    int64_t nowNs = 0;
    CTimeVcl meter;
    CTimeVcl* previousMeter = nullptr;
    ClockSources previousClocks;
};

TEST(SpeedTable, PositionsGiveTheirIntervals)
{
    // Positions 0 to 10 index this table. Any position outside that range, such as -1, 11 or 1000,
    // gives 1 ms.
    const int expected[] = {2000, 2000, 1000, 850, 700, 500, 200, 100, 50, 10, 1};
    for (int position = 0; position <= 10; ++position)
        EXPECT_EQ(TMainForm::AutoStepIntervalOf(position), expected[position]) << position;
    for (int other : {-1, 11, 1000})
        EXPECT_EQ(TMainForm::AutoStepIntervalOf(other), 1) << other;
}

// The run time appears both before and after the end-of-run text. The English form shows "250
// msec"; the Japanese form shows 1000 ms as "1.0 秒".
TEST_F(RunControlTest, EndOfRunTitleNamesTheRunTimeTwice)
{
    controller->setLanguage(1);
    controller->DspEndOfRunTitle(250);
    EXPECT_EQ(windowTitle(), u"CASL2/COMET2 Vorkenta   250 msec   End of Run     250 msec"_s);
    controller->setLanguage(0);
    controller->DspEndOfRunTitle(1000);
    EXPECT_EQ(windowTitle(), u"CASL2/COMET2 Vorkenta   1.0 秒   実行終了     1.0 秒"_s);
}

TEST_F(RunControlTest, ClockCountText)
{
    controller->setLanguage(1);
    auto* label = form.findChild<QLabel*>(u"jKazuLabel"_s);
    label->setText(u"kept"_s);
    controller->SetClockCount(120);
    // With 0 ms, no frequency can be computed, so the call returns -1 and leaves the label alone.
    // 120 clocks in 40 ms is 120 / 0.040 = 3000.0 Hz.
    EXPECT_EQ(controller->DspClockCount(0), -1);
    EXPECT_EQ(label->text(), u"kept"_s);
    EXPECT_EQ(controller->DspClockCount(40), 0);
    EXPECT_EQ(label->text(), u"120 clocks in 40 msec\n3000.0 Hz : Clock Frequency"_s);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::red));
}

TEST_F(RunControlTest, ClockFrequencyTexts)
{
    struct Case {
        int64_t clocks;
        int ms;
        int result;
        const char16_t* text;
    };
    // 120000 clocks in 40 ms is 3000000 Hz, shown as 3.00 M. 2600000000 clocks in 43 s is about
    // 60.465 M, rounded to 60.47, and 43000 ms is written in seconds. 5000000000 clocks, above
    // 2^32, in 100 s gives 50.00 M. 900 clocks in 2 ms gives 450.00 K. 1000 clocks in 1 ms is
    // exactly 1 MHz but stays in the K form. 0 ms returns -1.
    const Case cases[] = {
        {120000, 40, 0, u"120000 clocks in 40 msec\n3.00  M Hz : Clock Frequency"},
        {2'600'000'000, 43000, 0,
         u"2600000000 clocks in 43.0 seconds\n60.47  M Hz : Clock Frequency"},
        {5'000'000'000, 100000, 0,
         u"5000000000 clocks in 100.0 seconds\n50.00  M Hz : Clock Frequency"},
        {900, 2, 0, u"900 clocks in 2 msec\n450.00  K Hz : Clock Frequency"},
        {1000, 1, 0, u"1000 clocks in 1 msec\n1000.00  K Hz : Clock Frequency"},
        {5000, 0, -1, u"5000 clocks in 1 msec or less, the Clock\nFrequency is not available."},
    };
    controller->setLanguage(1);
    auto* label = form.findChild<QLabel*>(u"jKazuLabel"_s);
    for (const Case& c : cases) {
        runPhaseOf(c.ms);
        controller->SetClockCount(c.clocks);
        EXPECT_EQ(controller->DspClockFrequency(), c.result);
        EXPECT_EQ(label->text(), QString::fromUtf16(c.text));
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::red));
    }
}

TEST_F(RunControlTest, AutoStepStartPrimesTheMachineAtItsStart)
{
    comet2& m = startedRun();
    EXPECT_EQ(m.GetPR(), 0);
    EXPECT_EQ(controller->GetClockCount(), 0);
    EXPECT_TRUE(timer->isActive());
    // Position 9 of the speed bar.
    EXPECT_EQ(timer->interval(), 10);
    EXPECT_EQ(m.GetR1(), 1);
    EXPECT_EQ(m.GetR2(), 0);
    EXPECT_EQ(windowTitle(), u"COMET2 Vorkenta      演算実行中    "_s);
}

TEST_F(RunControlTest, AutomaticRunEndsWithTheRunTimeAndNoMachine)
{
    // The auto-close box is replaced by a counter, so the test can check that exactly one box is
    // shown.
    int boxesShown = 0;
    controller->onShowAutoCloseMsg = [&](const QString&, const QString&, int) { ++boxesShown; };
    startedRun();
    int ticks = 0;
    // The cap of 1000 ticks keeps a run that never ends from hanging the test. The tick that ends
    // the run is not counted by the loop, hence the + 1. The total of 41 matches the clock count
    // the fast run of the same program reaches.
    while (tick() == 0 && ticks < 1000)
        ++ticks;
    EXPECT_EQ(ticks + 1, 2 + 5 * 7 + 4);
    EXPECT_EQ(controller->mm, nullptr);
    EXPECT_EQ(boxesShown, 1);
    EXPECT_EQ(currentRunState().RunMode(), RunPhase::Ended);
    EXPECT_EQ(currentRunState().BusyState(), Busy::Ready);
    // After a normal end, Work stays AutoStepRun. A forced stop sets it to Ready instead.
    EXPECT_EQ(currentRunState().AtWork(), Work::AutoStepRun);
    EXPECT_EQ(runCode(currentRunState().iRunState()), 0);
    EXPECT_FALSE(memo->isReadOnly());
    EXPECT_TRUE(windowTitle().endsWith(u"   実行終了    "_s)) << windowTitle().toStdString();
    EXPECT_TRUE(windowTitle().contains(u"ミリ秒"_s) || windowTitle().contains(u"秒"_s));
    // A tick that comes late finds no machine and does nothing.
    EXPECT_EQ(tick(), 1);
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.value(0).toStdString();
}

TEST_F(RunControlTest, FirstPressPausesAndTheNextStepsOnce)
{
    // Two ticks bring PR to 4. The first press only pauses and executes nothing, so PR stays 4.
    // The second press executes one instruction, moving PR to 20 and the clock to 3.
    comet2& m = startedRun();
    tick();
    tick();
    ASSERT_EQ(m.GetPR(), 4);

    controller->StepJExecute(nullptr);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(currentRunState().AtWork(), Work::Paused);
    EXPECT_EQ(currentRunState().RunMode(), RunPhase::PausedStep);
    EXPECT_EQ(m.GetPR(), 4);
    EXPECT_EQ(windowTitle(), u"COMET2 Vorkenta      一時 停止 -> ステップ実行   "_s);

    controller->StepJExecute(nullptr);
    EXPECT_EQ(m.GetPR(), 20);
    EXPECT_EQ(controller->GetClockCount(), 3);
    EXPECT_EQ(windowTitle(), u"COMET2 Vorkenta      1 ステップ実行   "_s);
    EXPECT_EQ(form.findChild<QLabel*>(u"jKazuLabel"_s)->text(), u"3 "_s);

    // The resume resets the press count to 0 and restarts the run timer, and the next tick moves
    // PR from 20 to 22.
    controller->RunAgain();
    EXPECT_EQ(currentRunState().AtWork(), Work::AutoStepResumed);
    EXPECT_EQ(currentRunState().RunMode(), RunPhase::PausedStep);
    EXPECT_EQ(currentRunState().BusyState(), Busy::Working);
    EXPECT_EQ(currentRunState().stepPresses(), 0);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(windowTitle(), u"COMET2 Vorkenta      連続実行再開   "_s);
    tick();
    EXPECT_EQ(m.GetPR(), 22);
}

TEST_F(RunControlTest, ResumeOfAnInTransferRestartsItsOwnTimer)
{
    startedRun();
    controller->StepJExecute(nullptr);
    // When the step kind is InTextOnTimer, the resume restarts uIN_Timer instead of the run timer
    // and sets Work back to AutoStepRun, not AutoStepResumed.
    currentRunState().place(StepKind::InTextOnTimer);
    controller->RunAgain();
    EXPECT_EQ(currentRunState().AtWork(), Work::AutoStepRun);
    EXPECT_TRUE(inTimer->isActive());
    EXPECT_FALSE(timer->isActive());
}

TEST_F(RunControlTest, SteppingThroughTheLastReturnEndsTheRun)
{
    comet2& m = newMachine();
    load(0, {0x1210, 7, 0x8100});
    controller->mm = machine.release();
    currentRunState().place(Work::AutoStepRun);
    currentRunState().place(RunPhase::AutoStepOrFile);
    // The first press pauses, the second runs the load (GR1 becomes 7) and the third runs the
    // return. A run ended by stepping leaves Work at Ready and the phase at Ended.
    AutoStepRunTail(false);
    controller->StepJExecute(nullptr);
    controller->StepJExecute(nullptr);
    ASSERT_EQ(m.GetRegVal(1), 7);
    controller->StepJExecute(nullptr);
    EXPECT_EQ(controller->mm, nullptr);
    EXPECT_EQ(currentRunState().AtWork(), Work::Ready);
    EXPECT_EQ(currentRunState().RunMode(), RunPhase::Ended);
    EXPECT_EQ(runCode(currentRunState().iRunState()), 0);
    // A press after the end touches no machine.
    controller->StepJExecute(nullptr);
    EXPECT_EQ(controller->mm, nullptr);
}

TEST_F(RunControlTest, BreakPointPausesTheAutomaticRun)
{
    comet2& m = startedRun();
    // The run pauses with PR at the break point, 6, before executing that instruction. The loop is
    // capped at 100 ticks so a missed break point cannot hang the test.
    controller->SetBreakPoint(6);
    int ticks = 0;
    while (currentRunState().AtWork() != Work::Paused && ticks < 100) {
        tick();
        ++ticks;
    }
    EXPECT_EQ(m.GetPR(), 6);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(currentRunState().RunMode(), RunPhase::PausedStep);
    EXPECT_EQ(windowTitle(), u"COMET2 Vorkenta      ブレイクポイント   "_s);
    // The next press executes the instruction at the break point.
    controller->StepJExecute(nullptr);
    EXPECT_EQ(m.GetPR(), 8);
}

TEST_F(RunControlTest, ForcedStopDeletesTheMachineWithTheRunTime)
{
    controller->setLanguage(1);
    startedRun();
    tick();
    // The forced stop frees the machine and sets the phase to Loaded rather than Ended. It shows
    // the English termination title and no message box.
    controller->KExitExe();
    EXPECT_EQ(controller->mm, nullptr);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(currentRunState().AtWork(), Work::Ready);
    EXPECT_EQ(currentRunState().RunKind(), StepKind::OneInstruction);
    EXPECT_EQ(currentRunState().RunMode(), RunPhase::Loaded);
    EXPECT_EQ(currentRunState().BusyState(), Busy::Ready);
    EXPECT_TRUE(windowTitle().startsWith(u"COMET2 Vorkenta   "_s));
    EXPECT_TRUE(windowTitle().contains(u"   Termination of the comet2   "_s));
    EXPECT_TRUE(boxes.texts.isEmpty());
}

// Which of the step command, the resume and the forced stop act in each run state.
TEST_F(RunControlTest, StateGuards)
{
    // The raw Work and RunPhase numbers are cast to their enums. The step command acts if Busy
    // goes from Working to Ready, RunAgain acts if Busy goes from Ready to Working, and KExitExe
    // acts if it frees the machine. For example, {1, 8} lets the step command act but not the
    // other two, while {13, 8} lets all three act.
    struct Case {
        int atWork;
        int runMode;
        bool stepActs;
        bool againActs;
        bool exitActs;
    };
    const Case cases[] = {
        {1, 1, false, false, false},   {1, 3, false, false, false}, {12, 9, true, false, true},
        {13, 8, true, true, true},     {19, 8, true, false, true},  {28, 13, false, false, false},
        {26, 10, false, false, false}, {1, 8, true, false, false},  {13, 3, true, false, true},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh machine. The state is placed again before each command, because
        // the command before it may have changed that state.
        loadedMachine();
        currentRunState().place(Work{c.atWork});
        currentRunState().place(RunPhase{c.runMode});
        currentRunState().place(StepKind::OneInstruction);
        currentRunState().placeStepPresses(0);
        currentRunState().place(Busy::Working);
        controller->StepJExecute(nullptr);
        EXPECT_EQ(currentRunState().BusyState() == Busy::Ready, c.stepActs)
            << c.atWork << "/" << c.runMode;

        currentRunState().place(Work{c.atWork});
        currentRunState().place(RunPhase{c.runMode});
        currentRunState().place(Busy::Ready);
        controller->RunAgain();
        EXPECT_EQ(currentRunState().BusyState() == Busy::Working, c.againActs)
            << c.atWork << "/" << c.runMode;

        currentRunState().place(Work{c.atWork});
        currentRunState().place(RunPhase{c.runMode});
        controller->KExitExe();
        EXPECT_EQ(controller->mm == nullptr, c.exitActs) << c.atWork << "/" << c.runMode;
        // Deletes the machine when KExitExe did not act, so the next case starts clean.
        delete controller->mm;
        controller->mm = nullptr;
    }
}

TEST_F(RunControlTest, EntryPointsLeaveAMissingMachineAlone)
{
    currentRunState().place(Work::Paused);
    currentRunState().place(RunPhase::PausedStep);
    currentRunState().place(StepKind::OneInstruction);
    // Without a machine, RunAgain starts no timer, the tick does nothing, and the step command
    // only sets Work back to Ready. None of them shows a box. Only KExitExe warns, with one box,
    // before it too sets Work to Ready.
    controller->RunAgain();
    EXPECT_FALSE(timer->isActive());
    controller->TimerTimerExe(timer);
    currentRunState().placeStepPresses(1);
    controller->StepJExecute(nullptr);
    EXPECT_EQ(currentRunState().AtWork(), Work::Ready);
    EXPECT_TRUE(boxes.texts.isEmpty());
    currentRunState().place(Work::Paused);
    controller->KExitExe();
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(
        boxes.texts[0],
        u"Warning: NULL==mm\nThe *mm should have been non NULL.\nKExitExe(),KExitExe FC162AA9"_s);
    EXPECT_EQ(currentRunState().AtWork(), Work::Ready);
}

TEST_F(RunControlTest, EscSetsTheFlagOnlyWhileTheFastRunCommandIsDisabled)
{
    auto* fast = form.findChild<QToolButton*>(u"RunFastToolButton"_s);
    // Esc sets the stop request only while the fast-run button is disabled. Other keys, such as
    // Enter, never set it.
    fast->setEnabled(true);
    controller->EscKeyExe(nullptr, Qt::Key_Escape);
    EXPECT_EQ(currentRunState().fastRunStopAsked(), FastRunStop::None);
    fast->setEnabled(false);
    controller->EscKeyExe(nullptr, Qt::Key_Enter);
    EXPECT_EQ(currentRunState().fastRunStopAsked(), FastRunStop::None);
    controller->EscKeyExe(nullptr, Qt::Key_Escape);
    EXPECT_EQ(currentRunState().fastRunStopAsked(), FastRunStop::EscKey);
}

TEST_F(RunControlTest, FastRunTailKeepsTheMachineAndShowsTheClockRate)
{
    controller->setLanguage(1);
    comet2& m = loadedMachine();
    // The fast run goes through the whole program in one call. Unlike the automatic run, it keeps
    // the machine. It counts 41 clocks and leaves 15 at address 31. Afterwards the Halt button is
    // disabled again.
    EXPECT_EQ(FastRunTail(1), 0);
    ASSERT_EQ(controller->mm, &m);
    EXPECT_EQ(controller->GetClockCount(), 41);
    EXPECT_EQ(m.GetMryVal(31), 15);
    // The grid was refilled from the machine after the run.
    EXPECT_EQ(mry()->cell(memgrid::kCountCol, 20).trimmed(), u"5"_s);
    EXPECT_TRUE(form.findChild<QLabel*>(u"jKazuLabel"_s)->text().startsWith(u"41 clocks in "_s));
    EXPECT_TRUE(windowTitle().contains(u"   End of Run     "_s)) << windowTitle().toStdString();
    EXPECT_FALSE(form.findChild<QToolButton*>(u"HaultToolButton"_s)->isEnabled());
    EXPECT_TRUE(boxes.texts.isEmpty());
}

} // namespace
