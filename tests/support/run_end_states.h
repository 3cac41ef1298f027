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
        << runCode(v.iRunState) << ", machine '" << static_cast<char>(v.machineRun)
        << "', fast run stop " << runCode(v.fastRunStop) << ", close after it "
        << v.closeAfterFastRun;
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
// Ends by EXIT (#88), which the assembler does not take as a word: the program jumps to a
// constant that holds it, as it does to the next two codes.
inline const QString kEndsAtExit = u"PRG\tSTART\n"
                                   u"\tJUMP\tX\n"
                                   u"\tRET\n"
                                   u"X\tDC\t#8800\n"
                                   u"\tEND\n"_s;
// Reaches a code no instruction has: a box stops the run, and the machine counts as stopped by
// an error.
inline const QString kReachesAnUnregisteredCode = u"PRG\tSTART\n"
                                                  u"\tJUMP\tX\n"
                                                  u"\tRET\n"
                                                  u"X\tDC\t#FF00\n"
                                                  u"\tEND\n"_s;
// Reaches an LD naming GR9: a box stops the run, stopped by an error.
inline const QString kNamesGr9 = u"PRG\tSTART\n"
                                 u"\tJUMP\tX\n"
                                 u"\tRET\n"
                                 u"X\tDC\t#1090,0\n"
                                 u"\tEND\n"_s;
// Its ST writes beyond the memory: the store guard stops the run, stopped by an error.
inline const QString kStoresBeyondTheMemory = u"PRG\tSTART\n"
                                              u"\tLAD\tGR1,1\n"
                                              u"\tST\tGR1,#1A90\n"
                                              u"\tRET\n"
                                              u"\tEND\n"_s;
// Pushes until SP reaches the overflow threshold: the machine's stack watch stops the run with
// a box, window or not.
inline const QString kOverflowsTheStack = u"PRG\tSTART\n"
                                          u"L\tPUSH\t0\n"
                                          u"\tJUMP\tL\n"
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
// The store guard's stop of an automatic-step run readies the program (AtWork 1) before the
// run's end.
inline const RunState::Values kAutoStepRunStoppedByTheStoreGuard{
    Work::Ready,     StepKind::OneInstruction, Busy::Ready,
    RunPhase::Ended, CommandGuard::Editing,    MachineRun::StoppedByError};
// A fast run's end, by the program or a box, and its stop by Esc, a close of the window or an
// error.
inline const RunState::Values kFastRunEnded{Work::Ready, StepKind::OneInstruction, Busy::Ready,
                                            RunPhase::NoRun};
inline const RunState::Values kFastRunStoppedByAnError{
    Work::Ready,     StepKind::OneInstruction, Busy::Ready,
    RunPhase::NoRun, CommandGuard::Editing,    MachineRun::StoppedByError};
// The core's own run stopped by its step limit alone: paused as the step command pauses, so the
// next call goes on.
inline const RunState::Values kCoreRunPausedAtItsLimit{Work::Paused, StepKind::OneInstruction,
                                                       Busy::Ready, RunPhase::PausedStep};

} // namespace runends
