// Input queued for a window as the window system queues it, for tests: the event loop delivers
// it in its next pass, after the events posted by then, as it delivers keys the platform read
// while the window thread was held.
#pragma once

#include <QChar>
#include <QEvent>
#include <QString>
#include <QWindow>
#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>

using QueuedDelivery = QWindowSystemInterface::AsynchronousDelivery;

// A key pressed and let go, queued for the window.
inline void queueKey(QWindow* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                     const QString& text = QString())
{
    ASSERT_TRUE(window);
    QWindowSystemInterface::handleKeyEvent<QueuedDelivery>(window, QEvent::KeyPress, key, modifiers,
                                                           text);
    QWindowSystemInterface::handleKeyEvent<QueuedDelivery>(window, QEvent::KeyRelease, key,
                                                           modifiers, text);
}

// Printable ASCII typed key by key, each queued for the window; a line break is Return.
inline void queueTyping(QWindow* window, const QString& text)
{
    for (const QChar c : text) {
        if (c == u'\n') {
            queueKey(window, Qt::Key_Return, Qt::NoModifier, QString(QChar(u'\r')));
            continue;
        }
        // Qt's key codes of printable ASCII are the codes of their upper case.
        ASSERT_TRUE(c.unicode() >= 0x20 && c.unicode() < 0x7f) << "not printable ASCII";
        const Qt::KeyboardModifiers shift = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        queueKey(window, c.toUpper().unicode(), shift, QString(c));
    }
}

// The window system's queue holds events not yet delivered to the windows.
inline bool eventsQueuedForTheWindows()
{
    return QWindowSystemInterface::windowSystemEventsQueued() > 0;
}
