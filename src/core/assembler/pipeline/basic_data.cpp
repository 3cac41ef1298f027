// Filling and reading the per-file data, every access bound-checked.
#include "assembler/pipeline/basic_data.h"

#include "assembler/pipeline/prg_table.h"
#include "assembler/pipeline/text_rules.h"
#include "foundation/asm_setting.h"
#include "foundation/singleton.h"
#include "machine/main_window_view.h"
#include "platform/message_box.h"

using namespace Qt::StringLiterals;

// The global pointer to the per-file data. The single instance below is built during static
// initialisation, and its constructor passes itself and this pointer to registerInstance.
TBasicData* pBasicData = nullptr;

namespace {
TBasicData BasicDataInstance;

// The user's choice.
int loadOffset()
{
    // This reads the window's current offset, not the stored BinCodeOffsetPoint, so
    // SetAbAdrAtStart places program 0 at whatever the window holds at that moment, even if
    // SetBinCodeOffsetPoint stored something else.
    return currentView().GetBinCodeOffsetPoint();
}
} // namespace

TBasicData::TBasicData()
{
    registerInstance(pBasicData, this);
    // The constructor starts FileInCount at 0, while ResetBD starts it at 1.
    FileInCount = 0;
    PrgKazuInFile = 0;
    // Only the first kUsedLines rows and the first kUsedPrgs programs are cleared here.
    // PrgNrAtPresent, ZenLabelKazu and the offset keep their member initialisers.
    clearRowsAndPrgs();
}

void TBasicData::clearRowsAndPrgs()
{
    FileName.clear();
    for (int l = 0; l < kUsedLines; ++l) {
        SrcRow[l].clear();
        SrcRowCopy[l].clear();
        LabelName[l].clear();
        LabelAbAdr[l] = 0;
    }
    for (int p = 0; p < kUsedPrgs; ++p) {
        PrgName[p].clear();
        PrgRefKazu[p] = 0;
        PrgNameLine[p] = 0;
        StartLine[p] = 0;
        DefLine[p] = 0;
        EndLine[p] = 0;
        MrySize[p] = 0;
        AbAdrAtStart[p] = 0;
        AbAdrAtEnd[p] = 0;
    }
}

int TBasicData::GetPrgKazuInFile()
{
    // The warning is appended on every call while the count is below 1, and the count is still
    // returned. For example, with no programs SetAbAdrAtStart calls this once in its first loop
    // test and once in the check after it, adding two lines before it returns 0.
    if (PrgKazuInFile < 1)
        mslMsg.append(u"Prg Error:  (PrgKazuInFile < 1) TBasicData::GetPrgKazuInFile()."_s);
    return PrgKazuInFile;
}

void TBasicData::AddPrgRefKazu(int p, int n)
{
    // A program number outside the table is dropped without a message.
    if (IsPrgIndex(p))
        PrgRefKazu[p] += n;
}

const QString& TBasicData::GetLabelName(int line) const
{
    // Out of range, the caller gets a reference to the shared empty text rather than a row.
    return IsRowIndex(line) ? LabelName[line] : emptyText();
}

QString* TBasicData::GetPSc4(int k)
{
    // A negative row is refused like one past the end.
    if (k < 0 || k > kMaxPSc4Row) {
        ShowMessage(u"Prg Error: GetPSc4("_s + QString::number(k) + u")\nMaxLine < k\n"_s +
                    u"GetSetBD"_s);
        return nullptr;
    }
    return &SrcRow[k];
}

void TBasicData::SetBinCodeOffsetPoint(int n)
{
    // Only a value above kMemoryWords warns, and it is stored anyway. A value equal to
    // kMemoryWords, or a negative one, passes without a message.
    if (n > kMemoryWords)
        ShowMessage(u"Serious Error!\n\niMaxMemory < BinCodeOffsetPoint\n\nBinCodeOffsetPoint="_s +
                    QString::number(n) + u"\n\nSetBinCodeOffsetPoint(); "_s + u"GetSetBD"_s +
                    u"!"_s);
    BinCodeOffsetPoint = n;
}

void TBasicData::ReapplyBinCodeOffsetPoint()
{
    SetBinCodeOffsetPoint(currentView().GetBinCodeOffsetPoint());
}

