// The real message boxes behind the hook, and the stderr fallback without an application.
#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

namespace {

// While empty, showMessageBox falls through to the real box or the stderr fallback.
MessageHook& hookSlot()
{
    static MessageHook hook;
    return hook;
}

struct ButtonMap {
    int bit;
    QMessageBox::StandardButton button;
    int result;
};

// Order matters: firstButtonResult takes the earliest matching entry, so Ok wins over Cancel,
// Cancel over Yes, and so on.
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

int firstButtonResult(int buttons)
{
    for (const ButtonMap& b : kButtons)
        if (buttons & b.bit)
            return b.result;
    // A mask with no recognised bit yields MsgOk.
    return MsgOk;
}

int realBox(const MessageRequest& request)
{
    // No window can be shown before the application exists or after it is gone.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // The text goes to stderr in the local encoding, and the answer is the first button
        // without asking. For example, BtnYes|BtnNo gives MsgYes.
        std::fprintf(stderr, "%s\n", request.text.toLocal8Bit().constData());
        return firstButtonResult(request.buttons);
    }
    QMessageBox box(qtIcon(request.icon),
                    request.caption.isEmpty() ? applicationTitle() : request.caption, request.text);
    QMessageBox::StandardButtons buttons;
    for (const ButtonMap& b : kButtons)
        if (request.buttons & b.bit)
            buttons |= b.button;
    // A mask with no recognised bits still shows an Ok button.
    if (!buttons)
        buttons = QMessageBox::Ok;
    box.setStandardButtons(buttons);
    // defaultButton must equal a single bit exactly; a combined or unknown value sets no default.
    for (const ButtonMap& b : kButtons)
        if (request.defaultButton == b.bit)
            box.setDefaultButton(b.button);
    const int answer = box.exec();
    // exec returns the StandardButton clicked, which is mapped back to its Msg result through the
    // same table.
    for (const ButtonMap& b : kButtons)
        if (answer == b.button)
            return b.result;
    // Closing the box with Esc or the title bar counts as cancel when there is one.
    return (request.buttons & BtnCancel) ? MsgCancel : firstButtonResult(request.buttons);
}

} // namespace

QString applicationTitle()
{
    return QStringLiteral("CASL2 Vorkenta");
}

MessageHook setMessageHook(MessageHook hook)
{
    // Returning the old hook lets a caller put it back later.
    MessageHook old = std::move(hookSlot());
    hookSlot() = std::move(hook);
    return old;
}

int showMessageBox(const MessageRequest& request)
{
    // A set hook answers instead of any box or stderr output.
    if (hookSlot())
        return hookSlot()(request);
    return realBox(request);
}

void ShowMessage(const QString& text)
{
    MessageRequest request;
    request.text = text;
    // The answer is discarded.
    showMessageBox(request);
}

int MessageDlg(const QString& text, MsgIcon icon, int buttons)
{
    MessageRequest request;
    request.text = text;
    request.icon = icon;
    request.buttons = buttons;
    return showMessageBox(request);
}

// Unlike MessageDlg, this takes a caption; an empty one still shows applicationTitle.
int MessageBoxW(const QString& text, const QString& caption, MsgIcon icon, int buttons)
{
    MessageRequest request;
    request.text = text;
    request.caption = caption;
    request.icon = icon;
    request.buttons = buttons;
    return showMessageBox(request);
}
