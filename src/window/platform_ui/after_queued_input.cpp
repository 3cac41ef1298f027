// A step run after the input that waits for the window.
#include "platform_ui/after_queued_input.h"

#include <QMetaObject>
#include <utility>

AfterQueuedInput::AfterQueuedInput(std::function<void()> step)
    : step_(std::move(step)), receiver_(std::make_unique<QObject>())
{
}

AfterQueuedInput::~AfterQueuedInput() = default;

void AfterQueuedInput::request()
{
    if (pending_)
        return;
    pending_ = true;
    // Qt sends a call posted while it sends the posted events in its next round of them, which
    // comes after the pass under way has delivered the window system's input; a call posted
    // from a timer or an input event waits for the next pass's round, which also comes after.
    QMetaObject::invokeMethod(
        receiver_.get(), [this] { run(); }, Qt::QueuedConnection);
}

void AfterQueuedInput::run()
{
    // Cancelled meanwhile.
    if (!pending_)
        return;
    pending_ = false;
    step_();
}
