// One instruction of a step or automatic-step run, and the display work that
// follows it.
#include "machine/comet2.h"

#include "machine/machine_hooks.h"
#include "machine/word_bits.h"
#include "mainwindow/memory_grid.h"
#include "mainwindow/tmainform.h"
#include "platform/message_box.h"
#include "platform/string_grid.h"

using namespace Qt::StringLiterals;
using namespace wordbits;

namespace {

// GRn's row in the small register bit grid is 3n + 6.
constexpr int kRegisterRowOfBitGrid = 6;

// The step check and POP stop on a register above GR7 with the same tag.
QString invalidRegTag()
{
    return u"( (7 < R1) || (7 < R2) )\nDF9C8890\n\n"_s;
}

} // namespace

// The fields checked depend on the opcode in the upper byte of word(PR), not on the caller's
// arguments. 0x00 and 0x81 check none, the listed cases check only r2 (0x71 only r1), and all
// others check both. With opcode 0x64, r1 = 9 and r2 = 3 passes.
bool comet2::CkRegFields(int r1, int r2) const
{
    switch ((word(PR) >> 8) & 0xFF) {
    case 0x00:
    case 0x81:
        return true;
    case 0x61:
    case 0x62:
    case 0x63:
    case 0x64:
    case 0x65:
    case 0x66:
    case 0x70:
    case 0x80:
    case 0xF0:
        return r2 >= 0 && r2 <= 7;
    case 0x71:
        return r1 >= 0 && r1 <= 7;
    default:
        return r1 >= 0 && r1 <= 7 && r2 >= 0 && r2 <= 7;
    }
}

// Common exit for reads refused by the range checks in Execute: the message is shown and the step
// stops.
comet2::StepResult comet2::ReadGuardStop()
{
    MemoryAccessMsg();
    return Stopped;
}

void comet2::DisplayRegister(int n)
{
    DspGR(n, GR[n]);
}

void comet2::ShowStoredWord(int address)
{
    // Without a main form, DspWordInGrid receives a null grid.
    DspWordInGrid(this, memory[address], address, MainForm ? MainForm->MryStrGrid : nullptr);
}

// Returns 0 to go on, -1 when the program ended and -99 when the step stopped. Execute reads the
// register fields from R1 and R2 as they stand, not from the word at PR. DspAfterStep decodes the
// next address before the following step.
int comet2::RunTimer(QObject* sender)
{
    TMainForm* form = MainForm;
    // A negative PR, possible only by hand, is as far outside memory as a large one.
    if (static_cast<unsigned>(PR) > static_cast<unsigned>(kMaxMemory)) {
        DealMaxMemoryMsg('t', u"(MaxMemory < PR)\n1D9A7C8B\n\n"_s);
        return -99;
    }
    // Counted also when the step then stops: the clock display relies on it.
    if (form)
        form->IncClockCount();
    if ((R1 > 7 || R2 > 7) && !CkRegFields(R1, R2)) {
        InvalidRegMsg(invalidRegTag());
        return -99;
    }
    const int instruction = memory[PR];
    const MachineHooks& hooks = machineHooks();
    // The hook is asked only while the feature is on and not yet stopped. A negative answer sets
    // the stop flag so later steps skip it, and clears its deque. The timer is paused while the
    // box is open, so no step runs meanwhile, and execution then goes on.
    if (form && form->GetRBonFlag() && !form->GetRBStopFlag() && hooks.rbStep &&
        hooks.rbStep(*this, PR) < 0) {
        form->SetRBStopFlag(1);
        if (hooks.clearRbDeque)
            hooks.clearRbDeque();
        form->DisableUTimer();
        ShowMessage(english ? u"Error!\nTime Machine has stopped. Because\nan undefined machine "
                              u"code has been detected.\nThe comet2 continues to run. E3E28B8D"_s
                            : u"Error!\n定義にない機械語命令を検出したので\n"
                              u"クロック（時計）を過去に戻す機能を停止します。\n"
                              u"comet2 の実行は継続します。  E3E28B8D"_s);
        form->EnableUTimer();
    }
    // Counted before Execute, so an instruction that stops the run still shows in its count cell.
    execCount[PR] += 1;
    if (form && form->MryStrGrid)
        form->MryStrGrid->setCell(memgrid::kCountCol, PR, QString::number(execCount[PR]));

    // NextWord moves PR one word on. PrSet means the case already set PR, as the jumps, stack
    // operations and shifts do.
    switch (Execute(instruction)) {
    case Stopped:
        return -99;
    case Ended:
        return -1;
    case NextWord:
        PR += 1;
        break;
    case PrSet:
        break;
    }
    // Checked again because a jump, or the step past the last word, can leave PR outside memory.
    // runState 's' records the stop.
    if (static_cast<unsigned>(PR) > static_cast<unsigned>(kMaxMemory)) {
        runState = 's';
        DealMaxMemoryMsg('t', u"309469DE"_s);
        return -99;
    }
    return DspAfterStep(sender, PR) < 0 ? -99 : 0;
}

