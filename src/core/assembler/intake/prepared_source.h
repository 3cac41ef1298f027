// A source as the window hands it to the assembler.
#pragma once

#include <QStringList>

// The source lines as the main window prepared them for the assembler, and
// the number of lines its editor holds (which can differ).
struct PreparedSource {
    QStringList lines;
    int editorLineCount = 0;
};
