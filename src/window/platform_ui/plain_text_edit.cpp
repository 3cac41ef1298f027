// Pastes and drops into the program's text fields as plain text taken once, and the copies
// that the fields offer.
#include "platform_ui/plain_text_edit.h"

#include "platform/text_codec.h"
#include "platform_ui/busy_pointer.h"
#include "platform_ui/editor_text.h"
#include "platform_ui/held_bytes.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The text as an HTML page that holds it exactly: only what HTML reads as markup is escaped.
// A character reference of a code from 0x80 to 0x9F would read as another character, so every
// other character stands as it is, in the UTF-8 the page names.
QString htmlOf(const QString& text)
{
    // A page's reader drops a line break right behind <pre>: the one written there, so a text
    // that begins with a line break keeps it.
    return u"<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"></head><body><pre>\n"_s +
           text.toHtmlEscaped() + u"</pre></body></html>\n"_s;
}

// A selection as a field offers it to a copy, a cut or a drag, knowing the field that made it.
// Qt hands this very object back to a paste from this program's own clipboard or selection and
// to a drop of a drag within it; another program's text, or another field's, is another object.
class HeldSelection : public QMimeData {
public:
    HeldSelection(const PlainTextEdit* field, const QString& text, HeldText held)
        : field_(field), held_(std::move(held))
    {
        setText(text);
        setHtml(htmlOf(text));
    }

    // Whether field made this.
    bool madeBy(const PlainTextEdit* field) const { return field_ == field; }
    // The selection with what its characters and line breaks carry.
    const HeldText& held() const { return held_; }

private:
    // A field that has gone, and another made where it stood, made none of it.
    const QPointer<const PlainTextEdit> field_;
    const HeldText held_;
};

} // namespace

PlainTextEdit::PlainTextEdit(QWidget* parent) : QPlainTextEdit(parent)
{
}

QMimeData* PlainTextEdit::createMimeDataFromSelection() const
{
    // Qt's own copy writes the text as toPlainText() reads it, a no-break space as a blank and
    // a line separator (U+2028) as a line break: a line cut and pasted back would be another
    // line. The text is offered as the field holds it, with the line breaks another program
    // reads, as plain text and as HTML; not as an OpenDocument text, whose XML cannot hold a
    // control code such as ESC.
    const QTextCursor selection = textCursor();
    return new HeldSelection(this,
                             selection.selectedText().replace(QChar::ParagraphSeparator, u'\n'),
                             heldTextOf(selection));
}

void PlainTextEdit::insertFromMimeData(const QMimeData* source)
{
    // Qt's own insertion refuses a read-only field; paste() reaches this one all the same.
    if (!source || isReadOnly())
        return;
    // Another program hands a large text over in pieces, and the editor lays it out: seconds.
    const BusyPointer busy;
    // The field's own text, moved within it, stays what it was. Another's never brings in a
    // NUL, which would be saved without a word into a file that no open then reads as text:
    // marked as unreadable bytes of a file are, it keeps its place and shows.
    const auto* held = dynamic_cast<const HeldSelection*>(source);
    const bool own = held && held->madeBy(this);
    const QString offered = source->text();
    const QString text = own ? offered : withStrayControlsMarked(offered);
    if (text.isEmpty())
        return;
    QTextCursor cursor = textCursor();
    insertKeepingLineEnds(cursor, [&](QTextCursor& at) {
        // The field's own text as it holds it, with what its characters carry.
        if (own)
            insertHeldText(at, held->held());
        else
            at.insertText(text, withoutHeldBytes(at.charFormat()));
    });
    setTextCursor(cursor);
    ensureCursorVisible();
}

void PlainTextEdit::cutKeepingLineEnds()
{
    if (isReadOnly() || !textCursor().hasSelection())
        return;
    copy();
    QTextCursor cursor = textCursor();
    removeKeepingLineEnds(cursor);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void cutText(QPlainTextEdit* field)
{
    if (auto* own = qobject_cast<PlainTextEdit*>(field))
        own->cutKeepingLineEnds();
    else
        field->cut();
}

void PlainTextEdit::keyPressEvent(QKeyEvent* event)
{
    if (isReadOnly() || editorComposing(this)) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    QTextCursor cursor = textCursor();
    const auto done = [&] {
        setTextCursor(cursor);
        ensureCursorVisible();
        event->accept();
    };
    if (event == QKeySequence::InsertParagraphSeparator) {
        insertKeepingLineEnds(cursor, [](QTextCursor& at) {
            at.insertBlock(at.blockFormat(), withoutHeldBytes(at.charFormat()));
        });
        done();
        return;
    }
    if (event == QKeySequence::Cut) {
        cutKeepingLineEnds();
        event->accept();
        return;
    }
    const bool back = event->key() == Qt::Key_Backspace &&
                      (event->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier;
    const bool forward = event == QKeySequence::Delete;
    // A deletion or typing that joins lines; within a line, the editor's own, whose typing
    // Undo takes back a word at a time.
    if (!cursor.hasSelection() && back && cursor.positionInBlock() == 0 &&
        cursor.block().previous().isValid()) {
        cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
    } else if (!cursor.hasSelection() && forward && cursor.atBlockEnd() &&
               cursor.block().next().isValid()) {
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    }
    const bool joins = cursor.hasSelection() && document()->findBlock(cursor.selectionStart()) !=
                                                    document()->findBlock(cursor.selectionEnd());
    const QString typed = event->text();
    const bool typing = !typed.isEmpty() && (typed.front().isPrint() || typed.front() == u'\t') &&
                        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (joins && (back || forward)) {
        removeKeepingLineEnds(cursor);
        done();
        return;
    }
    if (joins && typing && !overwriteMode()) {
        insertKeepingLineEnds(cursor, [&](QTextCursor& at) {
            at.insertText(typed, withoutHeldBytes(at.charFormat()));
        });
        done();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void PlainTextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    if (!isReadOnly()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // A field made read-only while text was being composed is handed that text at once, and
    // Qt's handling would insert it. The field takes none, and the composition shown goes.
    event->accept();
    const QTextBlock block = textCursor().block();
    QTextLayout* layout = block.layout();
    if (!layout || layout->preeditAreaText().isEmpty())
        return;
    layout->setPreeditArea(-1, QString());
    document()->markContentsDirty(block.position(), block.length());
}
