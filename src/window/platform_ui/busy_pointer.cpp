// The busy pointer as Qt's override cursor, and its lift while the user is asked something.
#include "platform_ui/busy_pointer.h"

#include "platform/message_box.h"

#include <QCursor>
#include <QGuiApplication>
#include <utility>
#include <vector>

namespace {

// The shapes the busy pointers put on Qt's stack of override cursors, oldest first.
std::vector<Qt::CursorShape>& shownShapes()
{
    static std::vector<Qt::CursorShape> shapes;
    return shapes;
}

// The shapes each lift took off, innermost last.
std::vector<std::vector<Qt::CursorShape>>& liftedShapes()
{
    static std::vector<std::vector<Qt::CursorShape>> lifted;
    return lifted;
}

bool guiRuns()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

void beginLift()
{
    std::vector<Qt::CursorShape> taken = std::exchange(shownShapes(), {});
    if (guiRuns())
        for (size_t i = 0; i < taken.size(); ++i)
            QGuiApplication::restoreOverrideCursor();
    liftedShapes().push_back(std::move(taken));
}

void endLift()
{
    if (liftedShapes().empty())
        return;
    std::vector<Qt::CursorShape> taken = std::move(liftedShapes().back());
    liftedShapes().pop_back();
    if (guiRuns())
        for (Qt::CursorShape shape : taken)
            QGuiApplication::setOverrideCursor(QCursor(shape));
    // A busy pointer made during the lift has ended before it, so none is shown now.
    shownShapes().insert(shownShapes().begin(), taken.begin(), taken.end());
}

} // namespace

BusyPointer::BusyPointer(Kind kind)
{
    if (!guiRuns())
        return;
    const Qt::CursorShape shape = kind == Kind::Stoppable ? Qt::BusyCursor : Qt::WaitCursor;
    QGuiApplication::setOverrideCursor(QCursor(shape));
    shownShapes().push_back(shape);
    shown_ = true;
}

BusyPointer::~BusyPointer()
{
    // A lift made within the command has ended before it, so this pointer is the newest shown.
    if (!shown_ || shownShapes().empty())
        return;
    shownShapes().pop_back();
    if (guiRuns())
        QGuiApplication::restoreOverrideCursor();
}

BusyPointerLift::BusyPointerLift()
{
    beginLift();
}

BusyPointerLift::~BusyPointerLift()
{
    endLift();
}

void liftBusyPointerDuringMessageBoxes()
{
    setMessageWaitHook([](bool waiting) {
        if (waiting)
            beginLift();
        else
            endLift();
    });
}
