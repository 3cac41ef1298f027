// Preparing the editor's lines for an assembly: length cut and comment-only lines removed.
#include "mainwindow/tmform.h"

#include "foundation/limits.h"
#include "platform/text_trim.h"

#include <utility>

int TMForm::ClearSrcLists()
{
    mslSource.clear();
    mslNtab.clear();
    return 0;
}

int TMForm::PrepareSrcForAssemble(QStringList& list)
{
    for (QString& line : list)
        line = trimRightBlanks(line);
    CutMoziKazuALine(list, kMaxLineChars);
    RemoveCommentLine();
    return 0;
}

int TMForm::CutMoziKazuALine(const QStringList& list, int n)
{
    if (n > kMaxLineChars)
        n = kMaxLineChars;
    mslNtab.clear();
    for (const QString& line : list)
        mslNtab.append(line.left(n));
    return 0;
}

int TMForm::RemoveCommentLine()
{
    int lastNonEmpty = -1;
    for (qsizetype i = 0; i < mslNtab.size(); ++i) {
        // Read through a const view: a row shares its text with the editor's copy
        // and is written, and so copied, only when it changes.
        const QString& row = std::as_const(mslNtab)[i];
        if (row.startsWith(u';') || (row.size() >= 2 && IsBlankChar(row[0]) && row[1] == u';')) {
            mslNtab[i].clear();
            continue;
        }
        if (row.isEmpty())
            continue;
        qsizetype k = 0;
        while (k < row.size() && IsBlankChar(row[k]))
            ++k;
        // The blanks before a comment stay: such a row is not empty and keeps
        // the line counted as part of the source.
        if (k < row.size() && row[k] == u';')
            mslNtab[i].truncate(k);
        lastNonEmpty = static_cast<int>(i);
    }
    // An editor of nothing but comments (or of no lines at all) still hands on
    // one empty line, so the assembler reports the empty editor.
    iRealLineCount = lastNonEmpty + 1 > 0 ? lastNonEmpty + 1 : 1;
    if (mslNtab.isEmpty())
        mslNtab.append(QString());
    mslNtab.resize(iRealLineCount);
    return 0;
}

PreparedSource TMForm::PreparedSourceForAssembler() const
{
    return {mslNtab, GetMemoLineCount()};
}
