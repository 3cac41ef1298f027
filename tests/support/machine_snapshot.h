// Everything an instruction or an IN transfer step can change of a machine, to compare.
#pragma once

#include "machine/comet2.h"

#include <QString>
#include <string>
#include <vector>

// The state winding back must restore: everything an instruction or an IN
// transfer step can change.
struct MachineSnapshot {
    int pr = 0, sp = 0, os = 0, fr = 0, ofFlag = 0, sf = 0, zf = 0;
    int inMoved = 0, inNextAdr = 0;
    bool inLengthWritten = false;
    std::vector<int> gr, memory, stack;

    // Reads each register, flag and IN transfer value the machine reports, then copies out the
    // eight general registers, every memory word and every stack slot, so that two snapshots
    // compare whole.
    static MachineSnapshot of(comet2& m)
    {
        MachineSnapshot s;
        s.pr = m.GetPR();
        s.sp = m.GetSP();
        s.os = m.GetOS(QString());
        s.fr = m.GetFlags();
        s.ofFlag = m.GetOVFlag();
        s.sf = m.GetSFlag();
        s.zf = m.GetZFlag();
        s.inMoved = m.GetINMoved();
        s.inNextAdr = m.GetINNextAdr();
        s.inLengthWritten = m.GetINLengthWritten();
        for (int n = 0; n < 8; ++n)
            s.gr.push_back(m.GetRegVal(n));
        // The bound is inclusive, so memory holds kMaxMemory + 1 words; the stack loop below keeps
        // kMaxStackArea + 1 slots the same way.
        for (int a = 0; a <= comet2::kMaxMemory; ++a)
            s.memory.push_back(m.GetMryVal(a));
        for (int k = 0; k <= comet2::kMaxStackArea; ++k)
            s.stack.push_back(m.GetStackSlot(k));
        return s;
    }
    // The defaulted comparison checks every member in order, vectors by size and contents.
    bool operator==(const MachineSnapshot&) const = default;

    // The first fields that differ, for a failure message.
    std::string diff(const MachineSnapshot& o) const
    {
        std::string out;
        // Appends "name a!=b; " only when the values differ, so comparing PR 5 with PR 6 adds "PR
        // 5!=6; ".
        auto field = [&](const char* name, int a, int b) {
            if (a != b)
                out +=
                    std::string(name) + " " + std::to_string(a) + "!=" + std::to_string(b) + "; ";
        };
        field("PR", pr, o.pr);
        field("SP", sp, o.sp);
        field("OS", os, o.os);
        field("FR", fr, o.fr);
        field("OF", ofFlag, o.ofFlag);
        field("SF", sf, o.sf);
        field("ZF", zf, o.zf);
        field("inMoved", inMoved, o.inMoved);
        field("inNextAdr", inNextAdr, o.inNextAdr);
        // The bool is passed as an int, so a change prints as "1!=0".
        field("inLengthWritten", inLengthWritten, o.inLengthWritten);
        // Indexes o's vectors by this snapshot's sizes, which match when both come from of().
        for (size_t i = 0; i < gr.size(); ++i)
            field(("GR" + std::to_string(i)).c_str(), gr[i], o.gr[i]);
        for (size_t i = 0; i < memory.size(); ++i)
            field(("memory " + std::to_string(i)).c_str(), memory[i], o.memory[i]);
        for (size_t i = 0; i < stack.size(); ++i)
            field(("slot " + std::to_string(i)).c_str(), stack[i], o.stack[i]);
        // Empty when the snapshots are equal.
        return out;
    }
};
