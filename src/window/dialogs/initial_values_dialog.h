// The dialog that chooses what memory, the stack, DS areas and registers hold at a start.
#pragma once

#include "dialogs/dialog_support.h"
#include "settings/num_text.h"

#include <array>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Chooses what memory with the stack area, the DS areas and GR0 to GR7 hold when a program
// starts, and the value of the choice "*". The choices take effect from the next assembly.
class TRegMryIniSetForm : public HintDialog {
    Q_OBJECT
public:
    // The three areas, in the order of the groups and of the records.
    enum Area { Memory = 0, DSArea = 1, Registers = 2 };
    // The choice that uses the typed value.
    static constexpr int kTypedChoice = 3;

    explicit TRegMryIniSetForm(QWidget* parent = nullptr);

    QPlainTextEdit* MsgMemo = nullptr;
    RadioGroup* MrySetRadioGroup = nullptr;
    RadioGroup* DSmSetRadioGroup = nullptr;
    RadioGroup* RegSetRadioGroup = nullptr;
    QLineEdit* MryValEdit = nullptr;
    QLineEdit* DSmValEdit = nullptr;
    QLineEdit* RegValEdit = nullptr;
    QPushButton* HelpBitBtn = nullptr;
    QPushButton* ApplyBitBtn = nullptr;
    QPushButton* OkBitBtn = nullptr;
    QPushButton* CancelBitBtn = nullptr;

    // Texts by language and the stored choices and edits; runs when the dialog is shown.
    void OnFormActivate();
    void LoadIniSettings();
    void SaveIniSettings();
    // Normalises the edit's text and keeps its number in the edit's record; true when
    // nothing had to be corrected.
    bool ReEditValStr(QLineEdit* edit);
    // The record of the edit (Memory, DSArea, Registers), or -1 after a message.
    int SetEditData(QLineEdit* edit);
    const NumText& record(int area) const { return records_[area]; }
    int editNumber(int area) const { return editNumbers_[area]; }

public slots:
    void ApplyBitBtnClick();
    void OkBitBtnClick();
    void CancelBitBtnClick();
    void HelpBitBtnClick();
    void GroupClick();

protected:
    void showEvent(QShowEvent* event) override;
    // Every way of closing stores the choices and the edits' texts.
    void done(int result) override;

private:
    void buildControls();
    RadioGroup* group(int area) const;
    QLineEdit* edit(int area) const;
    void colourEdit(int area);
    // An empty or unreadable number: the message given, then value 0 as "#0000".
    void storeZero(QLineEdit* edit, const QString& message);

    int langFlag_ = 0;
    QString beforeText_;
    QString normalText_;
    int normalValue_ = 0;
    int normalKind_ = NumText::kDecimal;
    std::array<NumText, 3> records_;
    std::array<int, 3> editNumbers_ = {};
};

// Opens the dialog while no run is in progress (the automatic-step button is enabled).
void RegMryIniSetGuard();
int ShowRegMryIniSetForm();
extern TRegMryIniSetForm* RegMryIniSetForm;
