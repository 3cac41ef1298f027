// Resolving the label operands of IN, OUT and START inside their own program.
#include "assembler/pipeline/basic_data.h"
#include "assembler/pipeline/correct_scode.h"

#include <algorithm>

// The label operands of IN, OUT and START resolve inside their own program:
// the first line from START up to END whose label is the whole operand text.

int CorrectScode::findLabelLineInPrg(const QString& x) const
{
    const int p = GetPrgNrAtPresent();
    const int end = std::min(GetEndLine(p), kLineSlots);
    for (int l = std::max(0, GetStartLine(p)); l < end; ++l)
        if (Label[l] == x)
            return l;
    return -1;
}

int CorrectScode::labelAdrInPrg(int line, const TBasicData* bd) const
{
    const int p = GetPrgNrAtPresent();
    int address = bd ? bd->GetAbAdrAtStart(p) : 0;
    for (int l = std::max(0, GetStartLine(p)); l < line && l < kLineSlots; ++l)
        address += word_kazu[l];
    return address;
}

void CorrectScode::markLabelRef(int line, int address)
{
    if (!IsLineIndex(line) || Label[line].isEmpty())
        return;
    LabelAbAdr[line] = address;
    ++RefKazu[line];
}
