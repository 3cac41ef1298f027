// How the run windows are made beside the main window and plugged into the machine's hooks.
#include "timemachine/run_windows.h"

#include "dialogs/eff_adr_cnt_form.h"
#include "dialogs/in_form.h"
#include "dialogs/out_form.h"
#include "machine/machine_hooks.h"
#include "mainwindow/tmainform.h"
#include "timemachine/rb_recording.h"
#include "timemachine/tm_ctrl_box_form.h"

#include <QLabel>
#include <QPalette>

using namespace Qt::StringLiterals;

namespace {

// The moved count is shown as the number followed by a space in the main window's jKazuLabel. The
// red palette stays after this call. Without a MainForm or that label, nothing happens.
void dspINMoved(int moved)
{
    QLabel* label = MainForm ? MainForm->jKazuLabel : nullptr;
    if (!label)
        return;
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(palette);
    label->setText(QString::number(moved) + u" "_s);
}

} // namespace

// Each window is created only while its global pointer is null. The destroyed connection sets the
// pointer back to null, so a later call builds the window anew instead of using a deleted one.
void CreateRunWindows(QWidget* mainWindow)
{
    if (!EffAdrCntForm) {
        EffAdrCntForm = new TEffAdrCntForm(mainWindow);
        QObject::connect(EffAdrCntForm, &QObject::destroyed, [] { EffAdrCntForm = nullptr; });
    }
    if (!TMCtrlBoxForm) {
        TMCtrlBoxForm = new TTMCtrlBoxForm(mainWindow);
        QObject::connect(TMCtrlBoxForm, &QObject::destroyed, [] { TMCtrlBoxForm = nullptr; });
    }
    // Every call installs the recorders and reassigns every hook, so the last call's functions are
    // the ones in effect.
    InstallTimeMachineRecorders();
    MachineHooks& hooks = machineHooks();
    hooks.showOutWindow = [](const QString& text) { ShowOutWindow(text, nullptr); };
    hooks.askInText = AskInText;
    hooks.dspINMoved = dspINMoved;
    hooks.dspEffAdr = DspEffAdr;
    hooks.dspEffAdrCnt = DspEffAdrCnt;
    hooks.clearEffAdrDsp = ClearEffAdrDsp;
    // The box is hidden only if it exists and is visible; otherwise the hook does nothing.
    hooks.hideTMCtrlBox = [] {
        if (TMCtrlBoxForm && TMCtrlBoxForm->isVisible())
            TMCtrlBoxForm->hide();
    };
}
