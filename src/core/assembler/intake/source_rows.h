// The normalised source rows of the per-file data as the extraction reads them.
#pragma once

#include "assembler/pipeline/basic_data.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <cstdint>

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
inline bool IsEndMark(QStringView row)
{
    return !row.isEmpty() && row[0].unicode() == 0xFFFF;
}
// The rows before the end mark (none without per-file data).
QStringList Rows(const TBasicData* bd);
// How many rows Rows hands out, counted without copying them: the whole-file
// checks read the rows in place.
int RowCount(const TBasicData* bd);
// Writes the rows and the end mark after them; rows beyond the table are dropped.
void SetRows(TBasicData* bd, const QStringList& rows);

// Row l up to its first NUL, as a view that lasts until the row is written;
// empty for a row outside the table. For reading without a copy; inline, as
// the checks read every row of a program several times per pass.
inline QStringView RowView(const TBasicData* bd, int l)
{
    if (!bd || !TBasicData::IsRowIndex(l))
        return {};
    const QStringView row = bd->SrcRow[l];
    const qsizetype nul = IndexOf(row, QChar(0));
    return nul < 0 ? row : row.first(nul);
}
// Row l as it is stored, a NUL and what follows it included; empty for a row
// outside the table. For scans that stop at a NUL on their own.
inline QStringView StoredRow(const TBasicData* bd, int l)
{
    if (!bd || !TBasicData::IsRowIndex(l))
        return {};
    return bd->SrcRow[l];
}
// Row l as text, up to its first NUL; empty for a row outside the table.
inline QString RowAt(const TBasicData* bd, int l)
{
    if (!bd || !TBasicData::IsRowIndex(l))
        return {};
    // A row without a NUL is handed out shared, without a copy.
    const QString& row = bd->SrcRow[l];
    const QStringView text = RowView(bd, l);
    return text.size() == row.size() ? row : text.toString();
}
// Writes row l in place; a row outside the table is left alone.
inline void SetRowAt(TBasicData* bd, int l, const QString& text)
{
    if (bd && TBasicData::IsRowIndex(l))
        bd->SrcRow[l] = text;
}

// Writes text into a table slot unless the slot holds it already: the checks
// run once per program and again at link time, and a slot that keeps its text
// keeps its buffer instead of a fresh copy each time.
inline void SetIfChanged(QString& slot, QStringView text)
{
    // Compared inline: the texts are short opcodes and operands.
    const QStringView current = slot;
    if (current.size() == text.size() && std::equal(current.begin(), current.end(), text.begin()))
        return;
    // A slot that owns its buffer is rewritten in it, unless the text lies in
    // that buffer; a shared or empty slot gets a fresh copy.
    const auto at = reinterpret_cast<std::uintptr_t>(text.data());
    const auto own = reinterpret_cast<std::uintptr_t>(slot.constData());
    const bool inside = at >= own && at <= own + sizeof(QChar) * std::size_t(slot.capacity());
    if (!slot.isDetached() || inside) {
        slot = text.toString();
        return;
    }
    slot.resize(text.size());
    std::copy(text.begin(), text.end(), slot.data());
}

// The label field of a row: everything before its first blank or TAB, empty
// for a row that begins with one.
QString LabelOfRow(const QString& row);

// An ASCII blank, the word, then the end of the row, a blank or ';'.
bool HasWordLine(const QString& row, const QString& word);
// The word anywhere, whatever precedes it, then the end of the row, a blank or ';'.
bool HasLooseWord(const QString& row, const QString& word);

} // namespace intake
