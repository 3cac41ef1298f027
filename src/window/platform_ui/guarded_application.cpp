// Showing the exception being handled, and the event delivery that catches exceptions.
#include "platform_ui/guarded_application.h"

#include "platform/message_box.h"

#include <exception>

void ShowCurrentException()
{
    QString text;
    try {
        throw;
    } catch (const std::exception& e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
        // Nothing says what went wrong; the box still tells the user that something did.
    }
    MessageBoxW(text, applicationTitle(), MsgIcon::Error, BtnOk);
}

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv)
{
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    return DeliverShowingExceptions([&] { return QApplication::notify(receiver, event); });
}
