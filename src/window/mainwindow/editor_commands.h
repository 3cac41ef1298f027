// The editing commands that know CASL II: upper case outside quotes and comment toggling.
#pragma once

#include <QString>

class QPlainTextEdit;

// The editing commands that know CASL II. They work on the editor's lines only, and leave a
// read-only editor as it is: a run shows the program from its text.

// Lower-case ASCII letters outside quoted constants and the comment become upper case.
// Comment-only and blank lines come back as they are.
QString UpperCaseOutsideQuotes(const QString& line);
// Converts one line of the editor; a line outside the text is left alone.
void ALineUpperCase(QPlainTextEdit* editor, int line);
// The text loses its trailing blanks and line ends, then every line is converted; the lines
// go back as one edit.
void AllLineUpperCase(QPlainTextEdit* editor);
// Removes one ";" at the start of the line, or puts one there.
void ToggleCommentLine(QPlainTextEdit* editor, int line);
