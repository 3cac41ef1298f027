// Pressing the help key as a user does.
#pragma once

#include <QTest>
#include <QWidget>

// F1 into the widget of the window that has the focus, else into the window itself.
inline void pressHelpKey(QWidget& window)
{
    QWidget* focus = window.focusWidget();
    QTest::keyClick(focus ? focus : &window, Qt::Key_F1);
}
