// The run state's words, the transitions between their values and the check of every write.
#include "foundation/run_state.h"

#include <cstdio>
#include <utility>

namespace {

template <typename E> struct Transition {
    E from;
    E to;
};

// The transitions the program makes, word by word: each run, command and window of the program
// that writes a word moves it from the values it can find to the one it sets. Values are those
// of the enums.
constexpr Transition<Work> kAtWorkTransitions[] = {
    // Ready to a file operation, an assembly, an automatic-step, paused or fast run.
    {Work::Ready, Work::FileOperation},
    {Work::Ready, Work::Assembling},
    {Work::Ready, Work::AutoStepRun},
    {Work::Ready, Work::Paused},
    {Work::Ready, Work::FastRun},
    // Their ends.
    {Work::FileOperation, Work::Ready},
    {Work::Assembling, Work::Ready},
    {Work::ForcedStop, Work::Ready},
    {Work::FastRun, Work::Ready},
    // An automatic-step run: paused (also by the core's step limit), forced to stop, stopped by
    // the store guard; after its end the word keeps its value until the next assembly or file
    // operation.
    {Work::AutoStepRun, Work::Ready},
    {Work::AutoStepRun, Work::FileOperation},
    {Work::AutoStepRun, Work::Assembling},
    {Work::AutoStepRun, Work::Paused},
    {Work::AutoStepRun, Work::ForcedStop},
    {Work::AutoStepResumed, Work::Ready},
    {Work::AutoStepResumed, Work::FileOperation},
    {Work::AutoStepResumed, Work::Assembling},
    {Work::AutoStepResumed, Work::Paused},
    {Work::AutoStepResumed, Work::ForcedStop},
    // Paused: the end of a step-mode run, a resume (19, or 12 with an IN text pending), a stop.
    {Work::Paused, Work::Ready},
    {Work::Paused, Work::AutoStepRun},
    {Work::Paused, Work::AutoStepResumed},
    {Work::Paused, Work::ForcedStop},
    // The time machine's box pauses even when its run has stopped; an assembly or a file
    // operation then starts from that pause.
    {Work::Paused, Work::Assembling},
    {Work::Paused, Work::FileOperation},
};
constexpr Transition<StepKind> kRunKindTransitions[] = {
    // An IN call hands the transfer to its timer (15) or to the step presses (16); a step
    // press then moves it as the timer does; the transfer's end, a stop or an undo ends it.
    {StepKind::OneInstruction, StepKind::InTextOnTimer},
    {StepKind::OneInstruction, StepKind::InTextPerStep},
    {StepKind::InTextPerStep, StepKind::InTextOnTimer},
    {StepKind::InTextOnTimer, StepKind::OneInstruction},
    {StepKind::InTextPerStep, StepKind::OneInstruction},
};
constexpr Transition<Busy> kBusyStateTransitions[] = {
    {Busy::Ready, Busy::Working},
    {Busy::Working, Busy::Ready},
};
constexpr Transition<RunPhase> kRunModeTransitions[] = {
    // No run yet, loaded, ended or assembled: an assembly, a file operation, a pause by the
    // time machine's box, an automatic-step or fast run, a forced stop.
    {RunPhase::NoRun, RunPhase::Loaded},
    {RunPhase::NoRun, RunPhase::PausedStep},
    {RunPhase::NoRun, RunPhase::AutoStepOrFile},
    {RunPhase::NoRun, RunPhase::Assembling},
    {RunPhase::Loaded, RunPhase::Assembled},
    {RunPhase::Loaded, RunPhase::PausedStep},
    {RunPhase::Loaded, RunPhase::AutoStepOrFile},
    {RunPhase::Loaded, RunPhase::Assembling},
    {RunPhase::Ended, RunPhase::Loaded},
    {RunPhase::Ended, RunPhase::PausedStep},
    {RunPhase::Ended, RunPhase::AutoStepOrFile},
    {RunPhase::Ended, RunPhase::ForcedStop},
    {RunPhase::Ended, RunPhase::Assembling},
    {RunPhase::Assembled, RunPhase::Loaded},
    {RunPhase::Assembled, RunPhase::PausedStep},
    {RunPhase::Assembled, RunPhase::AutoStepOrFile},
    {RunPhase::Assembled, RunPhase::Assembling},
    {RunPhase::Assembled, RunPhase::FastRun},
    // A paused step run or an automatic-step run (or file operation): ended, paused, stopped.
    {RunPhase::PausedStep, RunPhase::Ended},
    {RunPhase::PausedStep, RunPhase::ForcedStop},
    {RunPhase::PausedStep, RunPhase::Assembling},
    {RunPhase::PausedStep, RunPhase::AutoStepOrFile},
    {RunPhase::AutoStepOrFile, RunPhase::Loaded},
    {RunPhase::AutoStepOrFile, RunPhase::Ended},
    {RunPhase::AutoStepOrFile, RunPhase::PausedStep},
    {RunPhase::AutoStepOrFile, RunPhase::ForcedStop},
    // The ends of a forced stop, an assembly and a fast run.
    {RunPhase::ForcedStop, RunPhase::Loaded},
    {RunPhase::Assembling, RunPhase::Loaded},
    {RunPhase::Assembling, RunPhase::Assembled},
    {RunPhase::FastRun, RunPhase::NoRun},
};

template <typename E, size_t N> bool listed(const Transition<E> (&table)[N], int from, int to)
{
    for (const Transition<E>& t : table)
        if (runCode(t.from) == from && runCode(t.to) == to)
            return true;
    return false;
}

RunState::FailureHook& failureHook()
{
    static RunState::FailureHook hook;
    return hook;
}

void reportImpossible(const RunStateChange& change)
{
    if (const RunState::FailureHook& hook = failureHook()) {
        hook(change);
        return;
    }
    std::fprintf(stderr, "run state: %s went from %d to %d, which is no transition\n",
                 runStateWordName(change.word), change.from, change.to);
}

} // namespace

