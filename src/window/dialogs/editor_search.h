// The searches in the editor's text that the find and replace dialogs run.
#pragma once

#include <QString>
#include <QStringView>
#include <QTextCursor>

class QPlainTextEdit;
class QTextDocument;

// How a text is looked for in the editor.
struct FindOptions {
    bool matchCase = false;
    bool wholeWord = false;
    bool down = true;

    // The same options for a search downwards, whichever direction these name.
    FindOptions downward() const { return {matchCase, wholeWord, true}; }
};

// Every search matches characters as they are: a blank finds blanks, a no-break space (U+00A0)
// finds no-break spaces, so a constant that holds one is never changed by a replacement of
// blanks, and a no-break space pasted from a web page can be found. A match begins and ends
// between whole characters as a reader sees them (graphemes, dialogs/character_bounds.h): never
// inside a surrogate pair, so 𠮷 is one character, nor between a base and its combining marks, so
// か is not found in a が written as か and a voiced mark, nor inside a flag, an emoji sequence or
// a keycap. A search goes line by line, a match never across a line
// break, and a whole word has no letter or digit on either side, a character with marks
// counting by its base.

// The match of text in line that starts at offset (0 to the line's size) or after it
// (options.down), or at offset or before it (up); -1 when there is none or text is empty. Each
// place is judged alone, so a search down and one up find the same matches.
qsizetype matchInLine(QStringView line, QStringView text, qsizetype offset,
                      const FindOptions& options);
// The nearest match in doc that starts at position from or after it (options.down), or that
// starts before from (up), as a selection; a null cursor when there is none.
QTextCursor findInDocument(const QTextDocument* doc, const QString& text, int from,
                           const FindOptions& options);
// Looks for text from the editor's selection on (down: from its end, up: from its start) or,
// with fromTop, from the first character on. A match becomes the selection; false when there
// is none, and the selection stays.
bool findInEditor(QPlainTextEdit* editor, const QString& text, const FindOptions& options,
                  bool fromTop = false);
// Replaces every match in the whole text as one undo step; the number replaced.
int replaceAllInEditor(QPlainTextEdit* editor, const QString& text, const QString& replacement,
                       const FindOptions& options);
