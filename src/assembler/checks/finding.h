// Pieces shared by the line checks' diagnostics: heads, explanation lines and counting.
#pragma once

#include <QString>
#include <QStringList>

class Tool;

// Pieces shared by the line checks' diagnostics.
namespace finding {

enum class Kind { Error, Warning, Note };

// The head of a diagnostic up to its subject: "Error: line=N" in English,
// "エラー： N 行目： " in Japanese, N being the 0-based line plus 1.
QString Head(const Tool& tool, bool english, Kind kind, int line);

// Appends a head line and its explanation lines, each after the indent, to
// the checker's main list, or to another list.
void Append(Tool& tool, const QString& head, const QStringList& lines);
// Appends explanation lines alone, each after the indent, to the checker's main list.
void Explain(Tool& tool, const QStringList& lines);
void AppendTo(QStringList& list, const Tool& tool, const QString& head, const QStringList& lines);

} // namespace finding
