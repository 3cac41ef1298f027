// Small helpers over the editor control: caret position, lines, line count, whole-text replace.
#pragma once

#include <QStringList>

class QPlainTextEdit;

// Small helpers over the editor control. Lines are text blocks: the editor
// does not wrap.

// The caret's 0-based line and column.
int caretLine(const QPlainTextEdit* editor);
int caretColumn(const QPlainTextEdit* editor);

// Every text block, the empty one after a final line break included.
QStringList editorLines(const QPlainTextEdit* editor);
// The editor's line count as the program states it: a final line break opens
// no line ("A\nB\n" has 2), and an empty editor has none.
int editorLineCount(const QPlainTextEdit* editor);
// Replaces the whole text at once, as one undo step.
void setEditorLines(QPlainTextEdit* editor, const QStringList& lines);
