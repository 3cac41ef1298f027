// A label used by a general instruction must be one of its own program: only
// CALL and LAD may reach outside, and only by a program's name.

#include "assembler/operands/address_refs.h"
#include "assembler/pipeline/correct_scode.h"
#include "assembler/pipeline/text_rules.h"

using namespace Qt::StringLiterals;

int CorrectScode::CkAdrConstSamePrg(int p, int line, int k, TBasicData* bd,
                                    const adrref::LabelIndex* labels)
{
    const QString op = GetOprnd(line, k);
    if (!beginsWithCapital(op))
        return 0;
    // The START line is searched too, so the program's own name is its load address.
    const int m = adrref::FindLabelLine(*this, p, op, labels);
    if (m >= 0) {
        CalcLabelAdr(line, m, bd);
        adrref::AddLabelRef(*this, m);
        return 0;
    }
    const bool english = GetEnglishFlag();
    const QString head = adrref::UndefinedHead(
        *this, english, line, op, u" と一致するラベル又はプログラム名が存在しない。"_s);
    if (english) {
        finding::Append(*this, head,
                        QStringList{u"The address constant "_s + op +
                                    u" does not match any label inside the program."_s} +
                            adrref::OwnProgramOnlyLines(true));
        mslMsg.append(u"Note: Each of the CALL and LAD instructions can specify any program name "
                      u"outside the program as an address constant."_s);
    } else {
        finding::Append(*this, head, adrref::OwnProgramOnlyLines(false));
        mslMsg.append(
            u"ただし、CALL 命令 と LAD 命令 は、外部のプログラム名をアドレス定数として指定できる。"_s);
    }
    ++ErrorKazu;
    return -1;
}