// The opcode is the upper byte of the word. R1 names the register that receives the result and R2
// the index or second register.
comet2::StepResult comet2::Execute(int instruction)
{
    const int op = (instruction >> 8) & 0xFF;
    const int r = R1;
    const int x = R2;
    switch (op) {
    case 0x00:
        return NextWord;
    case 0x10:
        FetchAdrEf(x);
        if (adrEf >= 6796)
            return ReadGuardStop();
        GR[r] = s16(memory[adrEf]);
        SetCompareFlags(GR[r]);
        DisplayRegister(r);
        return NextWord;
    case 0x11:
        FetchAdrEf(x);
        // A store inside memory is written and shown at once. Any address at or beyond kMaxMemory
        // goes to st511, and the timer is paused before the stop message.
        if (adrEf < kMaxMemory) {
            memory[adrEf] = GR[r];
            ShowStoredWord(adrEf);
            return NextWord;
        }
        st511(adrEf);
        if (MainForm)
            MainForm->DisableUTimer();
        StopMsg(u"(MaxMemory <= AdrEf)"_s);
        return Stopped;
    case 0x12:
        // Two-word form: PR moves to the second word to read the address, and NextWord moves it
        // past, so an instruction at 100 leaves PR at 102.
        PR += 1;
        GR[r] = u16(memory[PR] + indexValue(x));
        DisplayRegister(r);
        return NextWord;
    case 0x14:
        GR[r] = s16(GR[x]);
        SetCompareFlags(GR[r]);
        DisplayRegister(r);
        return NextWord;
    case 0x20:
    case 0x21: {
        FetchAdrEf(x);
        if (adrEf > kMaxMemory)
            return ReadGuardStop();
        const int m = s16(memory[adrEf]);
        // t keeps the full int result for SetArithFlags, while GR gets it only through s16. The
        // flags therefore see a sum such as 0x7FFF + 1 = 32768 before it is narrowed.
        const int t = op == 0x20 ? s16(GR[r]) + m : s16(GR[r]) - m;
        GR[r] = s16(t);
        SetArithFlags(t);
        DisplayRegister(r);
        return NextWord;
    }
    case 0x22:
    case 0x23: {
        FetchAdrEf(x);
        if (adrEf >= 6796)
            return ReadGuardStop();
        const int m = u16(memory[adrEf]);
        const int t = op == 0x22 ? u16(GR[r]) + m : u16(GR[r]) - m;
        GR[r] = u16(t);
        SetLogicalFlags(t);
        DisplayRegister(r);
        return NextWord;
    }
    case 0x24:
    case 0x25: {
        const int t = op == 0x24 ? s16(GR[r]) + s16(GR[x]) : s16(GR[r]) - s16(GR[x]);
        GR[r] = s16(t);
        SetArithFlags(t);
        DisplayRegister(r);
        return NextWord;
    }
    case 0x26:
    case 0x27: {
        const int t = op == 0x26 ? u16(GR[r]) + u16(GR[x]) : u16(GR[r]) - u16(GR[x]);
        GR[r] = u16(t);
        SetLogicalFlags(t);
        DisplayRegister(r);
        return NextWord;
    }
    case 0x30:
    case 0x31:
    case 0x32:
    case 0x34:
    case 0x35:
    case 0x36: {
        int operand = 0;
        // Opcodes up to 0x32 take their operand from memory; 0x34 to 0x36 take it from register
        // R2.
        if (op <= 0x32) {
            FetchAdrEf(x);
            if (adrEf >= 6796)
                return ReadGuardStop();
            operand = memory[adrEf];
        } else {
            operand = GR[x];
        }
        ExecLogical(op, r, operand);
        DisplayRegister(r);
        return NextWord;
    }
    case 0x40:
    case 0x41:
        FetchAdrEf(x);
        if (adrEf >= 6796)
            return ReadGuardStop();
        SetCompareFlags(op == 0x40 ? s16(GR[r]) - s16(memory[adrEf])
                                   : u16(GR[r]) - u16(memory[adrEf]));
        return NextWord;
    case 0x44:
        // Execute does not move PR after 0x44; ExecCPAReg is left to do it.
        ExecCPAReg();
        return PrSet;
    case 0x45:
        SetCompareFlags(u16(GR[r]) - u16(GR[x]));
        return NextWord;
    case 0x50:
    case 0x51:
    case 0x52:
    case 0x53:
        FetchAdrEf(x);
        if (op == 0x50)
            ExecSLA(r, adrEf);
        else if (op == 0x51)
            ExecSRA(r, adrEf);
        else if (op == 0x52)
            ExecSLL(r, adrEf);
        else
            ExecSRL(r, adrEf);
        DisplayRegister(r);
        return PrSet;
    case 0x61:
        FetchAdrEf(x);
        ExecJMI();
        return PrSet;
    case 0x62:
        FetchAdrEf(x);
        PR = ZF == 0 ? adrEf : PR + 1;
        return PrSet;
    case 0x63:
        FetchAdrEf(x);
        ExecJZE();
        return PrSet;
    case 0x64:
        FetchAdrEf(x);
        PR = adrEf;
        return PrSet;
    case 0x65:
        FetchAdrEf(x);
        ExecJPL();
        return PrSet;
    case 0x66:
        FetchAdrEf(x);
        PR = OF == 1 ? adrEf : PR + 1;
        return PrSet;
    case 0x70:
    case 0x71:
    case 0x80:
    case 0x81:
        return ExecStack(op, instruction);
    case 0x88:
        return ExitProgram();
    case 0xF0:
        // The timer is paused during the service call and restarted only when AtWork is 12 or 19
        // with RunKind 1. PR moves past both words of the instruction.
        if (MainForm)
            MainForm->DisableUTimer();
        CalcAdrEf(x);
        svc5f0Step(adrEf);
        if (TMainForm* form = MainForm) {
            if ((form->AtWork == 12 || form->AtWork == 19) && form->RunKind == 1)
                form->EnableUTimer();
        }
        PR += 2;
        return PrSet;
    default:
        return UnregisteredCode();
    }
}

