// The check and encoding of the operand-less instructions and of what may follow them.
#include "assembler/checks/finding.h"
#include "assembler/pipeline/correct_scode.h"
#include "machine/instruction_table.h"

using namespace Qt::StringLiterals;

// A comment after an operand-less instruction must be set off by a blank and a
// semicolon; anything that reaches the operand field is taken for an operand.
int CorrectScode::CkOpNoOperand(int line, const QString& oprnd)
{
    if (oprnd.isEmpty())
        return 0;
    const bool english = GetEnglishFlag();
    const QString& slot1 = GetOprnd(line, 1);
    if (english) {
        finding::Append(
            *this, finding::Head(*this, true, finding::Kind::Error, line) + ColonBlank + slot1,
            {slot1 + u" : Is this a comment?"_s,
             u"(NOP, RPUSH, RPOP, RET, END): Each of these instructions needs no operand."_s,
             u"When you write a comment, more than one space and a semicolon are expected"_s,
             u"between the instruction code and the comment."_s,
             SpecRef(u"2.1 (4) Table column 3"_s)});
    } else {
        finding::Append(*this, finding::Head(*this, false, finding::Kind::Error, line) + slot1,
                        {u"オペランドをとらない命令（NOP, RPUSH, RPOP, RET, END）の右の"_s,
                         u"コメントの前には\u3000必ず ひとつ以上の空白とセミコロン； が必要。"_s,
                         u"CASL2 の仕様２．１の（４）表の３行目"_s});
    }
    ErrorKazu += 1;
    DetZenKakuMojiShurui(slot1, line);
    return 1;
}

namespace {
// Words of an operand-less line; its operand slots are emptied so the
// address pass sees no operand there.
void setNoOperandWords(CorrectScode& cs, int line, int code, int words)
{
    if (!CorrectScode::IsLineIndex(line))
        return;
    cs.BinCode1[line] = code;
    cs.BinCode2[line] = 0;
    cs.word_kazu[line] = words;
    cs.OprndKazu[line] = 0;
    for (int k = 1; k <= 3; ++k)
        cs.Oprnd[line][k].clear();
}

constexpr int kNopCode = instr::code(u"NOP", instr::Form::NoOperand);
constexpr int kRetCode = instr::code(u"RET", instr::Form::NoOperand);

// An operand-less instruction's first word and length as the machine's instruction table has them.
void setInstructionWords(CorrectScode& cs, int line, int code)
{
    setNoOperandWords(cs, line, code << 8, instr::of(code).words);
}
} // namespace

int CorrectScode::nop1(int line)
{
    const int rc = CkOpNoOperand(line, GetOprnd(line, 1));
    if (rc > 0)
        return rc;
    setInstructionWords(*this, line, kNopCode);
    return 0;
}

int CorrectScode::ret1(int line)
{
    const int rc = CkOpNoOperand(line, GetOprnd(line, 1));
    if (rc > 0)
        return rc;
    setInstructionWords(*this, line, kRetCode);
    return 0;
}

// END occupies no word: the program's DC/DS words and literals follow its last code line.
int CorrectScode::end1(int line)
{
    const int rc = CkOpNoOperand(line, GetOprnd(line, 1));
    if (rc > 0)
        return rc;
    setNoOperandWords(*this, line, 0, 0);
    return 0;
}
