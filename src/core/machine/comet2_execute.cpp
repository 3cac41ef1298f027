// The step run: one instruction through the shared definition with everything
// shown, and the display work that follows it.
#include "machine/comet2.h"
#include "machine/comet2_instructions.h"
#include "machine/instruction_table.h"

#include "foundation/run_state.h"
#include "machine/assembly_listing.h"
#include "machine/machine_grids.h"
#include "machine/main_window_view.h"
#include "machine/rb_recording.h"
#include "platform/message_box.h"
#include "platform/string_grid.h"

using namespace Qt::StringLiterals;

namespace {

// GRn's row in the small register bit grid is 3n + 6.
constexpr int kRegisterRowOfBitGrid = 6;

// The step check and POP stop on a register above GR7 with the same tag.
QString invalidRegTag()
{
    return u"( (7 < R1) || (7 < R2) )\nDF9C8890\n\n"_s;
}

} // namespace

bool comet2::CkRegFields(int r1, int r2) const
{
    const int fields = instr::of(word(PR) >> 8).fields;
    return (!(fields & instr::kFieldR) || (r1 >= 0 && r1 <= 7)) &&
           (!(fields & instr::kFieldX) || (r2 >= 0 && r2 <= 7));
}

StepOutcome comet2::ReadGuardStop()
{
    MemoryAccessMsg();
    return StepOutcome::Stopped;
}

void comet2::DisplayRegister(int n)
{
    DspGR(n, GR[n]);
}

void comet2::ShowStoredWord(int address)
{
    DspWordInGrid(this, memory[address], address, currentView().GetMryStrGrid());
}

// The step run's side of an instruction: every change is shown, the stack watch
// raises the stack panel before and after PUSH and CALL, and each stop has its box.
struct comet2::StepMode {
    comet2& m;
    MainWindowView& form;

    static constexpr StepOutcome kWatchStop = StepOutcome::Stopped;

    int readLimit(int op) const
    {
        return op == 0x20 || op == 0x21 ? kStepArithReadLimit : kReadLimit;
    }
    StepOutcome readStop() { return m.ReadGuardStop(); }
    void shownRegister(int r) { m.DisplayRegister(r); }
    bool storeAllowed(int address)
    {
        if (address < kMaxMemory)
            return true;
        m.st511(address);
        disableTimer();
        m.StopMsg(u"(MaxMemory <= AdrEf)"_s);
        return false;
    }
    void storedWord(int address) { m.ShowStoredWord(address); }
    bool watchFails() const { return m.StepStackWatchStops(m.SP); }
    bool stackWatchBefore() const { return watchFails(); }
    bool stackWatchAfter(bool) const { return watchFails(); }
    bool push() { return m.SetStackArea() >= 0; }
    bool pushReturn() { return m.PushReturnAdr() >= 0; }
    StepOutcome callRefused() { return m.CallStop(); }
    void shownSP() { m.DspSP(m.SP); }
    void disableTimer() { form.DisableUTimer(); }
    void popOver()
    {
        disableTimer();
        m.PopOverMsg(u"A8C253B6"_s);
    }
    // The fields were decoded one step earlier and the word may have been rewritten by hand
    // since, so POP takes its register from the word itself.
    static int popRegister(int instruction, int) { return (instruction >> 4) & 0xF; }
    void invalidRegister() { m.InvalidRegMsg(invalidRegTag()); }
    StepOutcome retRefused()
    {
        runEndMs();
        return StepOutcome::Stopped;
    }
    StepOutcome endOfProgram() { return m.EndOfProgram(); }
    StepOutcome exitProgram() { return m.ExitProgram(); }
    void svc(int code)
    {
        disableTimer();
        m.svc5f0Step(code);
        // An IN hands the rest of the run to its own timer or to the step presses.
        const RunState& state = currentRunState();
        if ((state.AtWork() == Work::AutoStepRun || state.AtWork() == Work::AutoStepResumed) &&
            state.RunKind() == StepKind::OneInstruction)
            form.EnableUTimer();
    }
    StepOutcome unregistered() { return m.UnregisteredCode(); }
};

