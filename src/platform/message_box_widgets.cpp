// The real message boxes: the request's icon, caption and buttons on a modal box.
#include "platform/message_box_widgets.h"

#include <QApplication>
#include <QMessageBox>

namespace {

struct ButtonMap {
    int bit;
    QMessageBox::StandardButton button;
    int result;
};

constexpr ButtonMap kButtons[] = {
    {BtnOk, QMessageBox::Ok, MsgOk},
    {BtnCancel, QMessageBox::Cancel, MsgCancel},
    {BtnYes, QMessageBox::Yes, MsgYes},
    {BtnNo, QMessageBox::No, MsgNo},
    {BtnAbort, QMessageBox::Abort, MsgAbort},
    {BtnRetry, QMessageBox::Retry, MsgRetry},
    {BtnIgnore, QMessageBox::Ignore, MsgIgnore},
};

QMessageBox::Icon qtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Warning:
        return QMessageBox::Warning;
    case MsgIcon::Error:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

int widgetMessageBox(const MessageRequest& request)
{
    // No window can be shown before the application exists or after it is gone.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return messageToStderr(request);
    QMessageBox box(qtIcon(request.icon),
                    request.caption.isEmpty() ? applicationTitle() : request.caption, request.text);
    QMessageBox::StandardButtons buttons;
    for (const ButtonMap& b : kButtons)
        if (request.buttons & b.bit)
            buttons |= b.button;
    if (!buttons)
        buttons = QMessageBox::Ok;
    box.setStandardButtons(buttons);
    for (const ButtonMap& b : kButtons)
        if (request.defaultButton == b.bit)
            box.setDefaultButton(b.button);
    const int answer = box.exec();
    for (const ButtonMap& b : kButtons)
        if (answer == b.button)
            return b.result;
    // Closing the box with Esc or the title bar counts as cancel when there is one.
    return (request.buttons & BtnCancel) ? MsgCancel : firstButtonResult(request.buttons);
}

void installWidgetMessageBoxes()
{
    setDefaultMessageBox(widgetMessageBox);
}
