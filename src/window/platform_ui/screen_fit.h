// Keeping the windows the program places inside the screen's available area.
#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// The top-left corner, as near to frame's own as can be, at which a frame of frame's size lies
// inside area. A frame wider or taller than area starts at area's left or top edge, so its
// title bar and left edge stay within reach. An empty area leaves the corner as it is.
QPoint fitInside(const QRect& frame, const QRect& area);

// The available area (the screen less its panels and docks) of the screen that frame would be
// shown on: the screen under frame's centre, else the screen of the window's owner or of the
// window itself, else the primary screen; an empty rectangle when there is no screen at all.
QRect availableAreaFor(const QWidget* window, const QRect& frame);

// Moves a top-level window so that its frame's top-left corner is at topLeft, or as near to it
// as keeps the whole frame inside the available area of its screen. Every place where the
// program positions a window goes through here.
void moveOnScreen(QWidget* window, const QPoint& topLeft);
