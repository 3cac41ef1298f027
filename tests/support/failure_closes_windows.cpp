// Closing the modal windows and popups of a failed test at each look of the event loop.
#include "support/failure_closes_windows.h"

#include <QApplication>
#include <QDialog>
#include <QMetaObject>
#include <QWidget>

int closeModalWindows()
{
    int closed = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || !(w->isModal() || w->windowType() == Qt::Popup))
            continue;
        // Closed from the event queue, not here: a window whose close opens another, which then
        // waits in its own loop, would hold the caller (a timer that cannot run again meanwhile).
        // A dialog's own reject ends its loop, or a search it runs, which then goes on to end.
        QMetaObject::invokeMethod(
            w,
            [w] {
                if (!w->isVisible())
                    return;
                if (auto* dialog = qobject_cast<QDialog*>(w))
                    dialog->reject();
                else
                    w->close();
            },
            Qt::QueuedConnection);
        ++closed;
    }
    return closed;
}

FailureClosesModalWindows::FailureClosesModalWindows()
{
    closer_.setInterval(0);
    QObject::connect(&closer_, &QTimer::timeout, [] { closeModalWindows(); });
}

void FailureClosesModalWindows::OnTestPartResult(const ::testing::TestPartResult& result)
{
    // Started at the first failure only: a restart puts a 0 ms timer behind the others again,
    // so a callback failing at every look would put the closer off for ever, and a thread
    // failing in a loop would fill the window thread's queue with starts.
    if (!result.failed() || failed_.exchange(true))
        return;
    // An assertion may fail on a thread of the test's own: the timer starts on its own thread,
    // unless the test has ended meanwhile.
    QMetaObject::invokeMethod(&closer_, [this] {
        if (failed_)
            closer_.start();
    });
}

void FailureClosesModalWindows::OnTestEnd(const ::testing::TestInfo&)
{
    failed_ = false;
    closer_.stop();
}
