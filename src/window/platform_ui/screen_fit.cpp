// Placing a window at a wanted corner, moved the least that keeps it on the screen.
#include "platform_ui/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

QPoint fitInside(const QRect& frame, const QRect& area)
{
    if (area.isEmpty())
        return frame.topLeft();
    // The right and bottom limits first, then the left and top ones, so an oversized frame
    // ends at the left and top edges.
    const int x =
        std::max(std::min(frame.left(), area.left() + area.width() - frame.width()), area.left());
    const int y =
        std::max(std::min(frame.top(), area.top() + area.height() - frame.height()), area.top());
    return QPoint(x, y);
}

QRect availableAreaFor(const QWidget* window, const QRect& frame)
{
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen && window) {
        const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : window;
        screen = owner->screen();
    }
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void moveOnScreen(QWidget* window, const QPoint& topLeft)
{
    if (!window)
        return;
    const QRect frame(topLeft, window->frameGeometry().size());
    window->move(fitInside(frame, availableAreaFor(window, frame)));
}
