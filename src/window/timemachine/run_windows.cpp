// How the run windows are made beside the main window.
#include "timemachine/run_windows.h"

#include "dialogs/eff_adr_cnt_form.h"
#include "timemachine/tm_ctrl_box_form.h"

void CreateRunWindows(QWidget* mainWindow)
{
    // Each window is made only while its global is null; the destroyed connection resets that
    // global, so a later call makes the window again.
    if (!EffAdrCntForm) {
        EffAdrCntForm = new TEffAdrCntForm(mainWindow);
        QObject::connect(EffAdrCntForm, &QObject::destroyed, [] { EffAdrCntForm = nullptr; });
    }
    if (!TMCtrlBoxForm) {
        TMCtrlBoxForm = new TTMCtrlBoxForm(mainWindow);
        QObject::connect(TMCtrlBoxForm, &QObject::destroyed, [] { TMCtrlBoxForm = nullptr; });
    }
}
