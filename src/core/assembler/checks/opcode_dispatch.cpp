// Handing each source line to the check and encoder of its opcode.
#include "assembler/checks/finding.h"
#include "assembler/checks/same_text.h"
#include "assembler/pipeline/correct_scode.h"

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

// Routines return a result of their own that the dispatcher does not use.
using LineRoutine = void (*)(CorrectScode&, int);

// One opcode's text and the routine that receives its lines.
struct OpcodeRow {
    QStringView opcode;
    LineRoutine routine;
};

// Tried in this order; an opcode is matched whole and with case.
constexpr std::array kOpcodeRows = {
    OpcodeRow{u"LD", [](CorrectScode& cs, int l) { cs.ld1(l); }},
    OpcodeRow{u"ST", [](CorrectScode& cs, int l) { cs.st1(l); }},
    OpcodeRow{u"LAD", [](CorrectScode& cs, int l) { cs.lad1(l); }},
    OpcodeRow{u"ADDA", [](CorrectScode& cs, int l) { cs.adda1(l); }},
    OpcodeRow{u"SUBA", [](CorrectScode& cs, int l) { cs.suba1(l); }},
    OpcodeRow{u"ADDL", [](CorrectScode& cs, int l) { cs.addl1(l); }},
    OpcodeRow{u"SUBL", [](CorrectScode& cs, int l) { cs.subl1(l); }},
    OpcodeRow{u"AND", [](CorrectScode& cs, int l) { cs.and1(l); }},
    OpcodeRow{u"OR", [](CorrectScode& cs, int l) { cs.or1(l); }},
    OpcodeRow{u"XOR", [](CorrectScode& cs, int l) { cs.xor1(l); }},
    OpcodeRow{u"CPA", [](CorrectScode& cs, int l) { cs.cpa1(l); }},
    OpcodeRow{u"CPL", [](CorrectScode& cs, int l) { cs.cpl1(l); }},
    OpcodeRow{u"SLA", [](CorrectScode& cs, int l) { cs.sla1(l); }},
    OpcodeRow{u"SRA", [](CorrectScode& cs, int l) { cs.sra1(l); }},
    OpcodeRow{u"SLL", [](CorrectScode& cs, int l) { cs.sll1(l); }},
    OpcodeRow{u"SRL", [](CorrectScode& cs, int l) { cs.srl1(l); }},
    OpcodeRow{u"POP", [](CorrectScode& cs, int l) { cs.pop1(l); }},
    OpcodeRow{u"JMI", [](CorrectScode& cs, int l) { cs.jmi1(l); }},
    OpcodeRow{u"JNZ", [](CorrectScode& cs, int l) { cs.jnz1(l); }},
    OpcodeRow{u"JZE", [](CorrectScode& cs, int l) { cs.jze1(l); }},
    OpcodeRow{u"JUMP", [](CorrectScode& cs, int l) { cs.jump1(l); }},
    OpcodeRow{u"JPL", [](CorrectScode& cs, int l) { cs.jpl1(l); }},
    OpcodeRow{u"JOV", [](CorrectScode& cs, int l) { cs.jov1(l); }},
    OpcodeRow{u"PUSH", [](CorrectScode& cs, int l) { cs.push1(l); }},
    OpcodeRow{u"CALL", [](CorrectScode& cs, int l) { cs.call1(l); }},
    OpcodeRow{u"SVC", [](CorrectScode& cs, int l) { cs.svc1(l); }},
    OpcodeRow{u"IN", [](CorrectScode& cs, int l) { cs.CkMacroInOut(l); }},
    OpcodeRow{u"OUT", [](CorrectScode& cs, int l) { cs.CkMacroInOut(l); }},
    OpcodeRow{u"RPUSH", [](CorrectScode& cs, int l) { cs.CkMacroR(l); }},
    OpcodeRow{u"RPOP", [](CorrectScode& cs, int l) { cs.CkMacroR(l); }},
    OpcodeRow{u"NOP", [](CorrectScode& cs, int l) { cs.nop1(l); }},
    OpcodeRow{u"RET", [](CorrectScode& cs, int l) { cs.ret1(l); }},
    OpcodeRow{u"START", [](CorrectScode& cs, int l) { cs.SetStartWordKazu(l); }},
    OpcodeRow{u"END", [](CorrectScode& cs, int l) { cs.end1(l); }},
};

