// Tests of the message window that closes itself on a timer or with OK.
#include "dialogs/msg_form.h"
#include "foundation/asm_setting.h"
#include "support/fire_timer.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(MsgForm, ClosesItselfWithoutAClick)
{
    TMsgForm box;
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.ShowAutoCloseMsg(u"The program has come to an end\nin 5 msec."_s,
                                   u"End of the program"_s, 50),
              0);
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(box.MsgLabel1->text(), u"The program has come to an end\nin 5 msec."_s);
    EXPECT_EQ(box.windowTitle(), u"End of the program"_s);
    EXPECT_TRUE(box.MsgTimer->isActive());
    EXPECT_EQ(box.MsgTimer->interval(), 50);
    // The timer's first tick hides the box; the test fires it rather than waiting for it.
    fireTimeout(box.MsgTimer);
    EXPECT_FALSE(box.isVisible());
    EXPECT_FALSE(box.MsgTimer->isActive());
}

TEST(MsgForm, OkClosesItEarlierAndItServesTheNextRun)
{
    TMsgForm box;
    box.ShowAutoCloseMsg(u"a"_s, u"b"_s, 5000);
    box.OkBitBtn->click();
    EXPECT_FALSE(box.isVisible());
    EXPECT_FALSE(box.MsgTimer->isActive());
    box.ShowAutoCloseMsg(u"c"_s, u"d"_s, 5000);
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(box.MsgLabel1->text(), u"c"_s);
}

TEST(MsgForm, ASecondCallReplacesTheTextsButKeepsTheRunningTimer)
{
    TMsgForm box;
    box.ShowAutoCloseMsg(u"first"_s, u"one"_s, 200);
    ASSERT_TRUE(box.MsgTimer->isActive());
    const int remaining = box.MsgTimer->remainingTime();
    box.ShowAutoCloseMsg(u"second"_s, u"two"_s, 900);
    EXPECT_EQ(box.MsgLabel1->text(), u"second"_s);
    EXPECT_EQ(box.windowTitle(), u"two"_s);
    // The first call's timer runs on: neither restarted nor given the second interval, so
    // the box closes when the first call's time is up.
    EXPECT_TRUE(box.MsgTimer->isActive());
    EXPECT_EQ(box.MsgTimer->interval(), 200);
    EXPECT_LE(box.MsgTimer->remainingTime(), remaining);
    fireTimeout(box.MsgTimer);
    EXPECT_FALSE(box.isVisible());
}

TEST(MsgForm, ClosingNoteFollowsTheAssemblerLanguage)
{
    AsmSetting* previous = pAsmSetting;
    AsmSetting setting;
    pAsmSetting = &setting;
    for (int english : {0, 1}) {
        setting.SetEnglish(english);
        TMsgForm box;
        box.ShowAutoCloseMsg(u"x"_s, u"y"_s, 5000);
        EXPECT_EQ(box.MsgLabel2->text(), english ? u"This message box closes automatically. **"_s
                                                 : u"自動的に閉じます。"_s);
        EXPECT_EQ(box.OkBitBtn->toolTip(), english ? u"This message box closes automatically. *"_s
                                                   : u"自動的に閉じます。"_s);
    }
    pAsmSetting = previous;
}

} // namespace
