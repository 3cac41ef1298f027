// Where the labels of a program lie: their offsets from the program's start,
// their absolute addresses once it is placed, and the start address of the
// program that an operand names.
#include "assembler/pipeline/basic_data.h"
#include "assembler/pipeline/correct_scode.h"
#include "assembler/pipeline/prg_table.h"
#include "assembler/pipeline/text_rules.h"

#include <algorithm>
#include <climits>

// Offsets are a running sum of word_kazu from the START line, taken before each line's own words:
// with 2, 1 and 2 words and labels on the first and third lines, they get 0 and 3. Returns the
// number of labelled lines, 0 on an invalid range.
int CorrectScode::SetLabelRelAdr(int p)
{
    const int s = pBasicData->GetStartLine(p);
    const int e = std::min(pBasicData->GetEndLine(p), kLineSlots - 1);
    if (e < s || s < 0)
        return 0;
    int offset = 0;
    int labelled = 0;
    for (int i = s; i <= e; ++i) {
        if (beginsWithCapital(Label[i])) {
            LabelRelAdr[i] = offset;
            LabelRelAdrCopy[i] = offset;
            ++labelled;
        }
        offset += word_kazu[i];
    }
    return labelled;
}

// Each labelled line's address is the table's start address plus its stored offset, so 100 and 3
// give 103; the start line gets the start address itself, the END line is not visited, and the
// result is 1 plus the labels set.
int CorrectScode::SetLabelAbAdr(int p)
{
    if (!IsPrgIndex(p))
        return 0;
    const int s = StartLine[p];
    const int e = std::min(EndLine[p], kLineSlots);
    const int a = pPrgTable->Record(p).AbAdr;
    SetLabelAbAdrOfLine(s, a);
    pBasicData->SetLabelAbAdr(s, a);
    int handled = 0;
    for (int i = std::max(s, 0); i < e; ++i) {
        if (!beginsWithCapital(Label[i]))
            continue;
        const int v = a + LabelRelAdrCopy[i];
        LabelAbAdr[i] = v;
        pBasicData->SetLabelAbAdr(i, v);
        ++handled;
    }
    return 1 + handled;
}

// The first program whose name equals operand k gives its start address as the line's second word
// and gains a reference; with no match INT_MAX is returned and nothing is written.
int CorrectScode::GetPrgEntryAdrOfOprnd(int line, int k)
{
    const QString& t = GetOprnd(line, k);
    for (int i = 0; i < PrgKazuInFile && i < PrgTable::kPrgSlots; ++i) {
        ::PrgRecord& record = pPrgTable->Record(i);
        if (record.PrgNameH != t)
            continue;
        SetBinCode2(line, record.AbAdr);
        if (IsPrgIndex(i) && IsLineIndex(StartLine[i]))
            ++RefKazu[StartLine[i]];
        ++record.InUse;
        return record.AbAdr;
    }
    return INT_MAX;
}

int CorrectScode::GetCallTargetAdr(int line)
{
    return GetPrgEntryAdrOfOprnd(line, 1);
}
