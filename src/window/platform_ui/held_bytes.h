// The bytes of a file that its text alone does not tell, carried inside the editor's text: each
// character read otherwise than its encoding writes it (bytes that read as no character, one of
// several codes of a character, a surrogate without its pair) carries its bytes in its format,
// and each line break that ended its line otherwise than the file's usual end carries that end.
// Formats move with their characters through every edit, cut, paste within the editor, drag,
// Undo and Redo, so a line's bytes go wherever the line goes and no line takes another's.
#pragma once

#include "platform/line_keeper.h"
#include "platform/text_codec.h"
#include "platform/text_encoding.h"

#include <QByteArray>
#include <QString>
#include <QTextCharFormat>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class QPlainTextEdit;
class QTextBlock;
class QTextCursor;
class QTextDocument;

// Gives the editor text that carries nothing: the editor lays the format at its caret over the
// whole of a text it is given, and bytes carried there would go to every character and break.
void setTextCarryingNothing(QPlainTextEdit* editor, const QString& text);

// Puts held on the editor just loaded with shown (the file's lines ended by LF, each perhaps
// cut short at its end): each character and line break it names carries its bytes, and each
// U+2029 that the editor broke a line at carries its own. Leaves no step to undo and the text
// as modified as it was.
void carryHeldBytes(QPlainTextEdit* editor, const QString& shown, const HeldBytes& held,
                    TextEncoding encoding);

// The bytes of the editor's text in the encoding, without a mark: each character and line
// break that carries bytes of this encoding is written as those bytes, every other character
// as the encoding writes it (in Shift_JIS, a character of several codes in the code that its
// line carries, else in codes, the file's), and every other line break as lineBreak. None when
// the encoding cannot write a character that carries nothing. The characters of the lines
// afresh names (block numbers, ascending) are written from their text alone: where their bytes
// would read otherwise where they now stand (a character cut off that now ends the file).
std::optional<QByteArray> editorBytes(const QPlainTextEdit* editor, TextEncoding encoding,
                                      const QString& lineBreak, const ShiftJisCodes& codes,
                                      std::span<const std::size_t> afresh = {});

// The format without the bytes a character carries: text typed, or brought from elsewhere.
QTextCharFormat withoutHeldBytes(QTextCharFormat format);

// Whether a character of the block from..to carries bytes.
bool carriesBytes(const QTextBlock& block, int from, int to);

// Removes the cursor's selection so that the line that is left ends as the line whose text
// ends it: a selection from within a line to the end of another leaves the first line's end.
void removeKeepingLineEnds(QTextCursor& cursor);

// Inserts what insert puts at the cursor, as one step to undo, with the selection removed
// first (removeKeepingLineEnds()). Where what is put in breaks a line at the end of its text,
// the line keeps its end on the first part, and the last part, which the line's break now
// ends, takes the end of the first break put in; elsewhere each break keeps its own end.
void insertKeepingLineEnds(QTextCursor& cursor, const std::function<void(QTextCursor&)>& insert);

// A selection of the editor with what its characters and line breaks carry: runs of text of one
// format, and line breaks with theirs.
struct HeldText {
    struct Run {
        QString text;
        QTextCharFormat format;
        bool lineBreak;
    };
    std::vector<Run> runs;
};
HeldText heldTextOf(const QTextCursor& selection);
// Puts held at the cursor, each run with its format.
void insertHeldText(QTextCursor& cursor, const HeldText& held);
