// Reading the source rows and finding whole words in them.
#include "assembler/intake/source_rows.h"

#include "assembler/pipeline/basic_data.h"

#include <algorithm>

namespace intake {

namespace {

bool endsWord(const QString& row, qsizetype at)
{
    return at >= row.size() || row[at] == u' ' || row[at] == u';' || row[at].unicode() == 0;
}

// The word in the row and ending there, with an ASCII blank before it when
// blankBefore is set. Every place is compared in place: the whole-file checks
// ask this of every row, where a library search costs more to set up than to run.
bool hasWord(const QString& row, const QString& word, bool blankBefore)
{
    const qsizetype n = row.size();
    const qsizetype w = word.size();
    const QChar* text = row.constData();
    const QChar* wanted = word.constData();
    for (qsizetype at = 0; at + w <= n; ++at) {
        if (w > 0 && text[at] != wanted[0])
            continue;
        if (!std::equal(wanted, wanted + w, text + at))
            continue;
        if (blankBefore && (at == 0 || text[at - 1] != u' '))
            continue;
        if (endsWord(row, at + w))
            return true;
    }
    return false;
}

} // namespace

QStringList Rows(const TBasicData* bd)
{
    if (!bd)
        return {};
    return QStringList(bd->SrcRow.begin(), bd->SrcRow.begin() + RowCount(bd));
}

int RowCount(const TBasicData* bd)
{
    if (!bd)
        return 0;
    int n = 0;
    for (const QString& row : bd->SrcRow) {
        if (IsEndMark(row))
            break;
        ++n;
    }
    return n;
}

void SetRows(TBasicData* bd, const QStringList& rows)
{
    if (!bd)
        return;
    const int capacity = static_cast<int>(bd->SrcRow.size()) - 1;
    const int n = std::min(static_cast<int>(rows.size()), capacity);
    for (int k = 0; k < n; ++k)
        bd->SrcRow[k] = rows[k];
    bd->SrcRow[n] = QString(QChar(0xFFFF));
}

QString LabelOfRow(const QString& row)
{
    qsizetype end = 0;
    while (end < row.size() && row[end] != u' ' && row[end] != u'\t')
        ++end;
    return row.left(end);
}

bool HasLooseWord(const QString& row, const QString& word)
{
    return hasWord(row, word, false);
}

bool HasWordLine(const QString& row, const QString& word)
{
    return hasWord(row, word, true);
}

} // namespace intake
