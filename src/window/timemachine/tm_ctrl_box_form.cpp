// Building the control box, enabling its commands, and its Backwards and Forwards presses.
#include "timemachine/tm_ctrl_box_form.h"

#include "dialogs/dialog_parts.h"
#include "dialogs/dialog_support.h"
#include "foundation/run_state.h"
#include "machine/rb_recording.h"
#include "platform_ui/hints.h"
#include "timemachine/step_back.h"
#include "timemachine/time_machine_side.h"

#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStatusBar>

using namespace Qt::StringLiterals;

TTMCtrlBoxForm* TMCtrlBoxForm = nullptr;

namespace {

QLabel* boxLabel(QWidget* parent, const char* name, const QRect& geometry, int pixelSize,
                 Qt::Alignment align, const QColor& colour = Qt::black)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    l->setAlignment(align);
    QFont font = l->font();
    font.setPixelSize(pixelSize);
    font.setBold(true);
    l->setFont(font);
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, colour);
    l->setPalette(palette);
    return l;
}

} // namespace

TTMCtrlBoxForm::TTMCtrlBoxForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TMCtrlBoxForm"_s);
    setHelpKeyword(this, u"タイムマシン"_s);
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setModal(false);
    // Shown beside the paused run without taking the keyboard from it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(232, 151);
    MsgLabel = boxLabel(this, "MsgLabel", QRect(0, 4, 232, 16), 13, Qt::AlignHCenter, Qt::blue);
    AllStepKazuLabel =
        boxLabel(this, "AllStepKazuLabel", QRect(0, 22, 232, 24), 19, Qt::AlignHCenter, Qt::red);
    ForwardStepLabel = boxLabel(this, "ForwardStepLabel", QRect(8, 50, 50, 20), 16, Qt::AlignLeft);
    ForwardStepLabel->setText(u"+"_s);
    BackwardStepLabel =
        boxLabel(this, "BackwardStepLabel", QRect(174, 50, 50, 20), 16, Qt::AlignRight);
    BackwardStepLabel->setText(u"-"_s);
    TimeGoesLabel = new QLabel(this);
    TimeGoesLabel->setObjectName(u"TimeGoesLabel"_s);
    TimeGoesLabel->setGeometry(58, 52, 116, 16);
    TimeGoesLabel->setAlignment(Qt::AlignHCenter);
    TimeGoesForwardBitBtn =
        dialogButton(this, "TimeGoesForwardBitBtn", QString(), QRect(8, 74, 104, 28));
    TimeGoesBackBitBtn =
        dialogButton(this, "TimeGoesBackBitBtn", QString(), QRect(120, 74, 104, 28));
    OneClockLabel = new QLabel(this);
    OneClockLabel->setObjectName(u"OneClockLabel"_s);
    OneClockLabel->setGeometry(0, 106, 232, 16);
    OneClockLabel->setAlignment(Qt::AlignHCenter);
    StatusBar1 = dialogStatusBar(this, "StatusBar1", QRect(0, 129, 232, 22));
    connect(TimeGoesBackBitBtn, &QPushButton::clicked, this,
            &TTMCtrlBoxForm::TimeGoesBackBitBtnClick);
    connect(TimeGoesForwardBitBtn, &QPushButton::clicked, this,
            &TTMCtrlBoxForm::TimeGoesForwardBitBtnClick);
    FormCreate();
}

void TTMCtrlBoxForm::FormCreate()
{
    ResetStepCounters();
}

void TTMCtrlBoxForm::ResetStepCounters()
{
    backwardCount_ = 0;
    forwardCount_ = 0;
    difference_ = 0;
    ForwardStepLabel->setText(u"+0"_s);
    BackwardStepLabel->setText(u"0"_s);
    AllStepKazuLabel->setText(u"0"_s);
}

void TTMCtrlBoxForm::applyLanguage()
{
    const bool en = lang_ == 1;
    setWindowTitle(en ? u"Time Machine Control Box"_s : u"タイムマシン コントローラー"_s);
    MsgLabel->setText(en ? u"Time Differeces"_s : u"TM 起動時からの時間差"_s);
    TimeGoesLabel->setText(en ? u"Time goes"_s : u"クロック（時間）を"_s);
    TimeGoesForwardBitBtn->setText(en ? u"&Forwards"_s : u"進める"_s);
    TimeGoesBackBitBtn->setText(en ? u"&Backwards"_s : u"過去にもどす"_s);
    OneClockLabel->setText(en ? u"by one clock."_s : u"*"_s);
    ForwardStepLabel->setText(u"+0"_s);
    BackwardStepLabel->setText(u"0"_s);
    AllStepKazuLabel->setText(u"0"_s);
    setHint(TimeGoesForwardBitBtn,
            en ? u"|Go forwards one clock."_s : u"|時間（１クロック）を進める。"_s);
    setHint(TimeGoesBackBitBtn,
            en ? u"|Go backwards one clock."_s : u"|時間（１クロック）を過去にもどす。"_s);
    setHint(MsgLabel, en ? u"|Time Differeces:"_s : u"|時間差（起動時基準）"_s);
    setHint(ForwardStepLabel,
            en ? u"|All the numbers of Forward Steps"_s
               : u"|「進める」ボタンを押した回数：もしも５ならば、Forwardsボタンを押した全回数が"
                 u"５回であることを表す。"_s);
    setHint(BackwardStepLabel,
            en ? u"|All the numbers of Backward Steps"_s
               : u"|「過去へもどる」ボタンを押した回数：もしも７ならば、Backwardsボタンを押した"
                 u"全回数が７回であることを表す。"_s);
    setHint(AllStepKazuLabel,
            en ? u"|((Nr of Forward Steps)-(Nr of Backward Steps))"_s
               : u"|（「進める」回数）引く（「過去へもどる」回数）：ロールバック機能を起動した時を"
                 u"ゼロとして現在の時間差を表す。"_s);
}

