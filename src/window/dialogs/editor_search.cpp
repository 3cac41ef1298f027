// Finding and replacing text in the editor, matching characters as they are.
#include "dialogs/editor_search.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Whether a match with these characters on its two sides stands as a word of its own; a null
// character stands for the line's start or end.
bool standsAlone(QChar before, QChar after)
{
    return !before.isLetterOrNumber() && !after.isLetterOrNumber();
}

// The character of the line at index, or a null one past either end.
QChar charAt(const QString& line, qsizetype index)
{
    return index >= 0 && index < line.size() ? line.at(index) : QChar();
}

// The match in the line that starts at offset or after it (down), or at offset or before it
// (up); -1 when none. A part of a word is passed over with the character beyond it.
qsizetype matchInLine(const QString& line, const QString& text, qsizetype offset,
                      const FindOptions& options)
{
    const Qt::CaseSensitivity sensitivity =
        options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    while (offset >= 0 && offset <= line.size()) {
        const qsizetype at = options.down ? line.indexOf(text, offset, sensitivity)
                                          : line.lastIndexOf(text, offset, sensitivity);
        if (at < 0)
            return -1;
        if (!options.wholeWord || standsAlone(charAt(line, at - 1), charAt(line, at + text.size())))
            return at;
        offset = options.down ? at + text.size() + 1 : at - 1;
    }
    return -1;
}

} // namespace

QTextCursor findInDocument(const QTextDocument* doc, const QString& text, int from,
                           const FindOptions& options)
{
    if (text.isEmpty())
        return {};
    // A position lies between characters: upwards, the character in front of it is the first
    // one looked at.
    const int pos = options.down ? from : from - 1;
    if (pos < 0)
        return {};
    QTextBlock block = doc->findBlock(pos);
    qsizetype offset = pos - block.position();
    // Upwards from a line's end, past its line break.
    if (!options.down && offset == block.length() - 1)
        --offset;
    while (block.isValid()) {
        const qsizetype at = matchInLine(block.text(), text, offset, options);
        if (at >= 0) {
            QTextCursor found(block);
            found.setPosition(block.position() + int(at));
            found.setPosition(block.position() + int(at + text.size()), QTextCursor::KeepAnchor);
            return found;
        }
        block = options.down ? block.next() : block.previous();
        offset = options.down ? 0 : block.length() - 2;
    }
    return {};
}

bool findInEditor(QPlainTextEdit* editor, const QString& text, const FindOptions& options,
                  bool fromTop)
{
    if (!editor || text.isEmpty())
        return false;
    const QTextCursor caret = editor->textCursor();
    const QTextCursor found =
        fromTop
            ? findInDocument(editor->document(), text, 0, options.downward())
            : findInDocument(editor->document(), text,
                             options.down ? caret.selectionEnd() : caret.selectionStart(), options);
    if (found.isNull())
        return false;
    editor->setTextCursor(found);
    editor->ensureCursorVisible();
    return true;
}

namespace {

// Whether insertText() would turn the character into a line break (U+FDD0 and U+FDD1 are the
// document's marks of frames).
bool breaksLine(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar(0xFDD0) ||
           c == QChar(0xFDD1);
}

// The replacement with each of its line breaks as one '\n', CR LF counting as one break as
// insertText() counts it: copies of it written side by side then break where copies written
// one by one would, where "\r" and "\n" of two neighbours would join.
QString withPlainBreaks(const QString& replacement)
{
    QString plain;
    plain.reserve(replacement.size());
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        const QChar c = replacement.at(i);
        if (c == u'\r' && i + 1 < replacement.size() && replacement.at(i + 1) == u'\n')
            continue;
        plain += breaksLine(c) ? QChar(u'\n') : c;
    }
    return plain;
}

// Replace All over one line of the document. Each line is read once and searched as
// findInDocument would search it after every replacement: from behind the last
// replacement on, so a replacement holding the text is not replaced again, with a whole word
// judged against the replaced text in front of it, and a part of a word skipped with the one
// character behind it. Runs of matches are written in one insertion each, which keeps the
// time in proportion to the line's length and the undo steps few, and the ends of the editor's
// selection end where one insertion per match would leave them.
class LineReplacer {
public:
    LineReplacer(QPlainTextEdit* editor, const QString& text, const QString& replacement,
                 const FindOptions& options)
        : editor_(editor), text_(text), replacement_(replacement),
          sensitivity_(options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive),
          wholeWord_(options.wholeWord), written_(withPlainBreaks(replacement)),
          edit_(editor->document())
    {
    }

