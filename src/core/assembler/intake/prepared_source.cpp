// Preparing the editor's lines for an assembly: trailing blanks, the length cut and the lines
// that are nothing but a comment.
#include "assembler/intake/prepared_source.h"

#include "foundation/limits.h"
#include "platform/text_trim.h"

#include <algorithm>
#include <utility>

namespace {

// TAB and the ASCII blank; the full-width blank is not one here.
bool IsBlankChar(QChar c)
{
    return c == u'\t' || c == u' ';
}

// Each line right-trimmed and cut to the line limit.
QStringList CutMoziKazuALine(const QStringList& editorLines)
{
    QStringList cut;
    cut.reserve(editorLines.size());
    for (const QString& line : editorLines)
        cut.append(trimRightBlanks(line).left(kMaxLineChars));
    return cut;
}

// Empties the lines that are nothing but a comment and drops the empty lines at the end; at
// least one line stays.
void RemoveCommentLine(QStringList& rows)
{
    int lastNonEmpty = -1;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Read through a const view: a row shares its text with the editor's line and is
        // written, and so copied, only when it changes.
        const QString& row = std::as_const(rows)[i];
        if (row.startsWith(u';') || (row.size() >= 2 && IsBlankChar(row[0]) && row[1] == u';')) {
            rows[i].clear();
            continue;
        }
        if (row.isEmpty())
            continue;
        qsizetype k = 0;
        while (k < row.size() && IsBlankChar(row[k]))
            ++k;
        // The blanks before a comment stay: such a row is not empty and keeps the line
        // counted as part of the source.
        if (k < row.size() && row[k] == u';')
            rows[i].truncate(k);
        lastNonEmpty = static_cast<int>(i);
    }
    // An editor of nothing but comments (or of no lines at all) still hands on one empty
    // line, so the assembler reports the empty editor.
    rows.resize(std::max(lastNonEmpty + 1, 1));
}

} // namespace

PreparedSource PrepareSrcForAssemble(const QStringList& editorLines, const QString& fileName)
{
    PreparedSource source;
    source.lines = CutMoziKazuALine(editorLines);
    RemoveCommentLine(source.lines);
    source.editorLines = editorLines;
    source.fileName = fileName;
    return source;
}
