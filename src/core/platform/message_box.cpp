// The message box hook, the default box behind it and the stderr fallback.
#include "platform/message_box.h"

#include <cstdio>
#include <utility>

namespace {

// Each slot is a function-local static, made empty on its first use, so a hook may be set during
// another static's initialization without depending on the order of start.
MessageHook& hookSlot()
{
    static MessageHook hook;
    return hook;
}

MessageHook& defaultBoxSlot()
{
    static MessageHook box;
    return box;
}

MessageWaitHook& waitSlot()
{
    static MessageWaitHook hook;
    return hook;
}

// Tells the wait hook of one box, its end however the box ends.
class BoxWait {
public:
    BoxWait() : hook_(waitSlot())
    {
        if (hook_)
            hook_(true);
    }
    ~BoxWait()
    {
        if (hook_)
            hook_(false);
    }
    BoxWait(const BoxWait&) = delete;
    BoxWait& operator=(const BoxWait&) = delete;

private:
    // The hook told of the start is told of the end, even when the box replaced it.
    const MessageWaitHook hook_;
};

// The bits run from lowest to highest, so firstButtonResult() answers for the lowest bit asked
// for: Yes, No and Cancel (0x0E) meet BtnCancel (0x02) first and give MsgCancel.
constexpr std::pair<int, int> kButtonResults[] = {
    {BtnOk, MsgOk},       {BtnCancel, MsgCancel}, {BtnYes, MsgYes},       {BtnNo, MsgNo},
    {BtnAbort, MsgAbort}, {BtnRetry, MsgRetry},   {BtnIgnore, MsgIgnore},
};

} // namespace

int firstButtonResult(int buttons)
{
    for (const auto& [bit, result] : kButtonResults)
        if (buttons & bit)
            return result;
    return MsgOk;
}

QString applicationTitle()
{
    return QStringLiteral("CASL2 Vorkenta");
}

MessageHook setMessageHook(MessageHook hook)
{
    MessageHook old = std::move(hookSlot());
    hookSlot() = std::move(hook);
    return old;
}

MessageHook setDefaultMessageBox(MessageHook box)
{
    MessageHook old = std::move(defaultBoxSlot());
    defaultBoxSlot() = std::move(box);
    return old;
}

MessageWaitHook setMessageWaitHook(MessageWaitHook hook)
{
    return std::exchange(waitSlot(), std::move(hook));
}

int messageToStderr(const MessageRequest& request)
{
    // The text goes out in the local 8-bit encoding; with nobody to answer, the first button asked
    // for stands as the reply.
    std::fprintf(stderr, "%s\n", request.text.toLocal8Bit().constData());
    return firstButtonResult(request.buttons);
}

int showMessageBox(const MessageRequest& request)
{
    // Made before the answerer is chosen, so its destructor tells the end after whichever of the
    // three answers, also when that answer throws.
    const BoxWait wait;
    // A test's hook comes first, then the program's default box, and stderr only when neither is
    // set.
    if (hookSlot())
        return hookSlot()(request);
    if (defaultBoxSlot())
        return defaultBoxSlot()(request);
    return messageToStderr(request);
}

void ShowMessage(const QString& text)
{
    MessageRequest request;
    request.text = text;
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

int MessageBoxW(const QString& text, const QString& caption, MsgIcon icon, int buttons)
{
    MessageRequest request;
    request.text = text;
    request.caption = caption;
    request.icon = icon;
    request.buttons = buttons;
    return showMessageBox(request);
}

Choice askYesNoCancel(const QString& text, const QString& caption, MsgIcon icon)
{
    // Any other result falls to Cancel: MsgOk or MsgNone from a hook, and MsgCancel from stderr,
    // whose lowest button here is Cancel.
    switch (MessageBoxW(text, caption, icon, BtnYes | BtnNo | BtnCancel)) {
    case MsgYes:
        return Choice::Yes;
    case MsgNo:
        return Choice::No;
    default:
        return Choice::Cancel;
    }
}
