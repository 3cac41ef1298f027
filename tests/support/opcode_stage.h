// One instruction of every opcode byte set up so that each thing it may write changes.
#pragma once

#include "machine/comet2.h"
#include "machine/instruction_table.h"

// The word of opcode byte op at kStart, its address word kTarget after it, and a machine
// state in which each write an instruction can make changes something: GR1 (the register
// field) and GR2 (the second register of r1,r2) hold other values than any result, the flags
// are all set, which no result leaves, and a CALL depth of 1 with a return address on the
// stack lets RET and POP run. Jumps, CALL and RET land on kTarget or kReturn.
struct OpcodeStage {
    static constexpr int kStart = 0x40;
    static constexpr int kTarget = 0x10;
    static constexpr int kReturn = 0x30;
    static constexpr int kSP = 0xFFFE;

    // Whether an instruction runs at the code: one exists and is not retired.
    static bool runs(int op)
    {
        const instr::Instruction& row = instr::of(op);
        return row.exists() && row.form != instr::Form::Retired;
    }

    // The first word: register field 1 and, when the code takes no address, second field 2.
    static int word(int op)
    {
        const bool addressed = instr::of(op).words == 2;
        return op << 8 | 1 << 4 | (addressed ? 0 : 2);
    }

    static void place(comet2& m, int op)
    {
        m.set_max_memory(0x100, QString());
        m.SetMryVal(kStart, word(op));
        m.SetMryVal(kStart + 1, kTarget);
        m.SetMryVal(kTarget, 0x0F0F);
        m.SetRegWord(1, 0x1234);
        m.SetRegWord(2, 0x0F0F);
        m.SetFlags(7);
        m.SetOS(1, QString());
        m.SetSP(kSP);
        m.SetStackAreaValAtAdrByForce(kReturn, comet2::kStackTopAdr - kSP);
        m.SetPR(kStart);
        m.Decode(kStart);
    }
};