comet2::StepResult comet2::ExecStack(int op, int instruction)
{
    TMainForm* form = MainForm;
    StringGrid* mark = form ? form->StackStrGrid : nullptr;
    // SetMinStackPointerAndPanel answering above 0 stops the step. PUSH and CALL ask it both
    // before and after changing SP.
    auto watchFails = [form, mark](int sp) {
        return form && form->SetMinStackPointerAndPanel(sp, mark) > 0;
    };
    switch (op) {
    case 0x70:
        if (watchFails(SP))
            return Stopped;
        FetchAdrEf(R2);
        if (SetStackArea() < 0)
            return Stopped;
        if (watchFails(SP))
            return Stopped;
        DspSP(SP);
        return NextWord;
    case 0x71: {
        // The slot read is 0xFFFF - SP, so SP 0xFFFF reads slot 0. An SP of 0x10000 or more would
        // index below slot 0, and such a pop is refused.
        if (SP >= 0x10000) {
            if (form)
                form->DisableUTimer();
            PopOverMsg(u"A8C253B6"_s);
            return Stopped;
        }
        // The register comes from the word itself, which may have been rewritten by hand
        // since it was decoded.
        const int r = (instruction >> 4) & 0xF;
        if (r > 7) {
            InvalidRegMsg(invalidRegTag());
            return Stopped;
        }
        const long long k = 0xFFFFLL - SP;
        // Only an SP set by hand below the area gets here; such a pop has no slot.
        if (k > kMaxStackArea) {
            if (form)
                form->DisableUTimer();
            runEndMs();
            StackRangeMsg();
            return Stopped;
        }
        GR[r] = stackArea[k];
        DisplayRegister(r);
        SP += 1;
        DspSP(SP);
        return NextWord;
    }
    case 0x80:
        if (watchFails(SP))
            return Stopped;
        OS += 1;
        FetchAdrEf(R2);
        if (PushReturnAdr() < 0)
            return CallStop();
        PR = adrEf;
        if (watchFails(SP))
            return Stopped;
        DspSP(SP);
        return PrSet;
    default: // 0x81, RET
        // OS counts CALLs not yet returned: CALL adds one and RET takes one away. A RET with OS at
        // 0 returns from the program itself and ends it.
        if (OS == 0)
            return EndOfProgram();
        if (OS < 0) {
            if (form)
                form->DisableUTimer();
            ShowMessage(u"An unknown error at RET!\nThe value of OS is negative. \n"
                        u"ACDB-3B9A749B5FFE"_s);
            return Stopped;
        }
        OS -= 1;
        {
            // SP is shown before a positive answer from ret581 is treated as a stop, so the
            // display is current even then.
            const int popped = ret581();
            DspSP(SP);
            if (popped > 0) {
                runEndMs();
                return Stopped;
            }
        }
        return PrSet;
    }
}

