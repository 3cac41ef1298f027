// Small helpers over the editor control: caret position, lines, line count, whole-text replace.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

class QPlainTextEdit;
class QTextBlock;
class QTextCursor;

// Small helpers over the editor control. Lines are text blocks: the editor
// does not wrap.

// Whether the editor ends a line at the character when it is loaded or inserted: LF, CR (with
// the LF after it, if any), the paragraph separator U+2029, and U+FDD0 and U+FDD1, which the
// document keeps for marks of its own. Whatever counts lines in a text bound for the editor
// counts them by this.
bool editorEndsLine(QChar c);

// The lines of a text bound for the editor, walked from its start, whole or in pieces: each ends
// at a character editorEndsLine() names, CR LF ending one line even where a piece ends between
// them. A line split between pieces is kept whole until its break comes.
class EditorLineWalk {
public:
    // Takes a line and the break that ends it ("\r\n" for CR LF; empty for the text's last line,
    // which no break ends); false stops the walk.
    using Taker = std::function<bool(QStringView line, QStringView lineBreak)>;

    // Walks the text's next piece: each line whose break it completes goes to take. False once
    // take has said so.
    bool walk(QStringView piece, const Taker& take);
    // Ends the text: what is left goes to take, the last line (empty when the text ended in a
    // break) with no break.
    bool finish(const Taker& take);
    // Starts a text again.
    void reset();

private:
    QString open_;         // the start of a line whose break has not come yet
    bool crWaits_ = false; // open_ ended in a CR at a piece's end, which an LF may join
};

// The caret's 0-based line and column.
int caretLine(const QPlainTextEdit* editor);
int caretColumn(const QPlainTextEdit* editor);

// Every text block, the empty one after a final line break included. Each reading of the
// editor's text goes through this, as the blocks hold the text as typed and loaded:
// QPlainTextEdit::toPlainText() turns a no-break space into a blank and a line separator
// (U+2028) into a line break, so a command reading it would change what it does not name.
QStringList editorLines(const QPlainTextEdit* editor);
// The editor's lines joined by '\n': the text as the editor holds it.
QString editorText(const QPlainTextEdit* editor);
// The editor's line count as the program states it: a final line break opens
// no line ("A\nB\n" has 2), and an empty editor has none.
int editorLineCount(const QPlainTextEdit* editor);
// Whether the editor's lines, as editorLineCount counts them, are these.
bool editorHoldsLines(const QPlainTextEdit* editor, const QStringList& lines);
// Marks every line with its number, so that a later look can tell whether a line was inserted
// or removed since.
void markEditorLines(QPlainTextEdit* editor);
// Whether the first count lines are still the marked ones in their order: no line was inserted
// or removed among them or right after them since they were marked (a line's own text may have
// changed, and lines may come and go after the line that followed them). A merge of two lines,
// and an insertion undone, count as a removal and an insertion.
bool editorLinesStand(const QPlainTextEdit* editor, int count);
// Replaces the whole text with lines, as one undo step, line for line: a line changes only
// where its text does, so the characters kept keep the bytes they carry
// (platform_ui/held_bytes.h), and every line break kept its end.
void setEditorLines(QPlainTextEdit* editor, const QStringList& lines);
// Replaces the block's text with text, as one undo step: only the characters that change (of a
// text as long, each run of them; else the part between what both share at the start and the end).
void replaceBlockText(QTextCursor& cursor, const QTextBlock& block, const QString& text);
// Whether an input method is composing text at the caret: shown there, not yet in the text.
bool editorComposing(const QPlainTextEdit* editor);
