// Tests of message boxes going through the hook, nesting recorders and the default box.
#include "support/message_recorder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Every kind of box returns the recorder's answer, MsgNo, rather than a pressed button, and
// ShowMessage asks for Ok alone, as request 0 shows.
TEST(MessageBox, EveryKindGoesThroughTheHook)
{
    // The recorder answers each box with MsgNo and keeps every request and its text in the order
    // asked.
    MessageRecorder boxes(MsgNo);
    ShowMessage(u"plain"_s);
    EXPECT_EQ(MessageDlg(u"ask"_s, MsgIcon::Question, BtnYes | BtnNo), MsgNo);
    // Of the three calls, only this one gives a caption, and the recorder keeps it as given.
    EXPECT_EQ(MessageBoxW(u"boxed"_s, u"CASL2 Vorkenta"_s, MsgIcon::Error), MsgNo);
    ASSERT_EQ(boxes.requests.size(), 3);
    EXPECT_EQ(boxes.requests[0].buttons, BtnOk);
    EXPECT_EQ(boxes.requests[1].icon, MsgIcon::Question);
    EXPECT_EQ(boxes.requests[1].buttons, BtnYes | BtnNo);
    EXPECT_EQ(boxes.requests[2].caption, u"CASL2 Vorkenta"_s);
    EXPECT_EQ(boxes.texts, (QStringList{u"plain"_s, u"ask"_s, u"boxed"_s}));
}

TEST(MessageBox, RecordersNestAndRestore)
{
    MessageRecorder outer;
    {
        // The inner recorder takes the boxes while it lives and answers them with MsgCancel.
        MessageRecorder inner(MsgCancel);
        EXPECT_EQ(MessageDlg(u"inner"_s, MsgIcon::Warning, BtnOk | BtnCancel), MsgCancel);
    }
    // The inner recorder is gone, so this box reaches the outer one, whose texts never got
    // "inner".
    ShowMessage(u"outer"_s);
    EXPECT_EQ(outer.texts, QStringList{u"outer"_s});
}

// With no hook, the default box answers; without one either, the lowest button bit asked for.
TEST(MessageBox, WithoutAHookTheDefaultBoxAnswersElseTheFirstButton)
{
    // The hook is cleared so the default box is reached; the old hook is kept to be put back at
    // the end.
    const MessageHook savedHook = setMessageHook({});
    QStringList shown;
    // This default box records each text it is shown and answers MsgRetry.
    MessageHook savedBox = setDefaultMessageBox([&shown](const MessageRequest& request) {
        shown.append(request.text);
        return MsgRetry;
    });
    EXPECT_EQ(MessageDlg(u"by default"_s, MsgIcon::Warning, BtnAbort | BtnRetry), MsgRetry);
    EXPECT_EQ(shown, QStringList{u"by default"_s});

    // With the default box removed as well, the cases trace the fallback: Yes|No|Cancel gives
    // MsgCancel, No|Yes gives MsgYes, and no buttons at all gives MsgOk.
    const MessageHook recording = setDefaultMessageBox({});
    struct Case {
        int buttons;
        int answer;
    };
    const Case cases[] = {
        {BtnYes | BtnNo | BtnCancel, MsgCancel},
        {BtnNo | BtnYes, MsgYes},
        {BtnIgnore, MsgIgnore},
        {0, MsgOk},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MessageDlg(u"to stderr"_s, MsgIcon::Question, c.buttons), c.answer) << c.buttons;
    // Still one text, so the removed default box was not called by any of the cases.
    EXPECT_EQ(shown.size(), 1);

    // The default box and then the hook are put back, so later tests find them as before.
    setDefaultMessageBox(std::move(savedBox));
    setMessageHook(savedHook);
}

// A question about the user's text: only Yes and No answer it; anything else leaves it alone.
TEST(MessageBox, AYesNoCancelQuestionTakesOnlyYesAndNoAsAnswers)
{
    struct Case {
        int answer;
        Choice choice;
    };
    const Case cases[] = {
        {MsgYes, Choice::Yes},   {MsgNo, Choice::No},       {MsgCancel, Choice::Cancel},
        {MsgOk, Choice::Cancel}, {MsgNone, Choice::Cancel}, {MsgAbort, Choice::Cancel},
    };
    for (const Case& c : cases) {
        // A fresh recorder for each case, so its requests hold only that case's box.
        MessageRecorder boxes(c.answer);
        EXPECT_EQ(askYesNoCancel(u"Save?"_s, u"Title"_s, MsgIcon::Warning), c.choice) << c.answer;
        ASSERT_EQ(boxes.requests.size(), 1);
        EXPECT_EQ(boxes.requests[0].text, u"Save?"_s);
        EXPECT_EQ(boxes.requests[0].caption, u"Title"_s);
        EXPECT_EQ(boxes.requests[0].icon, MsgIcon::Warning);
        // The question always offers Yes, No and Cancel, whatever answer comes back.
        EXPECT_EQ(boxes.requests[0].buttons, BtnYes | BtnNo | BtnCancel);
    }
}

} // namespace
