// The dialog that rewrites a word of memory or of the stack area while a run is paused.
#pragma once

#include "dialogs/dialog_support.h"
#include "settings/num_text.h"

#include <array>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Rewrites one word of memory or of the stack area by hand while a run is paused, and puts
// back every word as it was when the dialog opened.
class TReWriteMryForm : public HintDialog {
    Q_OBJECT
public:
    explicit TReWriteMryForm(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* AdrValEdit = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* MryValEdit = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* ResultMsgLabel = nullptr;
    QLabel* SafeMsgLabel = nullptr;
    QLabel* ReadyLabel = nullptr;
    QPushButton* RestoreBitBtn = nullptr;
    QPushButton* ApplyBitBtn = nullptr;
    QPushButton* CloseBitBtn = nullptr;

    // Memory words 0 to 6799 and stack slots 0 to 499 of the machine, as they are now.
    void SaveAllMemories();
    void RestoreAllMry();
    // 0, or -11 after the box for an address outside memory (6801 and above).
    int SetMryValAtAdr(int value, int address);
    // 0, or -11 after the box for an address outside 65035 to 65535.
    int ReWriteMryValAtStackAreaAdr(int value, int address);
    // Normalises the edit's text and keeps its number in the edit's record; true when
    // nothing had to be corrected.
    bool ReEditValStr(QLineEdit* edit);
    // The record of the edit: 0 for MryValEdit, 1 for AdrValEdit, -1 for any other.
    int SetEditData(QLineEdit* edit);
    const NumText& record(int index) const { return records_[index]; }

public slots:
    void ApplyBitBtnClick();
    void RestoreBitBtnClick();
    void CloseBitBtnClick();

private:
    void buildControls();
    // The lines of a dialog that waits for Apply: the 16-bit note and "ready". An Apply shows
    // them first, so one that writes nothing leaves no result of an earlier one.
    void showWaitingLines();
    void showOutOfRangeBox(int address);

    bool english_ = false;
    // The normaliser's working fields, overwritten by every call.
    QString normalText_;
    int normalValue_ = 0;
    int normalKind_ = NumText::kDecimal;
    std::array<NumText, 2> records_;
    std::vector<int> savedMemory_;
    std::vector<int> savedStack_;
};

// Opens the dialog only while an automatic-step run is paused and a machine exists; otherwise
// a note says when rewriting is possible.
void ReWriteMryGuard();
int ShowReWriteMryForm();
extern TReWriteMryForm* ReWriteMryForm;
