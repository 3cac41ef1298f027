// The time machine's settings dialog: its power and how many steps it keeps.
#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStatusBar;

// The time machine's settings: its power and how many steps it keeps. Made
// for one use; OK applies the choice and writes it to the settings file.
class TRollBackSetteiForm : public QDialog {
    Q_OBJECT
public:
    explicit TRollBackSetteiForm(QWidget* parent = nullptr);

    void SetLang(int lang) { lang_ = lang; }
    int GetLang() const { return lang_; }
    int GetMaxRBKazu() const { return maxRBKazu_; }
    void LoadRollBackSettei();
    void SaveRollBackSettei();

    QLabel* MsgLabel1 = nullptr;
    QLabel* MsgLabel2 = nullptr;
    QGroupBox* PowerSupplyGroupBox = nullptr;
    QRadioButton* OnRadioButton = nullptr;
    QRadioButton* OffRadioButton = nullptr;
    QGroupBox* RbKazuSetGroupBox = nullptr;
    QRadioButton* Rb0RadioButton = nullptr;
    QRadioButton* Rb1RadioButton = nullptr;
    QRadioButton* Rb2RadioButton = nullptr;
    QRadioButton* Rb3RadioButton = nullptr;
    QPushButton* HelpBitBtn = nullptr;
    QPushButton* OkBitBtn = nullptr;
    QPushButton* CancelBitBtn = nullptr;
    QStatusBar* StatusBar1 = nullptr;

public slots:
    void OkBitBtnClick();
    void CancelBitBtnClick();
    void HelpBitBtnClick();
    void OnRadioButtonClick();
    void OffRadioButtonClick();
    void OnRadioButtonMouseDown();
    void OffRadioButtonMouseDown();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void applyLanguage();
    void markPower();
    int lang_ = 0;
    int maxRBKazu_ = 100;
};

// The settings command: the dialog placed on the main window, shown modally.
void ShowRollBackSetteiForm();
