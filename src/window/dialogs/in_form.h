// The window of an IN call, which asks for one line of input.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

// The window of an IN call: asks for one line of at most 256 characters. It
// lives for one call; a window closed without OK yields an empty text.
class TInForm : public QDialog {
    Q_OBJECT
public:
    explicit TInForm(QWidget* owner);
    static TInForm* CreateNoOwner();

    QString GetInputString() const { return inputString_; }
    int IsEnglish() const { return english_; }
    int HelpContext() const { return 142; }

    QLabel* MsgLabel1 = nullptr;
    QLineEdit* InEdit = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* WMojiKazuLabel = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* HelpButton = nullptr;
    QStatusBar* StatusBar1 = nullptr;

public slots:
    void OkButtonClick();
    void InEditKeyUp();
    void InEditMouseUp();
    void InEditDblClick();
    void HelpButtonClick();

private:
    void FormCreate();
    int english_ = 0;
    QString inputString_;
};

// The IN call of a run: the window with the default text selected, placed on
// the main window; the text entered, empty without OK.
QString AskInText(const QString& defaultText);
// The IN window again while winding back: read-only, OK and Help disabled.
void ReplayInWindow(const QString& text);
