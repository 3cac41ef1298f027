// The pointer the program shows over its windows now, for the busy pointer's tests.
#pragma once

#include <QCursor>
#include <QGuiApplication>
#include <optional>

// The shape of the pointer set over the program's windows; none for the ordinary pointer.
inline std::optional<Qt::CursorShape> pointerShown()
{
    if (const QCursor* cursor = QGuiApplication::overrideCursor())
        return cursor->shape();
    return std::nullopt;
}
