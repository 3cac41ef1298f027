#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>

class TBasicData;

// The normalised source rows of the per-file data as the extraction reads them.
namespace intake {

// Index of the first c in text at or after from, or -1. Scanned inline: rows
// are short and are scanned many times in every check pass, where a library
// search costs more to set up than to run.
inline qsizetype IndexOf(QStringView text, QChar c, qsizetype from = 0)
{
    for (qsizetype i = std::max<qsizetype>(from, 0); i < text.size(); ++i) {
        if (text[i] == c)
            return i;
    }
    return -1;
}

// The row that marks the end of the rows.
bool IsEndMark(QStringView row);
// The rows before the end mark (none without per-file data).
QStringList Rows(const TBasicData* bd);
// Writes the rows and the end mark after them; rows beyond the table are dropped.
void SetRows(TBasicData* bd, const QStringList& rows);

// Row l up to its first NUL, as a view that lasts until the row is written;
// empty for a row outside the table. For reading without a copy.
QStringView RowView(const TBasicData* bd, int l);
// Row l as text, up to its first NUL; empty for a row outside the table.
QString RowAt(const TBasicData* bd, int l);
// Writes row l in place; a row outside the table is left alone.
void SetRowAt(TBasicData* bd, int l, const QString& text);

// Writes text into a table slot unless the slot holds it already: the checks
// run once per program and again at link time, and a slot that keeps its text
// keeps its buffer instead of a fresh copy each time.
void SetIfChanged(QString& slot, QStringView text);

// The label field of a row: everything before its first blank or TAB, empty
// for a row that begins with one.
QString LabelOfRow(const QString& row);

// An ASCII blank, the word, then the end of the row, a blank or ';'.
bool HasWordLine(const QString& row, const QString& word);
// The word anywhere, whatever precedes it, then the end of the row, a blank or ';'.
bool HasLooseWord(const QString& row, const QString& word);

} // namespace intake
