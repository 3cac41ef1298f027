// Pieces shared by the line checks' diagnostics: heads, explanation lines and counting.
#pragma once

#include <QString>
#include <QStringList>

class Tool;

// Pieces shared by the line checks' diagnostics.
namespace finding {

enum class Kind { Error, Warning, Note, Memo };

// The head of a diagnostic up to its subject: "Error: line=N" in English,
// "エラー： N 行目： " in Japanese, N being the 0-based line plus 1. A memo's
// English head is a note's.
QString Head(const Tool& tool, bool english, Kind kind, int line);

// Appends a head line and its explanation lines, each after the indent, to
// the checker's main list, or to another list.
void Append(Tool& tool, const QString& head, const QStringList& lines);
// Appends explanation lines alone, each after the indent, to the checker's main list.
void Explain(Tool& tool, const QStringList& lines);
void AppendTo(QStringList& list, const Tool& tool, const QString& head, const QStringList& lines);

// Counts one finding of the kind once all its lines are in the checker's lists.
// While the link step runs the checks again, a warning, note or memo that an
// earlier run listed is taken back out of the lists instead (FindingLedger).
void Count(Tool& tool, Kind kind);

} // namespace finding
