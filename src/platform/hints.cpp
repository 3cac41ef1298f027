/*
 * Splits hints at their first '|' into short and long parts for widgets and actions, and keeps the
 * whole hint as a dynamic property that hintOf reads back. ApplicationHint is a process-wide
 * object whose application event filter takes every status-tip event aimed at a widget. It stores
 * the tip as the current text and republishes it through its changed signal.
 */
#include "platform/hints.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QStatusTipEvent>
#include <QVariant>
#include <QWidget>

namespace {
constexpr char kHintProperty[] = "hint";
} // namespace

QString shortHint(const QString& hint)
{
    const qsizetype bar = hint.indexOf(u'|');
    return bar < 0 ? hint : hint.left(bar);
}

QString longHint(const QString& hint)
{
    const qsizetype bar = hint.indexOf(u'|');
    return bar < 0 ? hint : hint.mid(bar + 1);
}

void setHint(QObject* target, const QString& hint)
{
    if (!target)
        return;
    target->setProperty(kHintProperty, hint);
    // Objects that are neither widgets nor actions only get the property.
    if (auto* widget = qobject_cast<QWidget*>(target)) {
        widget->setToolTip(shortHint(hint));
        widget->setStatusTip(longHint(hint));
    } else if (auto* action = qobject_cast<QAction*>(target)) {
        action->setToolTip(shortHint(hint));
        action->setStatusTip(longHint(hint));
    }
}

QString hintOf(const QObject* target)
{
    return target ? target->property(kHintProperty).toString() : QString();
}

ApplicationHint& ApplicationHint::instance()
{
    // Created on first call and never deleted, so its event filter stays for the rest of the
    // process.
    static ApplicationHint* hint = new ApplicationHint;
    return *hint;
}

ApplicationHint::ApplicationHint()
{
    // If no application exists on that first call, no filter is installed and status tips are
    // never captured.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

void ApplicationHint::setCurrent(const QString& longText)
{
    current_ = longText;
    // The signal is emitted even when the text equals the previous one.
    emit changed(longText);
}

bool ApplicationHint::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::StatusTip || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    // Taken at the first widget that hears it, so no window writes it into a status bar of
    // its own choosing.
    setCurrent(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
}
