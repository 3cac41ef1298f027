// Making, clearing and resetting the checker's tables, and its simple accessors.
#include "assembler/pipeline/correct_scode.h"

#include "assembler/pipeline/text_rules.h"
#include "foundation/asm_setting.h"
#include "foundation/singleton.h"
#include "machine/main_window_view.h"
#include "platform/message_box.h"

#include <algorithm>

using namespace Qt::StringLiterals;

// The global pointer to the checker. The single instance below is built during static
// initialisation and passes itself and this pointer to registerInstance.
CorrectScode* pCorrectScode = nullptr;

namespace {
CorrectScode CorrectScodeInstance;
} // namespace

CorrectScode::CorrectScode()
{
    registerInstance(pCorrectScode, this);
    clearTables();
    // The DC memory is sized only here. clearTables leaves it alone, so ResetAll keeps its
    // contents.
    DC_MryVal.assign(kDcMryWords, 0);
    // The first eight slots hold GR0 to GR7, and the rest stay empty.
    for (int i = 0; i < kRegNameSlots; ++i)
        RegName[i] = i < 8 ? u"GR"_s + QString::number(i) : QString();
}

CorrectScode::~CorrectScode()
{
    CommaEndFlag = -1;
    OprndPresentFlag = -1;
}

void CorrectScode::clearTables()
{
    GRxCommaCkFlag = 1;
    MacroMryIndex = 0;
    DcMryIndex = 0;
    LiteMryIndex = 0;
    CodeWordKazu = 0;
    DcWordKazu = 0;
    LiteWordKazu = 0;
    PrgKazuInFile = 0;
    // Every line's tables are emptied, and up to five operands per line.
    for (int l = 0; l < MaxLineKazu; ++l) {
        Label[l].clear();
        Opcode[l].clear();
        DsOprnd[l].clear();
        for (int k = 0; k < 5; ++k)
            Oprnd[l][k].clear();
        LabelRelAdrCopy[l] = 0;
        LabelAbAdr[l] = 0;
        RefKazu[l] = 0;
        DsWordKazu[l] = 0;
        OprndKazu[l] = 0;
        BinCode1[l] = 0;
        BinCode2[l] = 0;
        word_kazu[l] = 0;
    }
    // Every row, whoever wrote it.
    OperandDcRowUsed.fill(true);
    // After the fill above, this clears each operand row and marks it unused.
    ClearOperandDc();
    DcKazu = 0;
    // The literal and macro memories are reset to their fixed sizes filled with zeros.
    lite_MryVal.assign(kLiteMryWords, 0);
    MacroMryVal.assign(kMacroMryWords, 0);
    InOutMryVal = {};
    CommaEndFlag = -1;
    OprndPresentFlag = -1;
    MaxLabelLen = 8;
    MaxAdrConstLen = 8;
    LabelKazu = 0;
}

void CorrectScode::ClearAllTables()
{
    clearTables();
}

void CorrectScode::LoadMainFormSettings()
{
    EnglishMsgFlag = mainWindowLangFlag(EnglishMsgFlag);
}

void CorrectScode::TakeSource(const PreparedSource& source)
{
    SrcLineKazu = source.editorLineCount();
    EditorLines = source.editorLines;
}

void CorrectScode::ResetAll()
{
    // The order is tables, then the window's language, then the messages. ResetBeforeAssemble only
    // refreshes the language and empties mslMsg, keeping the tables.
    ClearAllTables();
    LoadMainFormSettings();
    ClearMsg();
}

void CorrectScode::ResetBeforeAssemble()
{
    LoadMainFormSettings();
    mslMsg.clear();
}

void CorrectScode::ResetCS()
{
    CommaEndFlag = -1;
    OprndPresentFlag = -1;
}

void CorrectScode::ClearOperandDc()
{
    // The line tables are zeroed for every entry, but an operand row is cleared only when it is
    // marked used. A row written without being marked keeps its text. DcKazu is left as it is.
    DcLineTotal = 0;
    DcDsWordTotal = 0;
    for (int e = 0; e < kDcEntryMax; ++e) {
        DcLine[e] = 0;
        DcEntryLine[e] = 0;
        if (!OperandDcRowUsed[e])
            continue;
        for (int k = 0; k < kDcConstMax; ++k)
            operand_dc[e][k].clear();
        OperandDcRowUsed[e] = false;
    }
}

