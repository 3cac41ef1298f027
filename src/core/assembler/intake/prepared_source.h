// A source as the assembler reads it, and its preparation from the editor's lines.
#pragma once

#include <QString>
#include <QStringList>

// Everything the assembler reads of a source: the lines prepared for the source reader, the
// editor's lines as they stand (a few findings point at a column of the whole line), and the
// name of the file. The editor's line count is the count of its lines, which can differ from
// the prepared ones: the empty lines at the end are not handed on.
struct PreparedSource {
    QStringList lines;
    QStringList editorLines;
    QString fileName;

    int editorLineCount() const { return static_cast<int>(editorLines.size()); }
};

// The editor's lines prepared for the source reader: trailing blanks and control characters
// trimmed, each cut to 100 characters, a comment-only line emptied when its comment starts in
// the first or second column and cut to its leading blanks otherwise, and the empty lines at the
// end dropped, though one line is always handed on. fileName is the file the editor holds.
PreparedSource PrepareSrcForAssemble(const QStringList& editorLines, const QString& fileName);
