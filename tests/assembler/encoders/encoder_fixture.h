// A fixture holding one source line as the field split leaves it for the encoders.
#pragma once

#include "assembler/asm_tables_fixture.h"

#include <QStringList>
#include <initializer_list>
#include <ostream>

// The words the encoders leave for a line.
struct LineWords {
    int bin1;
    int bin2;
    int words;
    int oprnds;
    bool operator==(const LineWords&) const = default;
};

// The four counters of the object, to compare what one step raised.
struct MsgCounts {
    int errors;
    int warnings;
    int notes;
    int memos;
    bool operator==(const MsgCounts&) const = default;
};

// One source line as the field split leaves it for the encoders: label,
// opcode and the operand slots (slot 0 the whole field, then each operand
// with the comma that followed it, then the rest).
class EncoderTest : public AsmTablesTest {
protected:
    static void setLine(int line, const QString& label, const QString& opcode,
                        std::initializer_list<QString> operands = {})
    {
        CorrectScode& t = cs();
        t.Label[line] = label;
        t.Opcode[line] = opcode;
        for (int k = 0; k < CorrectScode::kOprndSlots; ++k)
            t.Oprnd[line][k].clear();
        QString whole;
        int k = 1;
        for (const QString& o : operands) {
            t.Oprnd[line][k++] = o;
            whole += o;
        }
        t.Oprnd[line][0] = whole;
    }

    // The main list from line `from` on, for the findings of one step.
    static QStringList messages(int from = 0) { return cs().mslMsg.mid(from); }

    static LineWords wordsOf(int line)
    {
        const CorrectScode& t = cs();
        return {t.BinCode1[line], t.BinCode2[line], t.word_kazu[line], t.OprndKazu[line]};
    }

    static MsgCounts counts()
    {
        const CorrectScode& t = cs();
        return {t.ErrorKazu, t.WarningKazu, t.NoteKazu, t.MemoKazu};
    }
};

inline void PrintTo(const LineWords& w, std::ostream* os)
{
    *os << std::hex << "{bin1 #" << w.bin1 << ", bin2 #" << w.bin2 << std::dec << ", words "
        << w.words << ", oprnds " << w.oprnds << "}";
}

inline void PrintTo(const MsgCounts& c, std::ostream* os)
{
    *os << "{errors " << c.errors << ", warnings " << c.warnings << ", notes " << c.notes
        << ", memos " << c.memos << "}";
}
