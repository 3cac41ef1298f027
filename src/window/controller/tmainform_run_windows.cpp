// The controller's side of the windows and services a run reaches: the time
// machine's recorders, the effective-address, IN, OUT and end windows, the
// recent-file list and the memory grid's labels.
#include "controller/tmainform.h"

#include "assembler/pipeline/label_list.h"
#include "dialogs/eff_adr_cnt_form.h"
#include "dialogs/in_form.h"
#include "dialogs/msg_form.h"
#include "dialogs/out_form.h"
#include "file_commands/recent_file_list.h"
#include "file_commands/source_files.h"
#include "foundation/run_state.h"
#include "mainwindow/tmform.h"
#include "platform_ui/held_bytes.h"
#include "platform_ui/panel_status_bar.h"

#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {

// The main window the controller was made for; null when it is bound to another widget.
TMForm* mainWindowOf(QWidget* boundForm)
{
    // qobject_cast gives null for a widget that is not a TMForm, so each caller returns without
    // doing anything in that case.
    return qobject_cast<TMForm*>(boundForm);
}

} // namespace

// The global qualifier calls the free function of the same name; without it the call would recurse
// into this member.
void TMainForm::DspEffAdr(int address)
{
    ::DspEffAdr(address);
}

void TMainForm::DspEffAdrCnt(int word)
{
    ::DspEffAdrCnt(word);
}

void TMainForm::ClearEffAdrDsp()
{
    ::ClearEffAdrDsp();
}

void TMainForm::ShowAutoCloseMsg(const QString& text, const QString& caption, int ms)
{
    TMForm* window = mainWindowOf(BoundForm);
    if (!window)
        return;
    // The message form is created once, owned by the main window, and reused for every later
    // message.
    if (!MsgForm)
        MsgForm = new TMsgForm(window);
    MsgForm->ShowAutoCloseMsg(text, caption, ms);
}

void TMainForm::KeepCurrentFileAsRecent()
{
    if (TMForm* window = mainWindowOf(BoundForm))
        ReadWriteRecentFileAtIniFile(window->recentMenu(), window->GetFilenameAtPresent(),
                                     MaxItemNr);
}

void TMainForm::FileNewCmd()
{
    TMForm* window = mainWindowOf(BoundForm);
    if (!window)
        return;
    const RecentFileOpen& open = window->recentOpen();
    // A negative answer from the running-program query cancels the new file before any save
    // question is asked.
    if (open.queryKExitIfRunning && open.queryKExitIfRunning() < 0)
        return;
    window->files().QuerySaveIfModified();
    // Only between commands: any other work is still going on.
    if (currentRunState().AtWork() != Work::Ready)
        return;
    // The file operation is marked between begin and end, so other code can see the controller is
    // busy while the editor is cleared.
    currentRunState().beginFileOperation();
    if (window->editPanelWidth() < EditPanelWidth)
        window->setEditPanelWidth(EditPanelWidth);
    window->setMsgWarnPanelHeight(0);
    ClearGridCells(*MsgErrorStrGrid);
    ClearGridCells(*MsgStrGrid);
    // The current break point's mark is cleared along with the row, since the old program's rows
    // no longer apply.
    ClearBreakPoint(GetBreakPointRow());
    setTextCarryingNothing(window->Memo, QString());
    // The empty text is marked unmodified, so closing straight away does not ask to save it.
    window->files().setModified(false);
    LastFileName = window->files().currentDir() + u"/Untitled.txt"_s;
    StatusBar2->setPanelText(0, u" "_s + LastFileName);
    DspTitleCasl2(QString(), QString());
    currentRunState().endFileOperation();
}

// The window is always reported as shown; the result carries no failure.
bool TMainForm::ShowOutWindow(const QString& text)
{
    ::ShowOutWindow(text, nullptr);
    return true;
}

QString TMainForm::AskInText(const QString& defaultText)
{
    return ::AskInText(defaultText);
}

// The count is shown in red with a trailing space, in the same label and style used for the step
// count.
void TMainForm::DspINMoved(int moved)
{
    QLabel* label = jKazuLabel;
    if (!label)
        return;
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(palette);
    label->setText(QString::number(moved) + u" "_s);
}

// There is one entry per label, in the label list's order. The result is empty when no label list
// exists.
std::vector<MemoryGridLabel> TMainForm::MemoryGridLabels()
{
    std::vector<MemoryGridLabel> labels;
    if (!pLabelList)
        return labels;
    const LabelList& ls = *pLabelList;
    for (int i = 0; i < ls.GetLabelKazu(); ++i)
        labels.push_back({ls.GetLabelName(i), ls.GetLabelAbAdr(i)});
    return labels;
}
