// The field split: the opcode of every row, the place of DC and DS, and the
// operand field cut into the operands that the checks and encoders read.

#include "assembler/intake/source_rows.h"
#include "assembler/pipeline/basic_data.h"
#include "assembler/pipeline/correct_scode.h"

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

bool isDcOrDs(const QString& opcode)
{
    return opcode.size() == 2 && opcode[0] == u'D' && (opcode[1] == u'C' || opcode[1] == u'S');
}

// The def line of a program without DC or DS: its END line, or the line after
// START when nothing lies between them.
int defLineWithoutData(int start, int end)
{
    return end > start + 1 ? end : start + 1;
}

// A string literal in an operand that is not closed where an operand can end.
void literalNotClosed(CorrectScode& cs, int line, bool longForm)
{
    const QString n = QString::number(line + 1);
    if (cs.GetEnglishFlag()) {
        cs.mslMsg.append(cs.ErrorHeadE + cs.LineWordE + n);
        cs.mslMsg.append(cs.Indent +
                         u"The literal character string constant is not correctly closed."_s);
        if (longForm) {
            cs.mslMsg.append(cs.Indent +
                             u"A character string constant starts with an apostrophe "_s +
                             u"and ends with one more apostrophe."_s);
            cs.mslMsg.append(cs.Indent +
                             u"A character string constant is enclosed with a pair of "_s +
                             u"apostorphe marks('') showing the begininng and end."_s);
        }
    } else {
        cs.mslMsg.append(cs.ErrorHeadJ + n + cs.LineWordJ);
        if (longForm) {
            cs.mslMsg.append(cs.Indent + u"*リテラル文字定数が正しく閉じていない。"_s);
            cs.mslMsg.append(cs.Indent + u"文字定数はアポストロフィで前後を囲む。"_s);
        } else {
            cs.mslMsg.append(cs.Indent + u"リテラル文字定数が正しく閉じていない。"_s);
        }
    }
    cs.ErrorKazu += 1;
}

// An opcode of up to five capital letters as a number, five bits a letter,
// or 0 for any other text: the valid opcodes are all of that form.
quint32 opcodeKey(QStringView op)
{
    if (op.isEmpty() || op.size() > 5)
        return 0;
    quint32 key = 0;
    for (QChar c : op) {
        if (c < u'A' || c > u'Z')
            return 0;
        key = (key << 5) | (c.unicode() - u'A' + 1);
    }
    return key;
}

// The keys of the valid opcodes in a small open-addressed table: a lookup is a
// multiplication and a probe or two, without hashing the text of every row.
class ValidOpcodeKeys {
public:
    ValidOpcodeKeys()
    {
        for (const QString& valid : CorrectScode::ValidOpcodeList()) {
            std::size_t i = slotOf(opcodeKey(valid));
            while (slots_[i] != 0)
                i = (i + 1) % slots_.size();
            slots_[i] = opcodeKey(valid);
        }
    }

    bool contains(quint32 key) const
    {
        if (key == 0)
            return false;
        for (std::size_t i = slotOf(key); slots_[i] != 0; i = (i + 1) % slots_.size()) {
            if (slots_[i] == key)
                return true;
        }
        return false;
    }

private:
    static std::size_t slotOf(quint32 key) { return (key * 2654435761u) >> 25; }
    // 128 slots, far more than the opcodes, so that an empty slot ends every probe.
    std::array<quint32, 128> slots_{};
};

bool isValidOpcode(const QString& op)
{
    static const ValidOpcodeKeys keys;
    return keys.contains(opcodeKey(op));
}

} // namespace

const QStringList& CorrectScode::ValidOpcodeList()
{
    static const QStringList list = {
        u"LD"_s,   u"LAD"_s,  u"ST"_s,  u"ADDA"_s, u"SUBA"_s, u"ADDL"_s,  u"SUBL"_s,
        u"AND"_s,  u"OR"_s,   u"XOR"_s, u"CPA"_s,  u"CPL"_s,  u"SRA"_s,   u"SRL"_s,
        u"SLA"_s,  u"SLL"_s,  u"JPL"_s, u"JMI"_s,  u"JZE"_s,  u"JNZ"_s,   u"JOV"_s,
        u"JUMP"_s, u"CALL"_s, u"RET"_s, u"EXIT"_s, u"PUSH"_s, u"POP"_s,   u"NOP"_s,
        u"SVC"_s,  u"DC"_s,   u"DS"_s,  u"IN"_s,   u"OUT"_s,  u"RPUSH"_s, u"RPOP"_s};
    return list;
}

