// The system clipboard's text, with a replaceable writer for tests.
#pragma once

#include <QString>
#include <functional>

// The system clipboard's text. A replaceable writer lets tests make it fail.
bool setClipboardText(const QString& text);
QString clipboardText();

using ClipboardWriter = std::function<bool(const QString&)>;
ClipboardWriter setClipboardWriter(ClipboardWriter writer);
