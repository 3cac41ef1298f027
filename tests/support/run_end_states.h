// The programs a run ends with, and the whole run state each way of ending leaves: the window's
// tests and the core's own run check the same table.
#pragma once

#include "foundation/run_state.h"

#include <QString>
#include <ostream>

// The whole state, every word and the folded ones, as a failure shows it.
inline void PrintTo(const RunState::Values& v, std::ostream* os)
{
    *os << "AtWork " << runCode(v.atWork) << ", RunKind " << runCode(v.runKind) << ", BusyState "
        << runCode(v.busyState) << ", RunMode " << runCode(v.runMode) << ", iRunState "
        << runCode(v.iRunState) << ", machine '" << static_cast<char>(v.machineRun) << "'";
}

namespace runends {

using namespace Qt::StringLiterals;

// Ends by RET after four instructions.
inline const QString kEndsAtRet = u"PRG\tSTART\n"
                                  u"\tLD\tGR1,A\n"
                                  u"\tST\tGR1,B\n"
                                  u"\tRET\n"
                                  u"A\tDC\t5\n"
                                  u"B\tDS\t1\n"
                                  u"\tEND\n"_s;
// Its LD reads past the read guard: a box stops the run.
inline const QString kStopsAtTheReadGuard = u"PRG\tSTART\n"
                                            u"\tLAD\tGR2,1\n"
                                            u"\tLD\tGR1,#1A8C\n"
                                            u"\tRET\n"
                                            u"\tEND\n"_s;
// Its JUMP leaves the memory: a box stops the run, and the machine counts as stopped by an
// error.
inline const QString kLeavesTheMemory = u"PRG\tSTART\n"
                                        u"\tLAD\tGR1,1\n"
                                        u"\tJUMP\t#1A91\n"
                                        u"\tRET\n"
                                        u"\tEND\n"_s;
// Never ends by itself.
inline const QString kEndless = u"ENDLESS\tSTART\n"
                                u"L\tJUMP\tL\n"
                                u"\tRET\n"
                                u"\tEND\n"_s;

// Ready with the source assembled, as the Assemble command leaves it.
inline const RunState::Values kAssembled{Work::Ready, StepKind::OneInstruction, Busy::Ready,
                                         RunPhase::Assembled};

// An automatic-step run's end, by the program or by a stop box: AtWork keeps the run's value
// until the next assembly or file operation.
inline const RunState::Values kAutoStepRunEnded{Work::AutoStepRun, StepKind::OneInstruction,
                                                Busy::Ready, RunPhase::Ended};
inline const RunState::Values kAutoStepRunStoppedByAnError{
    Work::AutoStepRun, StepKind::OneInstruction, Busy::Ready,
    RunPhase::Ended,   CommandGuard::Editing,    MachineRun::StoppedByError};
// A resumed run's end keeps the resume's value.
inline const RunState::Values kResumedRunEnded{Work::AutoStepResumed, StepKind::OneInstruction,
                                               Busy::Ready, RunPhase::Ended};
// Step mode's end, by the step command or the time machine's Forwards.
inline const RunState::Values kStepRunEnded{Work::Ready, StepKind::OneInstruction, Busy::Ready,
                                            RunPhase::Ended};
inline const RunState::Values kStepRunStoppedByAnError{
    Work::Ready,     StepKind::OneInstruction, Busy::Ready,
    RunPhase::Ended, CommandGuard::Editing,    MachineRun::StoppedByError};
// The forced stop (F9, the stop button): the source loaded again.
inline const RunState::Values kForcedStop{Work::Ready, StepKind::OneInstruction, Busy::Ready,
                                          RunPhase::Loaded};
// A fast run's end, and its stop by Esc.
inline const RunState::Values kFastRunEnded{Work::Ready, StepKind::OneInstruction, Busy::Ready,
                                            RunPhase::NoRun};
inline const RunState::Values kFastRunStoppedByEsc{
    Work::Ready,     StepKind::OneInstruction, Busy::Ready,
    RunPhase::NoRun, CommandGuard::Editing,    MachineRun::StoppedByError};

} // namespace runends
