// The dialog that chooses where the code is placed and the initial SP.
#pragma once

#include "dialogs/dialog_support.h"

class QLabel;
class QPushButton;

// Chooses where the assembler places the code (address 0, 5 or 10) and the initial SP
// (65535, 65530 or 65520). The choices count from the next assembly and the next machine.
class TMryOffsetForm : public HintDialog {
    Q_OBJECT
public:
    explicit TMryOffsetForm(QWidget* parent = nullptr);
    // Stores and applies the choices the groups show, however the dialog was closed.
    ~TMryOffsetForm() override;

    QLabel* Label1 = nullptr;
    RadioGroup* BinCodeOffsetRadioGroup = nullptr;
    RadioGroup* StackAreaOffsetRadioGroup = nullptr;
    QPushButton* OkBitBtn = nullptr;
    QPushButton* CancelBitBtn = nullptr;
    QPushButton* HelpBitBtn = nullptr;

    // Texts by language and the controller's choices; runs when the dialog is shown.
    void FormActivate();

public slots:
    void OkBitBtnClick();
    void CancelBitBtnClick();
    void HelpBitBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void saveAndApply();
    int langFlag_ = 0;
};

int ShowMryOffsetForm();
extern TMryOffsetForm* MryOffsetForm;
