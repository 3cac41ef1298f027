/*
 * Reads and writes a plain-text editor's content as lines, one per text block, and reports the
 * caret's block number and position within that block.
 */
#include "platform/editor_text.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

int caretLine(const QPlainTextEdit* editor)
{
    return editor->textCursor().blockNumber();
}

int caretColumn(const QPlainTextEdit* editor)
{
    return editor->textCursor().positionInBlock();
}

QStringList editorLines(const QPlainTextEdit* editor)
{
    QStringList lines;
    const QTextDocument* doc = editor->document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        lines.append(b.text());
    return lines;
}

int editorLineCount(const QPlainTextEdit* editor)
{
    const QTextDocument* doc = editor->document();
    // A block's length counts its separator, so 1 is an empty block.
    const bool lastIsEmpty = doc->lastBlock().length() <= 1;
    // Text "a\nb\n" has blocks a, b and an empty one, so the count is 3 minus 1, giving 2. An
    // empty editor has one empty block and gives 0.
    return doc->blockCount() - (lastIsEmpty ? 1 : 0);
}

void setEditorLines(QPlainTextEdit* editor, const QStringList& lines)
{
    QTextCursor cursor(editor->document());
    cursor.beginEditBlock();
    // Selecting the whole document first makes the insert replace everything; an empty list leaves
    // an empty document.
    cursor.select(QTextCursor::Document);
    cursor.insertText(lines.join(u'\n'));
    cursor.endEditBlock();
}