// A label with an empty opcode field: one error for the line, headed with the label.
void reportLabelWithoutOpcode(CorrectScode& cs, int line)
{
    const bool english = cs.GetEnglishFlag();
    const QString head = finding::Head(cs, english, finding::Kind::Error, line);
    const QString& label = cs.GetLabelAtLine(line);
    if (english) {
        finding::Append(cs, head + cs.ColonBlank + label,
                        {u"An opcode is expected at the right side of the label."_s});
    } else {
        finding::Append(
            cs, head + label,
            {u"ラベルはあるが命令語の記述がない。"_s, u"ラベルと共に命令語の記述が必要！ "_s});
    }
    // Counted directly on ErrorKazu, not through finding::Count.
    cs.ErrorKazu += 1;
}

// An opcode text found in no row: one error, then DetZenKakuMojiShurui on the opcode, then for
// EXIT alone extra explanation lines.
void reportUnhandledOpcode(CorrectScode& cs, int line)
{
    const bool english = cs.GetEnglishFlag();
    const QString head = finding::Head(cs, english, finding::Kind::Error, line);
    const QString& op = cs.GetOpcode(line);
    if (english) {
        finding::Append(cs, head + cs.ColonBlank + op,
                        {u"There does not exist any instruction of "_s + op + u" in CASL2."_s,
                         u"An exact instruction is expected. (5220FAF2)"_s});
    } else {
        finding::Append(cs, head + op,
                        {op + u" に該当する命令は CASL2 には存在しない。"_s,
                         u"正しい命令語の記述が必要。 (AA6860E4)"_s});
    }
    cs.ErrorKazu += 1;
    cs.DetZenKakuMojiShurui(op, line);
    // EXIT is compared exactly, with case.
    if (op != u"EXIT"_s)
        return;
    // EXIT is still a valid word of the opcode field, so the learner gets
    // told what replaced it.
    const QString history = u"EXIT は平成１２年６月以前の CASL には使われていた。"_s;
    // The Japanese history sentence is the same in both lists.
    const QStringList lines =
        english
            ? QStringList{u"EXIT is an obsolete opcode."_s, history,
                          u"A new opcode is RET in place of EXIT."_s,
                          u"Note: There are some differences between an old EXIT and a new RET in function."_s}
            : QStringList{history, u"新しい CASL2 には EXIT は無いので RET を用いる。"_s,
                          u"古い EXIT と 新しい RET では機能が異なるので注意が必要。"_s};
    // Explain adds the lines without a head, so they follow whatever DetZenKakuMojiShurui appended
    // after the finding.
    finding::Explain(cs, lines);
}

} // namespace

// Dispatches each line of program p by its opcode field, from its start line through its END line.
void CorrectScode::OpCk(int p)
{
    const int start = GetStartLine(p);
    const int def = GetDefLine(p);
    // A start after the end leaves no lines to walk.
    if (start > GetEndLine(p))
        return;
    // The END line is read again after every line, as a routine may move it.
    for (int l = std::max(start, 0); l <= GetEndLine(p) && IsLineIndex(l); ++l) {
        if (def <= l && l < GetEndLine(p))
            continue; // the DC/DS area has checks of its own
        const QString& op = Opcode[l];
        // The first row whose text equals the opcode by sameText wins.
        const auto row = std::find_if(kOpcodeRows.begin(), kOpcodeRows.end(),
                                      [&op](const OpcodeRow& r) { return sameText(r.opcode, op); });
        if (row != kOpcodeRows.end()) {
            // The routine's own result is dropped; the loop goes on to the next line.
            row->routine(*this, l);
            continue;
        }
        // An empty field with a label is an error; an empty line only has its word_kazu set to 0
        // and makes no finding.
        if (op.isEmpty()) {
            if (!Label[l].isEmpty())
                reportLabelWithoutOpcode(*this, l);
            else
                word_kazu[l] = 0;
            continue;
        }
        // Any other text, EXIT included, is reported as no CASL2 instruction.
        reportUnhandledOpcode(*this, l);
    }
}
