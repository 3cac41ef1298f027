/*
 * Creates a push button or a status bar as a child of parent, with the given object name and a
 * fixed geometry rather than a layout; the status bar shows no size grip.
 */
#include "dialogs/dialog_parts.h"

#include <QPushButton>
#include <QStatusBar>

QPushButton* dialogButton(QWidget* parent, const char* name, const QString& text,
                          const QRect& geometry)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    return button;
}

QStatusBar* dialogStatusBar(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* bar = new QStatusBar(parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setGeometry(geometry);
    bar->setSizeGripEnabled(false);
    return bar;
}
