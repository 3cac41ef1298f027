// Helpers shared by the files that build the main window: the design font, the Gothic name
// and the tool bar's pictures.
#pragma once

#include <QFont>
#include <QIcon>
#include <QString>

// Helpers shared by the files that build the main window.
namespace tmformlayout {

inline const QString kGothic = QStringLiteral("ＭＳ ゴシック");

inline QFont designFont(const QString& family, int pixelSize, bool bold = false)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// The tool bar's picture named name (a name of the freedesktop icon naming scheme where it
// has one): the icon theme's picture when the theme has it, else the program's own drawing,
// so the buttons show pictures with or without an icon theme and in either language.
QIcon toolBarIcon(const QString& name);
// The program's own drawing named name, whatever the icon theme has.
QIcon ownToolBarIcon(const QString& name);

} // namespace tmformlayout
