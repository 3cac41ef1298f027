// Callbacks for the events the program's handlers react to, attached to one widget.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;
class QWidget;

// The events the program's handlers react to one by one (click, double click, focus
// entering, mouse entering, key down and up, mouse down, up and move, wheel down and up,
// activation by the mouse), called back from one widget. A scroll area's mouse events
// come from its viewport, which is watched as well.
//
// Key and wheel callbacks may take the event for themselves by accepting it: the widget
// then never sees it, so a handler can swallow a key or a wheel turn. Each
// callback starts with the event not accepted.
class WidgetEvents : public QObject {
    Q_OBJECT
public:
    // The watcher of a widget, made on first use; it lives as the widget's child.
    static WidgetEvents* of(QWidget* widget);

    std::function<void()> onClick; // left button pressed and released over the widget
    std::function<void()> onDblClick;
    std::function<void()> onEnter; // the widget takes the keyboard focus
    std::function<void()> onMouseEnter;
    // A button pressed while the widget's window is not the active one.
    std::function<void()> onMouseActivate;
    std::function<void(QKeyEvent*)> onKeyDown;
    std::function<void(QKeyEvent*)> onKeyUp;
    std::function<void(QMouseEvent*)> onMouseDown;
    std::function<void(QMouseEvent*)> onMouseUp;
    std::function<void(QMouseEvent*)> onMouseMove;
    std::function<void(QWheelEvent*)> onWheelDown; // towards the user
    std::function<void(QWheelEvent*)> onWheelUp;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WidgetEvents(QWidget* widget);
    bool mouseEvent(QEvent* event);

    QPointer<QWidget> widget_;
    QPointer<QWidget> viewport_;
    bool leftPressed_ = false;
};
