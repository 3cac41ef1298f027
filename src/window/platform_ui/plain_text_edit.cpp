// Pastes and drops into the program's text fields as plain text taken once.
#include "platform_ui/plain_text_edit.h"

#include "platform/text_codec.h"
#include "platform_ui/busy_pointer.h"

#include <QInputMethodEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

PlainTextEdit::PlainTextEdit(QWidget* parent) : QPlainTextEdit(parent)
{
}

QMimeData* PlainTextEdit::createMimeDataFromSelection() const
{
    // Qt's own copy writes the text as toPlainText() reads it, a no-break space as a blank and
    // a line separator (U+2028) as a line break: a line cut and pasted back would be another
    // line. The plain text alone is offered, with the line breaks another program reads.
    auto* data = new QMimeData;
    data->setText(textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n'));
    return data;
}

void PlainTextEdit::insertFromMimeData(const QMimeData* source)
{
    // Qt's own insertion refuses a read-only field; paste() reaches this one all the same.
    if (!source || isReadOnly())
        return;
    // Another program hands a large text over in pieces, and the editor lays it out: seconds.
    const BusyPointer busy;
    // A NUL would be saved without a word into a file that no open then reads as text; marked
    // as unreadable bytes of a file are, it keeps its place and shows.
    const QString text = withStrayControlsMarked(source->text());
    if (text.isEmpty())
        return;
    insertPlainText(text);
    ensureCursorVisible();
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
