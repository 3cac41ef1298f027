#pragma once

#include <QStringList>

class QPlainTextEdit;

// Small helpers over the editor control. Lines are text blocks: the editor
// does not wrap.

// The caret's 0-based line and column.
int caretLine(const QPlainTextEdit* editor);
int caretColumn(const QPlainTextEdit* editor);

QStringList editorLines(const QPlainTextEdit* editor);
// Replaces the whole text at once, as one undo step.
void setEditorLines(QPlainTextEdit* editor, const QStringList& lines);
