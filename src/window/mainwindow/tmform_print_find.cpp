// The main window's print commands and its find-in-files command.
#include "mainwindow/tmform.h"

#include "dialogs/find_filename_form.h"
#include "printing/print_commands.h"

// The print commands and the find-in-files command of the main window.

void TMForm::OnScodePrintMenuItemClick()
{
    printcmd::OnScodePrintMenuItemClick(*this);
}

void TMForm::OnMryPrintMenuItemClick()
{
    printcmd::OnMryPrintMenuItemClick(*this);
}

void TMForm::OnMrySelectPrintMEenuItemClick()
{
    printcmd::OnMrySelectPrintMEenuItemClick(*this);
}

void TMForm::OnMryPrintDlg1Accept()
{
    printcmd::OnMryPrintDlg1Accept(*this);
}

void TMForm::OnMryPrintDlg1Cancel()
{
    printcmd::OnMryPrintDlg1Cancel(*this);
}

void TMForm::OnMryPrintDlg1Hint()
{
    printcmd::OnMryPrintDlg1Hint(*this);
}

void TMForm::SearchFindAFileInFilesActionExecute()
{
    RunFindFilenameForm(this);
}