const char* runStateWordName(RunStateChange::Word word)
{
    switch (word) {
    case RunStateChange::Word::AtWork:
        return "AtWork";
    case RunStateChange::Word::RunKind:
        return "RunKind";
    case RunStateChange::Word::BusyState:
        return "BusyState";
    case RunStateChange::Word::RunMode:
        return "RunMode";
    }
    return "?";
}

bool RunState::allowed(RunStateChange::Word word, int from, int to)
{
    if (from == to)
        return true;
    switch (word) {
    case RunStateChange::Word::AtWork:
        return listed(kAtWorkTransitions, from, to);
    case RunStateChange::Word::RunKind:
        return listed(kRunKindTransitions, from, to);
    case RunStateChange::Word::BusyState:
        return listed(kBusyStateTransitions, from, to);
    case RunStateChange::Word::RunMode:
        return listed(kRunModeTransitions, from, to);
    }
    return false;
}

template <typename E> void RunState::change(RunStateChange::Word word, E& held, E to)
{
    if (held == to)
        return;
    const RunStateChange c{word, static_cast<int>(held), static_cast<int>(to)};
    if (!allowed(word, c.from, c.to))
        reportImpossible(c);
    held = to;
}

void RunState::set(Work to)
{
    change(RunStateChange::Word::AtWork, values_.atWork, to);
}

void RunState::set(StepKind to)
{
    change(RunStateChange::Word::RunKind, values_.runKind, to);
}

void RunState::set(Busy to)
{
    change(RunStateChange::Word::BusyState, values_.busyState, to);
}

void RunState::set(RunPhase to)
{
    change(RunStateChange::Word::RunMode, values_.runMode, to);
}

void RunState::windowCreated()
{
    set(StepKind::OneInstruction, Busy::Ready);
    commandsFree();
}

void RunState::beginFileOperation()
{
    set(Work::FileOperation, RunPhase::AutoStepOrFile);
}

void RunState::endFileOperation()
{
    set(Work::Ready, RunPhase::Loaded);
}

void RunState::fileLoaded()
{
    set(Busy::Working);
}

void RunState::beginAssembly()
{
    set(Busy::Working, Work::Assembling, RunPhase::Assembling);
}

void RunState::endAssembly()
{
    set(Busy::Ready, Work::Ready, RunPhase::Assembled);
}

void RunState::assemblerDone()
{
    set(Busy::Ready);
}

void RunState::assemblerStopped()
{
    set(Work::Ready, RunPhase::Loaded);
}

void RunState::endAssembleCommand()
{
    set(Work::Ready);
    commandsFree();
}

void RunState::releaseGrids()
{
    set(Busy::Ready);
}

bool RunState::mayBeginAutoStepRun() const
{
    return runCode(AtWork()) <= 4 && runCode(RunMode()) <= 4;
}

bool RunState::mayBeginFastRun() const
{
    return runCode(AtWork()) <= 4 && runCode(RunMode()) <= 7;
}

