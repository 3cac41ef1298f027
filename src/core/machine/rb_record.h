// One roll-back record: what an instruction or part of an IN or OUT call changed.
#pragma once

#include "machine/instruction_table.h"

#include <QString>
#include <cstdint>
#include <deque>

// What one executed instruction, or one part of an IN or OUT call, changed:
// enough to put the machine back as it stood before it. A plain value, copied
// whole into and out of the queue; -999 marks a number that is not set.
struct RbRecord {
    static constexpr int kUnset = -999;
    // The marks of the IN and OUT records: the service code in the high half.
    static constexpr int kInLengthMark =
        static_cast<int>((unsigned(instr::kSvcIn) << 16) | 0x0100u);
    static constexpr int kInCharMark = static_cast<int>((unsigned(instr::kSvcIn) << 16) | 0x0200u);
    static constexpr int kOutMark =
        (instr::firstWord(u"SVC", instr::Form::Adr) << 16) | instr::kSvcOut;

    uint8_t valid = 0;
    int kind = kUnset;
    int svcMark = kUnset;
    QString label;
    int word = kUnset;
    int opcode = kUnset;
    int word2 = kUnset;
    int pr = kUnset;
    int os = kUnset;
    int sp = kUnset;
    int oldStackWord = kUnset;
    int outOfRangeSP = kUnset;
    int adr = kUnset;
    int oldInNextAdr = kUnset;
    int oldMryWord = kUnset;
    // ST: the word at adr itself when adr lies in memory.
    int oldWordAtAdr = kUnset;
    int lenAdr = kUnset;
    uint8_t oldInLengthWritten = 0;
    int oldInMoved = kUnset;
    int regNr = kUnset;
    int oldRegVal = kUnset;
    int fr = kUnset;
    int of = kUnset;
    int sf = kUnset;
    int zf = kUnset;
    QString inEditText;
    QString outText;
    // IN character record: the whole text of its call, and lenAdr its length address, so that
    // winding back into the call, even past a later IN, can move the rest of that text.
    QString inText;
};

// Newest records at the back; the bound trims the front.
using RbRecordDeque = std::deque<RbRecord>;

void ClearRbRecord(RbRecord& record);
