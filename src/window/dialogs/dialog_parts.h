// Parts the settings dialogs share: buttons, the status bar and the dialog's foot.
#pragma once

#include <QRect>
#include <QString>
#include <initializer_list>

class QPushButton;
class QStatusBar;
class QVBoxLayout;
class QWidget;

// Parts the settings dialogs share.

// A button that never becomes the default by having the focus, so Enter does not press it.
QPushButton* makeDialogButton(QWidget* parent, const char* name, const QString& caption);
// The dialog's own status bar "StatusBar1", without a size grip.
QStatusBar* makeDialogStatusBar(QWidget* parent);
// The foot of a dialog: one button on the left, the others on the right, and the status bar.
void addDialogFoot(QVBoxLayout* column, QPushButton* left,
                   std::initializer_list<QPushButton*> right, QStatusBar* statusBar);

// Parts the small run windows share, placed at fixed positions and named for tests.
QPushButton* dialogButton(QWidget* parent, const char* name, const QString& text,
                          const QRect& geometry);
// A one-panel status bar along the bottom, without a size grip.
QStatusBar* dialogStatusBar(QWidget* parent, const char* name, const QRect& geometry);
