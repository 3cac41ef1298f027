#pragma once

#include <QString>
#include <QStringList>

class TBasicData;

// The normalised source rows of the per-file data as the extraction reads them.
namespace intake {

// The row that marks the end of the rows.
bool IsEndMark(const QString& row);
// The rows before the end mark (none without per-file data).
QStringList Rows(const TBasicData* bd);
// Writes the rows and the end mark after them; rows beyond the table are dropped.
void SetRows(TBasicData* bd, const QStringList& rows);

// Row l as text, up to its first NUL; empty for a row outside the table.
QString RowAt(const TBasicData* bd, int l);
// Writes row l in place; a row outside the table is left alone.
void SetRowAt(TBasicData* bd, int l, const QString& text);

// The label field of a row: everything before its first blank or TAB, empty
// for a row that begins with one.
QString LabelOfRow(const QString& row);

// An ASCII blank, the word, then the end of the row, a blank or ';'.
bool HasWordLine(const QString& row, const QString& word);
// The word anywhere, whatever precedes it, then the end of the row, a blank or ';'.
bool HasLooseWord(const QString& row, const QString& word);

} // namespace intake
