#pragma once

#include <QString>
#include <QStringList>

class CorrectScode;

// Head lines with a subject and explanation lines, in the checker's language,
// for the findings of the macro, literal and START encoders.
namespace finding_lines {

// "Error: line=N" or "エラー： N 行目： " for the 0-based line; a subject
// follows after ": " in English and directly in Japanese.
QString errorHead(const CorrectScode& cs, int line, const QString& subject = QString());
QString warningHead(const CorrectScode& cs, int line, const QString& subject = QString());
QString noteHead(const CorrectScode& cs, int line, const QString& subject = QString());

// Appends each text as an explanation line, after the indent.
void addIndented(CorrectScode& cs, const QStringList& lines);

} // namespace finding_lines
