// The main window's editor commands: font, comment toggling and the caret's memory rows.
#include "mainwindow/tmform.h"

#include "controller/tmainform.h"
#include "foundation/tool_vcl.h"
#include "mainwindow/editor_commands.h"
#include "mainwindow/search_commands.h"
#include "platform_ui/editor_text.h"
#include "platform_ui/modal_dialog.h"
#include "platform_ui/tool_vcl_widgets.h"

#include <QAction>
#include <QFontDialog>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QFontDialog* fontDialogOf(TMForm& form)
{
    auto* dialog = form.findChild<QFontDialog*>(u"DialogFontEdit1Dialog"_s);
    if (!dialog) {
        dialog = new QFontDialog(&form);
        dialog->setObjectName(u"DialogFontEdit1Dialog"_s);
    }
    return dialog;
}

bool isCommentToggleKey(int key, Qt::KeyboardModifiers mods)
{
    mods &= Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier;
    return (key == Qt::Key_M && mods == (Qt::ControlModifier | Qt::AltModifier)) ||
           (key == Qt::Key_Semicolon && mods == Qt::ControlModifier);
}

// The comment menu command runs the key-up handling itself; the real release of its own
// shortcut then must not toggle the lines a second time.
bool g_fromCommentMenu = false;

// The memory rows of the caret line, while the editor holds the text whose words are in memory:
// a save does not make an edited text that one, and a save refused does not make it another.
void selectMryRowsOfAssembledLine(QPlainTextEdit* memo)
{
    if (MainForm && MainForm->EditorHoldsAssembledText())
        MainForm->SelectMryRowsOfMemoLine(memo);
}

} // namespace

void TMForm::bindEditorCommands()
{
    bindSearchCommands(*this);
    connect(DialogFontEdit1, &QAction::triggered, this, [this] {
        OnDialogFontEdit1BeforeExecute();
        if (execModal(*fontDialogOf(*this)) == QDialog::Accepted)
            OnDialogFontEdit1Accept();
        else
            ONDialogFontEdit1Cancel();
    });
}

void TMForm::ALineUpperCaseActionExecute()
{
    if (!currentRunState().commandsHeld() && MainForm)
        MainForm->ALineUpperCaseExe();
}

void TMForm::AllLineUpperCaseActionExecute()
{
    if (!currentRunState().commandsHeld() && MainForm)
        MainForm->AllLineUpperCaseExe();
}

// ---- Comment toggle ----

void TMForm::ToggleCommentLines(int first, int last)
{
    QTextCursor edit(Memo->document());
    edit.beginEditBlock();
    for (int line = first; line <= last; ++line)
        ToggleCommentLine(Memo, line);
    edit.endEditBlock();
}

void TMForm::OnCommentMenuItemClick()
{
    if (currentRunState().commandsHeld())
        return;
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_M, Qt::ControlModifier | Qt::AltModifier);
    g_fromCommentMenu = true;
    OnMemoKeyUp(&release);
    g_fromCommentMenu = false;
}

void TMForm::OnMemoKeyUp(QKeyEvent* event)
{
    FileSaveToolButton->setEnabled(true);
    if (isCommentToggleKey(event->key(), event->modifiers())) {
        const bool menuShortcut = event->key() == Qt::Key_M && CommentMenuItem->isEnabled() &&
                                  CommentMenuItem->shortcut() == QKeySequence(u"Ctrl+Alt+M"_s);
        if (menuShortcut && !g_fromCommentMenu)
            return;
        const QTextCursor cursor = Memo->textCursor();
        if (!cursor.hasSelection())
            return;
        const QTextDocument* doc = Memo->document();
        const int first = doc->findBlock(cursor.selectionStart()).blockNumber();
        const QTextBlock endBlock = doc->findBlock(cursor.selectionEnd());
        int last = endBlock.blockNumber();
        // A selection of whole lines ends at the start of the next one, which stays as it is.
        if (cursor.selectionEnd() == endBlock.position())
            --last;
        ToggleCommentLines(first, last);
    }
    MemoCaretPos(*pToolVcl, Memo, StatusBar1);
}

// ---- Editor events ----

void TMForm::OnMemoMouseDown(QMouseEvent*)
{
    // The press moves the caret after this handler; the line's memory rows and the position
    // are shown once it has.
    QTimer::singleShot(0, this, [this] {
        selectMryRowsOfAssembledLine(Memo);
        MemoCaretPos(*pToolVcl, Memo, StatusBar1);
    });
}

void TMForm::OnMemoDblClick()
{
    selectMryRowsOfAssembledLine(Memo);
}

void TMForm::OnMemoMouseActivate()
{
    MemoCaretPos(*pToolVcl, Memo, StatusBar1);
}

void TMForm::OnMemoClick()
{
    Memo->setFocus();
}

void TMForm::OnMemoMouseEnter()
{
    Memo->setFocus();
}

void TMForm::OnRichEditClick()
{
    RichEdit->setFocus();
}

void TMForm::OnRichEditMouseEnter()
{
    RichEdit->setFocus();
}

void TMForm::OnDialogFontEdit1BeforeExecute()
{
    fontDialogOf(*this)->setCurrentFont(Memo->font());
}

void TMForm::OnDialogFontEdit1Accept()
{
    Memo->setFont(fontDialogOf(*this)->currentFont());
}

void TMForm::OnSearchReplace1ReplaceDialogClose()
{
    FileSaveActionExecute();
}
