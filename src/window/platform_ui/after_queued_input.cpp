// A step run after the input that waits for the window.
#include "platform_ui/after_queued_input.h"

#include <QEventLoop>
#include <QMetaObject>
#include <QPointer>
#include <qpa/qwindowsysteminterface.h>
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
    // Posted now, it is sent no earlier than the next pass of the event loop: the pass under
    // way, or the one that follows a step run outside the posted events, takes in the
    // platform's input after its posted events.
    QMetaObject::invokeMethod(receiver_.get(), [this] { run(); }, Qt::QueuedConnection);
}

void AfterQueuedInput::run()
{
    // Cancelled; or an event loop that a delivered key opened came here, and the run that
    // delivers it takes the step once that key is done.
    if (!pending_ || delivering_)
        return;
    const QPointer<QObject> alive(receiver_.get());
    delivering_ = true;
    deliverQueuedWindowSystemEvents();
    // A key may have closed the window that owns this.
    if (!alive)
        return;
    delivering_ = false;
    if (!pending_)
        return;
    pending_ = false;
    step_();
}

void deliverQueuedWindowSystemEvents()
{
    QWindowSystemInterface::flushWindowSystemEvents(QEventLoop::AllEvents);
}
