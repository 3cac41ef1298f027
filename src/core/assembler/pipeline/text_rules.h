// Text rules the assembler's tables share: capitals, label names and the empty text.
#pragma once

#include <QChar>
#include <QString>

// Text rules the assembler's tables share.

// A capital letter A to Z: the first character of every label and program name.
inline bool isCapital(QChar c)
{
    return c >= u'A' && c <= u'Z';
}

// The character at i, or the null character past either end of the text.
inline QChar charAt(QStringView text, qsizetype i)
{
    return i >= 0 && i < text.size() ? text.at(i) : QChar();
}

// A decimal digit 0 to 9.
inline bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A hexadecimal digit: 0 to 9 and the capitals A to F.
inline bool isHexDigit(QChar c)
{
    return isDigit(c) || (c >= u'A' && c <= u'F');
}

// A text names a label (or a program) when it begins with a capital letter.
inline bool beginsWithCapital(const QString& text)
{
    return !text.isEmpty() && isCapital(text.at(0));
}

// The empty text an accessor answers for an index outside its table; it
// lives as long as the program, so the reference never dangles.
const QString& emptyText();
