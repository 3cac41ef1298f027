// Whole, case-sensitive text equality compared in place, for the checks' many comparisons.
#pragma once

#include <QStringView>

// Whole, case-sensitive equality compared in place. The checks compare every
// line's opcode and operand against tables and labels, and most candidates
// differ in length, which this settles without a library call.
inline bool sameText(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    const QChar* x = a.data();
    const QChar* y = b.data();
    for (qsizetype i = 0; i < a.size(); ++i)
        if (x[i] != y[i])
            return false;
    return true;
}
