// What the small windows ask of the main window as their owner (dialogs/main_window_side.h).
#include "mainwindow/tmform.h"

#include "controller/tmainform.h"

void TMForm::ShowLayoutOfLastAssembly()
{
    if (!MainForm)
        return;
    // The controller's views, with the editor's hint following them.
    MainViewServices services;
    services.SetMemoHint = [](QChar code) {
        if (MainForm)
            MainForm->SetMemoHint(code);
    };
    if (MainForm->AsmErrorKazu != 0)
        ShowEditorLayout(MainForm->EditPanelWidth, services);
    else
        ShowMachineLayout(MainForm->AsmErrorKazu, MainForm->AsmWarningKazu, MainForm->AsmNoteKazu,
                          MainForm->AsmMemoKazu, services);
}
