// The dialog that steps through the memory-grid rows whose word has a typed value.
#pragma once

#include "dialogs/dialog_support.h"

class QLabel;
class QLineEdit;
class QPushButton;
class StringGrid;

// Steps through the memory-grid rows whose word has a typed value: the first press of Find
// counts the matches and goes to the first, every further press to the next, and the press
// after the last reports the end and starts over. Modeless and made once.
class TMoveToMryValForm : public HintDialog {
    Q_OBJECT
public:
    explicit TMoveToMryValForm(QWidget* parent = nullptr);
    // Stores the edit's text for the next run of the program.
    ~TMoveToMryValForm() override;

    QLabel* MsgLabel1 = nullptr;
    QLineEdit* MryValEdit = nullptr;
    QLabel* MsgLabel2 = nullptr;
    QLabel* MsgLabel3 = nullptr;
    QPushButton* HelpBitBtn = nullptr;
    QPushButton* OkBitBtn = nullptr;
    QPushButton* CloseBitBtn = nullptr;

    // Whether a row's word texts hold the value as a number; texts that give no number
    // are passed over.
    static bool RowMatches(const StringGrid& grid, int row, int value);
    // Matching rows from the start row to the last.
    int CountMatches(int value, const StringGrid& grid) const;
    int matchCount() const { return matchCount_; }
    int startRow() const { return startRow_; }

public slots:
    void FindBitBtnClick();
    void OnMryValEditChange();
    void CloseBitBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildTexts();
    void resetSearch();

    int value_ = 0;
    int startRow_ = 0;
    int matchCount_ = 0;
    bool counted_ = false;
    QString totalText_;
};

// Shows the one dialog, making it at the first call.
int ShowMoveToMryValForm();
extern TMoveToMryValForm* MoveToMryValForm;
