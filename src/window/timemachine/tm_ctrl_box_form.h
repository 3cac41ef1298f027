// The time machine's control box, shown while a run is paused: back, forwards and counters.
#pragma once

#include <QDialog>

class QLabel;
class QObject;
class QPushButton;
class QStatusBar;

// The time machine's control box: a small topmost window shown while a run is
// paused. Backwards winds the machine back one recorded step, Forwards runs
// one step, and the labels count the presses since the box was shown. One box
// lives as long as the program.
class TTMCtrlBoxForm : public QDialog {
    Q_OBJECT
public:
    explicit TTMCtrlBoxForm(QWidget* parent = nullptr);

    void ResetStepCounters();
    int GetLang() const { return lang_; }
    int GetBackwardCount() const { return backwardCount_; }
    int GetForwardCount() const { return forwardCount_; }
    // The step and run-again commands of the main window, which the box replaces.
    void DisableStepCommands();
    // Hides the box for a run that has ended or is ending: nothing is paused.
    void HideForRunEnd();

    QLabel* MsgLabel = nullptr;
    QLabel* AllStepKazuLabel = nullptr;
    QLabel* ForwardStepLabel = nullptr;
    QLabel* BackwardStepLabel = nullptr;
    QLabel* TimeGoesLabel = nullptr;
    QPushButton* TimeGoesForwardBitBtn = nullptr;
    QPushButton* TimeGoesBackBitBtn = nullptr;
    QLabel* OneClockLabel = nullptr;
    QStatusBar* StatusBar1 = nullptr;

public slots:
    void TimeGoesBackBitBtnClick();
    void TimeGoesForwardBitBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormHide();
    void applyLanguage();
    void showDifference();
    // Backwards is usable exactly while the main window's stop button is.
    void enableBackwardsLikeStop();
    void enableRollBackCommands();
    int lang_ = 0;
    bool hidingForRunEnd_ = false;
    int backwardCount_ = 0;
    int forwardCount_ = 0;
    int difference_ = 0;
};

extern TTMCtrlBoxForm* TMCtrlBoxForm;
