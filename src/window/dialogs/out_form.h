// The window of an OUT call, which shows the program's output line.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;

// The window of an OUT call: shows the program's output line. It lives for one call.
class TOutForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TOutForm1(QWidget* owner);
    static TOutForm1* CreateNoOwner();

    int SetOutputText(const QString& text);
    int IsEnglish() const { return english_; }
    int HelpContext() const { return 144; }

    QPlainTextEdit* MemoOut = nullptr;
    QLabel* OutNoteLabel = nullptr;
    QLabel* MsgLabel1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;
    QStatusBar* OutStatusBar1 = nullptr;

public slots:
    void OkButton1Click();
    void HelpButton1Click();

private:
    void FormCreate();
    int english_ = 0;
};

// Shows text in a modal OUT window placed on the main window; owner may be none.
void ShowOutWindow(const QString& text, QWidget* owner = nullptr);
