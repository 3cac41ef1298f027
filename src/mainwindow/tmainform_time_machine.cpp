// The main window's side of the time machine and of the effective-address window.
#include "mainwindow/tmainform.h"

#include "dialogs/eff_adr_cnt_form.h"
#include "mainwindow/tmform.h"
#include "timemachine/tm_ctrl_box_form.h"

// The box is placed by the main form's dialog placement and raised. When the effective-address
// window is visible, the box is then moved 15% in from that window's left edge and 85% down. For
// example, a frame at (100, 200) sized 400 by 300 puts the box at (160, 455). The step commands of
// the box are disabled last.
void TMainForm::ShowTMCtrlBox(QObject*)
{
    TTMCtrlBoxForm* box = TMCtrlBoxForm;
    if (!box)
        return;
    if (MForm)
        MForm->PlaceDialog(box, 1, 5);
    box->show();
    box->raise();
    if (EffAdrCntForm && EffAdrCntForm->isVisible()) {
        const QRect outer = EffAdrCntForm->frameGeometry();
        box->move(outer.left() + outer.width() * 15 / 100, outer.top() + outer.height() * 85 / 100);
    }
    box->DisableStepCommands();
}

void TMForm::DspEffAdrCntActionExecute()
{
    if (!EffAdrCntForm)
        return;
    // The language is set before show, so the window already has it when it appears.
    EffAdrCntForm->SetLang(GetLangFlag());
    EffAdrCntForm->show();
}

void TMForm::EffAdrCntBitBtnClick()
{
    DspEffAdrCntActionExecute();
}
