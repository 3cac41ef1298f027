// Making the shared dialog buttons, status bar and foot.
#include "dialogs/dialog_parts.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The button is owned by parent. The name is read as Latin-1 and becomes the object name that
// findChildren and tests look the button up by.
QPushButton* makeDialogButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

QStatusBar* makeDialogStatusBar(QWidget* parent)
{
    auto* bar = new QStatusBar(parent);
    bar->setObjectName(u"StatusBar1"_s);
    bar->setSizeGripEnabled(false);
    return bar;
}

// Lays out one row: the left button, then a stretch of factor 1 that takes all spare width and
// pushes the right buttons to the far edge in the order given. The status bar goes under that row
// at the bottom of column.
void addDialogFoot(QVBoxLayout* column, QPushButton* left,
                   std::initializer_list<QPushButton*> right, QStatusBar* statusBar)
{
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(left);
    buttons->addStretch(1);
    for (QPushButton* button : right)
        buttons->addWidget(button);
    column->addLayout(buttons);
    column->addWidget(statusBar);
}

// Unlike makeDialogButton, this keeps the button type's own auto-default and places the button by
// fixed geometry instead of a layout, so moving it means changing the rectangle.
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
