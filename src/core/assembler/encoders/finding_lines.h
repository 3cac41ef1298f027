// Head lines with a subject for the findings of the macro, literal and START encoders.
#pragma once

#include <QString>

class CorrectScode;

// Head lines with a subject, in the checker's language, for the findings of
// the macro, literal and START encoders.
namespace finding_lines {

// "Error: line=N" or "エラー： N 行目： " for the 0-based line; a subject
// follows after ": " in English and directly in Japanese.
QString errorHead(const CorrectScode& cs, int line, const QString& subject = QString());
QString warningHead(const CorrectScode& cs, int line, const QString& subject = QString());
QString noteHead(const CorrectScode& cs, int line, const QString& subject = QString());

} // namespace finding_lines
