// The effect of every instruction, written once for the step run and the two fast runs.
#pragma once

// The effect of every COMET II instruction, written once for the step run and
// the two fast runs. What each one writes and how many words it takes are stated again, for
// the readers that do not run it, in instruction_table.h; tests/machine holds the two together.
// A Mode supplies what differs between them:
//   readLimit(op)          the highest address an operand read may reach
//   readStop()             an operand read past that limit
//   shownRegister(r)       GRr was written
//   storeAllowed(a)        the ST guard for address a (false: the run stops)
//   storedWord(a)          memory[a] was written by ST
//   stackWatchBefore()     the lowest-SP check before PUSH and CALL (true: stop)
//   push()                 SP -= 1 and adrEf into the new slot (false: the run ends)
//   pushReturn()           CALL's return address onto the stack (false: refused)
//   callRefused()          the end of a refused CALL
//   stackWatchAfter(call)  the lowest-SP check after PUSH and CALL (true: stop)
//   kWatchStop             what a failed watch returns
//   shownSP()              SP changed
//   disableTimer()         before a box that stops the run
//   popOver()              POP with SP above the area's top
//   popRegister(w, r)      the register POP loads, from its word w or its decoded field r
//   invalidRegister()      POP naming a register above GR7
//   retRefused()           RET whose SP lies outside the stack area
//   endOfProgram()         RET at CALL depth 0
//   exitProgram()          EXIT
//   svc(code)              SVC with its sub-code
//   unregistered()         a code no instruction has
#include "machine/comet2.h"
#include "machine/word_bits.h"
#include "platform/message_box.h"

#include <QString>

// Inlined into each loop, so the fast runs pay no call per instruction and the
// mode's empty hooks vanish.
#if defined(__GNUC__)
#define COMET2_INSTRUCTION_INLINE [[gnu::always_inline]] inline
#elif defined(_MSC_VER)
#define COMET2_INSTRUCTION_INLINE __forceinline
#else
#define COMET2_INSTRUCTION_INLINE inline
#endif

