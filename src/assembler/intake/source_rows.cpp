/*
 * Reads and writes the per-file SrcRow table of TBasicData and matches words within its rows. A
 * row whose first character is U+FFFF ends the used rows, and a row may be cut short by a NUL.
 * Rows and SetRows convert between that table and a plain list. RowView, RowAt and SetRowAt reach
 * single rows and ignore indexes that IsRowIndex rejects. The word helpers accept a match only
 * when the end of the row, a blank, ';' or NUL follows it.
 */
#include "assembler/intake/source_rows.h"

#include "assembler/pipeline/basic_data.h"

#include <algorithm>

namespace intake {

namespace {

// An index past the end also counts, so a word that ends the row matches.
bool endsWord(const QString& row, qsizetype at)
{
    return at >= row.size() || row[at] == u' ' || row[at] == u';' || row[at].unicode() == 0;
}

// The word in the row and ending there, with an ASCII blank before it when
// blankBefore is set.
bool hasWord(const QString& row, const QString& word, bool blankBefore)
{
    // Every occurrence is tried, not just the first: for "RETX RET" and "RET", the match at 0
    // fails on 'X' and the one at 5 succeeds.
    for (qsizetype at = row.indexOf(word); at >= 0; at = row.indexOf(word, at + 1)) {
        // With blankBefore, a match at column 0 is skipped, so a word in the label field never
        // counts.
        if (blankBefore && (at == 0 || row[at - 1] != u' '))
            continue;
        if (endsWord(row, at + word.size()))
            return true;
    }
    return false;
}

} // namespace

bool IsEndMark(QStringView row)
{
    return !row.isEmpty() && row[0].unicode() == 0xFFFF;
}

QStringList Rows(const TBasicData* bd)
{
    QStringList rows;
    if (!bd)
        return rows;
    for (const QString& row : bd->SrcRow) {
        if (IsEndMark(row))
            break;
        rows.append(row);
    }
    return rows;
}

void SetRows(TBasicData* bd, const QStringList& rows)
{
    if (!bd)
        return;
    // One slot is kept for the end mark: with 10 slots, at most 9 rows are written and the mark
    // goes into slot 9.
    const int capacity = static_cast<int>(bd->SrcRow.size()) - 1;
    const int n = std::min(static_cast<int>(rows.size()), capacity);
    for (int k = 0; k < n; ++k)
        bd->SrcRow[k] = rows[k];
    // Slots after the mark keep their old text, but Rows stops at the mark and never returns them.
    bd->SrcRow[n] = QString(QChar(0xFFFF));
}

QStringView RowView(const TBasicData* bd, int l)
{
    if (!bd || !TBasicData::IsRowIndex(l))
        return {};
    const QStringView row = bd->SrcRow[l];
    // Text after a NUL is left out, so "LD\0xx" reads as "LD".
    const qsizetype nul = IndexOf(row, QChar(0));
    return nul < 0 ? row : row.first(nul);
}

QString RowAt(const TBasicData* bd, int l)
{
    if (!bd || !TBasicData::IsRowIndex(l))
        return {};
    // A row without a NUL is handed out shared, without a copy.
    const QString& row = bd->SrcRow[l];
    const QStringView text = RowView(bd, l);
    return text.size() == row.size() ? row : text.toString();
}

void SetRowAt(TBasicData* bd, int l, const QString& text)
{
    if (bd && TBasicData::IsRowIndex(l))
        bd->SrcRow[l] = text;
}

void SetIfChanged(QString& slot, QStringView text)
{
    // Compared inline: the texts are short opcodes and operands.
    const QStringView current = slot;
    // Assigning only on a difference keeps the slot's existing buffer when the texts are equal.
    if (current.size() != text.size() || !std::equal(current.begin(), current.end(), text.begin()))
        slot = text.toString();
}

QString LabelOfRow(const QString& row)
{
    qsizetype end = 0;
    // "MAIN START" gives "MAIN", and a row starting with a blank or TAB gives an empty label.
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
