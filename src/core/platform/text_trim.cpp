// The trims of blanks and control characters at a text's ends.
#include "platform/text_trim.h"

QString trimRightBlanks(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1].unicode() <= u' ')
        --n;
    return text.left(n);
}

QString trimBlanks(const QString& text)
{
    qsizetype first = 0;
    while (first < text.size() && text[first].unicode() <= u' ')
        ++first;
    return trimRightBlanks(text.mid(first));
}
