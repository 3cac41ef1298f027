// The core's own automatic-step run: the steps, the IN transfer and the run state, with no timer.
#include "machine/comet2.h"

#include "foundation/run_state.h"

StepOutcome comet2::RunSteps(int maxSteps)
{
    RunState& state = currentRunState();
    // A pause, the last call's step limit among them, goes on where it stopped.
    if (state.paused())
        state.resume();
    else if (!state.beginAutoStepRun())
        return StepOutcome::Stopped;
    // An IN call hands the rest of its work to the transfer, which a timer drives in the
    // window; here it runs to its end at once, also when a pause or a step back left it pending.
    // The length word, each character, then the end: at most kMaxInChars + 2 calls.
    auto finishInTransfer = [&] {
        for (int i = 0; i < kMaxInChars + 2 && state.RunKind() != StepKind::OneInstruction; ++i)
            svc5f0InTransfer();
    };
    finishInTransfer();
    StepOutcome result = StepOutcome::GoOn;
    for (int n = 0; n < maxSteps && result == StepOutcome::GoOn; ++n) {
        result = RunTimer(nullptr);
        finishInTransfer();
        if (state.AtWork() == Work::Paused)
            return result;
    }
    // Only the limit stopped it: a pause, not an end.
    if (result == StepOutcome::GoOn) {
        state.stepLimitReached();
        return result;
    }
    // Ended as the window's automatic-step run ends.
    state.endAutoStepRun();
    return result;
}
