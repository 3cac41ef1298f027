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
    // An automatic-step run: paused, forced to stop, stopped by the store guard; after its end
    // the word keeps its value until the next assembly or file operation.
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
    if (listener_)
        listener_(c);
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

bool RunState::beginAutoStepRun()
{
    if (runCode(AtWork()) > 4 || runCode(RunMode()) > 4)
        return false;
    set(Work::AutoStepRun, StepKind::OneInstruction, RunPhase::AutoStepOrFile, Busy::Working);
    return true;
}

void RunState::place(const Values& values)
{
    const Values before = std::exchange(values_, values);
    if (!listener_)
        return;
    auto tell = [this](RunStateChange::Word word, auto from, auto to) {
        if (from != to)
            listener_(RunStateChange{word, static_cast<int>(from), static_cast<int>(to)});
    };
    tell(RunStateChange::Word::AtWork, before.atWork, values.atWork);
    tell(RunStateChange::Word::RunKind, before.runKind, values.runKind);
    tell(RunStateChange::Word::BusyState, before.busyState, values.busyState);
    tell(RunStateChange::Word::RunMode, before.runMode, values.runMode);
}

template <typename E> void RunState::placeWord(E Values::*word, E value)
{
    Values v = values_;
    v.*word = value;
    place(v);
}

void RunState::place(Work atWork)
{
    placeWord(&Values::atWork, atWork);
}

void RunState::place(StepKind runKind)
{
    placeWord(&Values::runKind, runKind);
}

void RunState::place(Busy busyState)
{
    placeWord(&Values::busyState, busyState);
}

void RunState::place(RunPhase runMode)
{
    placeWord(&Values::runMode, runMode);
}

RunState::Listener RunState::setListener(Listener listener)
{
    return std::exchange(listener_, std::move(listener));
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