int CorrectScode::CkOpcodeField(int p, TBasicData* bd)
{
    // The opcode fields of the whole file, not only of program p.
    // Each row is read once, up to the blank after its opcode: the text
    // after that, and a NUL that would end the row there, never matter.
    const int rows = bd ? std::min<int>(TBasicData::kRowSlots, kLineSlots) : 0;
    for (int l = 0; l < rows; ++l) {
        const QString& raw = bd->SrcRow[l];
        const qsizetype size = raw.size();
        const QChar* text = raw.constData();
        if (size > 0 && text[0].unicode() == 0xFFFF) {
            intake::SetIfChanged(Opcode[l], QStringView(u"\uFFFF"));
            break;
        }
        const bool oneBlank = size >= 1 && text[0] == u' ' && (size == 1 || text[1].unicode() == 0);
        // The first blank, or where the row ends (at its end or at a NUL).
        qsizetype blank = 0;
        while (blank < size && text[blank] != u' ' && text[blank].unicode() != 0)
            ++blank;
        if (blank >= size || text[blank].unicode() == 0)
            continue;
        if (oneBlank) {
            // A row of one blank.
            Opcode[l].clear();
            word_kazu[l] = 0;
            continue;
        }
        const qsizetype from = blank + 1;
        qsizetype next = from;
        while (next < size && text[next] != u' ' && text[next].unicode() != 0)
            ++next;
        const QStringView field(text + from, next - from);
        if (field.size() <= kMaxOpcodeLen) {
            intake::SetIfChanged(Opcode[l], field);
            continue;
        }
        Opcode[l] = field.first(kMaxOpcodeLen + 1).toString();
        const QString n = QString::number(l + 1);
        const QString limit = QString::number(kMaxOpcodeLen);
        if (GetEnglishFlag()) {
            mslMsg.append(ErrorHeadE + LineWordE + n + ColonBlank + Opcode[l]);
            mslMsg.append(Indent +
                          u"There does not exist any opcode of which the length is more than "_s +
                          limit + u"."_s);
        } else {
            mslMsg.append(ErrorHeadJ + n + LineWordJ + Opcode[l]);
            mslMsg.append(Indent + limit + u" 文字を超える演算子は存在しない。"_s);
        }
        ErrorKazu += 1;
        return 1;
    }

    const PrgLines lines = linesOf(p);
    const int last = std::min(lines.end, kLineSlots);

    // Unknown opcodes: the explanations may count on their own, so the error
    // counter decides when enough has been said.
    for (int j = std::max(lines.start + 1, 0); j < last; ++j) {
        if (Opcode[j].isEmpty() || isValidOpcode(Opcode[j]))
            continue;
        const QString op = Opcode[j];
        const QString n = QString::number(j + 1);
        if (GetEnglishFlag()) {
            mslMsg.append(ErrorHeadE + LineWordE + n + ColonBlank + op);
            mslMsg.append(Indent + op +
                          u" does not match any machine code instruction such as LD, LAD, ADDA."_s);
            mslMsg.append(
                Indent + op +
                u" is not either assembler instruction or macro instruction such as RPUSH, IN."_s);
            mslMsg.append(Indent + u"An exact description of op-code is required."_s);
        } else {
            mslMsg.append(ErrorHeadJ + n + LineWordJ + op + u" は、機械語命令 ではない。 "_s);
            mslMsg.append(ErrorHeadJ + n + LineWordJ + op +
                          u" は、アセンブラ命令でもマクロ命令でもない。"_s);
            mslMsg.append(Indent + u" 正しい 命令語 の記述が必要です。 "_s);
        }
        CkNoOperandComment(j);
        CkLowerCase(op, j);
        CkSpaceAfterOp(j);
        DetZenKakuMojiShurui(op, j, -1);
        const int before = ErrorKazu;
        ErrorKazu += 1;
        if (before > 2)
            return 1;
    }
    if (ErrorKazu >= 1)
        return 1;

    // DC and DS stand together just before END.
    if (!IsPrgIndex(p))
        return 0;
    int def = -1;
    for (int j = std::max(lines.start + 1, 0); j < last; ++j) {
        if (isDcOrDs(Opcode[j])) {
            def = j;
            break;
        }
    }
    // Without DC or DS the per-file data gets the def line as well, so that a
    // " DC" inside a literal, which the earlier search may have taken for
    // data, cannot leave code lines in the data area.
    DefLine[p] = def >= 0 ? def : defLineWithoutData(lines.start, lines.end);
    if (bd)
        bd->SetDefLine(p, DefLine[p]);

    for (int j = std::max(DefLine[p], 0); j < last; ++j) {
        if (Opcode[j].isEmpty() || isDcOrDs(Opcode[j]))
            continue;
        const QString n = QString::number(j + 1);
        const QString cIntro = u"Ｃ言語でも同様の理由で関数の前半に定義文をまとめる。"_s;
        const QStringList cLines = {
            u"In C, all variables must be declared before they are used, usually"_s,
            u"at the beginning of the function before any executable statements."_s,
            u"(The C Programming Language, Second Edition, page 9)"_s};
        if (GetEnglishFlag()) {
            mslMsg.append(ErrorHeadE + LineWordE + n);
            mslMsg.append(Indent + u"All of the DC and DS instructions should be declared"_s);
            mslMsg.append(Indent + u"between a sequence of machine instructions"_s);
            mslMsg.append(Indent + u"and END assembler instruction in a programme."_s);
            mslMsg.append(Indent + u"This is not Spec. of CASL2, but Spec. of CASL2 Vorkenta. "_s);
            mslMsg.append(Indent +
                          u"I believe this Specification makes you improve the readablity"_s);
            mslMsg.append(Indent + u"of your source code."_s);
            mslMsg.append(u"//-----------------------------"_s);
        } else {
            mslMsg.append(ErrorHeadJ + n + LineWordJ);
            mslMsg.append(Indent +
                          u"DC と DS の 非実行文は、ソースコードを読みやすくするために、"_s);
            mslMsg.append(Indent + u"END アセンブラ命令の直前にまとめて記述する。（独自仕様）"_s);
        }
        mslMsg.append(Indent + cIntro);
        mslMsg.append(cLines);
        ErrorKazu += 1;
        return 1;
    }
    return 0;
}

