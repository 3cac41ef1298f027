// Reading the prepared source into the per-file data and finding its programs.
#include "assembler/intake/take_prg_out.h"

#include "assembler/intake/source_rows.h"
#include "assembler/pipeline/basic_data.h"
#include "assembler/pipeline/correct_scode.h"
#include "assembler/pipeline/prg_table.h"
#include "foundation/asm_setting.h"
#include "foundation/singleton.h"
#include "machine/main_window_view.h"

#include <algorithm>

using namespace Qt::StringLiterals;

// Global handle to the checker; the constructor passes it, together with the object, to
// registerInstance.
TakePrgOut* pTakePrgOut = nullptr;

namespace {
// The one file-local instance, built during static initialisation; its constructor does the
// registering.
TakePrgOut TPO;
} // namespace

TakePrgOut::TakePrgOut()
{
    registerInstance(pTakePrgOut, this);
}

// Prepares the checker for a new source. It takes the language from the settings again, marks the
// first kScannedLines slots empty and zeroes the program count and the START/END line fields.
// FileInGuard is left alone.
void TakePrgOut::ResetTPO()
{
    ClearMsg();
    // Any positive setting counts as English (1); zero or a negative value counts as Japanese (0).
    bTpoEnglishFlag = pAsmSetting->IsEnglish() > 0 ? 1 : 0;
    // Only the first character of each slot is cleared. Readers stop at the first NUL, so the old
    // text behind it is never seen.
    for (int k = 0; k < kScannedLines; ++k)
        SrcLineH[k][0] = 0;
    StartLineAtPresent = 0;
    EndLineAtPresent = 0;
    FirstStartLine = 0;
    LastEndLine = 0;
    PrgKazu = 0;
}

// Lighter than ResetTPO: only the language and the message list are renewed, while the slots and
// counters keep their values.
void TakePrgOut::ResetLangAndMsg()
{
    bTpoEnglishFlag = pAsmSetting->IsEnglish() > 0 ? 1 : 0;
    mslMsg.clear();
}

const char16_t* TakePrgOut::GetSrcLine(int k) const
{
    // The unsigned cast turns a negative k into a huge value, so one comparison rejects both ends;
    // k = -1 becomes 0xFFFFFFFF and yields null.
    if (static_cast<unsigned>(k) < static_cast<unsigned>(kReachableSlots))
        return SrcLineH[k];
    return nullptr;
}

int TakePrgOut::FileIn(TBasicData* bd, const PreparedSource& source)
{
    // A second read within one command does not read again; it sends the whole message list to the
    // view's message grid and reports 99.
    if (FileInGuard == 99) {
        MsgListToGridAll(currentView().GetMsgStrGrid(), 1, 0);
        return 99;
    }
    // The guard is set before the line count is checked, so even a refused source blocks another
    // read in the same command.
    FileInGuard = 99;

    const int n = static_cast<int>(source.lines.size());
    if (n > kMaxLines) {
        // Nothing is assembled, so it counts as an error: the summary must not
        // report success over an empty memory.
        ErrorKazu += 1;
        // The notice quotes the editor's own line count rather than n.
        addTooManyLinesNotice(source.editorLineCount());
        return 1;
    }
    for (int k = 0; k < n; ++k) {
        const QString& line = source.lines[k];
        const int len = static_cast<int>(line.size());
        // A long line still goes in, cut to its first kMaxChars characters. The note is counted in
        // NoteKazu, not ErrorKazu.
        if (len > kMaxChars) {
            NoteKazu += 1;
            addLongLineNote(k, len);
        }
        const int copied = std::min(len, kMaxChars);
        // A NUL or end mark inside a line would end the line or the whole
        // source early; as the replacement character the checks report it
        // like any other stray character.
        std::replace_copy_if(
            line.utf16(), line.utf16() + copied, SrcLineH[k],
            [](char16_t c) { return c == 0 || c == kEndMark; }, kReplacementChar);
        // This NUL is where EditSrcLines and GetSrcLine readers stop within the slot.
        SrcLineH[k][copied] = 0;
    }
    // The slot after the last line carries the end mark that ends EditSrcLines' walk. For an empty
    // source (n = 0) slot 0 gets it, so no rows are built and the editor is reported empty.
    SrcLineH[n][0] = kEndMark;
    SrcLineKazu = n;
    // With no per-file data given, only the checker's own slots are filled.
    if (bd) {
        bd->SrcLineKazu = n;
        *bd->GetFileNameBuf() = source.fileName.left(TBasicData::kFileNameChars);
        bd->IncFileInCount();
    }
    return 0;
}

void TakePrgOut::addTooManyLinesNotice(int editorLineCount)
{
    // Both languages open with the Japanese memo head.
    if (english()) {
        mslMsg.append(MemoHeadJ +
                      u"Vorkenta has a limit on the maximum number of lines of source code."_s);
        mslMsg.append(QString::number(editorLineCount) + u" lines are detected in the text"_s);
        mslMsg.append(u"It exceeds the maximum line of "_s + QString::number(kMaxLines) + u"."_s);
        mslMsg.append(u"You are expected to decrease the number of the lines in the text."_s);
    } else {
        mslMsg.append(MemoHeadJ + u"ソースコードのおおよその制限（一つのファイルにつき） "_s);
        mslMsg.append(QString::number(kMaxLines) + u" 行 を超えています。"_s);
        mslMsg.append(QString::number(editorLineCount) + u" 行ある。"_s);
        mslMsg.append(u"行数を減らす工夫をしてご利用ください。 "_s);
    }
}

