// The Assemble command and the assembly of the editor's text at the first
// paint: one run of the assembler through a driver, then the machine view
// with the loaded program, or the editor view with the first error selected.
#include "mainwindow/tmform.h"

#include "assembler/pipeline/game.h"
#include "controller/tmainform.h"
#include "foundation/lang_flag.h"
#include "foundation/time_vcl.h"
#include "platform_ui/busy_pointer.h"
#include "platform_ui/editor_text.h"

#include <QAction>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

void setLabelColor(QLabel* label, const QColor& color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

// The caret as (column, line), as the window keeps it over an assembly.
QPoint caretPoint(const QPlainTextEdit* editor)
{
    return QPoint(caretColumn(editor), caretLine(editor));
}

void putCaret(QPlainTextEdit* editor, const QPoint& pos)
{
    const QTextBlock block = editor->document()->findBlockByNumber(pos.y());
    if (!block.isValid())
        return;
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + std::min(pos.x(), block.length() - 1));
    editor->setTextCursor(cursor);
}

} // namespace

PreparedSource TMForm::PrepareEditorSource() const
{
    // The command and the start prepare the lines alike, so one text gives one result
    // either way. The lines are marked as they are read: a click later tells by the marks
    // whether a line was inserted or removed since this assembly.
    markEditorLines(Memo);
    const QStringList mslSource = editorLines(Memo).mid(0, editorLineCount(Memo));
    return PrepareSrcForAssemble(mslSource, LangFlag::FileNameOnly(GetFilenameAtPresent()));
}

MainViewServices TMForm::controllerViewServices() const
{
    MainViewServices services;
    if (!MainForm)
        return services;
    services.EnableMoveToMryControls = [](bool on) { MainForm->EnableMoveToMryControls(on); };
    services.SetMemoHint = [](QChar code) { MainForm->SetMemoHint(code); };
    services.ParkGridSelection = [](StringGrid* grid) { MainForm->ParkGridSelection(grid); };
    services.DspTitleCasl2 = [](const QString& head, const QString& tail) {
        MainForm->DspTitleCasl2(head, tail);
    };
    services.DspMryGridHint = [](QChar code) { MainForm->DspMryGridHint(code); };
    return services;
}

void TMForm::showAssemblyResult(bool withErrors)
{
    // The new findings start at the top, wherever the grids were scrolled before.
    ShowFirstMsgRows();
    if (withErrors) {
        ShowEditorLayout(MainForm ? MainForm->EditPanelWidth : 440, controllerViewServices());
        StateLabel->setText(QString());
        setLabelColor(StateLabel, Qt::black);
        if (MainForm)
            currentRunState().releaseGrids();
        return;
    }
    const TMainForm* f = MainForm;
    ShowMachineLayout(f ? f->AsmErrorKazu : 0, f ? f->AsmWarningKazu : 0, f ? f->AsmNoteKazu : 0,
                      f ? f->AsmMemoKazu : 0, controllerViewServices());
    StateLabel->setText(GetLangFlag() == 1 ? u"  Assembled! "_s : u"  アセンブル済み "_s);
}

int TMForm::RunAssemble(const PreparedSource& source)
{
    if (MainForm)
        currentRunState().beginAssembly();
    QTextCursor cursor = Memo->textCursor();
    cursor.clearSelection();
    Memo->setTextCursor(cursor);
    Memo->setReadOnly(false);
    {
        Game game(source);
        game.AssembleOnly();
    }
    // The gathering of the findings stored the error total with the controller.
    iAsmErrorKazu = MainForm ? MainForm->AsmErrorKazu : 0;
    // An assembly with errors leaves the memory as the last good one filled it.
    if (iAsmErrorKazu == 0)
        memorySourcePath_ = GetFilenameAtPresent();
    if (MainForm)
        currentRunState().endAssembly();
    return 0;
}

void TMForm::AssembleActionExecute()
{
    assembleCommand();
}

std::optional<PreparedSource> TMForm::assembleCommand()
{
    if (!RunAutoStepToolButton->isEnabled() || currentRunState().commandsHeld())
        return std::nullopt;
    const BusyPointer busy;
    SetSavedCaretPos(caretPoint(Memo));
    pTimeVcl->ReadFileStart();
    // A save that failed or was cancelled leaves the text modified, so closing
    // still asks about it.
    FileSaveActionExecute();
    Memo->setReadOnly(false);
    const auto fileControls = {FileOpenMenuItem, FindAFileInFilesMenuItem};
    const auto fileButtons = {FileOpenToolButton, FileInFilesToolButton};
    for (QAction* a : fileControls)
        a->setEnabled(false);
    for (QToolButton* b : fileButtons)
        b->setEnabled(false);

    std::optional<PreparedSource> source = PrepareEditorSource();
    RunAssemble(*source);

    const bool withErrors = iAsmErrorKazu > 0;
    showAssemblyResult(withErrors);
    if (!withErrors) {
        SetMainCaption(QString(), QString());
        setLabelColor(StateLabel, Qt::red);
    }
    putCaret(Memo, GetSavedCaretPos());
    JumpToFirstMsgLine(withErrors ? MsgErrorStrGrid->grid() : MsgStrGrid->grid());

    for (QAction* a : fileControls)
        a->setEnabled(true);
    for (QToolButton* b : fileButtons)
        b->setEnabled(true);
    Memo->setReadOnly(false);
    if (MainForm)
        currentRunState().endAssembleCommand();
    return source;
}

int TMForm::AssembleFromMemo()
{
    if (currentRunState().commandsHeld())
        return -1;
    const BusyPointer busy;
    iAsmErrorKazu = 0;
    Memo->setReadOnly(true);
    RunAssemble(PrepareEditorSource());
    HaultToolButton->setEnabled(false);
    const bool withErrors = iAsmErrorKazu > 0;
    showAssemblyResult(withErrors);
    if (withErrors)
        JumpToFirstMsgLine(MsgErrorStrGrid->grid());
    else
        setLabelColor(StateLabel, Qt::red);
    Memo->setReadOnly(false);
    return 0;
}