void TTMCtrlBoxForm::enableBackwardsLikeStop()
{
    const TimeMachineController* controller = timeMachineController();
    TimeGoesBackBitBtn->setEnabled(controller && controller->StopEnabled());
}

void TTMCtrlBoxForm::enableRollBackCommands()
{
    if (TimeMachineController* controller = timeMachineController())
        controller->EnableRollBackCommands();
}

void TTMCtrlBoxForm::DisableStepCommands()
{
    if (TimeMachineController* controller = timeMachineController())
        controller->EnableStepCommands(false, false);
}

void TTMCtrlBoxForm::showDifference()
{
    difference_ = forwardCount_ - backwardCount_;
    AllStepKazuLabel->setText(difference_ > 0 ? u"+"_s + QString::number(difference_)
                                              : QString::number(difference_));
}

void TTMCtrlBoxForm::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TTMCtrlBoxForm::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    FormHide();
}

void TTMCtrlBoxForm::FormShow()
{
    ResetStepCounters();
    TimeMachineController* controller = timeMachineController();
    lang_ = controller ? controller->getLanguage() : 0;
    applyLanguage();
    enableBackwardsLikeStop();
    ResetStepCounters();
    enableRollBackCommands();
}

void TTMCtrlBoxForm::HideForRunEnd()
{
    hidingForRunEnd_ = true;
    hide();
    hidingForRunEnd_ = false;
}

void TTMCtrlBoxForm::FormHide()
{
    ResetStepCounters();
    enableRollBackCommands();
    // Closing the box pauses the automatic-step run it drove, and only a live one: a run
    // ending hides the box on its way out, and a fast run leaves its machine behind.
    TimeMachineController* controller = timeMachineController();
    if (hidingForRunEnd_ || !controller || !controller->CurrentMachine() ||
        !currentRunState().stepRunLive())
        return;
    controller->EnterPauseState();
    currentRunState().pause();
    controller->EnableStepCommands(true, false);
}

void TTMCtrlBoxForm::TimeGoesBackBitBtnClick()
{
    if (TimeMachineController* controller = timeMachineController()) {
        controller->DisableUTimer();
        controller->StopIN_Timer();
        // Winding back needs a machine; after the run has ended the press only counts.
        if (controller->CurrentMachine()) {
            // A run still going (its IN text moved by the IN timer) is paused first: nothing
            // moves on behind the step taken back, and a resume hands the rest on again.
            if (!currentRunState().paused())
                currentRunState().pause();
            // The clock count follows the instructions still done: a press that puts back only
            // a part of an IN or OUT call, or nothing, leaves it as it is.
            if (NewestRbRecordUndoesInstruction())
                controller->DecClockCount();
            if (OneStepBack(this, TimeGoesBackBitBtn) < 0)
                close();
        }
    }
    backwardCount_ += 1;
    BackwardStepLabel->setText(u"-"_s + QString::number(backwardCount_));
    showDifference();
    DisableStepCommands();
}

void TTMCtrlBoxForm::TimeGoesForwardBitBtnClick()
{
    // Stepping needs a machine. Without one (the run ended while the box stayed open) the
    // press is refused and leaves the window as the run's end left it, not paused.
    TimeMachineController* controller = timeMachineController();
    if (!controller || !controller->CurrentMachine())
        return;
    currentRunState().pause();
    enableBackwardsLikeStop();
    controller->ForwardsExe(TimeGoesForwardBitBtn);
    enableRollBackCommands();
    // The step ended the program or the machine stopped it: the window ends the run as the
    // step command does, and the box is gone with the machine.
    if (!controller->CurrentMachine()) {
        controller->EndRunAsStopped();
        return;
    }
    forwardCount_ += 1;
    ForwardStepLabel->setText(u"+"_s + QString::number(forwardCount_));
    showDifference();
    DisableStepCommands();
}
