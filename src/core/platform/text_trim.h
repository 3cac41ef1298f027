// Trimming blanks and control characters at the ends, keeping the full-width blank.
#pragma once

#include <QString>

// Trims of blanks and control characters (code 32 and below) at the ends. Unlike QString::trimmed
// they keep the full-width blank.
QString trimBlanks(const QString& text);
QString trimRightBlanks(const QString& text);
