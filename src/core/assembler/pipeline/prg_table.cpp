// Filling the program table for the linker and loader, and the duplicate program-name check.
#include "assembler/pipeline/prg_table.h"

#include "assembler/pipeline/correct_scode.h"
#include "foundation/singleton.h"
#include "machine/main_window_view.h"

#include <algorithm>

using namespace Qt::StringLiterals;

// Set by the constructor of the static instance below.
PrgTable* pPrgTable = nullptr;

namespace {
PrgTable PrgTableInstance;
} // namespace

// Gives every slot a one-word copy and clears the records. Program 0 is then marked in use.
PrgTable::PrgTable()
{
    registerInstance(pPrgTable, this);
    for (int p = 0; p < kPrgSlots; ++p) {
        // One word at least: out-of-range reads fall back on the first word of program 0.
        DC_MryVal[p].assign(1, 0);
        lite_MryVal[p].assign(1, 0);
    }
    // resetRecords clears only the first kUsedPrgs slots; the loop above covers all kPrgSlots.
    resetRecords();
    // Program 0 counts as in use after every reset, here and in ResetPrgTable.
    PrgRecord[0].InUse = 1;
}

::PrgRecord& PrgTable::Record(int i)
{
    // The spare record is cleared on every such call, so a write through it never reaches the
    // table and never shows in a later read.
    if (!IsPrgIndex(i)) {
        spare_ = {};
        return spare_;
    }
    return PrgRecord[i];
}

const ::PrgRecord& PrgTable::Record(int i) const
{
    static const ::PrgRecord empty;
    // The const form answers an out-of-range number with a default record.
    return IsPrgIndex(i) ? PrgRecord[i] : empty;
}

void PrgTable::resetRecords()
{
    PrgKazuInFile = 0;
    for (int p = 0; p < kUsedPrgs; ++p) {
        PrgRecord[p] = {};
        DC_MryVal[p].assign(1, 0);
        lite_MryVal[p].assign(1, 0);
        DcWordKazu[p] = 0;
        LiteWordKazu[p] = 0;
    }
    // Every line reads address 0 until the loader places it.
    LineAbAdr.fill(0);
}

void PrgTable::ResetPrgTable()
{
    resetRecords();
    PrgRecord[0].InUse = 1;
}

void PrgTable::CopyStartPrAndSp()
{
    MainWindowView& view = currentView();
    BinCodeOffsetPoint = view.GetBinCodeOffsetPoint();
    StackAreaOffsetPoint = view.GetStackAreaOffsetPoint();
}

void PrgTable::SetLineAbAdr(int address, int line)
{
    // Writes outside kLineSlots are dropped, and GetLineAbAdr answers 0 for them.
    if (line >= 0 && line < kLineSlots)
        LineAbAdr[line] = address;
}

int PrgTable::GetLineAbAdr(int line) const
{
    return line >= 0 && line < kLineSlots ? LineAbAdr[line] : 0;
}

void PrgTable::SetPrgName(int i, const QString& name)
{
    // A number outside the file's programs puts the name into program 0's record.
    if (i < 0 || i >= pCorrectScode->GetPrgKazuInFile())
        i = 0;
    Record(i).PrgNameH = name;
}

namespace {
// Copies count words through get into row; the row grows to hold them all.
template <class Get> void copyWords(std::vector<int>& row, int count, Get get)
{
    // Keeps at least one word. A count of 0 gives {0}, so a fallback read of the first word still
    // finds a value.
    row.assign(static_cast<size_t>(std::max(count, 1)), 0);
    for (int j = 0; j < count; ++j)
        row[j] = get(j);
}
} // namespace

int PrgTable::CopyDcMryVal(int p)
{
    if (!IsPrgIndex(p))
        return 0;
    // A negative count from CorrectScode is stored as 0.
    const int n = std::max(0, pCorrectScode->GetDcWordKazu());
    DcWordKazu[p] = n;
    copyWords(DC_MryVal[p], n, [](int j) { return pCorrectScode->GetDcMryVal(j); });
    return 0;
}

int PrgTable::CopyLiteMryVal(int p)
{
    if (!IsPrgIndex(p))
        return 0;
    const int n = std::max(0, pCorrectScode->GetLiteWordKazu());
    LiteWordKazu[p] = n;
    copyWords(lite_MryVal[p], n, [](int j) { return pCorrectScode->GetLiteMryVal(j); });
    return 0;
}

// The English form puts the line before the program number; the Japanese form gives the line, then
// the number.
QString prgNameLineText(const Tool& tool, bool english, const QString& line, int nr,
                        const QString& name)
{
    return english ? tool.ErrorHeadE + tool.LineWordE + line + tool.ColonBlank + u"Program Nr."_s +
                         QString::number(nr) + tool.ColonBlank + name
                   : tool.ErrorHeadJ + line + tool.LineWordJ + QString::number(nr) +
                         u" 番目のプログラム名： "_s + name;
}

QString prgNameUniqueTextE(const Tool& tool)
{
    return tool.Indent + u"Each of them must be unique in a file."_s;
}

// Compares each pair i < j of the file's programs within the slots. The first pair with equal
// names is reported, and the check returns 1 at once. For example, the names MAIN, SUB1, MAIN
// report programs 1 and 3. Returns 0 when all names differ.
int PrgTable::CkPrgNameDouble()
{
    CorrectScode& cs = *pCorrectScode;
    for (int i = 0; i < cs.GetPrgKazuInFile() && i < kPrgSlots; ++i) {
        for (int j = i + 1; j < cs.GetPrgKazuInFile() && j < kPrgSlots; ++j) {
            const ::PrgRecord& a = PrgRecord[i];
            const ::PrgRecord& b = PrgRecord[j];
            if (a.PrgNameH != b.PrgNameH)
                continue;
            // Line is 0-based, and the message shows it 1-based.
            const QString li = QString::number(a.Line + 1);
            const QString lj = QString::number(b.Line + 1);
            const bool english = cs.GetEnglishFlag();
            mslMsg.append(prgNameLineText(*this, english, li, i + 1, a.PrgNameH));
            if (english) {
                mslMsg.append(prgNameLineText(*this, true, lj, j + 1, b.PrgNameH) +
                              u"   Dupulication of program name! "_s);
                mslMsg.append(prgNameUniqueTextE(*this));
            } else {
                mslMsg.append(prgNameLineText(*this, false, lj, j + 1, b.PrgNameH) +
                              u"   プログラム名の重複  "_s);
            }
            AddSrcPosText();
            // Counted where the checks' errors are summed.
            ++cs.ErrorKazu;
            return 1;
        }
    }
    return 0;
}
