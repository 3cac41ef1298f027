// The editor helpers, with the cache of lines that one assembly reads several times.
#include "platform/editor_text.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

int caretLine(const QPlainTextEdit* editor)
{
    return editor->textCursor().blockNumber();
}

int caretColumn(const QPlainTextEdit* editor)
{
    return editor->textCursor().positionInBlock();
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
};

LineCache& lineCache()
{
    static LineCache cache;
    return cache;
}

} // namespace

QStringList editorLines(const QPlainTextEdit* editor)
{
    QTextDocument* doc = editor->document();
    LineCache& cache = lineCache();
    if (cache.valid && cache.doc == doc)
        return cache.lines;
    QStringList lines;
    lines.reserve(doc->blockCount());
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        lines.append(b.text());
    if (cache.doc != doc) {
        QObject::disconnect(cache.watch);
        cache.doc = doc;
        cache.watch = QObject::connect(doc, &QTextDocument::contentsChanged,
                                       [] { lineCache().valid = false; });
    }
    cache.lines = lines;
    cache.valid = true;
    return lines;
}

int editorLineCount(const QPlainTextEdit* editor)
{
    const QTextDocument* doc = editor->document();
    // A block's length counts its separator, so 1 is an empty block.
    const bool lastIsEmpty = doc->lastBlock().length() <= 1;
    return doc->blockCount() - (lastIsEmpty ? 1 : 0);
}

void setEditorLines(QPlainTextEdit* editor, const QStringList& lines)
{
    QTextCursor cursor(editor->document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(lines.join(u'\n'));
    cursor.endEditBlock();
}
