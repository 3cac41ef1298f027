// How widget events reach their callbacks, and how a callback takes an event for itself.
#include "platform_ui/widget_events.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

namespace {

// Hands an event to a callback that may take it by accepting it; true when it did.
template <class E> bool offer(const std::function<void(E*)>& callback, E* event)
{
    // With no callback set, the event is never taken.
    if (!callback)
        return false;
    // The event is marked not accepted before the call, so only an explicit accept inside the
    // callback counts as taking it.
    event->setAccepted(false);
    callback(event);
    const bool taken = event->isAccepted();
    // The event is marked accepted again whatever the callback did; whether it was taken travels
    // only in the return value, which decides if the widget sees it.
    event->setAccepted(true);
    return taken;
}

void call(const std::function<void()>& callback)
{
    if (callback)
        callback();
}

template <class E> void call(const std::function<void(E*)>& callback, E* event)
{
    if (callback)
        callback(event);
}

} // namespace

WidgetEvents* WidgetEvents::of(QWidget* widget)
{
    if (!widget)
        return nullptr;
    // Each widget has at most one watcher as a direct child. Later calls return the same object
    // and share its callbacks instead of installing a second filter; the watcher is deleted along
    // with its widget.
    if (auto* existing = widget->findChild<WidgetEvents*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new WidgetEvents(widget);
}

WidgetEvents::WidgetEvents(QWidget* widget) : QObject(widget), widget_(widget)
{
    widget->installEventFilter(this);
    // A scroll area's mouse events are delivered to its viewport, so the viewport is filtered as
    // well.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
        viewport_ = area->viewport();
        viewport_->installEventFilter(this);
    }
}

bool WidgetEvents::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == widget_) {
        switch (event->type()) {
        case QEvent::FocusIn:
            call(onEnter);
            return false;
        case QEvent::Enter:
            call(onMouseEnter);
            return false;
        case QEvent::KeyPress:
            return offer(onKeyDown, static_cast<QKeyEvent*>(event));
        case QEvent::KeyRelease:
            return offer(onKeyUp, static_cast<QKeyEvent*>(event));
        default:
            break;
        }
        // Mouse events of the widget itself are handled only when there is no viewport; for a
        // scroll area they are read from the viewport instead.
        if (!viewport_)
            return mouseEvent(event);
        return false;
    }
    if (watched == viewport_)
        return mouseEvent(event);
    return false;
}

bool WidgetEvents::mouseEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (widget_ && QApplication::activeWindow() != widget_->window())
            call(onMouseActivate);
        // A release counts as a click only after a left press seen here. A double click does not
        // set this flag, so the release that follows a double click gives no onClick.
        if (me->button() == Qt::LeftButton)
            leftPressed_ = true;
        call(onMouseDown, me);
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(event);
        const QWidget* area = viewport_ ? viewport_.data() : widget_.data();
        if (me->button() == Qt::LeftButton && leftPressed_) {
            leftPressed_ = false;
            // The release must land inside the area's own rectangle; releasing after dragging off
            // the widget gives no click.
            if (area && area->rect().contains(me->position().toPoint()))
                call(onClick);
        }
        call(onMouseUp, me);
        return false;
    }
    case QEvent::MouseButtonDblClick:
        // The second press of a double click is a press too: mouse-down handlers see both.
        call(onDblClick);
        call(onMouseDown, static_cast<QMouseEvent*>(event));
        return false;
    case QEvent::MouseMove:
        call(onMouseMove, static_cast<QMouseEvent*>(event));
        return false;
    case QEvent::Wheel: {
        auto* we = static_cast<QWheelEvent*>(event);
        // Only the vertical wheel turn is looked at. A purely horizontal turn has dy 0 and passes
        // on to the widget.
        const int dy = we->angleDelta().y();
        if (dy < 0)
            return offer(onWheelDown, we);
        if (dy > 0)
            return offer(onWheelUp, we);
        return false;
    }
    default:
        return false;
    }
}
