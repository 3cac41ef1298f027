// The dialog that selects a typed line of the source in the editor.
#pragma once

#include "dialogs/dialog_support.h"

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for a line of the source and selects it in the editor without its leading blanks.
// The edit takes at most as many digits as the source's line count has.
class TGoToLineForm : public HintDialog {
    Q_OBJECT
public:
    explicit TGoToLineForm(QWidget* parent = nullptr);
    // After OK the edit's text is stored as the last line confirmed.
    ~TGoToLineForm() override;

    QLabel* ZenLabel = nullptr;
    QLabel* IntStrLabel = nullptr;
    QLabel* Label3 = nullptr;
    QWidget* Panel1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* LineNrEdit = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* OkBitBtn = nullptr;
    QPushButton* CancelBitBtn = nullptr;

    // The line number of the last OK; 0 when the edit was empty.
    int GetLineNr() const { return lineNr_; }

public slots:
    void OkBitBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    int langFlag_ = 0;
    int lineNr_ = 0;
};

// Selects line n (1-based) of the editor without its leading blanks. Line 0 is the caret's
// line; a line past the editor's last moves nothing.
void GoToMemoLine(int n);

// The menu item's and tool button's route, and the action's route, which also has the
// controller select the line after OK.
int ShowGoToLineForm();
int GoToLineDialog();
extern TGoToLineForm* GoToLineForm;
