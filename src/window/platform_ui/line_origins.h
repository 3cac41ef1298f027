// Where each line of the editor came from: the line of the file it was loaded or saved as.
#pragma once

#include "platform/line_alignment.h"

#include <QStringView>
#include <QtGlobal>
#include <vector>

class QPlainTextEdit;

// Marks each of the editor's lines with the number of the line of text it holds, text being
// what the editor was given or holds, its lines ended by LF: called when a text is loaded or
// saved. A line the editor broke further (at U+2029, say) marks its first block alone. The mark
// lives in the line's block, which keeps it through every edit of its text (typing, Replace
// All, Undo and Redo of those); a line broken off, pasted, or brought back by an Undo is a new
// block with no mark, and a block that goes takes its mark along. Where lines are put in at a
// line's start (Enter there, a line pasted above), the mark follows the line to the block it
// goes on in.
void markLineOrigins(QPlainTextEdit* editor, QStringView text);

// Of each of the editor's lines (editorLines()), the number of the line of the file it was
// marked as, or kNoOrigin for a line the marks do not tell.
std::vector<qsizetype> lineOrigins(const QPlainTextEdit* editor);
