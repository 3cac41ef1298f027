// A drop sent to a widget as the events of a drag that ends there, for displays on which no drag
// loop runs.
#pragma once

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPoint>
#include <QWidget>

// Sends the drag's entry, a move and the drop of data at at on page; whether the drop was taken.
inline bool sendDrop(QWidget* page, QPoint at, const QMimeData* data,
                     Qt::DropActions actions = Qt::CopyAction)
{
    QDragEnterEvent enter(at, actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(page, &enter);
    QDragMoveEvent move(at, actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(page, &move);
    QDropEvent drop(at, actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(page, &drop);
    return drop.isAccepted();
}
