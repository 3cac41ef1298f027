// Small text rules shared by the DC and DS checks: reading past a row's end and quoted constants.
#pragma once

#include "assembler/pipeline/text_rules.h"

#include <QString>

// Small text rules shared by the DC and DS checks: reading a row past its end
// and the quoted constants.
namespace dcds {

// The character at i, or NUL past either end: rows are read like terminated texts.
inline QChar at(const QString& text, qsizetype i)
{
    return charAt(text, i);
}

inline bool isEnd(const QString& text, qsizetype i)
{
    return at(text, i).isNull();
}

using ::isCapital;
using ::isDigit;

// The quoted constant whose opening apostrophe is at `open`: `end` is the
// index just past its closing apostrophe, or the end of the text when it is
// not closed. Two apostrophes in a row stand for one and do not close it.
struct Quoted {
    qsizetype end = 0;
    bool closed = false;
};
Quoted scanQuoted(const QString& text, qsizetype open);

// The characters a quoted constant stands for: those between the opening
// apostrophe and the one that ends it, a doubled apostrophe as one.
QString quotedChars(const QString& constant);

// The rewrite of a row, copied only from the first character that differs
// from the row: a row the rewrite leaves as it is costs no new text.
class RowCopy {
public:
    explicit RowCopy(const QString& row) : row(row) {}

    // The row's characters from `from` up to before `to` follow, as they are.
    void keep(qsizetype from, qsizetype to)
    {
        if (!copying && from == same) {
            same = to;
            return;
        }
        startCopy();
        out += QStringView(row).mid(from, to - from);
    }

    // The character c follows.
    void put(QChar c)
    {
        if (!copying && same < row.size() && row.at(same) == c) {
            ++same;
            return;
        }
        startCopy();
        out += c;
    }

    bool endsWith(QChar c) const
    {
        return copying ? out.endsWith(c) : same > 0 && row.at(same - 1) == c;
    }

    void chop()
    {
        if (copying)
            out.chop(1);
        else
            --same;
    }

    // Writes the rewrite to dest, which may be the row itself.
    void writeTo(QString& dest)
    {
        if (copying)
            dest = out;
        else if (same != row.size())
            dest = row.left(same);
        else if (&dest != &row)
            dest = row;
    }

private:
    void startCopy()
    {
        if (copying)
            return;
        out.reserve(row.size());
        out += QStringView(row).left(same);
        copying = true;
    }

    const QString& row;
    QString out;
    qsizetype same = 0; // while not copying, the rewrite is the row's first `same` characters
    bool copying = false;
};

} // namespace dcds
