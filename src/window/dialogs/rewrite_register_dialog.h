// The dialog that rewrites a register or a flag of the paused machine.
#pragma once

#include "dialogs/dialog_support.h"

#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Rewrites one register of the paused machine by hand: GR0 to GR7, PR, SP, the whole flag
// register or one flag; Restore All puts back all of them as they were at activation.
class TReWriteRegValForm : public HintDialog {
    Q_OBJECT
public:
    // The choices in the order of RegRadioGroup.
    enum Choice { GR0 = 0, PR = 8, SP = 9, Flags = 10, OVF = 11, SF = 12, ZF = 13, ChoiceCount };

    explicit TReWriteRegValForm(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1 = nullptr;
    RadioGroup* RegRadioGroup = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* RegValEdit = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* ResultMsgLabel = nullptr;
    QLabel* SafeMsgLabel = nullptr;
    QLabel* ReadyLabel = nullptr;
    QPushButton* SetBitBtn = nullptr;
    QPushButton* RestoreAllRegsBitBtn = nullptr;
    QPushButton* CloseBitBtn = nullptr;

    // Captions, the saved values and the labels; runs when the dialog is shown.
    void OnFormActivate();
    void SaveOrigRegVals();
    int GetOrigRegVal(int n) const;
    void RestoreOneReg(int n);
    void RestoreAllRegs();
    // Normalises the edit's text and reads its number; true only when nothing was corrected.
    bool ReEditValStr(QLineEdit* edit);
    int GetEditData() const { return typedValue_; }
    void DspRegLabels();

public slots:
    void RegRadioGroupClick();
    void SetBitBtnClick();
    void RestoreAllRegsBitBtnClick();
    void CloseBitBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    // The lines of a dialog that waits for Apply: no result and "ready". An Apply shows them
    // first, so one that writes nothing leaves no result of an earlier one.
    void showWaitingLines();
    bool english_ = false;
    int typedValue_ = 0;
    int valueToWrite_ = 0;
    std::array<int, ChoiceCount> saved_ = {};
};

// Opens the dialog only while an automatic-step run is paused and a machine exists; otherwise
// a note says when rewriting is possible.
void ReWriteRegGuard();
int ShowReWriteRegValForm();
extern TReWriteRegValForm* ReWriteRegValForm;
