#pragma once

#include <QString>
#include <QStringList>

class Tool;

// Pieces of the diagnostics that the encoders write about one source line,
// on the head lines of the line checks. `line` is 0-based; the texts name it 1-based.
namespace linemsg {

// English "Error: line=N", Japanese "エラー： N 行目： ".
QString errorHead(const Tool& tool, bool english, int line);
// English "Warning: line=N", Japanese "警告： N 行目： ".
QString warningHead(const Tool& tool, bool english, int line);
// English "NOTE: line=N", Japanese "注意： N 行目： ".
QString noteHead(const Tool& tool, bool english, int line);

// Each text as an explanation line (four blanks first) into the main list.
void addExplanation(Tool& tool, const QStringList& lines);

} // namespace linemsg