    // Replaces the matches of the line starting at the document's position start, which
    // holds line; the number replaced. The position behind the line afterwards is next.
    int replaceIn(int start, const QString& line, int* next)
    {
        start_ = start;
        line_ = &line;
        moved_ = 0;
        int count = 0;
        QChar before;       // the character in front of the unsearched rest; none at the start
        qsizetype kept = 0; // where the rest of the line, as it was, begins
        for (qsizetype from = 0; from <= line.size();) {
            const qsizetype at = line.indexOf(text_, from, sensitivity_);
            if (at < 0)
                break;
            const qsizetype end = at + text_.size();
            if (wholeWord_ &&
                !standsAlone(at > kept ? line.at(at - 1) : before, charAt(line, end))) {
                from = end + 1;
                continue;
            }
            take(at, end);
            if (!replacement_.isEmpty())
                before = replacement_.back();
            else if (at > kept)
                before = line.at(at - 1);
            kept = end;
            from = end;
            ++count;
        }
        flush();
        *next = start_ + int(line.size()) + moved_ + 1;
        return count;
    }

private:
    // Where a character of the line as it was stands in the document now.
    int position(qsizetype index) const { return start_ + int(index) + moved_; }

    // Whether the caret or the anchor of the editor's selection stands from from to to.
    bool endWithin(int from, int to) const
    {
        const QTextCursor caret = editor_->textCursor();
        return (caret.position() >= from && caret.position() <= to) ||
               (caret.anchor() >= from && caret.anchor() <= to);
    }

    void take(qsizetype at, qsizetype end)
    {
        // Undo leaves the caret behind the first insertion it takes back, which is the first
        // match's alone, as it would be with one insertion per match.
        if (!wroteAny_) {
            flush();
            write(at, end, written_);
            wroteAny_ = true;
            return;
        }
        // An end of the selection that touches a match, at its place or its end, goes behind
        // the replacement, and so on behind the next match if that one follows right after.
        // A run's insertion carries such an end behind the whole run, so the run stops there.
        if (carries_ && at != runEnd_)
            flush();
        // An end in the gap in front of this match stays where it is.
        if (runStart_ >= 0 && !carries_ && endWithin(position(runEnd_) + 1, position(at) - 1))
            flush();
        if (endWithin(position(at), position(end)))
            carries_ = true;
        if (runStart_ < 0)
            runStart_ = at;
        else
            run_ += QStringView(*line_).sliced(runEnd_, at - runEnd_);
        run_ += written_;
        runEnd_ = end;
    }

    void flush()
    {
        carries_ = false;
        if (runStart_ < 0)
            return;
        write(runStart_, runEnd_, run_);
        runStart_ = -1;
        run_.clear();
    }

    // Puts what in the place of the line's characters from at to end, as they were.
    void write(qsizetype at, qsizetype end, const QString& what)
    {
        edit_.setPosition(position(at));
        edit_.setPosition(position(end), QTextCursor::KeepAnchor);
        edit_.insertText(what);
        moved_ = edit_.position() - start_ - int(end);
    }

    QPlainTextEdit* editor_;
    const QString& text_;
    const QString& replacement_;
    Qt::CaseSensitivity sensitivity_;
    bool wholeWord_;
    const QString written_; // the replacement as written into the document
    QTextCursor edit_;

    int start_ = 0;
    const QString* line_ = nullptr; // the line searched, as it was
    int moved_ = 0; // how far the replacements so far have moved the rest of the line
    // The run of matches not yet written: from runStart_ (-1 for none) to runEnd_ of the
    // line as it was, to become run_.
    qsizetype runStart_ = -1;
    qsizetype runEnd_ = 0;
    QString run_;
    bool wroteAny_ = false;
    // The run holds an end of the selection, which its insertion carries behind it.
    bool carries_ = false;
};

} // namespace

int replaceAllInEditor(QPlainTextEdit* editor, const QString& text, const QString& replacement,
                       const FindOptions& options)
{
    if (!editor || text.isEmpty())
        return 0;
    QTextDocument* doc = editor->document();
    LineReplacer replacer(editor, text, replacement, options);
    int count = 0;
    QTextCursor block(doc);
    block.beginEditBlock();
    // A line is found by its position: a replacement holding line breaks makes new lines.
    int start = 0;
    for (QTextBlock line = doc->begin(); line.isValid(); line = doc->findBlock(start))
        count += replacer.replaceIn(start, line.text(), &start);
    block.endEditBlock();
    return count;
}
