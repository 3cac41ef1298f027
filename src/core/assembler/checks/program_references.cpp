// Which programs of a file take part: program 0 runs, and a program takes
// part once a program that takes part names it in the first operand of a
// code line. The reference counts kept here decide the unreferenced-program
// warnings and, with compact assembly, which programs are loaded.

#include "assembler/checks/finding.h"
#include "assembler/operands/address_refs.h"
#include "assembler/pipeline/basic_data.h"
#include "assembler/pipeline/correct_scode.h"

#include <algorithm>

using namespace Qt::StringLiterals;

int CorrectScode::DetUnLinkedPrg(int n)
{
    TBasicData& bd = *pBasicData;
    if (n == 0)
        bd.AddPrgRefKazu(0, 1);
    else if (bd.GetPrgRefKazu(n) == 0)
        return 0;
    const int programs = bd.GetPrgKazuInFile();
    // The def line is read afresh for every line, as the walk's bound.
    for (int l = std::max(0, GetStartLine(n)); l < GetDefLine(n) && IsLineIndex(l); ++l) {
        const QString& operand = GetOprnd(l, 1);
        for (int j = 0; j < programs && TBasicData::IsPrgIndex(j); ++j) {
            // A nameless program is named by no operand, not even an empty one.
            if (j == n || bd.PrgName[j].isEmpty() || operand != bd.PrgName[j])
                continue;
            SetBinCode2(l, bd.GetAbAdrAtStart(j));
            adrref::AddLabelRef(*this, bd.GetPrgNameLine(j));
            bd.AddPrgRefKazu(j, 1);
        }
    }
    return 0;
}

int TBasicData::CkUnreferencedPrg()
{
    PrgRefKazu[0] = 1;
    const int programs = GetPrgKazuInFile();
    if (programs < 1)
        return 0;
    for (int i = 0; i < programs && IsPrgIndex(i); ++i) {
        if (PrgRefKazu[i] != 0)
            continue;
        const QString n = QString::number(GetPrgNameLine(i) + 1);
        const QString& name = PrgName[i];
        mslMsgLimited.append(
            GetEnglishFlag()
                ? WarningHeadE + LineWordE + n + Indent + name +
                      u": Unreferenced Program Name  "_s + Indent + u"The program "_s + name +
                      u" is not executed.  Because it is not called by any other running program."_s
                : WarningHeadJ + n + LineWordJ + u"プログラム "_s + name + u" は実行されない。 "_s +
                      name +
                      u" は、先頭プログラムを含む「他の実行プログラム」から呼び出しがないので一度も実行されない。 "_s);
        finding::Count(*this, finding::Kind::Warning);
    }
    return 0;
}
