// The application object that shows an escaping exception in a box and carries on.
#pragma once

#include <QApplication>

// Shows the exception being handled in a box: its message for a standard exception, an
// empty message for anything else. Call it only inside a catch block.
void ShowCurrentException();

// Runs deliver and gives its result; an exception escaping it is shown by
// ShowCurrentException and the result is false, so the caller goes on.
template <class Deliver> bool DeliverShowingExceptions(Deliver&& deliver)
{
    try {
        return deliver();
    } catch (...) {
        ShowCurrentException();
        return false;
    }
}

// The program's application object: an exception that escapes an event handler or a
// command is shown in a box and the event loop goes on, so no open work is lost.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
