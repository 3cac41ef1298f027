// Tests of message boxes going through the hook, nesting recorders and real box answers.
#include "support/message_recorder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(MessageBox, EveryKindGoesThroughTheHook)
{
    MessageRecorder boxes(MsgNo);
    ShowMessage(u"plain"_s);
    EXPECT_EQ(MessageDlg(u"ask"_s, MsgIcon::Question, BtnYes | BtnNo), MsgNo);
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
        MessageRecorder inner(MsgCancel);
        EXPECT_EQ(MessageDlg(u"inner"_s, MsgIcon::Warning, BtnOk | BtnCancel), MsgCancel);
    }
    ShowMessage(u"outer"_s);
    EXPECT_EQ(outer.texts, QStringList{u"outer"_s});
}

TEST(MessageBox, RealBoxAnswersWithTheButtonPressed)
{
    // Press "No" on the box as soon as it is shown.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                EXPECT_EQ(box->text(), u"Save?"_s);
                box->button(QMessageBox::No)->click();
            }
        }
    });
    EXPECT_EQ(MessageDlg(u"Save?"_s, MsgIcon::Question, BtnYes | BtnNo | BtnCancel), MsgNo);
}

} // namespace