bool RunState::working() const
{
    return runCode(AtWork()) >= 5;
}

bool RunState::beginAutoStepRun()
{
    if (!mayBeginAutoStepRun())
        return false;
    set(Work::AutoStepRun, StepKind::OneInstruction, RunPhase::AutoStepOrFile, Busy::Working);
    stepPresses_ = 0;
    return true;
}

void RunState::autoStepAssemblyFailed()
{
    set(Busy::Ready);
}

void RunState::endAutoStepRun()
{
    set(RunPhase::Ended, Busy::Ready);
    commandsFree();
}

void RunState::pause()
{
    set(Work::Paused, RunPhase::PausedStep);
}

void RunState::enterStepMode()
{
    set(Work::Paused, RunPhase::PausedStep, Busy::Ready);
}

void RunState::stepPressed()
{
    ++stepPresses_;
}

void RunState::stepDone()
{
    set(Busy::Ready);
}

void RunState::beginStepStop()
{
    set(Busy::Working);
}

void RunState::endStepRun()
{
    set(Work::Ready, RunPhase::Ended, Busy::Ready);
    commandsFree();
}

void RunState::resume()
{
    set(Busy::Working);
    set(RunKind() == StepKind::OneInstruction ? Work::AutoStepResumed : Work::AutoStepRun);
    set(RunPhase::PausedStep);
    stepPresses_ = 0;
}

void RunState::pauseAfterInUndo()
{
    set(Work::Paused, StepKind::OneInstruction);
}

void RunState::stepLimitReached()
{
    enterStepMode();
}

void RunState::beginForcedStop()
{
    set(Work::ForcedStop, RunPhase::ForcedStop);
}

void RunState::endForcedStop()
{
    set(Busy::Ready, Work::Ready, StepKind::OneInstruction, RunPhase::Loaded);
}

void RunState::beginInTransfer(bool onTimer)
{
    set(onTimer ? StepKind::InTextOnTimer : StepKind::InTextPerStep);
}

void RunState::inTransferStep()
{
    set(StepKind::InTextOnTimer);
}

void RunState::endInTransfer()
{
    set(StepKind::OneInstruction);
}

void RunState::beginFastRun()
{
    set(Work::FastRun, RunPhase::FastRun, Busy::Working);
    values_.fastRunStop = FastRunStop::None;
}

void RunState::endFastRun()
{
    set(Work::Ready, RunPhase::NoRun, Busy::Ready);
    values_.fastRunStop = FastRunStop::None;
}

void RunState::escPressed()
{
    values_.fastRunStop = FastRunStop::EscKey;
}

void RunState::windowClosedDuringFastRun()
{
    values_.fastRunStop = FastRunStop::WindowClosed;
    values_.closeAfterFastRun = true;
}

void RunState::closeAfterFastRunTaken()
{
    values_.closeAfterFastRun = false;
}

void RunState::storeGuardStop()
{
    set(Work::Ready);
}

void RunState::commandsFree()
{
    values_.iRunState = CommandGuard::Editing;
}

void RunState::commandsHeldForStepMode()
{
    values_.iRunState = CommandGuard::StepMode;
}

void RunState::commandsHeldForAutoStepRun()
{
    values_.iRunState = CommandGuard::AutoStepRun;
}

void RunState::commandsHeldForFastRun()
{
    values_.iRunState = CommandGuard::FastRun;
}

void RunState::machineMade()
{
    values_.machineRun = MachineRun::Going;
}

void RunState::machineStoppedByError()
{
    values_.machineRun = MachineRun::StoppedByError;
}

void RunState::place(const Values& values)
{
    values_ = values;
    stepPresses_ = 0;
}

void RunState::place(Work atWork)
{
    values_.atWork = atWork;
}

void RunState::place(StepKind runKind)
{
    values_.runKind = runKind;
}

void RunState::place(Busy busyState)
{
    values_.busyState = busyState;
}

void RunState::place(RunPhase runMode)
{
    values_.runMode = runMode;
}

void RunState::place(CommandGuard guard)
{
    values_.iRunState = guard;
}

void RunState::place(FastRunStop stop)
{
    values_.fastRunStop = stop;
}

void RunState::placeStepPresses(int presses)
{
    stepPresses_ = presses;
}

RunState& currentRunState()
{
    static RunState state;
    return state;
}

RunState::FailureHook setRunStateFailureHook(RunState::FailureHook hook)
{
    return std::exchange(failureHook(), std::move(hook));
}
