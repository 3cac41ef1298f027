// The controller's side of the time machine: its box, the windows a step back shows again and
// the check of its power.
#include "controller/tmainform.h"

#include "dialogs/eff_adr_cnt_form.h"
#include "dialogs/in_form.h"
#include "dialogs/out_form.h"
#include "mainwindow/tmform.h"
#include "platform/message_box.h"
#include "platform_ui/screen_fit.h"
#include "timemachine/rollback_settei_form.h"
#include "timemachine/tm_ctrl_box_form.h"

#include <QAction>
#include <QToolButton>

using namespace Qt::StringLiterals;

void TMainForm::ShowTMCtrlBox(QObject*)
{
    // Does nothing without a box; with no MForm it skips PlaceDialog but still shows the box.
    TTMCtrlBoxForm* box = TMCtrlBoxForm;
    if (!box)
        return;
    if (MForm)
        MForm->PlaceDialog(box, 1, 5);
    box->show();
    box->raise();
    // The box's top-left is set to 15% across and 85% down the visible EffAdrCntForm frame. For
    // example, a frame at (100,200) sized 400x300 gives 100+60=160 and 200+255=455, so (160,455),
    // with integer division.
    if (EffAdrCntForm && EffAdrCntForm->isVisible()) {
        const QRect outer = EffAdrCntForm->frameGeometry();
        moveOnScreen(box, QPoint(outer.left() + outer.width() * 15 / 100,
                                 outer.top() + outer.height() * 85 / 100));
    }
    // The box's step commands are disabled on every showing.
    box->DisableStepCommands();
}

void TMainForm::ResetTMCtrlBoxSteps()
{
    TTMCtrlBoxForm* box = TMCtrlBoxForm;
    // Only a visible box has its counters reset, and only then are the rollback button and the
    // clock box item re-enabled by object name.
    if (!box || !box->isVisible())
        return;
    box->ResetStepCounters();
    EnableFormControls({"RollBackToolButton", "ClockCtrlBoxMenuItem"}, true);
}

void TMainForm::HideTMCtrlBox()
{
    // HideForRunEnd is called only on a box that is shown.
    if (TMCtrlBoxForm && TMCtrlBoxForm->isVisible())
        TMCtrlBoxForm->HideForRunEnd();
}

// MForm is passed along with the text, so the out window is replayed against the main window.
void TMainForm::ReplayOutWindow(const QString& text)
{
    ::ShowOutWindow(text, MForm);
}

void TMainForm::ReplayInWindow(const QString& text)
{
    ::ReplayInWindow(text);
}

void TMainForm::FocusMainWindow()
{
    if (MForm)
        MForm->activateWindow();
}

void TMainForm::TimeMachinePowerCheck(QObject* sender)
{
    // Without a machine, nothing is checked or shown.
    if (!mm)
        return;
    // A run counts as live when the stop command is enabled in either the menu or the toolbar.
    // Otherwise the check ends silently.
    const bool running = (KExitMenuItem && KExitMenuItem->isEnabled()) ||
                         (KExitToolButton && KExitToolButton->isEnabled());
    if (!running)
        return;
    // With power on, one step runs and the box is shown. With power off, no step runs and a notice
    // appears in English when getLanguage() is 1, otherwise in Japanese.
    if (GetRBonFlag()) {
        RunOneStepExe(sender);
        // A step that ended the run leaves nothing to wind back or forwards.
        if (mm)
            ShowTMCtrlBox(sender);
        return;
    }
    // Without power nothing was recorded, so there is nothing to wind back: the run stays paused.
    if (getLanguage() == 1)
        MessageBoxW(u"Power Supply of the Time Machine is OFF at present.\nThe Time Machine takes "
                    u"effect after the Power Supply turns ON.Please turn the Power Supply on in "
                    u"\"Time Machine Settings\" menu,  This keeps such an old PC's as Windows 95 "
                    u"from falling into \"out of order\" because of a big amout of memory "
                    u"consumption."_s,
                    u"Try it once again!"_s, MsgIcon::Information, BtnOk);
    else
        MessageBoxW(
            u"Time Machine の電源が Ｏｆｆ になっています。\nメインメニューの「Time Machine "
            u"の設定」にある「電源」ボタンをＯＮ にした後、再試行願います。 Time Machine "
            u"機能はメモリを多く使います。　このため、Windows 95 "
            u"などの旧式のＰＣではTime Machine "
            u"を必要なときだけ接続して、通常は切り離すための処置です。"_s,
            u"もういちど"_s, MsgIcon::Information, BtnOk);
}
