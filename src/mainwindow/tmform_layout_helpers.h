// Helpers shared by the files that build the main window: the design font and the Gothic name.
#pragma once

#include <QFont>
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

} // namespace tmformlayout
