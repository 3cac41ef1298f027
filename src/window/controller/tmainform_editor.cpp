// The controller's side of the editor: its hint and the upper-casing commands.
#include "controller/tmainform.h"

#include "mainwindow/editor_commands.h"
#include "platform_ui/editor_text.h"
#include "platform_ui/hints.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <algorithm>

using namespace Qt::StringLiterals;

void TMainForm::SetMemoHint(QChar code)
{
    if (!Memo)
        return;
    const bool english = getLanguage() != 0;
    switch (code.unicode()) {
    case u'0':
        setHint(Memo, u"|"_s);
        break;
    case u'1':
        setHint(
            Memo,
            english
                ? u"|Do double-clicking on a line of code, the coresponding address will be highlighted in memory.  And vice versa with single-clicking."_s
                : u"|カーソルのある行をダブルクリックすると対応するメモリのアドレスとその内容が表示される｡  逆はシングルクりックで可能。"_s);
        break;
    case u'2':
        setHint(
            Memo,
            english
                ? u"|The highlighted code is executed next.  At the same time, the highlighted general register gets updated.  They are all synchronized in time. ソースコードとメモリとレジスタとその他は連動して同時に実行する。 つまり同期（シンクロナイズ）している。"_s
                : u"|青色表示の行を次に実行する。  ソースコードとメモリとレジスタとその他は連動して同時に実行される。 つまり同期（シンクロナイズ）している。"_s);
        break;
    default:
        break;
    }
}

void TMainForm::ALineUpperCaseExe()
{
    if (!Memo || !AutoStepEnabled())
        return;
    ALineUpperCase(Memo, caretLine(Memo));
    if (UndoMenuItem)
        UndoMenuItem->setEnabled(true);
}

void TMainForm::AllLineUpperCaseExe()
{
    // A read-only editor keeps its selection too: a paused run's shows the current line.
    if (!Memo || Memo->isReadOnly() || !AutoStepEnabled())
        return;
    const int selStart = Memo->textCursor().selectionStart();
    const int firstInView = Memo->verticalScrollBar()->value();
    AllLineUpperCase(Memo);
    if (UndoMenuItem)
        UndoMenuItem->setEnabled(true);
    // The caret goes back first, as placing it scrolls; then the same first line is shown.
    QTextCursor cursor(Memo->document());
    cursor.setPosition(std::min(selStart, Memo->document()->characterCount() - 1));
    Memo->setTextCursor(cursor);
    Memo->verticalScrollBar()->setValue(firstInView);
}
