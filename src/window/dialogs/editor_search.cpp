// Finding and replacing text in the editor, matching characters as they are.
#include "dialogs/editor_search.h"

#include "platform_ui/editor_text.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>

#include <optional>

namespace {

// The text of a line as a reader sees its characters: a base with its combining marks, a
// surrogate pair, an emoji sequence is one character each, as QTextBoundaryFinder's graphemes
// tell them. The text is front followed by rest, and indices run through both; front holds what
// now stands in front of rest where replacements have changed a line.
class Characters {
public:
    explicit Characters(QStringView rest, QStringView front = {}) : front_(front), rest_(rest) {}

    // Whether index lies between two characters (or at the text's start or end).
    bool isBound(qsizetype index)
    {
        if (index <= 0 || index >= size() || plainBound(index))
            return true;
        QTextBoundaryFinder& bounds = finder();
        bounds.setPosition(index);
        return bounds.isAtBoundary();
    }

    // The base (the first code point) of the character that ends at index, a bound; 0 for none.
    char32_t baseBefore(qsizetype index)
    {
        if (index <= 0)
            return 0;
        if (isBound(index - 1))
            return codePointAt(index - 1);
        QTextBoundaryFinder& bounds = finder();
        bounds.setPosition(index);
        return codePointAt(bounds.toPreviousBoundary());
    }

    // The base of the character that begins at index, a bound; 0 for none.
    char32_t baseAt(qsizetype index) const { return index < size() ? codePointAt(index) : 0; }

private:
    qsizetype size() const { return front_.size() + rest_.size(); }
    QChar at(qsizetype index) const
    {
        return index < front_.size() ? front_[index] : rest_[index - front_.size()];
    }

    // Two characters that each part from any neighbour of their kind always part, but for CR
    // LF: most lines of a source are judged without the boundary finder.
    bool plainBound(qsizetype index) const
    {
        const QChar before = at(index - 1);
        const QChar after = at(index);
        return partsAlways(before.unicode()) && partsAlways(after.unicode()) &&
               !(before == u'\r' && after == u'\n');
    }

    // Latin below the combining marks (U+0300), and Japanese punctuation, kana, kanji and
    // full-width forms short of the voiced and semi-voiced marks that join the kana in front.
    static bool partsAlways(char16_t c)
    {
        return c < 0x300 || (c >= 0x3000 && c < 0x302A) || (c >= 0x3040 && c < 0x3099) ||
               (c >= 0x309B && c < 0x3100) || (c >= 0x4E00 && c < 0xA000) ||
               (c >= 0xFF01 && c < 0xFF9E);
    }

    char32_t codePointAt(qsizetype index) const
    {
        const QChar c = at(index);
        if (c.isHighSurrogate() && index + 1 < size() && at(index + 1).isLowSurrogate())
            return QChar::surrogateToUcs4(c, at(index + 1));
        return c.unicode();
    }

    // The finder is made only for a line where a match asks for it, over the line once.
    QTextBoundaryFinder& finder()
    {
        if (!finder_) {
            if (front_.isEmpty()) {
                finder_.emplace(QTextBoundaryFinder::Grapheme, rest_);
            } else {
                joined_.reserve(size());
                joined_.append(front_);
                joined_.append(rest_);
                finder_.emplace(QTextBoundaryFinder::Grapheme, joined_);
            }
        }
        return *finder_;
    }

    QStringView front_;
    QStringView rest_;
    QString joined_;
    std::optional<QTextBoundaryFinder> finder_;
};

// How a place where the text stands in the line fits as a match.
enum class Fit {
    Match,
    Split,     // it begins or ends inside a character
    PartOfWord // a whole word was asked for and a letter or digit stands beside it
};

// How the text standing from at to end in chars fits. A character counts as a letter or digit
// by its base, so a letter with an accent is a letter and 𠮷 is one.
Fit fitOf(Characters& chars, qsizetype at, qsizetype end, bool wholeWord)
{
    if (!chars.isBound(at) || !chars.isBound(end))
        return Fit::Split;
    if (wholeWord && (QChar::isLetterOrNumber(chars.baseBefore(at)) ||
                      QChar::isLetterOrNumber(chars.baseAt(end))))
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
    Characters chars(line);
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
            offset = options.down ? at + 1 : at - 1;
            break;
        case Fit::PartOfWord:
            // A part of a word is passed over with the character beyond it.
            offset = options.down ? end + 1 : at - 1;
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
// and a whole word judged against the replaced text in front of it, and a part of a word
// skipped with the one character behind it. Runs of matches are written in one insertion each,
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
        kept_ = 0;
        front_.clear();
        lineChars_.emplace(line);
        int count = 0;
        for (qsizetype from = 0; from <= line.size();) {
            const qsizetype at = line.indexOf(text_, from, sensitivity_);
            if (at < 0)
                break;
            const qsizetype end = at + text_.size();
            const Fit fit = fitAt(at, end, count > 0);
            if (fit != Fit::Match) {
                from = fit == Fit::Split ? at + 1 : end + 1;
                continue;
            }
            take(at, end);
            keepFront(at);
            kept_ = end;
            from = end;
            ++count;
        }
        flush();
        *next = start_ + int(line.size()) + moved_ + 1;
        return count;
    }

private:
    // Behind a replacement, the characters of the line are judged against as many code units
    // in front of them as they now read; a character or a run of flags reaching further back
    // is judged as the line was.
    static constexpr qsizetype kFrontContext = 64;

    Fit fitAt(qsizetype at, qsizetype end, bool replacedAny)
    {
        if (!replacedAny || at - kept_ >= kFrontContext)
            return fitOf(*lineChars_, at, end, wholeWord_);
        // The line as it now reads from the front on, up to the code point behind the match.
        const QStringView line(*line_);
        Characters now(line.sliced(kept_, std::min(line.size(), end + 2) - kept_), front_);
        const qsizetype shift = front_.size() - kept_;
        return fitOf(now, at + shift, end + shift, wholeWord_);
    }

    // Keeps the end of the text in front of the match at, which now ends in its replacement.
    void keepFront(qsizetype at)
    {
        const QStringView line(*line_);
        if (at - kept_ >= kFrontContext)
            front_.clear();
        const qsizetype gap = std::min(at - kept_, kFrontContext);
        front_ += line.sliced(at - gap, gap);
        front_ += QStringView(written_).last(std::min(written_.size(), kFrontContext));
        if (front_.size() > 2 * kFrontContext)
            front_.remove(0, front_.size() - kFrontContext);
    }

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
    Qt::CaseSensitivity sensitivity_;
    bool wholeWord_;
    const QString written_; // the replacement as written into the document
    QTextCursor edit_;

    int start_ = 0;
    const QString* line_ = nullptr; // the line searched, as it was
    std::optional<Characters> lineChars_;
    qsizetype kept_ = 0; // where the rest of the line, as it was, begins
    QString front_;      // the end of the text in front of kept_, as it now reads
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