void TBasicData::ResetBD()
{
    // Counters and both message lists.
    ClearMsg();
    // ResetBD starts FileInCount at 1, not the constructor's 0.
    FileInCount = 1;
    PrgKazuInFile = 0;
    PrgNrAtPresent = 0;
    clearRowsAndPrgs();
    // clearRowsAndPrgs clears only kUsedPrgs names, so this loop clears every one of the kPrgSlots
    // names.
    for (QString& name : PrgName)
        name.clear();
    // The count is -1 until CopyLabelsToBD stores the number of labels it copied.
    ZenLabelKazu = -1;
    // The window's language rules; the controller is brought in line with it.
    OwnEnglishFlag = mainWindowLangFlag(OwnEnglishFlag);
    MainWindowView& view = currentView();
    view.setLanguage(OwnEnglishFlag);
    // The offset is re-read after the language is set.
    SetBinCodeOffsetPoint(view.GetBinCodeOffsetPoint());
}

int TBasicData::SetAbAdrAtStart()
{
    FileInCount = 1;
    for (int i = 0; i < GetPrgKazuInFile() && i < kPrgSlots; ++i) {
        // Start and end are zeroed first, so a program that is not placed reads 0 for both.
        AbAdrAtStart[i] = 0;
        AbAdrAtEnd[i] = 0;
    }
    if (GetPrgKazuInFile() <= 0)
        return 0;

    // 64 bits: sizes come from the source and their sum must not wrap.
    qint64 e = 0;
    for (int i = 0; i < GetPrgKazuInFile() && i < kPrgSlots; ++i) {
        if (!IsPrgInUse(i))
            continue;
        // Programs are packed one after another: program 0 starts at the offset, and each later
        // placed program starts where the previous placed one ended. For example, with offset 0
        // and sizes 10, 5 (unplaced) and 7, the programs span 0 to 10, 0 to 0, and 10 to 17.
        // Program 0 is always placed, so the first pass always takes the offset.
        const qint64 s = i == 0 ? loadOffset() : e;
        AbAdrAtStart[i] = static_cast<int>(s);
        pPrgTable->Record(i).AbAdr = static_cast<int>(s);
        e = s + MrySize[i];
        AbAdrAtEnd[i] = static_cast<int>(e);
    }

    // The total is the end of the last placed program, so it includes the load offset.
    const QString total = QString::number(e);
    if (e < 0) {
        ShowMessage(u"Prg Error: AllMemory < 0\n"_s + total + u"=AllMemory\n"_s +
                    u"SetAbAdrAtStart"_s + u",  AbAdrAtStart20N"_s);
        return -1;
    }
    // The result is 0 when everything fits, including an exact fill of kMemoryWords. It is -1 when
    // the total is negative, and 1 when memory is exceeded, which also counts one error.
    if (e <= kMemoryWords)
        return 0;

    if (OwnEnglishFlag) {
        mslMsg.append(ErrorHeadE + u"Your reserved memories by your programme are "_s + total +
                      u" words in size."_s);
        mslMsg.append(Indent + u"This simulator provides you with only "_s +
                      QString::number(kMemoryWords) + u" words for the sake of simplicity."_s);
        mslMsg.append(Indent + u"Decrease your reserved memories in your programme."_s);
        mslMsg.append(Indent + u"Example:   DATA DS 3900 --> DATA DS 500"_s);
        mslMsg.append(Indent + u"           LIM  DC 3900 --> LIME DC 500"_s);
    } else {
        mslMsg.append(ErrorHeadJ + u"必要な全メモリ数は "_s + total + u" 個です。 "_s);
        mslMsg.append(u"しかし、このシミレータで用意されている全メモリ数は "_s +
                      QString::number(kMemoryWords) +
                      u" 個（パソコンのメモリの節約のため ）なので制限をこえています。"_s);
        mslMsg.append(u"プログラムで確保するメモリの数を削減してください。"_s);
        mslMsg.append(u"たとえば、 DATA DS 3900 を DATA DS 500 に、"_s);
        mslMsg.append(u"LIM DC 3900 を LIM DC 500 に書き直すなどです。"_s);
    }
    mslMsg.append(u"AbAdrAtStart23N"_s + u"  0A6D4A2C"_s);
    MsgSrcPos();
    ++ErrorKazu;
    return 1;
}

bool TBasicData::IsPrgInUse(int n) const
{
    // With the compact option off every program is placed. With it on, program 0 and any program
    // with a nonzero reference count are placed, and a number outside the table reads count 0.
    if (pAsmSetting->GetCompactAssembleFlag() == 0)
        return true;
    return n == 0 || GetPrgRefKazu(n) != 0;
}

// The program whose lines from START up to before END hold line l; the
// program count is the one the options record was given.
int TBasicData::GetPrgNrAtLine(int l) const
{
    const int n = pAsmSetting->GetPrgKazu();
    // The first program whose range holds the line wins. The END line itself is outside its own
    // program's range.
    for (int i = 0; i < n && i < kPrgSlots; ++i)
        if (GetStartLine(i) <= l && l < GetEndLine(i))
            return i;
    return -1;
}
