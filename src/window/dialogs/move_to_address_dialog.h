// The dialog that selects the memory-grid row of a typed address.
#pragma once

#include "dialogs/dialog_support.h"

class QLabel;
class QLineEdit;
class QPushButton;

// Selects the memory-grid row of a typed address and scrolls it five rows below the top.
// Modeless and made once: Move to can be pressed again and again, Close only hides it.
class TMoveToAdrForm : public HintDialog {
    Q_OBJECT
public:
    explicit TMoveToAdrForm(QWidget* parent = nullptr);
    // Stores the edit's text for the next run of the program.
    ~TMoveToAdrForm() override;

    QLabel* MsgLabel1 = nullptr;
    QWidget* Panel1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* AdrEdit = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* MsgLabel2 = nullptr;
    QLabel* MsgLabel3 = nullptr;
    QPushButton* HelpBitBtn = nullptr;
    QPushButton* OkBitBtn = nullptr;
    QPushButton* CancelBitBtn = nullptr;

    // Texts by language and the edit's text from the settings.
    void BuildTexts();

public slots:
    void OkBitBtnClick();
    void CancelBitBtnClick();
    void OnAdrEditChange();

protected:
    void showEvent(QShowEvent* event) override;
};

// Shows the one dialog, making it at the first call.
int ShowMoveToAdrForm();
extern TMoveToAdrForm* MoveToAdrForm;
