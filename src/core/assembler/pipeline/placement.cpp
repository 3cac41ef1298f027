// Where each program goes during the per-program pass, the loader's reads of
// the word copies, and the link steps that give operands their final
// addresses after the last load.

#include "assembler/pipeline/basic_data.h"
#include "assembler/pipeline/correct_scode.h"
#include "assembler/pipeline/prg_table.h"
#include "assembler/pipeline/text_rules.h"
#include "machine/comet2.h"
#include "machine/main_window_view.h"

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {
comet2* machine()
{
    return currentView().CurrentMachine();
}

// Both the checking object and the loaded memory get the resolved word.
void storeSecondWord(const PrgTable& table, int line, int value)
{
    pCorrectScode->SetBinCode2(line, value);
    if (comet2* mm = machine())
        mm->SetValAtMry(value, table.GetLineAbAdr(line) + 1);
}

} // namespace

int PrgTable::SetPrgAbAdr(int i)
{
    int sum = 0;
    for (int k = 0; k < i && k < kPrgSlots; ++k)
        if (pBasicData->IsPrgInUse(k))
            sum += PrgRecord[k].MrySize;
    ::PrgRecord& record = Record(i);
    record.AbAdr = pBasicData->GetBinCodeOffsetPoint() + sum;
    const int s = pCorrectScode->GetStartLine(i);
    pBasicData->SetLabelAbAdr(s, record.AbAdr);
    pCorrectScode->SetLabelAbAdrOfLine(s, record.AbAdr);
    return sum;
}

int PrgTable::GetDcMryVal(int i, int p) const
{
    if (i < 0 || p < 0 || p >= pBasicData->GetPrgKazuInFile() || !IsPrgIndex(p) ||
        i >= DcWordKazu[p] || i >= static_cast<int>(DC_MryVal[p].size()))
        return DC_MryVal[0][0];
    return DC_MryVal[p][i];
}

int PrgTable::GetLiteMryVal(int i, int p) const
{
    if (i < 0 || p < 0 || p >= pBasicData->GetPrgKazuInFile() || !IsPrgIndex(p) ||
        i >= LiteWordKazu[p] || i >= static_cast<int>(lite_MryVal[p].size()))
        return lite_MryVal[0][0];
    return lite_MryVal[p][i];
}

int PrgTable::FindCallLine(int p, int first, const QString&) const
{
    const int e = CorrectScode::lineBound(pCorrectScode->GetEndLine(p));
    for (int l = std::max(0, first); l < e; ++l)
        if (pCorrectScode->GetOpcode(l) == u"CALL"_s)
            return l;
    return -1;
}

int PrgTable::CkCallAdrConst(int p, const QString&)
{
    CorrectScode& cs = *pCorrectScode;
    const int s = std::max(0, cs.GetStartLine(p));
    const int e = CorrectScode::lineBound(cs.GetEndLine(p));
    // Each CALL line is resolved once; the result is the same as resolving it
    // from every line before it.
    for (int a = s; a < e;) {
        const int c = FindCallLine(p, a);
        if (c < 0)
            break;
        a = c + 1;
        if (c == 0 || !beginsWithCapital(cs.GetOprnd(c, 1)))
            continue;
        const QString& name = cs.GetOprnd(c, 1);
        for (int k = 0; k < cs.GetPrgKazuInFile() && k < kPrgSlots; ++k)
            if (PrgRecord[k].PrgNameH == name)
                storeSecondWord(*this, c, PrgRecord[k].AbAdr);
    }
    return 0;
}

int PrgTable::MarkRefLabels(int p, const QString&)
{
    CorrectScode& cs = *pCorrectScode;
    const int s = std::max(0, cs.GetStartLine(p));
    const int e = CorrectScode::lineBound(cs.GetEndLine(p));
    // Only labelled lines can match an operand, which is never empty here.
    std::vector<int> labelled;
    for (int i = s; i < e; ++i)
        if (!cs.GetLabelAtLine(i).isEmpty())
            labelled.push_back(i);
    for (int k = 1; k <= 2; ++k) {
        for (int a = s; a < e; ++a) {
            // IN and OUT hold the words of their expansion, not an address.
            const QString& opcode = cs.GetOpcode(a);
            if (opcode == u"IN"_s || opcode == u"OUT"_s)
                continue;
            if (!beginsWithCapital(cs.GetOprnd(a, k)))
                continue;
            const QString& operand = cs.GetOprnd(a, k);
            for (int i : labelled)
                if (cs.GetLabelAtLine(i) == operand)
                    storeSecondWord(*this, a, pBasicData->GetLabelAbAdr(i));
        }
    }
    return -1;
}
