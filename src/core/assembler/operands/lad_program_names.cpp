// LAD may name its own program's labels or any program of the file. Once the
// load addresses are known every LAD constant is settled again: a program's
// name gets its placed address, in the line's second word and in the loaded
// memory, and any other label-like constant is an error.

#include "assembler/operands/address_refs.h"
#include "assembler/pipeline/basic_data.h"
#include "assembler/pipeline/correct_scode.h"
#include "assembler/pipeline/prg_table.h"
#include "assembler/pipeline/text_rules.h"
#include "foundation/limits.h"
#include "machine/comet2.h"
#include "machine/main_window_view.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The second word of a loaded LAD in the machine's memory. A program left out
// of the load has no placed lines, so nothing of it is written.
void storeLoadedWord(int p, int line, int value)
{
    MainWindowView& view = currentView();
    comet2* mm = view.CurrentMachine();
    if (!mm || !pBasicData->IsPrgInUse(p))
        return;
    const int address = pPrgTable->GetLineAbAdr(line) + 1;
    if (address >= 0 && address < kMemoryWords)
        mm->SetMryVal(address, value);
}

} // namespace

int CorrectScode::CkUndefAdrConstOfLAD(const QString& where)
{
    for (int p = 0; p < GetPrgKazuInFile() && IsPrgIndex(p); ++p) {
        const int d = std::min(GetDefLine(p), kLineSlots);
        for (int l = std::max(0, GetStartLine(p)); l < d; ++l) {
            if (word_kazu[l] != 2 || Opcode[l] != u"LAD"_s)
                continue;
            const int r = CkUndefAdrConstOfLADLine(p, l, 2, where + u", "_s);
            if (r != 0)
                return r;
        }
    }
    return 0;
}

int CorrectScode::CkUndefAdrConstOfLADLine(int p, int line, int k, const QString&)
{
    const QString op = GetOprnd(line, k);
    if (!beginsWithCapital(op))
        return 0;

    if (pBasicData->GetPrgNrAtLine(line) == p) {
        const int m = adrref::FindLabelLine(*this, p, op);
        if (m >= 0) {
            const int s = GetStartLine(p);
            SetBinCode2(line, pBasicData->GetAbAdrAtStart(p) + adrref::WordsBetween(*this, s, m));
            adrref::AddLabelRef(*this, m);
            return 0;
        }
    }

    for (int b = 0; b < GetPrgKazuInFile() && IsPrgIndex(b); ++b) {
        const int s = GetStartLine(b);
        if (GetLabelAtLine(s) != op)
            continue;
        const int v = GetLabelAbAdr(s);
        SetBinCode2(line, v);
        storeLoadedWord(p, line, v);
        adrref::AddLabelRef(*this, s);
        pPrgTable->Record(b).InUse += 1;
        pBasicData->AddPrgRefKazu(b, 1);
        return 0;
    }

    const bool english = GetEnglishFlag();
    const int q = pBasicData->GetPrgNrAtLine(line);
    if (english) {
        finding::Append(
            *this, adrref::UndefinedHead(*this, true, line, op, QString()),
            {u"The address constant "_s + op +
                 u" does not match any label inside the program Nr. "_s + QString::number(q + 1) +
                 u"."_s,
             u"The address constant "_s + op + u" does not match any program name in the file."_s});
    } else {
        mslMsg.append(
            adrref::UndefinedHead(*this, false, line, op, u" と一致するラベルが存在しない。"_s));
        mslMsg.append(u"外部のプログラムの名前とも一致しない。"_s);
    }
    ++ErrorKazu;
    return -1;
}
