// The program table: per program its record, line addresses and DC/DS and literal words.
#pragma once

#include "foundation/limits.h"
#include "foundation/tool.h"

#include <QString>
#include <array>
#include <vector>

// One program of the source file as the linker sees it.
struct PrgRecord {
    int Line = 0;
    int EndLine = 0;
    int tPrgNr = 0;
    // References by CALL or LAD; only grows between two resets.
    int InUse = 0;
    int AbAdr = 0;
    int MrySize = 0;
    // The name is kept whole: a name too long for a program is reported by
    // the name check, never cut here.
    QString PrgNameH;
    QString PrgNameW;
};

// The program table: one record per program, the absolute address of every
// placed code line, and per program a copy of its DC/DS and literal words
// for the loader. The copies grow with the program, so a program of any
// size is copied whole.
class PrgTable : public Tool {
public:
    static constexpr int kPrgSlots = 8;
    static constexpr int kUsedPrgs = kMaxPrograms;
    static constexpr int kLineSlots = kScannedLines;

    PrgTable();

    void ResetPrgTable();
    void NoOpReset() {}
    // The code start offset and the initial SP of the main window.
    void CopyStartPrAndSp();
    void SetPrgKazuInFile(int n) { PrgKazuInFile = n; }
    int GetPrgKazuInFile() const { return PrgKazuInFile; }
    void SetLineAbAdr(int address, int line);
    int GetLineAbAdr(int line) const;
    void SetPrgName(int i, const QString& name);
    int CopyDcMryVal(int p);
    int CopyLiteMryVal(int p);
    int CkPrgNameDouble();

    // Placement and link-time resolution.
    int SetPrgAbAdr(int i);
    int GetDcMryVal(int i, int p) const;
    int GetLiteMryVal(int i, int p) const;
    int FindCallLine(int p, int first, const QString& where = QString()) const;
    int MarkRefLabels(int p, const QString& where = QString());
    int CkCallAdrConst(int p, const QString& where = QString());

    // Record i, or a spare record that absorbs writes for a number outside the table.
    ::PrgRecord& Record(int i);
    const ::PrgRecord& Record(int i) const;
    static bool IsPrgIndex(int p) { return p >= 0 && p < kPrgSlots; }

    std::array<int, kLineSlots> LineAbAdr{};
    int PrgKazuInFile = 0;
    std::array<::PrgRecord, kPrgSlots> PrgRecord;
    std::array<std::vector<int>, kPrgSlots> DC_MryVal;
    std::array<std::vector<int>, kPrgSlots> lite_MryVal;
    std::array<int, kPrgSlots> DcWordKazu{};
    std::array<int, kPrgSlots> LiteWordKazu{};
    int BinCodeOffsetPoint = 0;
    int StackAreaOffsetPoint = 0xFFFF;

private:
    ::PrgRecord spare_;
    void resetRecords();
};

// The line that names program nr (1-based) of a duplicate name, and the
// English line that closes the error; both duplicate-name checks use them.
QString prgNameLineText(const Tool& tool, bool english, const QString& line, int nr,
                        const QString& name);
QString prgNameUniqueTextE(const Tool& tool);

extern PrgTable* pPrgTable;