void CorrectScode::ClearDcLineKazu()
{
    // This resets the counters only. The DC tables are left as they are.
    DcLineTotal = 0;
    DcDsWordTotal = 0;
    DcKazu = 0;
}

void CorrectScode::SetPrgNrAtPresent(int k)
{
    // A negative number raises a box but is still stored.
    if (k < 0)
        ShowMessage(u"Prg Error: k < 0\nSetPrgNrAtPresent(k)\nGetSetCS"_s);
    PrgNrAtPresent = k;
}

void CorrectScode::SetPrgKazuInFile(int k)
{
    if (k < 0)
        ShowMessage(u"Prg Error: k < 0\nSetPrgKazuInFile(k)\nGetSetCS"_s);
    PrgKazuInFile = k;
}

void CorrectScode::SetStartLine(int line, int p)
{
    const int i = pAsmSetting->CkPrgNr(p);
    // The line comes before the program here, the reverse of TBasicData's setter. If CkPrgNr gives
    // a number outside the table, program 0's START line is overwritten.
    StartLine[IsPrgIndex(i) ? i : 0] = line;
}

void CorrectScode::SetEndLine(int line, int p)
{
    const int i = pAsmSetting->CkPrgNr(p);
    EndLine[IsPrgIndex(i) ? i : 0] = line;
}

int CorrectScode::GetStartLine(int p) const
{
    // The count itself is accepted as a program number; past the table it is not.
    if (p < 0 || p > PrgKazuInFile || !IsPrgIndex(p)) {
        ShowMessage(u"Prg Error about Arg:\nprgNr="_s + QString::number(p) +
                    u"\nGetPrgKazuInFile() < prgNr or prgNr < 0\nIt is corrected to be zero.\n"_s);
        p = 0;
    }
    return StartLine[p];
}

int CorrectScode::GetDefLine(int p, const QString&) const
{
    // Unlike GetStartLine, this treats the count as out of range and quietly reads program 0. With
    // three programs, GetStartLine(3) reads StartLine[3], while GetEndLine(3) reads EndLine[0].
    if (p < 0 || p >= PrgKazuInFile || !IsPrgIndex(p))
        p = 0;
    return DefLine[p];
}

int CorrectScode::GetEndLine(int p) const
{
    if (p < 0 || p >= PrgKazuInFile || !IsPrgIndex(p))
        p = 0;
    return EndLine[p];
}

const QString& CorrectScode::GetOpcode(int line) const
{
    return IsLineIndex(line) ? Opcode[line] : emptyText();
}

const QString& CorrectScode::GetLabelAtLine(int line) const
{
    return IsLineIndex(line) ? Label[line] : emptyText();
}

QChar CorrectScode::GetLabelChar(int line, int c) const
{
    const QString& t = GetLabelAtLine(line);
    return c >= 0 && c < t.size() ? t.at(c) : QChar();
}

const QString& CorrectScode::GetOprnd(int line, int k) const
{
    // Any operand number above 5 reads operand 5, and a negative one reads the empty text.
    if (k > 5)
        k = 5;
    return IsLineIndex(line) && k >= 0 ? Oprnd[line][k] : emptyText();
}

QChar CorrectScode::GetOprndChar(int line, int k, int c) const
{
    const QString& t = GetOprnd(line, k);
    return c >= 0 && c < t.size() ? t.at(c) : QChar();
}

int CorrectScode::GetWordKazu(int line) const
{
    return IsLineIndex(line) ? word_kazu[line] : 0;
}

int CorrectScode::GetBinCode1(int line) const
{
    if (line < 0)
        line = 0;
    if (line > MaxLineKazu)
        line = MaxLineKazu;
    return BinCode1[line];
}

int CorrectScode::GetBinCode2(int line) const
{
    return IsLineIndex(line) ? BinCode2[line] : 0;
}

void CorrectScode::SetBinCode2(int line, int value)
{
    if (IsLineIndex(line))
        BinCode2[line] = value;
}

int CorrectScode::GetLabelRelAdr(int line) const
{
    return IsLineIndex(line) ? LabelRelAdrCopy[line] : 0;
}

int CorrectScode::GetLabelAbAdr(int line) const
{
    return IsLineIndex(line) ? LabelAbAdr[line] : 0;
}

