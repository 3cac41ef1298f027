// The first checker of a source: it reads the lines and finds the programs between START and END.
#pragma once

#include "assembler/intake/prepared_source.h"
#include "foundation/limits.h"
#include "foundation/tool.h"

#include <QString>
#include <QStringList>

class TBasicData;

// The first checker that sees a source: it reads the prepared lines into fixed
// slots, writes their blank-normalised rows into the per-file data, finds the
// programs between START and END, checks the RET and semicolon rules and hands
// the program count and line ranges to the other assembler objects.
// Its messages follow its own language flag, not the base's.
class TakePrgOut : public Tool {
public:
    static constexpr int kSlots = 355;
    static constexpr int kSlotWidth = 105;
    static constexpr int kMaxLines = kMaxSourceLines;
    static constexpr int kMaxChars = kMaxLineChars;
    // Slots reachable from outside through GetSrcLine.
    static constexpr int kReachableSlots = kScannedLines + 1;
    static constexpr int kMaxPrgs = kMaxPrograms;
    static constexpr char16_t kEndMark = 0xFFFF;
    // Stands in for a NUL or an end mark found inside a source line.
    static constexpr char16_t kReplacementChar = 0xFFFD;

    TakePrgOut();

    // 99 once a command's source was read, so a second read within the command stops;
    // the driver clears it at the start of each command. ResetTPO leaves it.
    int FileInGuard = 0;

    // Line intake of the source given. 0 read, 1 too many lines (nothing read, a notice,
    // one error), 99 a source was read already since the guard was last cleared.
    int FileIn(TBasicData* bd, const PreparedSource& source);
    // Normalised rows into the per-file data. 0, or 1 for an empty editor.
    int EditSrcLines(TBasicData* bd);

    void ResetTPO();
    void ResetLangAndMsg();
    void SetEnglishFlag(int v) { bTpoEnglishFlag = v > 0 ? 1 : 0; }
    int GetEnglishFlag() const { return bTpoEnglishFlag != 0 ? 1 : 0; }
    void NoOpReset() {}
    int GetPrgKazu() const { return PrgKazu; }
    int GetFirstStartLine() const { return FirstStartLine; }
    int GetLastEndLine() const { return LastEndLine; }
    // Slot k for 0 <= k < 351, else null.
    const char16_t* GetSrcLine(int k) const;
    void SetPrgKazuToAll();
    int SetStartEndLinesToAll();

    // START and END. Results: see the checks themselves.
    int CkStartEndAriNasi(TBasicData* bd);
    int CkStartEndKazu(TBasicData* bd);
    int CkWordWithBadNeighbour(TBasicData* bd, const QString& word);
    int CkZenKakuSpaceAtWord(TBasicData* bd, const QString& word);
    void ZenKakuExplainMsg(QStringList& list) const;

    // RET and the semicolon rules.
    int CkNo_RET_AllPrg();
    int CkNo_RET(int k);
    int CkStartEndSemiCol(TBasicData* bd);

    char16_t SrcLineH[kSlots][kSlotWidth] = {};
    int StartLineAtPresent = 0;
    int EndLineAtPresent = 0;
    int FirstStartLine = 0;
    int LastEndLine = 0;
    int PrgKazu = 0;
    int bTpoEnglishFlag = 0;

private:
    bool english() const { return bTpoEnglishFlag != 0; }
    void addLongLineNote(int k, int len);
    void addTooManyLinesNotice(int editorLineCount);
    void addOutOfOrder(int endRow);
};

extern TakePrgOut* pTakePrgOut;
