#pragma once

#include <QString>

// Small text rules shared by the DC and DS checks: reading a row past its end
// and the quoted constants.
namespace dcds {

// The character at i, or NUL past either end: rows are read like terminated texts.
inline QChar at(const QString& text, qsizetype i)
{
    return i >= 0 && i < text.size() ? text.at(i) : QChar();
}

inline bool isEnd(const QString& text, qsizetype i)
{
    return at(text, i).isNull();
}

inline bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

inline bool isCapital(QChar c)
{
    return c >= u'A' && c <= u'Z';
}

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

} // namespace dcds
