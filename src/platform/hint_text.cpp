/*
 * Splits a hint into a widget's tooltip and status tip, keeping the full text in its "hint"
 * property.
 */
#include "platform/hint_text.h"

#include <QVariant>
#include <QWidget>

void SetHint(QWidget* widget, const QString& hint)
{
    if (!widget)
        return;
    // Without a '|' both parts get the whole hint.
    const qsizetype bar = hint.indexOf(u'|');
    widget->setToolTip(bar < 0 ? hint : hint.left(bar));
    widget->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
    widget->setProperty("hint", hint);
}

QString GetHint(const QWidget* widget)
{
    return widget ? widget->property("hint").toString() : QString();
}
