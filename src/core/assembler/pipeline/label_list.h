// The label list: each line's label and reference count, and the placed programs' labels.
#pragma once

#include "foundation/limits.h"
#include "foundation/tool.h"

#include <QString>
#include <array>

// The label list: per source line the line's label and how often it is
// referenced, which gives the unreferenced-label warnings; and a compact
// list of the labels of the placed programs with their absolute addresses,
// from which the memory grid writes its label column.
class LabelList : public Tool {
public:
    static constexpr int kRowSlots = 355;
    static constexpr int kUsedLines = kScannedLines;
    static constexpr int kLabelCap = 20;

    LabelList();

    void ResetLS();
    void ClearLS();
    void ClearLS2() { ClearLS(); }
    int GetEnglishFlag() const { return OwnEnglishFlag; }
    void SetRefKazu(int line, int n);
    int SetLabelKazu(int n) { return LabelKazu = n; }
    int GetLabelKazu() const { return LabelKazu; }
    const QString& GetLabelName(int i) const;
    int GetLabelAbAdr(int i) const;
    const QString& GetLineLabel(int line) const;
    QChar GetLineLabelChar(int line, int pos) const;
    // A NUL at a position cuts the label there: the label ends at its first NUL.
    void SetLineLabelChar(int line, int pos, QChar c);
    int GetLineRefKazu(int line) const;

    int CollectLabelsOfPrg(int p);
    int CollectLabels();
    void CollectLabelsFromBD(const QString& where = QString());
    int SetLineRefAndAdr();
    int CkUnreferencedLabels();
    int CkUnreferencedLabelsOfPrg(int p);

    static bool IsRowIndex(int i) { return i >= 0 && i < kRowSlots; }

    int OwnEnglishFlag = 0;
    int LabelKazu = 0;
    std::array<QString, kRowSlots> EntryName;
    std::array<int, kRowSlots> EntryAbAdr{};
    std::array<QString, kRowSlots> LineLabel;
    std::array<int, kRowSlots> LineRefKazu{};
};

extern LabelList* pLabelList;
