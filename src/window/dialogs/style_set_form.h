// The dialog that chooses how a word's sixteen bits are drawn in the grids.
#pragma once

#include <QDialog>
#include <functional>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStatusBar;

// Chooses how the sixteen bits of a word are drawn in the grids: digits, circles or squares.
// Apply saves the choice and assembles again so the grids are filled anew; OK saves it for the
// next filling. Made for one use by the View menu.
class TStyleSetForm : public QDialog {
    Q_OBJECT
public:
    explicit TStyleSetForm(QWidget* parent = nullptr);
    ~TStyleSetForm() override;

    QLabel* MsgLabel = nullptr;
    // The radio group: a box of three buttons whose ids are the item indexes.
    QGroupBox* MryDspStyleRadioGroup = nullptr;
    QButtonGroup* MryDspStyleItems = nullptr;
    QPushButton* AppliedBitBtn = nullptr;
    QPushButton* OkBitBtn = nullptr;
    QPushButton* CancelBitBtn = nullptr;
    QPushButton* HelpBitBtn = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    int itemIndex() const;
    void setItemIndex(int index);
    QRadioButton* item(int index) const;

    void ReadIniFile();
    void WriteIniFile();
    // -1 until the settings were read; a negative flag becomes 1 with a message.
    int GetStyleFlag();
    void SetItemHints();

    // The Assemble command Apply runs; the main window's by default.
    std::function<void()> assemble;

public slots:
    void FormShow();
    void AppliedBitBtnClick();
    void OkBitBtnClick();
    void CancelBitBtnClick();
    void HelpBitBtnClick();
    void ApplicationEvents2Hint(const QString& longText);

protected:
    void showEvent(QShowEvent* event) override;

private:
    int langFlag_ = 0;
    int iStyleFlag = -1;
};

extern TStyleSetForm* StyleSetForm;

// Shows the dialog modally and, after OK, hands its style flag to the controller.
void ShowStyleSetForm(QWidget* parent);
