// Finding and replacing text in the editor, matching characters as they are.
#include "dialogs/editor_search.h"

#include "dialogs/character_bounds.h"
#include "platform_ui/editor_text.h"
#include "platform_ui/held_bytes.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

// How a place where the text stands in the line fits as a match.
enum class Fit {
    Match,
    Split,     // it begins or ends inside a character
    PartOfWord // a whole word was asked for and a letter or digit stands beside it
};

// How the text standing from at to end in chars fits. A character counts as a letter or digit
// by its base, so a letter with an accent is a letter and 𠮷 is one.
Fit fitOf(CharacterBounds& chars, qsizetype at, qsizetype end, bool wholeWord)
{
    if (!chars.isBound(at) || !chars.isBound(end))
        return Fit::Split;
    if (wholeWord && (QChar::isLetterOrNumber(chars.baseBefore(at)) ||
                      QChar::isLetterOrNumber(chars.codePointAt(end))))
        return Fit::PartOfWord;
    return Fit::Match;
}

Qt::CaseSensitivity sensitivityOf(const FindOptions& options)
{
    return options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

} // namespace

qsizetype matchInLine(QStringView line, QStringView text, qsizetype offset,
                      const FindOptions& options)
{
    if (text.isEmpty())
        return -1;
    const Qt::CaseSensitivity sensitivity = sensitivityOf(options);
    // Upwards, a match begins where the whole text still fits in the line.
    if (!options.down)
        offset = std::min(offset, line.size() - text.size());
    CharacterBounds chars(line);
    while (offset >= 0 && offset <= line.size()) {
        const qsizetype at = options.down ? line.indexOf(text, offset, sensitivity)
                                          : line.lastIndexOf(text, offset, sensitivity);
        if (at < 0)
            return -1;
        const qsizetype end = at + text.size();
        switch (fitOf(chars, at, end, options.wholeWord)) {
        case Fit::Match:
            return at;
        case Fit::Split:
        case Fit::PartOfWord:
            // The next place may begin right behind this one's start: a word refused for the
            // letter in front of it leaves the character behind it free to be found.
            offset = options.down ? at + 1 : at - 1;
            break;
        }
    }
    return -1;
}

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

// The replacement with each of its line breaks as one '\n', CR LF counting as one break as
// insertText() counts it: copies of it written side by side then break where copies written
// one by one would, where "\r" and "\n" of two neighbours would join.
QString withPlainBreaks(const QString& replacement)
{
    QString plain;
    plain.reserve(replacement.size());
    const EditorLineWalk::Taker add = [&](QStringView line, QStringView lineBreak) {
        plain += line;
        if (!lineBreak.isEmpty())
            plain += u'\n';
        return true;
    };
    EditorLineWalk lines;
    lines.walk(replacement, add);
    lines.finish(add);
    return plain;
}

// Replace All over one line of the document. Each line is read once and searched as
// findInDocument would search it after every replacement: from behind the last
// replacement on, so a replacement holding the text is not replaced again, with the characters
// and a whole word judged against the line as the replacements in front leave it, however far
// back the character in front of a match reaches. Runs of matches are written in one insertion each,
// which keeps the time in proportion to the line's length and the undo steps few, and the ends
// of the editor's selection end where one insertion per match would leave them.
class LineReplacer {
public:
    LineReplacer(QPlainTextEdit* editor, const QString& text, const QString& replacement,
                 const FindOptions& options)
        : editor_(editor), text_(text), sensitivity_(sensitivityOf(options)),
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
        now_.clear();
        chars_ = CharacterBounds(now_);
        fed_ = 0;
        int count = 0;
        for (qsizetype from = 0; from <= line.size();) {
            const qsizetype at = line.indexOf(text_, from, sensitivity_);
            if (at < 0)
                break;
            const qsizetype end = at + text_.size();
            if (fitAt(at, end) != Fit::Match) {
                from = at + 1;
                continue;
            }
            take(at, end);
            feed(written_);
            fed_ = end;
            from = end;
            ++count;
        }
        flush();
        *next = start_ + int(line.size()) + moved_ + 1;
        return count;
    }

private:
    // How the place from at to end fits in the line as it now reads: now_ and the line behind
    // fed_, up to the code point behind the place.
    Fit fitAt(qsizetype at, qsizetype end)
    {
        const QStringView line(*line_);
        if (at > 0 && line[at - 1].isHighSurrogate() && line[at].isLowSurrogate())
            return Fit::Split;
        feed(line.sliced(fed_, at - fed_));
        fed_ = at;
        const qsizetype front = now_.size();
        now_ += line.sliced(at, std::min(line.size(), end + 2) - at);
        chars_.setText(now_, front, settledBy(front));
        const Fit fit = fitOf(chars_, front, front + (end - at), wholeWord_);
        now_.truncate(front);
        return fit;
    }

    // Appends text to now_, and drops what stands in front of the last character that begins
    // in it. A character begins where it does whatever is in front of its start, and whether
    // one begins at a code point is told by the code point and what is in front of it; a last
    // high surrogate is no code point yet. What chars_ knows of a character that keeps growing
    // is kept, so each piece fed is judged alone.
    void feed(QStringView text)
    {
        const qsizetype old = now_.size();
        now_ += text;
        chars_.setText(now_, old, settledBy(old));
        for (qsizetype i = now_.size() - 1; i >= std::max<qsizetype>(old - 1, 1); --i) {
            if (i == now_.size() - 1 && now_[i].isHighSurrogate())
                continue;
            if (chars_.isBound(i)) {
                now_.remove(0, i);
                chars_ = CharacterBounds(now_, settledBy(now_.size()));
                return;
            }
        }
    }

    // No character begins inside the first size units of now_, as feed() leaves them, but at
    // their last code point.
    static qsizetype settledBy(qsizetype size) { return std::max<qsizetype>(size - 1, 0); }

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
        // Characters between two matches that carry bytes stay in the document, with them.
        if (runStart_ >= 0 && gapCarries(runEnd_, at))
            flush();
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

    // Whether a character of the line as it was from from to to carries bytes.
    bool gapCarries(qsizetype from, qsizetype to) const
    {
        const QTextBlock block = editor_->document()->findBlock(position(from));
        return carriesBytes(block, position(from) - block.position(),
                            position(to) - block.position());
    }

    // Puts what in the place of the line's characters from at to end, as they were.
    void write(qsizetype at, qsizetype end, const QString& what)
    {
        edit_.setPosition(position(at));
        edit_.setPosition(position(end), QTextCursor::KeepAnchor);
        edit_.insertText(what, withoutHeldBytes(edit_.charFormat()));
        moved_ = edit_.position() - start_ - int(end);
    }

    QPlainTextEdit* editor_;
    const QString& text_;
    Qt::CaseSensitivity sensitivity_;
    bool wholeWord_;
    const QString written_; // the replacement as written into the document
    QTextCursor edit_;

    int start_ = 0;
    const QString* line_ = nullptr; // the line searched, as it was
    // The line as it now reads from the start of its last character that the matches so far
    // have left in front of fed_, the place in the line as it was where the rest begins.
    QString now_;
    CharacterBounds chars_{now_}; // the characters of now_, set on it before each use
    qsizetype fed_ = 0;
    int moved_ = 0;      // how far the replacements so far have moved the rest of the line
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
