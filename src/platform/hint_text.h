#pragma once

#include <QString>

class QWidget;

// A hint is split at its first "|": the part before is the tooltip, the part
// after it the status-bar text. The whole hint stays readable as a property.
void SetHint(QWidget* widget, const QString& hint);
QString GetHint(const QWidget* widget);
