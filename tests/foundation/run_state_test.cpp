// The run state: its values, the transitions it allows, the failure of any other.
#include "foundation/run_state.h"

#include "support/run_end_states.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

void PrintTo(const RunStateChange& c, std::ostream* os)
{
    *os << runStateWordName(c.word) << " " << c.from << " -> " << c.to;
}

// Swaps in a recording failure hook and puts it back; a friend of the state, so it can write
// single words as the events do.
class RunStateTest : public ::testing::Test {
protected:
    RunStateTest()
    {
        savedHook =
            setRunStateFailureHook([this](const RunStateChange& c) { failures.push_back(c); });
    }
    ~RunStateTest() override { setRunStateFailureHook(savedHook); }

    template <typename... E> void set(E... to) { state.set(to...); }

    RunState& state = currentRunState();
    std::vector<RunStateChange> failures;

private:
    RunState::FailureHook savedHook;
};

namespace {

using Word = RunStateChange::Word;

TEST(RunStateValues, KeepTheNumbersTheSettingsAndChecksKnow)
{
    const std::pair<int, int> values[] = {
        {runCode(Work::Ready), 1},
        {runCode(Work::FileOperation), 7},
        {runCode(Work::Assembling), 11},
        {runCode(Work::AutoStepRun), 12},
        {runCode(Work::Paused), 13},
        {runCode(Work::AutoStepResumed), 19},
        {runCode(Work::ForcedStop), 26},
        {runCode(Work::FastRun), 28},
        {runCode(StepKind::OneInstruction), 1},
        {runCode(StepKind::InTextOnTimer), 15},
        {runCode(StepKind::InTextPerStep), 16},
        {runCode(Busy::Ready), 1},
        {runCode(Busy::Working), 29},
        {runCode(RunPhase::NoRun), 0},
        {runCode(RunPhase::Loaded), 1},
        {runCode(RunPhase::Ended), 3},
        {runCode(RunPhase::Assembled), 4},
        {runCode(RunPhase::PausedStep), 8},
        {runCode(RunPhase::AutoStepOrFile), 9},
        {runCode(RunPhase::ForcedStop), 10},
        {runCode(RunPhase::Assembling), 11},
        {runCode(RunPhase::FastRun), 13},
        {runCode(CommandGuard::Editing), 0},
        {runCode(CommandGuard::StepMode), 2},
        {runCode(CommandGuard::AutoStepRun), 3},
        {runCode(CommandGuard::FastRun), 4},
        {runCode(MachineRun::Going), 'g'},
        {runCode(MachineRun::StoppedByError), 's'},
        {runCode(StepOutcome::GoOn), 0},
        {runCode(StepOutcome::Ended), -1},
        {runCode(StepOutcome::Stopped), -99},
        {kStopCode, -99},
        {runCode(RunStyle::StepRun), 't'},
        {runCode(RunStyle::FastRun), 'f'},
        {runCode(RunEnding::CallStop), 'c'},
        {runCode(RunEnding::Exit), 'e'},
        {runCode(RunEnding::Ret), 'r'},
    };
    for (size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(values[i].first, values[i].second) << "row " << i;
    const RunState::Values start;
    EXPECT_EQ(start.atWork, Work::Ready);
    EXPECT_EQ(start.runKind, StepKind::OneInstruction);
    EXPECT_EQ(start.busyState, Busy::Working);
    EXPECT_EQ(start.runMode, RunPhase::NoRun);
    EXPECT_EQ(start.iRunState, CommandGuard::Editing);
    EXPECT_EQ(start.machineRun, MachineRun::Going);
}

// Each case places the word at from, sets it to to and expects a failure only when the change is
// no transition; the value is taken either way.
TEST_F(RunStateTest, OnlyTheTransitionsThatExistPassAndAnyOtherFailsThroughTheHook)
{
    struct Case {
        Word word;
        int from;
        int to;
        bool exists;
    };
    const Case cases[] = {
        // An assembly, an automatic-step run with a pause and a resume, a forced stop.
        {Word::AtWork, 1, 11, true},
        {Word::AtWork, 11, 1, true},
        {Word::AtWork, 1, 12, true},
        {Word::AtWork, 12, 13, true},
        {Word::AtWork, 13, 19, true},
        {Word::AtWork, 19, 26, true},
        {Word::AtWork, 26, 1, true},
        {Word::AtWork, 28, 1, true},
        // The automatic-step run's end keeps 12 until the next assembly.
        {Word::AtWork, 12, 11, true},
        {Word::AtWork, 13, 13, true},
        {Word::RunKind, 1, 15, true},
        {Word::RunKind, 16, 15, true},
        {Word::RunKind, 16, 1, true},
        {Word::BusyState, 1, 29, true},
        {Word::BusyState, 29, 1, true},
        {Word::RunMode, 11, 4, true},
        {Word::RunMode, 4, 13, true},
        {Word::RunMode, 13, 0, true},
        {Word::RunMode, 8, 10, true},
        // An assembly or a file operation after the time machine's box paused a stopped run.
        {Word::AtWork, 13, 11, true},
        {Word::AtWork, 13, 7, true},
        {Word::RunMode, 8, 11, true},
        {Word::RunMode, 8, 9, true},
        // None of these is made by any part of the program.
        {Word::AtWork, 1, 26, false},
        {Word::AtWork, 28, 13, false},
        {Word::AtWork, 1, 19, false},
        {Word::AtWork, 7, 28, false},
        {Word::RunKind, 15, 16, false},
        {Word::RunMode, 13, 3, false},
        {Word::RunMode, 0, 13, false},
        {Word::RunMode, 11, 8, false},
    };
    for (const Case& c : cases) {
        failures.clear();
        // Places the word at from, sets it to to and answers the value it then holds.
        auto move = [&](auto from, auto to, auto(RunState::*get)() const) {
            state.place(from);
            set(to);
            return runCode((state.*get)());
        };
        const int held = c.word == Word::AtWork ? move(Work{c.from}, Work{c.to}, &RunState::AtWork)
                         : c.word == Word::RunKind
                             ? move(StepKind{c.from}, StepKind{c.to}, &RunState::RunKind)
                         : c.word == Word::BusyState
                             ? move(Busy{c.from}, Busy{c.to}, &RunState::BusyState)
                             : move(RunPhase{c.from}, RunPhase{c.to}, &RunState::RunMode);
        EXPECT_EQ(held, c.to);
        const std::vector<RunStateChange> expected =
            c.exists ? std::vector<RunStateChange>{}
                     : std::vector{RunStateChange{c.word, c.from, c.to}};
        EXPECT_EQ(failures, expected)
            << runStateWordName(c.word) << " " << c.from << " -> " << c.to;
        EXPECT_EQ(RunState::allowed(c.word, c.from, c.to), c.exists);
    }
}

TEST_F(RunStateTest, SeveralWordsAreSetTogetherAndAPlacedStateIsNotChecked)
{
    state.place(RunState::Values{});
    set(Work::Assembling, RunPhase::Assembling, Busy::Working);
    EXPECT_EQ(state.values(), (RunState::Values{Work::Assembling, StepKind::OneInstruction,
                                                Busy::Working, RunPhase::Assembling}));
    // No transition leads from 11 to 16 or 29 to 1 in one word this way, and none is checked.
    const RunState::Values placed{Work::Assembling,      StepKind::InTextPerStep,
                                  Busy::Ready,           RunPhase::Assembling,
                                  CommandGuard::FastRun, MachineRun::StoppedByError};
    state.place(placed);
    EXPECT_EQ(state.values(), placed);
    EXPECT_TRUE(failures.empty());
}

// Each named event takes the whole state from where the program finds it to where it leaves
// it, along transitions only.
TEST_F(RunStateTest, EachEventSetsTheWholeStateItNames)
{
    using V = RunState::Values;
    const V assembled{Work::Ready, StepKind::OneInstruction, Busy::Ready, RunPhase::Assembled};
    const V running{Work::AutoStepRun, StepKind::OneInstruction, Busy::Working,
                    RunPhase::AutoStepOrFile, CommandGuard::AutoStepRun};
    const V paused{Work::Paused, StepKind::OneInstruction, Busy::Ready, RunPhase::PausedStep,
                   CommandGuard::StepMode};
    V pausedInText = paused;
    pausedInText.runKind = StepKind::InTextPerStep;
    const struct {
        const char* event;
        V from;
        std::function<void(RunState&)> event_;
        V to;
    } cases[] = {
        {"beginFileOperation",
         assembled,
         [](RunState& s) { s.beginFileOperation(); },
         {Work::FileOperation, StepKind::OneInstruction, Busy::Ready, RunPhase::AutoStepOrFile}},
        {"endFileOperation",
         {Work::FileOperation, StepKind::OneInstruction, Busy::Ready, RunPhase::AutoStepOrFile},
         [](RunState& s) { s.endFileOperation(); },
         {Work::Ready, StepKind::OneInstruction, Busy::Ready, RunPhase::Loaded}},
        {"beginAssembly",
         assembled,
         [](RunState& s) { s.beginAssembly(); },
         {Work::Assembling, StepKind::OneInstruction, Busy::Working, RunPhase::Assembling}},
        {"endAssembly",
         {Work::Assembling, StepKind::OneInstruction, Busy::Working, RunPhase::Assembling},
         [](RunState& s) { s.endAssembly(); },
         assembled},
        {"endAutoStepRun",
         running,
         [](RunState& s) { s.endAutoStepRun(); },
         {Work::AutoStepRun, StepKind::OneInstruction, Busy::Ready, RunPhase::Ended}},
        {"pause",
         running,
         [](RunState& s) { s.pause(); },
         {Work::Paused, StepKind::OneInstruction, Busy::Working, RunPhase::PausedStep,
          CommandGuard::AutoStepRun}},
        {"enterStepMode",
         running,
         [](RunState& s) { s.enterStepMode(); },
         {Work::Paused, StepKind::OneInstruction, Busy::Ready, RunPhase::PausedStep,
          CommandGuard::AutoStepRun}},
        {"endStepRun",
         paused,
         [](RunState& s) { s.endStepRun(); },
         {Work::Ready, StepKind::OneInstruction, Busy::Ready, RunPhase::Ended}},
        {"resume",
         paused,
         [](RunState& s) { s.resume(); },
         {Work::AutoStepResumed, StepKind::OneInstruction, Busy::Working, RunPhase::PausedStep,
          CommandGuard::StepMode}},
        {"resume with an IN text pending",
         pausedInText,
         [](RunState& s) { s.resume(); },
         {Work::AutoStepRun, StepKind::InTextPerStep, Busy::Working, RunPhase::PausedStep,
          CommandGuard::StepMode}},
        {"beginForcedStop",
         paused,
         [](RunState& s) { s.beginForcedStop(); },
         {Work::ForcedStop, StepKind::OneInstruction, Busy::Ready, RunPhase::ForcedStop,
          CommandGuard::StepMode}},
        {"endForcedStop",
         {Work::ForcedStop, StepKind::InTextPerStep, Busy::Working, RunPhase::ForcedStop},
         [](RunState& s) { s.endForcedStop(); },
         {Work::Ready, StepKind::OneInstruction, Busy::Ready, RunPhase::Loaded}},
        {"beginFastRun",
         assembled,
         [](RunState& s) { s.beginFastRun(); },
         {Work::FastRun, StepKind::OneInstruction, Busy::Working, RunPhase::FastRun}},
        {"endFastRun",
         {Work::FastRun, StepKind::OneInstruction, Busy::Working, RunPhase::FastRun,
          CommandGuard::FastRun, MachineRun::StoppedByError},
         [](RunState& s) { s.endFastRun(); },
         {Work::Ready, StepKind::OneInstruction, Busy::Ready, RunPhase::NoRun,
          CommandGuard::FastRun, MachineRun::StoppedByError}},
        {"machineMade",
         {Work::Ready, StepKind::OneInstruction, Busy::Ready, RunPhase::Ended,
          CommandGuard::Editing, MachineRun::StoppedByError},
         [](RunState& s) { s.machineMade(); },
         {Work::Ready, StepKind::OneInstruction, Busy::Ready, RunPhase::Ended}},
        // The core's own run at its step limit: paused as the step command pauses.
        {"stepLimitReached",
         {Work::AutoStepResumed, StepKind::OneInstruction, Busy::Working, RunPhase::PausedStep},
         [](RunState& s) { s.stepLimitReached(); },
         {Work::Paused, StepKind::OneInstruction, Busy::Ready, RunPhase::PausedStep}},
        {"escPressed",
         running,
         [](RunState& s) { s.escPressed(); },
         {Work::AutoStepRun, StepKind::OneInstruction, Busy::Working, RunPhase::AutoStepOrFile,
          CommandGuard::AutoStepRun, MachineRun::Going, FastRunStop::EscKey}},
        {"windowClosedDuringFastRun",
         {Work::FastRun, StepKind::OneInstruction, Busy::Working, RunPhase::FastRun,
          CommandGuard::FastRun, MachineRun::Going, FastRunStop::EscKey},
         [](RunState& s) { s.windowClosedDuringFastRun(); },
         {Work::FastRun, StepKind::OneInstruction, Busy::Working, RunPhase::FastRun,
          CommandGuard::FastRun, MachineRun::Going, FastRunStop::WindowClosed, true}},
        // A stop asked before a fast run or left from the last does not stop the next.
        {"beginFastRun after an Esc",
         {Work::Ready, StepKind::OneInstruction, Busy::Ready, RunPhase::Assembled,
          CommandGuard::FastRun, MachineRun::Going, FastRunStop::EscKey},
         [](RunState& s) { s.beginFastRun(); },
         {Work::FastRun, StepKind::OneInstruction, Busy::Working, RunPhase::FastRun,
          CommandGuard::FastRun}},
        // The close waits for the window after the run's end.
        {"endFastRun after a close",
         {Work::FastRun, StepKind::OneInstruction, Busy::Working, RunPhase::FastRun,
          CommandGuard::FastRun, MachineRun::StoppedByError, FastRunStop::WindowClosed, true},
         [](RunState& s) { s.endFastRun(); },
         {Work::Ready, StepKind::OneInstruction, Busy::Ready, RunPhase::NoRun,
          CommandGuard::FastRun, MachineRun::StoppedByError, FastRunStop::None, true}},
        {"closeAfterFastRunTaken",
         {Work::Ready, StepKind::OneInstruction, Busy::Ready, RunPhase::NoRun,
          CommandGuard::Editing, MachineRun::StoppedByError, FastRunStop::None, true},
         [](RunState& s) { s.closeAfterFastRunTaken(); },
         {Work::Ready, StepKind::OneInstruction, Busy::Ready, RunPhase::NoRun,
          CommandGuard::Editing, MachineRun::StoppedByError}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        failures.clear();
        state.place(c.from);
        c.event_(state);
        EXPECT_EQ(state.values(), c.to);
        EXPECT_TRUE(failures.empty());
    }
    // An automatic-step run begins from ready only.
    state.place(running);
    EXPECT_FALSE(state.beginAutoStepRun());
    EXPECT_EQ(state.values(), running);
    state.place(assembled);
    EXPECT_TRUE(state.beginAutoStepRun());
    EXPECT_EQ(state.values(), (V{Work::AutoStepRun, StepKind::OneInstruction, Busy::Working,
                                 RunPhase::AutoStepOrFile}));
}

// The rules written as comparisons of order keep their numbers: an automatic-step run begins
// with AtWork and RunMode 4 or less, a fast run with AtWork 4 or less and RunMode 7 or less, and
// AtWork 5 and above is at work. Every value of the two words is tried.
TEST_F(RunStateTest, TheRulesOfOrderKeepTheirNumbers)
{
    const Work works[] = {Work::Ready,  Work::FileOperation,   Work::Assembling, Work::AutoStepRun,
                          Work::Paused, Work::AutoStepResumed, Work::ForcedStop, Work::FastRun};
    const RunPhase phases[] = {RunPhase::NoRun,      RunPhase::Loaded,     RunPhase::Ended,
                               RunPhase::Assembled,  RunPhase::PausedStep, RunPhase::AutoStepOrFile,
                               RunPhase::ForcedStop, RunPhase::Assembling, RunPhase::FastRun};
    for (Work w : works) {
        for (RunPhase p : phases) {
            SCOPED_TRACE(testing::Message() << runCode(w) << "/" << runCode(p));
            state.place(RunState::Values{w, StepKind::OneInstruction, Busy::Ready, p});
            EXPECT_EQ(state.mayBeginAutoStepRun(), runCode(w) <= 4 && runCode(p) <= 4);
            EXPECT_EQ(state.mayBeginFastRun(), runCode(w) <= 4 && runCode(p) <= 7);
            EXPECT_EQ(state.working(), runCode(w) >= 5);
            EXPECT_EQ(state.paused(), w == Work::Paused && p == RunPhase::PausedStep);
        }
    }
}

// The presses of the step command count from a run's begin and from each resume, and a placed
// state counts none: the first press after any of them only pauses.
TEST_F(RunStateTest, StepPressesCountFromTheRunsBeginAndEachResume)
{
    state.place(
        RunState::Values{Work::Ready, StepKind::OneInstruction, Busy::Ready, RunPhase::Assembled});
    EXPECT_TRUE(state.beginAutoStepRun());
    EXPECT_EQ(state.stepPresses(), 0);
    state.stepPressed();
    state.enterStepMode();
    state.stepPressed();
    EXPECT_EQ(state.stepPresses(), 2);
    state.resume();
    EXPECT_EQ(state.stepPresses(), 0);
    state.stepPressed();
    state.place(state.values());
    EXPECT_EQ(state.stepPresses(), 0);
    EXPECT_TRUE(failures.empty());
}

} // namespace
