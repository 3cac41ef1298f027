#pragma once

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