void CorrectScode::SetLabelAbAdrOfLine(int line, int value, const QString&)
{
    if (IsLineIndex(line))
        LabelAbAdr[line] = value;
}

int CorrectScode::GetRefKazu(int line) const
{
    // Only the low 16 bits of the count are returned, so a count of 65537 reads 1.
    return IsLineIndex(line) ? (RefKazu[line] & 0xFFFF) : 0;
}

int CorrectScode::GetDcEntryLineNr(int e) const
{
    // The stored line is returned as a 1-based number, and 0 is returned for an index outside the
    // table.
    return IsDcEntryIndex(e) ? DcEntryLine[e] + 1 : 0;
}

int CorrectScode::GetDcMryVal(int i) const
{
    return i >= 0 && i < static_cast<int>(DC_MryVal.size()) ? DC_MryVal[i] : 0;
}

int CorrectScode::GetLiteMryVal(int i) const
{
    return i >= 0 && i < static_cast<int>(lite_MryVal.size()) ? lite_MryVal[i] : 0;
}

int CorrectScode::GetMacroMryVal(int i) const
{
    return i >= 0 && i < static_cast<int>(MacroMryVal.size()) ? MacroMryVal[i] : 0;
}

namespace {
void storeWord(std::vector<int32_t>& buffer, int i, int value)
{
    // A negative index is ignored. A larger one grows the buffer with zeros. For example, size 10
    // and index 15 gives size 16, with slots 10 to 14 set to 0.
    if (i < 0)
        return;
    if (i >= static_cast<int>(buffer.size()))
        buffer.resize(static_cast<size_t>(i) + 1, 0);
    buffer[i] = value;
}
} // namespace

void CorrectScode::SetDcMryVal(int i, int value)
{
    storeWord(DC_MryVal, i, value);
}

void CorrectScode::SetLiteMryVal(int i, int value)
{
    storeWord(lite_MryVal, i, value);
}

void CorrectScode::SetMacroMryVal(int i, int value)
{
    storeWord(MacroMryVal, i, value);
}

void CorrectScode::SetPrgDcWordKazu(int p, int value)
{
    if (IsPrgIndex(p))
        PrgDcWordKazu[p] = value;
}

int CorrectScode::GetPrgDcWordKazu(int p) const
{
    return IsPrgIndex(p) ? PrgDcWordKazu[p] : 0;
}

void CorrectScode::SetPrgLiteWordKazu(int p, int value)
{
    if (IsPrgIndex(p))
        PrgLiteWordKazu[p] = value;
}

int CorrectScode::GetPrgLiteWordKazu(int p) const
{
    return IsPrgIndex(p) ? PrgLiteWordKazu[p] : 0;
}

int CorrectScode::GetDcLine(int a)
{
    // The walk ends at the table's last slot even without an end mark, and the
    // index stays a valid entry, so callers can use it on operand_dc. 65535 is
    // taken for an end mark as well: no line has that number.
    int e = 0;
    while (e < kDcEntrySlots - 1 && DcLine[e] != a && DcLine[e] != -1 && DcLine[e] != 65535)
        ++e;
    if (e > kDcEntryMax) {
        // An internal error: the same text in both languages, not counted.
        mslMsg.append(u"エラー： "_s + QString::number(a + 1) + u" 行目： "_s +
                      u"An unknown error has happened in GetDcLine(i,b) "_s +
                      u"between dcdsWordKazu30 and dcdsMemoryIn.  "_s);
    }
    // A line that is not found gives the index of the end mark, so a caller must look at DcLine[e]
    // to tell a match from the first free entry. The message is appended only when the index
    // passes kDcEntryMax, and ErrorKazu is not raised.
    return e;
}

bool CorrectScode::IsLabelOfPrgAtPresent(int, const QString& t) const
{
    // A text that does not begin with a capital is not a label, so it passes as true.
    if (!beginsWithCapital(t))
        return true;
    const int p = PrgNrAtPresent;
    // The labels of the current program are compared whole and with case. An out-of-range current
    // program makes GetStartLine show its box.
    for (int i = std::max(0, GetStartLine(p)); i < GetEndLine(p) && i < kLineSlots; ++i)
        if (Label[i] == t)
            return true;
    return false;
}
