/*
 * Checks the opcode field of each code line of program p and writes its diagnostics. OpCk walks
 * from the START line to the END line and skips the DC/DS area. An opcode listed in kOpcodeRows
 * goes to its member routine. A label with no opcode is reported, and a line with neither has its
 * word_kazu set to 0. Any other opcode is reported as unknown. Both reports write to mslMsg
 * through the finding helpers and add one to ErrorKazu.
 */
#include "assembler/checks/finding.h"
#include "assembler/pipeline/correct_scode.h"

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

using LineRoutine = int (CorrectScode::*)(int);

// Pairs an opcode text with the CorrectScode member that checks a line of it, called with the line
// index; OpCk does not use the int it returns.
struct OpcodeRow {
    QStringView opcode;
    LineRoutine routine;
};

// Tried in this order; an opcode is matched whole and with case.
constexpr std::array kOpcodeRows = {
    OpcodeRow{u"NOP", &CorrectScode::nop1},
    OpcodeRow{u"RET", &CorrectScode::ret1},
    OpcodeRow{u"END", &CorrectScode::end1},
};

// The subject is the line's label. English puts ColonBlank between the head and the label, while
// Japanese joins them directly. English adds one explanation line and Japanese adds two.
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
    cs.ErrorKazu += 1;
}

// Reports an opcode that no row matched, then passes it and the line to DetZenKakuMojiShurui. For
// EXIT alone it adds indented lines naming RET; the Japanese history line is shown in English
// output too.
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
    // The match is exact, so "exit" or "EXIT " gets no extra lines.
    if (op != u"EXIT"_s)
        return;
    // EXIT is still a valid word of the opcode field, so the learner gets
    // told what replaced it.
    const QString history = u"EXIT は平成１２年６月以前の CASL には使われていた。"_s;
    const QStringList lines =
        english
            ? QStringList{u"EXIT is an obsolete opcode."_s, history,
                          u"A new opcode is RET in place of EXIT."_s,
                          u"Note: There are some differences between an old EXIT and a new RET in function."_s}
            : QStringList{history, u"新しい CASL2 には EXIT は無いので RET を用いる。"_s,
                          u"古い EXIT と 新しい RET では機能が異なるので注意が必要。"_s};
    for (const QString& text : lines)
        cs.mslMsg.append(cs.Indent + text);
}

} // namespace

// Nothing is checked when the start line is past the END line. The walk begins at 0 if the start
// is negative and stops at the first index that IsLineIndex rejects.
void CorrectScode::OpCk(int p)
{
    const int start = GetStartLine(p);
    const int def = GetDefLine(p);
    if (start > GetEndLine(p))
        return;
    // The END line is read again after every line, as a routine may move it.
    for (int l = std::max(start, 0); l <= GetEndLine(p) && IsLineIndex(l); ++l) {
        if (def <= l && l < GetEndLine(p))
            continue; // the DC/DS area has checks of its own
        const QString& op = Opcode[l];
        // The comparison is whole and case-sensitive, so "nop" or "NOP " finds no row and is
        // reported as unhandled.
        const auto row = std::find_if(kOpcodeRows.begin(), kOpcodeRows.end(),
                                      [&op](const OpcodeRow& r) { return r.opcode == op; });
        if (row != kOpcodeRows.end()) {
            (this->*row->routine)(l);
            continue;
        }
        // An empty opcode with a label is an error. An empty opcode without one is treated as a
        // blank line, with its word count set to 0 and no diagnostic.
        if (op.isEmpty()) {
            if (!Label[l].isEmpty())
                reportLabelWithoutOpcode(*this, l);
            else
                word_kazu[l] = 0;
            continue;
        }
        reportUnhandledOpcode(*this, l);
    }
}
