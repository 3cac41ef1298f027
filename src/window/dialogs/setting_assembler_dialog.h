// The dialog of the assembler's six options as check boxes.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QStatusBar;

// The assembler's six options as check boxes. It is made once at start-up and lives for the
// whole run; its first reading of the settings file sets the options of the first assembly.
// Every showing reloads the boxes from the file and then puts options 1 to 3 back to their
// recommended values, in the options record as well as on the screen.
class TSettingAssemblerDialog20 : public QDialog {
    Q_OBJECT
public:
    explicit TSettingAssemblerDialog20(QWidget* parent = nullptr);
    ~TSettingAssemblerDialog20() override;

    QLabel* MsgLabel = nullptr;
    QCheckBox* CheckBoxGR1SpaceCommaError = nullptr;
    QCheckBox* CheckBoxNoFreeLineDCDS = nullptr;
    QCheckBox* CheckBoxCommentSemiColon = nullptr;
    QCheckBox* CheckBoxMaxNoRefLabelWarnKazuAtDsp = nullptr;
    QCheckBox* CheckBoxCompactAssemble = nullptr;
    QCheckBox* CheckBoxRetSemiColError = nullptr;
    QPushButton* DefaultBitBtn = nullptr;
    QPushButton* OkBitBtn = nullptr;
    QPushButton* CancelBitBtn = nullptr;
    QPushButton* HelpBitBtn = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    void ReadIniFile();
    void WriteIniFile();
    void SetHintsJPN();
    void SetHintsENU();

public slots:
    void FormShow();
    void OkBitBtnClick();
    void DefaultBitBtnClick();
    void CancelBitBtnClick();
    void HelpBitBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setCaptions(bool english);
    bool english_ = false;
};

extern TSettingAssemblerDialog20* SettingAssemblerDialog20;
