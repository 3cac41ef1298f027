// The real message boxes: the request's icon, caption and buttons on a modal box.
#include "platform_ui/message_box_widgets.h"

#include "platform_ui/busy_pointer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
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

// A box that tells a button pressed from a box left with Esc or its close button: the box
// itself would report the button it takes for Esc (No on a Yes/No question), so a dismissal
// could not be told from an answer.
class AnswerBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    bool leftUnanswered() const { return leftUnanswered_; }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool unanswered = !clickedButton();
        QMessageBox::keyPressEvent(event);
        if (unanswered && event->matches(QKeySequence::Cancel) && clickedButton())
            leftUnanswered_ = true;
    }
    void closeEvent(QCloseEvent* event) override
    {
        const bool unanswered = !clickedButton();
        QMessageBox::closeEvent(event);
        if (unanswered && event->isAccepted())
            leftUnanswered_ = true;
    }

private:
    bool leftUnanswered_ = false;
};

} // namespace

int widgetMessageBox(const MessageRequest& request)
{
    // No window can be shown before the application exists or after it is gone.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return messageToStderr(request);
    AnswerBox box(qtIcon(request.icon),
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
    // Esc, the close button or a box closed by the program is no answer: Cancel, whatever
    // buttons the box has, so a question's Yes or No is never taken from a dismissal.
    if (box.leftUnanswered())
        return MsgCancel;
    for (const ButtonMap& b : kButtons)
        if (answer == b.button)
            return b.result;
    return MsgCancel;
}

void installWidgetMessageBoxes()
{
    setDefaultMessageBox(widgetMessageBox);
    liftBusyPointerDuringMessageBoxes();
}
