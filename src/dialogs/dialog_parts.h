#pragma once

#include <QRect>
#include <QString>

class QPushButton;
class QStatusBar;
class QWidget;

// The controls the small windows build the same way, each named for tests.
QPushButton* dialogButton(QWidget* parent, const char* name, const QString& text,
                          const QRect& geometry);
// A one-panel status bar along the bottom, without a size grip.
QStatusBar* dialogStatusBar(QWidget* parent, const char* name, const QRect& geometry);