template <class Mode>
COMET2_INSTRUCTION_INLINE StepOutcome comet2::executeOne(int instruction, int r, int x, Mode& mode)
{
    using namespace wordbits;
    using namespace Qt::StringLiterals;
    // The instructions that leave PR to the common end move it past their last word.
    const auto nextWord = [this] {
        PR += 1;
        return StepOutcome::GoOn;
    };
    const int op = (instruction >> 8) & 0xFF;
    switch (op) {
    case 0x00:
        return nextWord();
    case 0x10:
        FetchAdrEf(x);
        if (adrEf > mode.readLimit(op))
            return mode.readStop();
        GR[r] = s16(memory[adrEf]);
        SetCompareFlags(GR[r]);
        mode.shownRegister(r);
        return nextWord();
    case 0x11:
        FetchAdrEf(x);
        if (!mode.storeAllowed(adrEf))
            return StepOutcome::Stopped;
        memory[adrEf] = GR[r];
        mode.storedWord(adrEf);
        return nextWord();
    case 0x12:
        PR += 1;
        GR[r] = u16(memory[PR] + indexValue(x));
        mode.shownRegister(r);
        return nextWord();
    case 0x14:
        GR[r] = s16(GR[x]);
        SetCompareFlags(GR[r]);
        mode.shownRegister(r);
        return nextWord();
    case 0x20:
    case 0x21:
    case 0x22:
    case 0x23: {
        FetchAdrEf(x);
        if (adrEf > mode.readLimit(op))
            return mode.readStop();
        if (op <= 0x21) {
            const int m = s16(memory[adrEf]);
            const int t = op == 0x20 ? s16(GR[r]) + m : s16(GR[r]) - m;
            GR[r] = s16(t);
            SetArithFlags(t);
        } else {
            const int m = u16(memory[adrEf]);
            const int t = op == 0x22 ? u16(GR[r]) + m : u16(GR[r]) - m;
            GR[r] = u16(t);
            SetLogicalFlags(t);
        }
        mode.shownRegister(r);
        return nextWord();
    }
    case 0x24:
    case 0x25: {
        const int t = op == 0x24 ? s16(GR[r]) + s16(GR[x]) : s16(GR[r]) - s16(GR[x]);
        GR[r] = s16(t);
        SetArithFlags(t);
        mode.shownRegister(r);
        return nextWord();
    }
    case 0x26:
    case 0x27: {
        const int t = op == 0x26 ? u16(GR[r]) + u16(GR[x]) : u16(GR[r]) - u16(GR[x]);
        GR[r] = u16(t);
        SetLogicalFlags(t);
        mode.shownRegister(r);
        return nextWord();
    }
    case 0x30:
    case 0x31:
    case 0x32:
    case 0x34:
    case 0x35:
    case 0x36: {
        int operand = 0;
        if (op <= 0x32) {
            FetchAdrEf(x);
            if (adrEf > mode.readLimit(op))
                return mode.readStop();
            operand = memory[adrEf];
        } else {
            operand = GR[x];
        }
        ExecLogical(op, r, operand);
        mode.shownRegister(r);
        return nextWord();
    }
    case 0x40:
    case 0x41:
        FetchAdrEf(x);
        if (adrEf > mode.readLimit(op))
            return mode.readStop();
        SetCompareFlags(op == 0x40 ? s16(GR[r]) - s16(memory[adrEf])
                                   : u16(GR[r]) - u16(memory[adrEf]));
        return nextWord();
    case 0x44:
        ExecCPAReg();
        return StepOutcome::GoOn;
    case 0x45:
        SetCompareFlags(u16(GR[r]) - u16(GR[x]));
        return nextWord();
    case 0x50:
        FetchAdrEf(x);
        ExecSLA(r, adrEf);
        mode.shownRegister(r);
        return StepOutcome::GoOn;
    case 0x51:
        FetchAdrEf(x);
        ExecSRA(r, adrEf);
        mode.shownRegister(r);
        return StepOutcome::GoOn;
    case 0x52:
        FetchAdrEf(x);
        ExecSLL(r, adrEf);
        mode.shownRegister(r);
        return StepOutcome::GoOn;
    case 0x53:
        FetchAdrEf(x);
        ExecSRL(r, adrEf);
        mode.shownRegister(r);
        return StepOutcome::GoOn;
    case 0x61:
        FetchAdrEf(x);
        ExecJMI();
        return StepOutcome::GoOn;
    case 0x62:
        FetchAdrEf(x);
        PR = ZF == 0 ? adrEf : PR + 1;
        return StepOutcome::GoOn;
    case 0x63:
        FetchAdrEf(x);
        ExecJZE();
        return StepOutcome::GoOn;
    case 0x64:
        FetchAdrEf(x);
        PR = adrEf;
        return StepOutcome::GoOn;
    case 0x65:
        FetchAdrEf(x);
        ExecJPL();
        return StepOutcome::GoOn;
    case 0x66:
        FetchAdrEf(x);
        PR = OF == 1 ? adrEf : PR + 1;
        return StepOutcome::GoOn;
    case 0x70:
        if (mode.stackWatchBefore())
            return StepOutcome::Stopped;
        FetchAdrEf(x);
        if (!mode.push())
            return StepOutcome::Stopped;
        if (mode.stackWatchAfter(false))
            return Mode::kWatchStop;
        mode.shownSP();
        return nextWord();
    case 0x71: {
        if (SP >= kStackEnd) {
            mode.popOver();
            return StepOutcome::Stopped;
        }
        const int target = mode.popRegister(instruction, r);
        if (target > 7) {
            mode.invalidRegister();
            return StepOutcome::Stopped;
        }
        const long long k = static_cast<long long>(kStackTopAdr) - SP;
        // Only an SP set by hand below the area gets here; such a pop has no slot.
        if (k > kMaxStackArea) {
            mode.disableTimer();
            runEndMs();
            StackRangeMsg();
            return StepOutcome::Stopped;
        }
        GR[target] = stackArea[k];
        mode.shownRegister(target);
        SP += 1;
        mode.shownSP();
        return nextWord();
    }
    case 0x80:
        if (mode.stackWatchBefore())
            return StepOutcome::Stopped;
        OS += 1;
        FetchAdrEf(x);
        if (!mode.pushReturn())
            return mode.callRefused();
        PR = adrEf;
        if (mode.stackWatchAfter(true))
            return Mode::kWatchStop;
        mode.shownSP();
        return StepOutcome::GoOn;
    case 0x81: {
        if (OS == 0)
            return mode.endOfProgram();
        // SetOS keeps the depth at 0 or above; a negative one means the machine is broken.
        if (OS < 0) {
            mode.disableTimer();
            ShowMessage(u"An unknown error at RET!\nThe value of OS is negative. \n"
                        u"ACDB-3B9A749B5FFE"_s);
            return StepOutcome::Stopped;
        }
        OS -= 1;
        const int popped = ret581();
        mode.shownSP();
        if (popped > 0)
            return mode.retRefused();
        return StepOutcome::GoOn;
    }
    case 0x88:
        return mode.exitProgram();
    case 0xF0:
        CalcAdrEf(x);
        mode.svc(adrEf);
        PR += 2;
        return StepOutcome::GoOn;
    default:
        return mode.unregistered();
    }
}
