// The controller's side of the core's view of the window: what the assembler
// reads from and writes to the window, reached through MainWindowView.
#include "controller/tmainform.h"
#include "machine/comet2.h"
#include "mainwindow/tmform.h"
#include "platform_ui/string_grid_view.h"
#include "settings/initial_values.h"

#include <algorithm>

namespace {

// The window the controller serves, when it is the main window.
TMForm* boundWindow(QWidget* form)
{
    return qobject_cast<TMForm*>(form);
}

} // namespace

int TMainForm::GetLangFlag()
{
    if (const TMForm* window = boundWindow(BoundForm))
        return window->GetLangFlag();
    return getLanguage();
}

void TMainForm::SetRegShokika(comet2* machine)
{
    ::SetRegShokika(machine, GetRegSetRadioGroup(), RegValNumText.value);
}

void TMainForm::SetMryShokika(comet2* machine)
{
    ::SetMryShokika(machine, GetMrySetRadioGroup(), MryValNumText.value, GetBinCodeOffsetPoint());
}

int TMainForm::SetDS_Shokika(int* buffer, int bufferSize, int& writeIndex, int count)
{
    return ::SetDS_Shokika(buffer, bufferSize, writeIndex, count, GetDSmSetRadioGroup(),
                           DSmValNumText.value);
}

void TMainForm::RenewMachine()
{
    delete mm;
    mm = nullptr;
    mm = new comet2();
}

void TMainForm::SetAsmFindingKazu(int errors, int warnings, int notes, int memos)
{
    AsmErrorKazu = errors;
    AsmWarningKazu = warnings;
    AsmNoteKazu = notes;
    AsmMemoKazu = memos;
}

// The message panel sized by the message grid's rows, which the diagnostics summary counts.
void TMainForm::SetMsgWarnPanelRows(int rows)
{
    if (MForm && MsgStrGridView)
        MForm->setMsgWarnPanelHeight(MsgStrGridView->defaultRowHeight() * rows);
}

bool TMainForm::OpenFastRunHint(int mode)
{
    fastRunHint_ = CreateFastRunHintWindow();
    DspFastRunHint(mode, fastRunHint_);
    return fastRunHint_ != nullptr;
}

void TMainForm::CloseFastRunHint()
{
    ReleaseFastRunHintWindow(fastRunHint_);
    fastRunHint_ = nullptr;
}