void CorrectScode::SetOprndField(int p, TBasicData* bd)
{
    const PrgLines lines = linesOf(p);
    const int last = std::min(lines.end, kLineSlots - 1);
    for (int i = std::max(lines.start, 0); i <= last; ++i) {
        if (i >= lines.def && i != lines.end)
            continue;
        // The row is read once: up to its second blank, then on to its end or NUL.
        const QStringView row = intake::StoredRow(bd, i);
        qsizetype k = 0;
        int blanks = 0;
        for (; k < row.size() && row[k].unicode() != 0; ++k) {
            if (row[k] == u' ' && ++blanks == 2)
                break;
        }
        if (blanks < 2)
            continue;
        const qsizetype from = k + 1;
        qsizetype end = from;
        while (end < row.size() && row[end].unicode() != 0)
            ++end;
        intake::SetIfChanged(Oprnd[i][0], row.sliced(from, end - from));
    }
}

void CorrectScode::SplitOprnds(int p)
{
    const PrgLines lines = linesOf(p);
    const int last = std::min(lines.end, kLineSlots - 1);
    for (int i = std::max(lines.start, 0); i <= last; ++i) {
        if (i >= lines.def && i != lines.end)
            continue;
        int k = 1;
        qsizetype r = 0;
        // The slots 1 to written hold operands of this split.
        int written = 0;
        const QString& field = Oprnd[i][0];
        while (!field.isEmpty()) {
            if (k > 3) {
                intake::SetIfChanged(Oprnd[i][4], QStringView(field).sliced(r));
                written = 4;
                break;
            }
            written = k;
            if (ExtractOprnd(i, k, r) == 1 || r >= field.size())
                break;
        }
        // Every other slot is emptied, so no operand of an earlier split
        // outlives a shorter operand field.
        for (int s = written + 1; s < kOprndSlots - 1; ++s)
            Oprnd[i][s].clear();
        OprndKazu[i] = k - 1;
    }
}

int CorrectScode::ExtractOprnd(int line, int& k, qsizetype& r)
{
    const QStringView field = Oprnd[line][0];
    QString& slot = Oprnd[line][k];
    // The operand is the text from begin up to the point where it ends.
    const qsizetype begin = r;
    auto at = [field](qsizetype i) { return i < field.size() ? field[i] : QChar(); };
    auto takeUpTo = [&](qsizetype end) {
        intake::SetIfChanged(slot, field.sliced(begin, end - begin));
    };
    // The operand ends with the comma at r; a blank before the comma is left out.
    auto takeComma = [&](qsizetype textEnd) {
        const qsizetype comma = r;
        ++r;
        while (at(r) == u' ')
            ++r;
        ++k;
        if (textEnd == comma) {
            takeUpTo(comma + 1);
            return 0;
        }
        // The text and the comma, compared in place and built only to be written.
        const QStringView text = field.sliced(begin, textEnd - begin);
        const QStringView current = slot;
        if (current.size() != text.size() + 1 || current.back() != u',' ||
            !std::equal(text.begin(), text.end(), current.begin())) {
            QString joined(text.size() + 1, Qt::Uninitialized);
            std::copy(text.begin(), text.end(), joined.data());
            joined[text.size()] = u',';
            slot = std::move(joined);
        }
        return 0;
    };
    for (;;) {
        if (r >= field.size()) {
            takeUpTo(r);
            ++k;
            return 1;
        }
        const QChar c = field[r];
        if (c == u',')
            return takeComma(r);
        if (c == u' ' && at(r + 1) == u',') {
            ++r;
            return takeComma(r - 1);
        }
        if (c == u' ') {
            takeUpTo(r);
            ++r;
            ++k;
            return 0;
        }
        if (c == u'=' && at(r + 1) == u'\'') {
            r += 2;
            for (;;) {
                if (r >= field.size()) {
                    takeUpTo(r);
                    literalNotClosed(*this, line, false);
                    return 1;
                }
                if (field[r] != u'\'') {
                    ++r;
                    continue;
                }
                // Two apostrophes stand for one and stay in the literal.
                if (at(r + 1) == u'\'') {
                    r += 2;
                    continue;
                }
                break;
            }
            if (r + 1 < field.size() && field[r + 1] != u' ' && field[r + 1] != u',') {
                takeUpTo(r);
                literalNotClosed(*this, line, true);
                return 1;
            }
            // The closing apostrophe.
            ++r;
            continue;
        }
        ++r;
    }
}
