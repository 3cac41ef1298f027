// The source as the memory grid and the editor show it after an assembly.
#pragma once

#include <QStringList>

// The source as the memory grid and the editor show it after an assembly.

// One display line per input line: a blank directly before a comma goes (outside
// quoted constants), and the line loses its trailing characters of code 32 and below.
// The output list is cleared first. Returns 0.
int RemoveSpaceBeforeComma(const QStringList& input, QStringList& output);

// Per editor line the span that covers the code of its display line in the editor's
// own text, so the editor can select exactly that code. Lines are paired up to the
// shorter list; the span list is cleared first. Returns 0.
int MergeMemoAndDspLines(const QStringList& editorLines, const QStringList& dspLines,
                         QStringList& spans);
