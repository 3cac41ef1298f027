// The end-of-program box, which hides itself when its timer first ticks.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTimer;
class QFrame;

// The end-of-program box: shown without a modal loop when a program ends, it
// hides itself when its timer first ticks, so a run ends without a click. One
// box lives as long as the program and serves every run.
class TMsgForm : public QDialog {
    Q_OBJECT
public:
    explicit TMsgForm(QWidget* parent = nullptr);

    // Shows text under caption and hides the box after ms; returns 0. A call while
    // the box is shown replaces its texts and leaves the running timer alone.
    int ShowAutoCloseMsg(const QString& text, const QString& caption, int ms);

    QLabel* MsgLabel1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* MsgLabel2 = nullptr;
    QFrame* Panel1 = nullptr;
    QPushButton* OkBitBtn = nullptr;
    QTimer* MsgTimer = nullptr;

public slots:
    void MsgTimerTimer();
    void OkBitBtnClick();

private:
    void FormCreate();
};

extern TMsgForm* MsgForm;
