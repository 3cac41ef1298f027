// Full-width characters that look like their half-width twins, and the notes that name them.
#pragma once

#include <QString>
#include <QStringList>

class Tool;

// Full-width characters that look like their half-width twins: a field that
// holds one fails the checks, so the checkers name it in a note. Only these
// four kinds are looked for; punctuation and kana pass.
namespace zenkaku {

enum class Kind { None, Space, Upper, Lower, Digit };

struct Found {
    Kind kind = Kind::None;
    int column = 0; // 1-based, in UTF-16 units of the text given
    QChar ch;
};

// The first full-width character of the four kinds, up to the first NUL.
Found FindFirst(const QString& text);

// A whole note (head line naming the 0-based line plus 1, explanation lines)
// into tool's main list, counted as a note. Returns the column, or 0.
int NoteInField(Tool& tool, bool english, const QString& text, int line);
// Only explanation lines, continuing the caller's message on a constant.
int NoteInConstant(Tool& tool, bool english, const QString& text);
// Only the full-width space, in a string or operand text; the head names no line.
int NoteSpaceInString(Tool& tool, bool english, const QString& text);

// The Japanese lines that tell to write source in half-width characters only
// and to mend a full-width blank; other checks close their notes with them.
QStringList JapaneseMendSpaceLines();

} // namespace zenkaku