// A negative Decode fails the step before anything is shown. Register selection, instruction rows,
// flags and PR are refreshed even without a form; the rest needs one.
int comet2::DspAfterStep(QObject* sender, int address)
{
    if (Decode(address) < 0)
        return -1;
    TMainForm* form = MainForm;
    const int ms = runEndMs();
    if (form)
        form->DspClockCount(ms);
    CalcEffAdr(address, R2);

    const int op = opcode >> 8;
    // When the opcode names a register in R1, its rows are selected. With R1 = 2, the bit grid's
    // selected row is 3 * 2 + 6 = 12.
    const bool namesRegister =
        ((op >= 0x01 && op <= 0x3F) || (op >= 0x50 && op <= 0x5F) || op == 0x71) && R1 <= 7;
    if (form) {
        if (namesRegister) {
            if (form->RegStrGrid)
                form->RegStrGrid->setSelection(
                    GridRect{0, 3 * R1 + kRegisterRowOfBitGrid, 0, 3 * R1 + kRegisterRowOfBitGrid});
            form->SelectRegRow(R1);
        } else {
            form->ClearRegSelection();
        }
    }
    SelectInstructionRows(address);
    DspFlags();
    DspPR(address);
    if (!form)
        return 0;
    if (form->MryTraceOn())
        form->ScrollMryStrGrid(address);
    if (form->StackTraceOn())
        form->ScrollStackStrGrid(SP);
    form->SelectStackRow(SP);
    if (form->Memo) {
        const int line = form->GetLineOfAdr(address);
        // The source line is selected when source tracing is on, or when it is already on screen.
        if (form->ScodeTraceOn() || form->SrcLineOnScreen(line, textHeight))
            form->SelectSrcLineOfAdr(address);
    }
    // AtWork 13 marks the break point's pause, so arriving at the same address while it is still
    // set does not pause again.
    if (address == form->GetBreakPointRow() && form->AtWork != 13) {
        form->AtWork = 13;
        form->RunMode = 8;
        if (machineHooks().runOneStepExe) {
            machineHooks().runOneStepExe(sender);
        } else {
            // Without the step command the pause still holds the run.
            form->DisableUTimer();
        }
        form->DspTitleComet2(u"ブレイクポイント"_s, QString());
    }
    return 0;
}
