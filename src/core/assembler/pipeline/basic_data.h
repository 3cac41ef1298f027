// The per-file data of an assembly: source rows, programs, labels and the load offset.
#pragma once

#include "foundation/limits.h"
#include "foundation/tool.h"

#include <QString>
#include <array>

// The per-file data of an assembly: the normalised source rows, the programs
// of the file with their lines, names, sizes and load addresses, the label of
// every line with its absolute address, and the load offset.
//
// Every accessor is bound-checked: a program or line outside a table reads 0
// (or an empty text) and a write outside it is dropped, so a file with more
// programs than the tables hold never writes past them.
class TBasicData : public Tool {
public:
    static constexpr int kPrgSlots = 11;
    static constexpr int kUsedPrgs = kMaxPrograms;
    static constexpr int kRowSlots = 355;
    static constexpr int kUsedLines = kScannedLines;
    // The row just past the scanned lines is still reachable through GetPSc4.
    static constexpr int kMaxPSc4Row = kScannedLines;
    // The source reader keeps at most this many characters of the file name.
    static constexpr int kFileNameChars = 88;

    TBasicData();

    int GetPrgKazuInFile();
    void SetPrgKazuInFile(int n) { PrgKazuInFile = n; }
    int GetPrgNrAtPresent() const { return PrgNrAtPresent; }
    void SetPrgNrAtPresent(int p) { PrgNrAtPresent = p; }
    int GetStartLine(int p) const { return get(StartLine, p); }
    void SetStartLine(int p, int line) { set(StartLine, p, line); }
    int GetDefLine(int p) const { return get(DefLine, p); }
    void SetDefLine(int p, int line) { set(DefLine, p, line); }
    int GetEndLine(int p) const { return get(EndLine, p); }
    void SetEndLine(int p, int line) { set(EndLine, p, line); }
    int GetPrgRefKazu(int p) const { return get(PrgRefKazu, p); }
    void AddPrgRefKazu(int p, int n);
    int GetPrgNameLine(int p) const { return get(PrgNameLine, p); }
    void SetPrgNameLine(int p, int line) { set(PrgNameLine, p, line); }
    void SetPrgMrySize(int size, int p, const QString& = QString()) { set(MrySize, p, size); }
    int GetPrgMrySize(int p) const { return get(MrySize, p); }
    int GetAbAdrAtStart(int p) const { return get(AbAdrAtStart, p); }
    int GetAbAdrAtEnd(int p) const { return get(AbAdrAtEnd, p); }
    const QString& GetLabelName(int line) const;
    int GetLabelAbAdr(int line) const { return get(LabelAbAdr, line); }
    void SetLabelAbAdr(int line, int address) { set(LabelAbAdr, line, address); }
    int GetZenLabelKazu() const { return ZenLabelKazu; }
    void SetZenLabelKazu(int n) { ZenLabelKazu = n; }
    // The row to read or write; null (after a box) for a row outside the table.
    QString* GetPSc4(int k);
    QString* GetFileNameBuf() { return &FileName; }
    int GetFileInCount() const { return FileInCount; }
    void IncFileInCount() { ++FileInCount; }
    void SetBinCodeOffsetPoint(int n);
    int GetBinCodeOffsetPoint() const { return BinCodeOffsetPoint; }
    void SetEnglishFlag(int flag) { OwnEnglishFlag = flag != 0 ? 1 : 0; }
    int GetEnglishFlag() const { return OwnEnglishFlag; }
    void NoOpReset() {}

    void ResetBD();
    void ReapplyBinCodeOffsetPoint();
    int SetAbAdrAtStart();
    void SetPrgName(int i);
    void SetAllPrgNames();
    int CopyPrgNames();
    int CopyLabels();
    int CopySrcRowsOfPrg(int i);
    int CkPrgNameDouble_newBD();

    // --- references between programs (defined in src/core/assembler/checks) ---
    // A warning in the limited list for every program that no running program names: 0.
    int CkUnreferencedPrg();

    // Program selection by the options of AsmSetting: is program n placed (the
    // compact option leaves out unreferenced programs but program 0), and which
    // program holds line l (-1 for none).
    bool IsPrgInUse(int n) const;
    int GetPrgNrAtLine(int l) const;

    static bool IsPrgIndex(int p) { return p >= 0 && p < kPrgSlots; }
    static bool IsRowIndex(int l) { return l >= 0 && l < kRowSlots; }

    int OwnEnglishFlag = 0;
    QString FileName;
    std::array<QString, kRowSlots> SrcRow;
    std::array<QString, kRowSlots> SrcRowCopy;
    int FileInCount = 0;
    int PrgKazuInFile = 0;
    int PrgNrAtPresent = 0;
    std::array<QString, kPrgSlots> PrgName;
    std::array<int, kPrgSlots> PrgRefKazu{};
    std::array<int, kPrgSlots> PrgNameLine{};
    std::array<int, kPrgSlots> StartLine{};
    std::array<int, kPrgSlots> DefLine{};
    std::array<int, kPrgSlots> EndLine{};
    std::array<int, kPrgSlots> MrySize{};
    std::array<int, kPrgSlots> AbAdrAtStart{};
    std::array<int, kPrgSlots> AbAdrAtEnd{};
    std::array<QString, kRowSlots> LabelName;
    int ZenLabelKazu = 0;
    std::array<int, kRowSlots> LabelAbAdr{};
    int BinCodeOffsetPoint = 0;

private:
    template <size_t N> static int get(const std::array<int, N>& table, int i)
    {
        return i >= 0 && i < static_cast<int>(N) ? table[i] : 0;
    }
    template <size_t N> static void set(std::array<int, N>& table, int i, int value)
    {
        if (i >= 0 && i < static_cast<int>(N))
            table[i] = value;
    }
    void clearRowsAndPrgs();
    void fillPrgRecord(int i);
};

extern TBasicData* pBasicData;
