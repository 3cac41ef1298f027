// The source print: the editor's lines under a header with the file name.
#pragma once

#include "printing/memory_print.h"

#include <QString>
#include <QStringList>
#include <functional>

class PrintTarget;

// What the source print reads: the editor's lines as they stand, saved or not.
struct SourcePrintSource {
    QStringList lines;
    std::function<QString(const QString&)> dateTimeStamp; // LangFlag::DateTimeStamp
    QString fileOnly;
    QString fileRelative;
    QString fileCopy;
    int abortLanguage = 0; // the language of the Esc box
    int pollMs = 10;
};

// A line as printed: trailing blanks and control characters cut, TABs expanded to width 7.
QString sourcePrintLine(const QString& line);

// The source with a header and the file name, its texts in Japanese.
PrintOutcome PrintSrcCode(PrintTarget& target, const SourcePrintSource& source);
