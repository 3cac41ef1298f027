// The editor helpers, with the cache of lines that one assembly reads several times.
#include "platform_ui/editor_text.h"

#include "platform_ui/held_bytes.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <utility>

int caretLine(const QPlainTextEdit* editor)
{
    return editor->textCursor().blockNumber();
}

int caretColumn(const QPlainTextEdit* editor)
{
    return editor->textCursor().positionInBlock();
}

bool editorComposing(const QPlainTextEdit* editor)
{
    // The editor keeps what is being composed in the layout of the caret's line.
    const QTextLayout* layout = editor->textCursor().block().layout();
    return layout && !layout->preeditAreaText().isEmpty();
}

namespace {

// The lines last read from a document, kept until its contents change: one
// assembly reads the editor's lines several times (the save, the intake, the
// source views) and building them is a large part of its time.
struct LineCache {
    QPointer<QTextDocument> doc;
    QMetaObject::Connection watch;
    QStringList lines;
    bool valid = false;
    // Whether the first standCount lines carry their marks; -1 when not known. A step of a run
    // asks it each time, with the text unchanged.
    int standCount = -1;
    bool stand = false;
};

LineCache& lineCache()
{
    static LineCache cache;
    return cache;
}

// The cache, watching doc: an edit of its text makes what it knew unknown.
LineCache& cacheOf(QTextDocument* doc)
{
    LineCache& cache = lineCache();
    if (cache.doc != doc) {
        QObject::disconnect(cache.watch);
        cache.doc = doc;
        cache.valid = false;
        cache.standCount = -1;
        cache.watch = QObject::connect(doc, &QTextDocument::contentsChanged, [] {
            lineCache().valid = false;
            lineCache().standCount = -1;
        });
    }
    return cache;
}

} // namespace

QStringList editorLines(const QPlainTextEdit* editor)
{
    QTextDocument* doc = editor->document();
    LineCache& cache = cacheOf(doc);
    if (cache.valid)
        return cache.lines;
    QStringList lines;
    lines.reserve(doc->blockCount());
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        lines.append(b.text());
    cache.lines = lines;
    cache.valid = true;
    return lines;
}

bool editorEndsLine(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar(0xFDD0) ||
           c == QChar(0xFDD1);
}

bool EditorLineWalk::walk(QStringView piece, const Taker& take)
{
    qsizetype start = 0;
    if (crWaits_ && !piece.isEmpty()) {
        crWaits_ = false;
        const bool crLf = piece.front() == u'\n';
        start = crLf ? 1 : 0;
        const QString line = std::exchange(open_, QString());
        if (!take(line, crLf ? u"\r\n" : u"\r"))
            return false;
    }
    for (qsizetype i = start; i < piece.size(); ++i) {
        if (!editorEndsLine(piece[i]))
            continue;
        QStringView line = piece.sliced(start, i - start);
        if (!open_.isEmpty()) {
            open_ += line;
            line = open_;
        }
        qsizetype breakEnd = i + 1;
        if (piece[i] == u'\r') {
            if (breakEnd == piece.size()) {
                if (open_.isEmpty())
                    open_ = line.toString();
                crWaits_ = true;
                return true;
            }
            if (piece[breakEnd] == u'\n')
                ++breakEnd;
        }
        const bool goOn = take(line, piece.sliced(i, breakEnd - i));
        open_.clear();
        if (!goOn)
            return false;
        start = breakEnd;
        i = breakEnd - 1;
    }
    open_ += piece.sliced(start);
    return true;
}

bool EditorLineWalk::finish(const Taker& take)
{
    const QString line = std::exchange(open_, QString());
    if (std::exchange(crWaits_, false))
        return take(line, u"\r") && take(QStringView(), QStringView());
    return take(line, QStringView());
}

void EditorLineWalk::reset()
{
    open_.clear();
    crWaits_ = false;
}

QString editorText(const QPlainTextEdit* editor)
{
    return editorLines(editor).join(u'\n');
}

bool editorHoldsLines(const QPlainTextEdit* editor, const QStringList& lines)
{
    if (editorLineCount(editor) != lines.size())
        return false;
    const QStringList held = editorLines(editor);
    return std::equal(lines.begin(), lines.end(), held.begin());
}

void markEditorLines(QPlainTextEdit* editor)
{
    QTextDocument* doc = editor->document();
    int n = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        b.setUserState(n++);
    cacheOf(doc).standCount = -1;
}

bool editorLinesStand(const QPlainTextEdit* editor, int count)
{
    QTextDocument* doc = editor->document();
    LineCache& cache = cacheOf(doc);
    if (cache.standCount != count) {
        // A block keeps its mark through edits of its text; a new block has none, and a
        // block that goes takes its mark along, so the marks after it no longer match
        // their line numbers.
        int n = 0;
        QTextBlock b = doc->begin();
        for (; n < count && b.isValid() && b.userState() == n; b = b.next())
            ++n;
        // A line broken at its start keeps its block for the empty part before the break,
        // and its text goes on in a new block: the block after the last line tells.
        cache.standCount = count;
        cache.stand = n == count && (!b.isValid() || b.userState() == count);
    }
    return cache.stand;
}

int editorLineCount(const QPlainTextEdit* editor)
{
    const QTextDocument* doc = editor->document();
    // A block's length counts its separator, so 1 is an empty block.
    const bool lastIsEmpty = doc->lastBlock().length() <= 1;
    return doc->blockCount() - (lastIsEmpty ? 1 : 0);
}

void replaceBlockText(QTextCursor& cursor, const QTextBlock& block, const QString& text)
{
    const QString was = block.text();
    if (was == text)
        return;
    const auto put = [&](qsizetype from, qsizetype to, QStringView what) {
        cursor.setPosition(block.position() + int(from));
        cursor.setPosition(block.position() + int(to), QTextCursor::KeepAnchor);
        cursor.insertText(what.toString(), withoutHeldBytes(cursor.charFormat()));
    };
    cursor.beginEditBlock();
    if (was.size() == text.size()) {
        // Character for character: each run that changes, from the end so that places hold.
        for (qsizetype end = was.size(); end > 0;) {
            if (was[end - 1] == text[end - 1]) {
                --end;
                continue;
            }
            qsizetype from = end - 1;
            while (from > 0 && was[from - 1] != text[from - 1])
                --from;
            put(from, end, QStringView(text).sliced(from, end - from));
            end = from;
        }
    } else {
        qsizetype head = 0;
        const qsizetype most = std::min(was.size(), text.size());
        while (head < most && was[head] == text[head])
            ++head;
        qsizetype tail = 0;
        while (tail < most - head && was[was.size() - 1 - tail] == text[text.size() - 1 - tail])
            ++tail;
        put(head, was.size() - tail, QStringView(text).sliced(head, text.size() - head - tail));
    }
    cursor.endEditBlock();
}

void setEditorLines(QPlainTextEdit* editor, const QStringList& lines)
{
    QTextDocument* doc = editor->document();
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    qsizetype n = 0;
    QTextBlock b = doc->begin();
    for (; n < lines.size() && b.isValid(); ++n, b = b.next())
        replaceBlockText(cursor, b, lines[n]);
    if (n < lines.size()) {
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(u'\n' + lines.sliced(n).join(u'\n'),
                          withoutHeldBytes(cursor.charFormat()));
    } else if (b.isValid()) {
        // Lines the text no longer has go with the break in front of them.
        if (n == 0)
            cursor.setPosition(0);
        else
            cursor.setPosition(b.previous().position() + b.previous().length() - 1);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    cursor.endEditBlock();
}
