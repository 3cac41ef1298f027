// The blank that separates an opcode from its operands and an operand-less
// instruction from its comment: explanations of the ways it goes missing.

#include "assembler/checks/finding.h"
#include "assembler/pipeline/basic_data.h"
#include "assembler/pipeline/correct_scode.h"
#include "foundation/asm_setting.h"

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

// Reports an opcode field that ends in a comma, such as "LD,": one error counted here, and the
// return is 1 when reported, 0 otherwise.
int CorrectScode::CkSpaceAfterOp(int line)
{
    const QString& op = GetOpcode(line);
    if (op.isEmpty() || !op.endsWith(u','))
        return 0;
    const bool en = GetEnglishFlag();
    const QString head = finding::Head(*this, en, finding::Kind::Error, line) + QuoteText(op);
    if (en)
        finding::Append(
            *this, head,
            {u"A space is needed at the right side of the op-code."_s, u"A comma is of no use."_s});
    else
        finding::Append(*this, head, {u"演算子の右は空白にする。コンマは不要。"_s});
    ErrorKazu += 1;
    return 1;
}

int CorrectScode::CkNoOperandComment(int line)
{
    // The five forms are compared whole and with case against the opcode field, so "RET;" matches
    // while "ret;" or "RET;X" does not.
    static const std::array<QString, 5> glued = {u"NOP;"_s, u"RPUSH;"_s, u"RPOP;"_s, u"RET;"_s,
                                                 u"END;"_s};
    const QString& op = GetOpcode(line);
    if (std::find(glued.begin(), glued.end(), op) == glued.end())
        return 0;
    // The caller has counted the error; these lines only explain it.
    if (GetEnglishFlag()) {
        // Unlike finding::Append, these lines carry no head and no indent; the return is 1
        // whenever they are written.
        mslMsg.append(u"The opcode of "_s + op +
                      u" does not take any operand at the right side."_s);
        mslMsg.append(u"More than one space are expected between the opcode and a comment(;)."_s);
        mslMsg.append(u"Spec. 2.1(4)Table line 3"_s);
        mslMsg.append(
            u"Example 1:  RPUSH ;To store the content of GR1-GR7 into a stack area.(Right)"_s);
        mslMsg.append(
            u"Example 2:  RPUSH; To store the content of GR1-GR7 into a stack area.(Wrong)"_s);
    } else {
        mslMsg.append(u"オペランドをとらない命令（NOP, RPUSH, RPOP, RET, END）の右に記述する"_s);
        mslMsg.append(u"コメントには、命令の直後にひとつ以上の空白と セミコロン; が必要。"_s);
        mslMsg.append(u"仕様２．１（４）表の３行目"_s);
        mslMsg.append(u"例：  RPUSH ;GR1-GR7\u3000の内容をスタックへ格納 (正）"_s);
        mslMsg.append(u"例：  RPUSH; GR1-GR7\u3000の内容をスタックへ格納 (誤）"_s);
    }
    return 1;
}

// Searches the rows of program p for one of three glued forms, only while the setting asks for it;
// the first hit is listed with its whole row, the spec lines are added, one error is counted and
// -1 is returned, so one finding per program at most.
int CorrectScode::CkNopSemiColon(int p)
{
    if (!pAsmSetting->GetRetSemiColonErrorFlag())
        return 0;
    static const std::array<QString, 3> glued = {u"NOP;"_s, u"RPUSH;"_s, u"RPOP;"_s};
    static const std::array<QString, 3> mended = {u"NOP ;"_s, u"RPUSH ;"_s, u"RPOP ;"_s};
    const PrgLines lines = linesOf(p);
    // Rows run from the start line up to, not including, def, and never past the row slots.
    const int last = std::min(lines.def, TBasicData::kRowSlots);
    // A plain search of the uncut row: a comment that holds NOP; counts as well.
    for (int l = std::max(lines.start, 0); l < last; ++l) {
        const QString& row = pBasicData->SrcRowCopy[l];
        // The forms are tried in order, so a row holding both NOP; and RPOP; reports NOP; alone.
        for (size_t t = 0; t < glued.size(); ++t) {
            if (!row.contains(glued[t]))
                continue;
            const QString& c = mended[t];
            const QString n = QString::number(l + 1);
            if (GetEnglishFlag()) {
                mslMsg.append(ErrorHeadE + LineWordE + n + ColonBlank + row);
                mslMsg.append(
                    Indent + glued[t] +
                    u"  Remove off a semicolon from a op code that does not take any operand."_s);
                mslMsg.append(Indent + u"Good!: "_s + c);
            } else {
                // The Japanese head uses ColonBlanks, not ColonBlank, and puts the number before
                // LineWordJ.
                mslMsg.append(ErrorHeadJ + n + LineWordJ + ColonBlanks + row);
                mslMsg.append(Indent + c + u" 命令の直後にコメント記号（;）がある。  "_s + c +
                              u" ;コメント\u3000のように修正記述する。\u3000"_s);
                mslMsg.append(Indent + glued[t] +
                              u"  オペランドをとらない命令語の直後にセミコンがある。"_s);
                mslMsg.append(Indent + u"Good!: "_s + c + u" ; "_s);
            }
            // The spec lines go in after this finding's own lines.
            pVersionText->AddMsg_SpecOfCASL2(mslMsg);
            ErrorKazu += 1;
            return -1;
        }
    }
    return 0;
}
