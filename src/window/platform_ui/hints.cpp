// Splitting hints, giving them to widgets and actions, and tracking the current hint.
#include "platform_ui/hints.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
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
    static ApplicationHint* hint = new ApplicationHint;
    return *hint;
}

ApplicationHint::ApplicationHint()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

void ApplicationHint::setCurrent(const QString& longText)
{
    current_ = longText;
    emit changed(longText);
}

bool ApplicationHint::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::StatusTip || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    setCurrent(static_cast<QStatusTipEvent*>(event)->tip());
    // Within the main window it is taken here, so the window's own status bar never shows it;
    // a dialog still hears it and shows it in a status bar of its own.
    return qobject_cast<QMainWindow*>(static_cast<QWidget*>(watched)->window()) != nullptr;
}
