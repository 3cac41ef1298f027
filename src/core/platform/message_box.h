// The program's message boxes, all through one hook that tests can replace.
#pragma once

#include <QString>
#include <functional>

// The program's message boxes. Every box goes
// through one hook, so tests read the text and give the answer without a
// modal loop. With no hook set, the default box shows it: the program sets its
// real boxes there once at start; without them the text goes to stderr.

enum class MsgIcon { None, Information, Warning, Error, Question };

// The answers; the numbers are the return codes the callers compare with.
enum MsgResult {
    MsgNone = 0,
    MsgOk = 1,
    MsgCancel = 2,
    MsgAbort = 3,
    MsgRetry = 4,
    MsgIgnore = 5,
    MsgYes = 6,
    MsgNo = 7,
};

// Buttons as a set of bits.
enum MsgButton {
    BtnOk = 0x01,
    BtnCancel = 0x02,
    BtnYes = 0x04,
    BtnNo = 0x08,
    BtnAbort = 0x10,
    BtnRetry = 0x20,
    BtnIgnore = 0x40,
};

struct MessageRequest {
    QString text;
    QString caption; // empty: applicationTitle()
    MsgIcon icon = MsgIcon::None;
    int buttons = BtnOk;
    int defaultButton = 0; // a MsgButton bit, 0 for the first
};

using MessageHook = std::function<int(const MessageRequest&)>;

// The program's title, the caption of boxes that name none.
QString applicationTitle();

// Replaces the hook and returns the one before; an empty hook restores the real boxes.
MessageHook setMessageHook(MessageHook hook);

// Replaces the box shown when no hook is set and returns the one before; an
// empty one leaves the text to stderr.
MessageHook setDefaultMessageBox(MessageHook box);

// Told with true before every box and with false once it is answered, whoever answers it (the
// hook, the default box or stderr): the window lifts its busy pointer while a box asks.
using MessageWaitHook = std::function<void(bool waiting)>;
// Replaces it and returns the one before; an empty one is told nothing.
MessageWaitHook setMessageWaitHook(MessageWaitHook hook);

// The answer of the lowest button bit asked for; MsgOk when none is.
int firstButtonResult(int buttons);

// Writes the text to stderr; the answer is firstButtonResult() of the buttons asked for.
int messageToStderr(const MessageRequest& request);

// One box; the answer is a MsgResult.
int showMessageBox(const MessageRequest& request);

// The plain box with an OK button.
void ShowMessage(const QString& text);
// A box with an icon and buttons; the answer is a MsgResult.
int MessageDlg(const QString& text, MsgIcon icon, int buttons);
// A box with its own caption.
int MessageBoxW(const QString& text, const QString& caption, MsgIcon icon, int buttons = BtnOk);

// The answer to a question about the user's text that may be abandoned.
enum class Choice { Yes, No, Cancel };
// Asks with the buttons Yes, No and Cancel. Only Yes and No answer the question: Cancel, Esc,
// closing the box and any other answer mean "do nothing", so no text is lost by a dismissal.
Choice askYesNoCancel(const QString& text, const QString& caption, MsgIcon icon);