void TakePrgOut::addLongLineNote(int k, int len)
{
    // k is the zero-based slot index; the message shows the editor's one-based line number.
    const QString line = QString::number(k + 1);
    const QString limit = QString::number(kMaxChars);
    if (english()) {
        mslMsg.append(NoteHeadE + LineWordE + line + ColonBlank);
        mslMsg.append(Indent + u"The assembler does not read more than "_s + limit +
                      u" characters a line. "_s);
        mslMsg.append(
            Indent +
            u"This limitation has been defined by the internal specification of \"CASL2 Vorkenta."_s);
        mslMsg.append(Indent + u"The assembler detected a line with more than "_s + limit +
                      u" characters. "_s);
        mslMsg.append(Indent + u"It is Line "_s + line + u". "_s);
        mslMsg.append(Indent + u"Please shorten that line to meet the requirement. "_s);
    } else {
        mslMsg.append(NoteHeadJ + line + LineWordJ + u"***ソースコード一行の制限文字数 "_s);
        mslMsg.append(Indent + limit + u" 文字（独自仕様）を超えています。 "_s);
        mslMsg.append(Indent + QString::number(len) + u" 文字以上ある。"_s);
        mslMsg.append(Indent + u"先頭文字から"_s + limit +
                      u" 文字までを読み取りアセンブルする。"_s);
        mslMsg.append(Indent + limit + u" 文字以降は読み取らない｡"_s);
    }
}

// Turns each slot into a row, in slot order, until the end mark. Every source line yields exactly
// one row, comment rows included, so row k keeps matching slot k. Returns 1 with an error only
// when no row holds a non-blank character.
int TakePrgOut::EditSrcLines(TBasicData* bd)
{
    QStringList rows;
    rows.reserve(kSlots);
    bool hasCode = false;
    // A row is built here and copied out once, at its final length.
    char16_t built[kSlotWidth];
    // kSlots bounds the walk even if no end mark was written.
    for (int k = 0; k < kSlots && SrcLineH[k][0] != kEndMark; ++k) {
        const char16_t* slot = SrcLineH[k];
        qsizetype n = 0;
        int runs = 0;
        int i = 0;
        // The first two runs of blanks and TABs become one blank each; from the
        // third run on the line stays as written.
        while (i < kSlotWidth && slot[i] != 0) {
            const QChar c(slot[i]);
            if (IsTabOrBlank2(c)) {
                if (runs < 2) {
                    built[n++] = u' ';
                    while (i < kSlotWidth && slot[i] != 0 && IsTabOrBlank(QChar(slot[i])))
                        ++i;
                    ++runs;
                    continue;
                }
                while (i < kSlotWidth && slot[i] != 0)
                    built[n++] = slot[i++];
                break;
            }
            built[n++] = slot[i];
            ++i;
        }
        // A comment row is left empty.
        if (n >= 1 &&
            (built[0] == u';' || (n >= 2 && IsTabOrBlank(QChar(built[0])) && built[1] == u';'))) {
            rows.append(QString());
            continue;
        }
        // Once a code row is seen, the short-circuit skips the scan of later rows. A row of only
        // blanks or TABs never counts as code.
        hasCode = hasCode ||
                  std::any_of(built, built + n, [](char16_t c) { return !IsTabOrBlank(QChar(c)); });
        rows.append(QString(reinterpret_cast<const QChar*>(built), n));
    }
    // The rows reach the per-file data even when the editor turns out to be empty.
    intake::SetRows(bd, rows);

    if (hasCode)
        return 0;
    if (english()) {
        mslMsg.append(u"The assembler is ready to go! "_s);
        mslMsg.append(QString());
        mslMsg.append(ErrorHeadE + u"The editor is empty. "_s);
    } else {
        mslMsg.append(u"アセンブラは準備完了!"_s);
        mslMsg.append(ErrorHeadJ + u" ソースコードの記述がない。 "_s);
    }
    // The empty editor counts as one error so that the summary does not report success.
    ErrorKazu += 1;
    return 1;
}

void TakePrgOut::SetPrgKazuToAll()
{
    const int n = PrgKazu;
    // The settings always get the count; each other object gets it only when its pointer is set.
    pAsmSetting->SetPrgKazu(n);
    if (pPrgTable)
        pPrgTable->SetPrgKazuInFile(n);
    if (pBasicData)
        pBasicData->SetPrgKazuInFile(n);
    if (pCorrectScode)
        pCorrectScode->SetPrgKazuInFile(n);
}

int TakePrgOut::SetStartEndLinesToAll()
{
    // With no program, or no per-file data, nothing is written and the count is returned
    // unchanged.
    const int n = PrgKazu;
    if (n < 1 || !pBasicData)
        return n;
    // The first START and the last END go out first; the loop writes them again.
    pBasicData->SetStartLine(0, FirstStartLine);
    pBasicData->SetEndLine(n - 1, LastEndLine);
    if (pPrgTable) {
        pPrgTable->Record(0).Line = FirstStartLine;
        pPrgTable->Record(n - 1).EndLine = LastEndLine;
    }
    if (pCorrectScode) {
        pCorrectScode->SetStartLine(FirstStartLine, 0);
        pCorrectScode->SetEndLine(LastEndLine, n - 1);
    }
    // Every program's START and END lines are copied from the per-file data into the program table
    // and the code checker. For k = 0 and k = n - 1 these are the FirstStartLine and LastEndLine
    // just stored, e.g. with n = 1 both ends come from those two fields.
    for (int k = 0; k < n; ++k) {
        const int s = pBasicData->GetStartLine(k);
        const int e = pBasicData->GetEndLine(k);
        if (pPrgTable) {
            pPrgTable->Record(k).Line = s;
            pPrgTable->Record(k).EndLine = e;
        }
        if (pCorrectScode) {
            pCorrectScode->SetStartLine(s, k);
            pCorrectScode->SetEndLine(e, k);
        }
    }
    return n;
}