StepOutcome comet2::RunTimer(QObject* sender)
{
    MainWindowView& form = currentView();
    // A negative PR, possible only by hand, is as far outside memory as a large one.
    if (static_cast<unsigned>(PR) > static_cast<unsigned>(kMaxMemory)) {
        DealMaxMemoryMsg(RunStyle::StepRun, u"(MaxMemory < PR)\n1D9A7C8B\n\n"_s);
        return StepOutcome::Stopped;
    }
    // Counted also when the step then stops: the clock display relies on it.
    form.IncClockCount();
    if ((R1 > 7 || R2 > 7) && !CkRegFields(R1, R2)) {
        InvalidRegMsg(invalidRegTag());
        return StepOutcome::Stopped;
    }
    const int instruction = memory[PR];
    if (form.GetRBonFlag() && !recordsStopped && RbStep(*this, PR) < 0) {
        recordsStopped = true;
        ClearRbDeque();
        form.DisableUTimer();
        ShowMessage(english ? u"Error!\nTime Machine has stopped. Because\nan undefined machine "
                              u"code has been detected.\nThe comet2 continues to run. E3E28B8D"_s
                            : u"Error!\n定義にない機械語命令を検出したので\n"
                              u"クロック（時計）を過去に戻す機能を停止します。\n"
                              u"comet2 の実行は継続します。  E3E28B8D"_s);
        form.EnableUTimer();
    }
    execCount[PR] += 1;
    form.GetMryStrGrid().setCell(memgrid::kCountCol, PR, QString::number(execCount[PR]));

    StepMode mode{*this, form};
    switch (executeOne(instruction, R1, R2, mode)) {
    case StepOutcome::Stopped:
    case StepOutcome::Abandoned:
        return StepOutcome::Stopped;
    case StepOutcome::Ended:
        return StepOutcome::Ended;
    case StepOutcome::GoOn:
        break;
    }
    if (static_cast<unsigned>(PR) > static_cast<unsigned>(kMaxMemory)) {
        currentRunState().machineStoppedByError();
        DealMaxMemoryMsg(RunStyle::StepRun, u"309469DE"_s);
        return StepOutcome::Stopped;
    }
    return DspAfterStep(sender, PR) < 0 ? StepOutcome::Stopped : StepOutcome::GoOn;
}

int comet2::DspAfterStep(QObject* sender, int address)
{
    if (Decode(address) < 0)
        return -1;
    MainWindowView& form = currentView();
    const int ms = runEndMs();
    form.DspClockCount(ms);
    CalcEffAdr(address, R2);

    if (instr::of(opcode >> 8).selectsR && R1 <= 7) {
        form.GetRegStrGrid().setSelection(
            GridRect{0, 3 * R1 + kRegisterRowOfBitGrid, 0, 3 * R1 + kRegisterRowOfBitGrid});
        form.SelectRegRow(R1);
    } else {
        form.ClearRegSelection();
    }
    SelectInstructionRows(address);
    DspFlags();
    DspPR(address);
    if (form.MryTraceOn())
        form.ScrollMryStrGrid(address);
    if (form.StackTraceOn())
        form.ScrollStackStrGrid(SP);
    form.SelectStackRow(SP);
    if (form.HasMemo()) {
        const int line = assemblyListing().LineOfAdr(address);
        if (form.ScodeTraceOn() || form.SrcLineOnScreen(line))
            form.SelectSrcLine(line);
    }
    if (address == form.GetBreakPointRow() && currentRunState().AtWork() != Work::Paused) {
        currentRunState().pause();
        form.RunOneStepExe(sender);
        // A minimized window does not step, and the pause still holds the run.
        if (currentRunState().AtWork() == Work::Paused)
            form.DisableUTimer();
        form.DspTitleComet2(u"ブレイクポイント"_s, QString());
    }
    return 0;
}
