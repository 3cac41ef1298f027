// Program names and labels moving between the per-file data, the checking
// object and the program table, and the per-file duplicate-name check.

#include "assembler/pipeline/basic_data.h"
#include "assembler/pipeline/correct_scode.h"
#include "assembler/pipeline/prg_table.h"
#include "assembler/pipeline/text_rules.h"
#include "foundation/asm_setting.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// The lines of a program from its START line up to before its END line,
// limited to the rows both tables have.
int firstLine(int start)
{
    // These clamp to the checker's line table, so a negative START begins at 0 and an END past
    // kLineSlots stops there.
    return std::max(0, start);
}

int pastLastLine(int end)
{
    return std::min(end, CorrectScode::kLineSlots);
}
} // namespace

void TBasicData::fillPrgRecord(int i)
{
    if (!IsPrgIndex(i))
        return;
    const int s = StartLine[i];
    // A START line outside the row table gives an empty program name.
    PrgName[i] = GetLabelName(s);
    ::PrgRecord& record = pPrgTable->Record(i);
    record.PrgNameH = PrgName[i];
    record.PrgNameW = PrgName[i];
    record.Line = s;
    // The record's line ends up as the checker's START line. The per-file START line only selects
    // the name. The duplicate-name check prints this line plus one.
    record.Line = pCorrectScode->GetStartLine(i);
    record.tPrgNr = i;
}

void TBasicData::SetPrgName(int i)
{
    // This only fills the name and the program-table record. It writes nothing to the checker.
    fillPrgRecord(i);
}

void TBasicData::SetAllPrgNames()
{
    for (int i = 0; i < GetPrgKazuInFile() && i < kPrgSlots; ++i)
        SetPrgName(i);
}

int TBasicData::CopyPrgNames()
{
    // The return value is the number of programs handled, capped at kPrgSlots.
    int i = 0;
    for (; i < GetPrgKazuInFile() && i < kPrgSlots; ++i) {
        const int s = StartLine[i];
        // The name goes back onto the checker's START-line label, so the label search on that line
        // finds the program's name.
        if (CorrectScode::IsLineIndex(s))
            pCorrectScode->Label[s] = GetLabelName(s);
        fillPrgRecord(i);
    }
    return i;
}

int TBasicData::CopyLabels()
{
    CorrectScode& cs = *pCorrectScode;
    int i = 0;
    for (; i < GetPrgKazuInFile() && i < kPrgSlots; ++i) {
        const int end = pastLastLine(cs.GetEndLine(i));
        for (int l = firstLine(cs.GetStartLine(i)); l < end; ++l) {
            const QString& label = cs.GetLabelAtLine(l);
            QString& name = LabelName[l];
            // A label that does not begin with a capital clears the stored name. Assignment is
            // skipped when the name already shares the label's characters and length.
            if (!beginsWithCapital(label))
                name.clear();
            else if (name.constData() != label.constData() || name.size() != label.size())
                name = label;
        }
    }
    return i;
}

int TBasicData::CopySrcRowsOfPrg(int i)
{
    // The rows are copied only when the semicolon option is set. The result is always 0.
    if (!pAsmSetting->GetRetSemiColonErrorFlag())
        return 0;
    const int end = std::min(GetEndLine(i), kRowSlots);
    for (int l = std::max(0, GetStartLine(i)); l < end; ++l)
        SrcRowCopy[l] = SrcRow[l];
    return 0;
}

int TBasicData::CkPrgNameDouble_newBD()
{
    for (int i = 0; i < GetPrgKazuInFile() && i < kPrgSlots; ++i) {
        for (int j = i + 1; j < GetPrgKazuInFile() && j < kPrgSlots; ++j) {
            // Empty names never count as duplicates. The pairs are compared in order, and only the
            // first duplicate pair is reported before the check returns 1.
            if (PrgName[i].isEmpty() || PrgName[j].isEmpty() || PrgName[i] != PrgName[j])
                continue;
            const QString li = QString::number(pPrgTable->Record(i).Line + 1);
            const QString lj = QString::number(pPrgTable->Record(j).Line + 1);
            const bool english = OwnEnglishFlag != 0;
            mslMsg.append(prgNameLineText(*this, english, li, i + 1, PrgName[i]));
            mslMsg.append(prgNameLineText(*this, english, lj, j + 1, PrgName[j]));
            if (english) {
                mslMsg.append(Indent + u"Dupulication of program name! "_s);
                mslMsg.append(prgNameUniqueTextE(*this));
            } else {
                mslMsg.append(Indent + u"プログラム名の重複  "_s);
            }
            MsgSrcPos();
            AddSrcPosText();
            ++ErrorKazu;
            return 1;
        }
    }
    return 0;
}

void CorrectScode::CopyStartEndFromBD(int p, TBasicData* bd)
{
    if (!IsPrgIndex(p))
        return;
    // Only START and END are copied. DefLine is left as it is.
    StartLine[p] = bd->GetStartLine(p);
    EndLine[p] = bd->GetEndLine(p);
}

void CorrectScode::CopyLabelsToBD(TBasicData* bd)
{
    int n = 0;
    for (int p = 0; p < PrgKazuInFile && p < kPrgSlots; ++p) {
        // Placement is always asked of pBasicData, whichever bd is passed. Lines of unplaced
        // programs keep what bd held before.
        if (!pBasicData->IsPrgInUse(p))
            continue;
        for (int i = firstLine(StartLine[p]); i < pastLastLine(EndLine[p]); ++i) {
            bd->LabelName[i].clear();
            bd->LabelAbAdr[i] = 0;
            if (beginsWithCapital(Label[i])) {
                bd->LabelName[i] = Label[i];
                bd->LabelAbAdr[i] = LabelAbAdr[i];
                ++n;
            }
        }
    }
    // The same count goes to both tables: one for each line whose label begins with a capital.
    LabelKazu = n;
    bd->SetZenLabelKazu(n);
}
