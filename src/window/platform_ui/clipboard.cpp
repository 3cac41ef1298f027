// Reading and writing the clipboard's text through the replaceable writer.
#include "platform_ui/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {
// The writer that setClipboardWriter installs; it is empty until one is set.
ClipboardWriter& writerSlot()
{
    static ClipboardWriter writer;
    return writer;
}
} // namespace

bool setClipboardText(const QString& text)
{
    // An installed writer replaces the system clipboard, and its result is returned.
    if (writerSlot())
        return writerSlot()(text);
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(text);
    // Reads the clipboard back, so the write succeeds only if the clipboard now holds the text.
    return clipboard->text() == text;
}

QString clipboardText()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {};
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

ClipboardWriter setClipboardWriter(ClipboardWriter writer)
{
    // Returns the previous writer so a test can restore it; an empty writer brings back the system
    // clipboard.
    ClipboardWriter old = std::move(writerSlot());
    writerSlot() = std::move(writer);
    return old;
}
