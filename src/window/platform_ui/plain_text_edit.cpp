// Pastes and drops into the program's text fields as plain text taken once.
#include "platform_ui/plain_text_edit.h"

#include "platform_ui/busy_pointer.h"

#include <QMimeData>

PlainTextEdit::PlainTextEdit(QWidget* parent) : QPlainTextEdit(parent)
{
}

void PlainTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source)
        return;
    // Another program hands a large text over in pieces, and the editor lays it out: seconds.
    const BusyPointer busy;
    const QString text = source->text();
    if (text.isEmpty())
        return;
    insertPlainText(text);
    ensureCursorVisible();
}
