#pragma once

#include <QString>
#include <QStringList>

class Tool;

// Small text rules shared by the DC and DS checks: reading a row past its end,
// the head lines of their diagnostics, and the characters of a quoted constant.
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

enum class Head { Error, Note, Memo };

// "Error: line=5" or "エラー： 5 行目： " (and the note and memo forms): the
// English form ends at the number, the Japanese one after " 行目： ".
QString lineHead(const Tool& tool, bool english, Head kind, int lineNr);

// Appends each line behind the four-blank indent.
void addIndented(Tool& tool, const QStringList& lines);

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
