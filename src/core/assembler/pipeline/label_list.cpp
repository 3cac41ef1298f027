// Collecting labels and their addresses, counting references, and the unreferenced-label warnings.
#include "assembler/pipeline/label_list.h"

#include "assembler/pipeline/basic_data.h"
#include "assembler/pipeline/correct_scode.h"
#include "assembler/pipeline/text_rules.h"
#include "foundation/asm_setting.h"
#include "foundation/singleton.h"

#include <algorithm>

using namespace Qt::StringLiterals;

// Set by the constructor of the one static instance below.
LabelList* pLabelList = nullptr;

namespace {
LabelList LabelListInstance;

// A line has a label when the checker's first label character is a capital.
bool hasLabel(int line)
{
    return isCapital(pCorrectScode->GetLabelChar(line, 0));
}

// The lines of program p by the per-file data: START up to before END.
template <class Visit> void forLinesOfPrg(int p, Visit visit)
{
    // The end is clamped to kUsedLines and the start to 0, and the END line itself is not visited.
    const int end = std::min(pBasicData->GetEndLine(p), LabelList::kUsedLines);
    for (int l = std::max(0, pBasicData->GetStartLine(p)); l < end; ++l)
        visit(l);
}
} // namespace

LabelList::LabelList()
{
    registerInstance(pLabelList, this);
}

void LabelList::ResetLS()
{
    // The language is read from the setting at each reset, so a changed setting takes effect on
    // the next reset.
    OwnEnglishFlag = pAsmSetting->IsEnglish() != 0 ? 1 : 0;
    mslMsg.clear();
    mslMsgLimited.clear();
}

void LabelList::ClearLS()
{
    ResetLS();
    // Only the first kUsedLines slots are cleared, while the arrays hold kRowSlots.
    for (int i = 0; i < kUsedLines; ++i) {
        EntryName[i].clear();
        LineLabel[i].clear();
        EntryAbAdr[i] = 0;
        LineRefKazu[i] = 0;
    }
    LabelKazu = 0;
}

void LabelList::SetRefKazu(int line, int n)
{
    if (IsRowIndex(line))
        LineRefKazu[line] = n;
}

const QString& LabelList::GetLabelName(int i) const
{
    return IsRowIndex(i) ? EntryName[i] : emptyText();
}

int LabelList::GetLabelAbAdr(int i) const
{
    return IsRowIndex(i) ? EntryAbAdr[i] : 0;
}

const QString& LabelList::GetLineLabel(int line) const
{
    return IsRowIndex(line) ? LineLabel[line] : emptyText();
}

QChar LabelList::GetLineLabelChar(int line, int pos) const
{
    const QString& t = GetLineLabel(line);
    return pos >= 0 && pos < t.size() ? t.at(pos) : QChar();
}

void LabelList::SetLineLabelChar(int line, int pos, QChar c)
{
    // Positions stop below kLabelCap - 1. A position past the end pads with blanks first: "AB"
    // with 'C' at 4 becomes "AB  C".
    if (!IsRowIndex(line) || pos < 0 || pos >= kLabelCap - 1)
        return;
    QString& t = LineLabel[line];
    if (c.isNull()) {
        t.truncate(pos);
        return;
    }
    if (pos >= t.size())
        t = t.leftJustified(pos, u' ');
    if (pos == t.size())
        t.append(c);
    else
        t[pos] = c;
}

int LabelList::GetLineRefKazu(int line) const
{
    return IsRowIndex(line) ? LineRefKazu[line] : 0;
}

// Fills only the per-line label and count of one program in use; the compact entry list is left
// alone.
int LabelList::CollectLabelsOfPrg(int p)
{
    if (!pBasicData->IsPrgInUse(p))
        return 0;
    int n = 0;
    forLinesOfPrg(p, [&](int l) {
        if (!hasLabel(l))
            return;
        LineLabel[l] = pCorrectScode->GetLabelAtLine(l);
        LineRefKazu[l] = pCorrectScode->GetRefKazu(l);
        ++n;
    });
    return n;
}

// Entries are numbered across all programs in use: 2 labels in program 0 and 3 in program 1 fill
// entries 0 to 4 and LabelKazu becomes 5; labels beyond kRowSlots entries are dropped.
int LabelList::CollectLabels()
{
    const int n = pBasicData->GetPrgKazuInFile();
    int i = 0;
    for (int p = 0; p < n; ++p) {
        if (!pBasicData->IsPrgInUse(p))
            continue;
        forLinesOfPrg(p, [&](int l) {
            if (!hasLabel(l) || !IsRowIndex(i))
                return;
            EntryName[i] = pCorrectScode->GetLabelAtLine(l);
            LineLabel[l] = EntryName[i];
            EntryAbAdr[i] = pCorrectScode->GetLabelAbAdr(l);
            LineRefKazu[l] = pCorrectScode->GetRefKazu(l);
            ++i;
        });
    }
    LabelKazu = i;
    return i;
}

// Rebuilds the entry names from the per-line labels only; EntryAbAdr keeps the addresses from the
// last CollectLabels.
void LabelList::CollectLabelsFromBD(const QString&)
{
    int i = 0;
    for (int p = 0; p < pBasicData->GetPrgKazuInFile(); ++p) {
        if (!pBasicData->IsPrgInUse(p))
            continue;
        forLinesOfPrg(p, [&](int l) {
            if (beginsWithCapital(LineLabel[l]) && IsRowIndex(i))
                EntryName[i++] = LineLabel[l];
        });
    }
    LabelKazu = i;
}

// Refreshes the reference counts of labelled lines and returns how many there were; names and
// addresses are untouched.
int LabelList::SetLineRefAndAdr()
{
    int n = 0;
    for (int p = 0; p < pBasicData->GetPrgKazuInFile(); ++p) {
        if (!pBasicData->IsPrgInUse(p))
            continue;
        forLinesOfPrg(p, [&](int l) {
            if (!hasLabel(l))
                return;
            LineRefKazu[l] = pCorrectScode->GetRefKazu(l);
            ++n;
        });
    }
    return n;
}

// Walks the checker's program count and lines, not the per-file data's; the result is always 0.
int LabelList::CkUnreferencedLabels()
{
    for (int p = 0; p < pCorrectScode->GetPrgKazuInFile(); ++p)
        CkUnreferencedLabelsOfPrg(p);
    return 0;
}

int LabelList::CkUnreferencedLabelsOfPrg(int p)
{
    CorrectScode& cs = *pCorrectScode;
    const int end = std::min(cs.GetEndLine(p), kUsedLines);
    for (int l = std::max(0, cs.GetStartLine(p)); l < end; ++l) {
        const QString& name = LineLabel[l];
        if (!beginsWithCapital(name) || LineRefKazu[l] != 0)
            continue;
        const QString line = QString::number(l + 1);
        // One line each: the four blanks stand inside it.
        mslMsgLimited.append(OwnEnglishFlag
                                 ? WarningHeadE + LineWordE + line + ColonBlank + name +
                                       u": Unreferenced Label"_s + Indent + u"The label of "_s +
                                       name + u" is not used anywhere.  The label "_s + name +
                                       u" is not referenced anywhere."_s
                                 : WarningHeadJ + line + LineWordJ + name + Indent + u"ラベル "_s +
                                       name + u" は一度も使われていない。 "_s);
        AddSrcPosText();
        // The warning raises WarningKazu only, so ErrorTotal and the assembly's stop tests are
        // unaffected.
        ++WarningKazu;
    }
    return 0;
}
