// The window side of the machine tests: what a run shows in the window around it.
#include "machine/word_text.h"
#include "support/window_machine_fixture.h"

using namespace Qt::StringLiterals;

namespace {

using StackTest = WindowMachineFixture;

// PUSH adr; JUMP back to it: every other step pushes once more.
constexpr int kPush = 0x7000;
constexpr int kJumpTo = 0x6400;

TEST_F(StackTest, PopEmptiesSlotZeroOnlyOnce)
{
    comet2& m = newMachine();
    // Slot 0 is the word at SP 0xFFFF and is given -7 by force. The first POP GR2 reads it and
    // takes SP to 0x10000; the second POP finds SP past #FFFF and stops.
    m.SetStackAreaValAtAdrByForce(-7, 0);
    load(0, {0x7120, 0x7120});
    startAt(0);
    ASSERT_EQ(step(), 0);
    EXPECT_EQ(m.GetRegVal(2), -7);
    EXPECT_EQ(m.GetSP(), 0x10000);
    // The timer runs only for the second POP, to see the stop turn it off.
    timer->start();
    EXPECT_EQ(step(), -99);
    EXPECT_FALSE(timer->isActive());
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].caption, u"OS: COMET2 実行時エラー"_s);
    EXPECT_TRUE(boxes.texts[0].startsWith(u"OS: 実行時エラー： COMET2 を強制的に終了させました。\n"
                                          u"なぜ止めたか？： #FFFF < SP となったからです。\n"
                                          u"Stack Pointer(SP)=65536  （POP 命令 実行時）\n"_s));
    EXPECT_TRUE(boxes.texts[0].endsWith(u"POP  642741AF  A8C253B6"_s));
    EXPECT_TRUE(windowTitle().contains(u"実行時エラー：実行途中中止 "_s));
}

TEST_F(StackTest, CallWithSPAboveTheAreaStopsWithTwoBoxes)
{
    comet2& m = newMachine();
    // From SP 0x10001 the CALL brings SP down to 0x10000, still above #FFFF. It stops with one box
    // about the stack area and another about the CALL.
    m.SetSP(0x10001);
    load(0, {0x8000, 30});
    startAt(0);
    EXPECT_EQ(step(), -99);
    EXPECT_EQ(m.GetSP(), 0x10000);
    ASSERT_EQ(boxes.requests.size(), 2) << boxes.texts.join(u"\n----\n"_s).toStdString();
    EXPECT_EQ(boxes.requests[0].caption, u"OS: COMET2の実行時エラー"_s);
    EXPECT_TRUE(
        boxes.texts[0].startsWith(u"実行時エラー： #FFFF < SP\n\nStack Pointer(SP)=65536"_s));
    EXPECT_TRUE(boxes.texts[0].endsWith(u"StackArea 2CF0088DBBB5"_s));
    EXPECT_EQ(boxes.requests[1].caption, u"OS: COMET2 実行時エラー"_s);
    EXPECT_TRUE(boxes.texts[1].startsWith(u"実行時エラー： #FFFF < SP\nStack Pointer(SP)=65536  "
                                          u"（CALL 命令 実行時）\n"_s));
    EXPECT_TRUE(windowTitle().contains(u"実行時エラー：実行途中中止 "_s));
}

TEST_F(StackTest, CallStopInEnglish)
{
    // Only the second box, the CALL box, is checked word for word in English.
    controller->Language = 1;
    comet2& m = newMachine();
    m.SetSP(0x10001);
    load(0, {0x8000, 30});
    startAt(0);
    EXPECT_EQ(step(), -99);
    ASSERT_EQ(boxes.requests.size(), 2);
    EXPECT_EQ(boxes.requests[1].caption, u"OS: COMET2 Runtime Error!"_s);
    EXPECT_EQ(boxes.texts[1], u"Runtime Error!  #FFFF < SP\nStack Pointer(SP)=65536 (on execution "
                              u"of CALL instruction)\nThe SP stack pointer has exceeded beyond "
                              u"#FFFF=65535.\nReview your source code again.\nCALL  9D745CF"_s);
    EXPECT_TRUE(windowTitle().contains(u"Runtime Error!  Termination of Comet2 "_s));
}

TEST_F(StackTest, StackPanelIsRaisedOncePerMachine)
{
    auto* panel = controller->MryStackPanel;
    newMachine();
    load(0, {0x7000, 1, 0x7000, 1});
    startAt(0);
    ASSERT_EQ(step(), 0);
    // The first PUSH raises the panel to 85 and tags the stack grid 1. A size the user sets
    // afterwards is kept, and only a new machine raises the panel again.
    EXPECT_EQ(panel->height(), 85);
    EXPECT_EQ(stack()->tag(), 1);
    panel->resize(panel->width(), 57);
    ASSERT_EQ(step(), 0);
    EXPECT_EQ(panel->height(), 57);
    newMachine();
    load(0, {0x7000, 1});
    startAt(0);
    ASSERT_EQ(step(), 0);
    EXPECT_EQ(panel->height(), 85);
}

// The window shows the machine's lowest SP, kept until the next machine starts again from its
// own.
TEST_F(StackTest, MinimumIsKeptAcrossMachinesUntilReset)
{
    comet2& m = newMachine();
    // 65100 sets the minimum and 65200, being higher, leaves it. 65085 (0xFE3D) reaches the limit:
    // the call returns true, stops the timer and ends its box with the given text.
    EXPECT_FALSE(m.StackWatchStops(65100, u"a"_s));
    EXPECT_EQ(controller->GetMinStackPointer(), 65100);
    EXPECT_FALSE(m.StackWatchStops(65200, u"b"_s));
    EXPECT_EQ(controller->GetMinStackPointer(), 65100);
    timer->start();
    EXPECT_TRUE(m.StackWatchStops(65085, u"c"_s));
    EXPECT_FALSE(timer->isActive());
    EXPECT_TRUE(
        boxes.texts.last().endsWith(u"\n0EA4203F SetMinStackPointer(), GetSetMain,\n\nc"_s));
    newMachine();
    // A new machine starts the minimum again at 0xFFFF.
    EXPECT_EQ(controller->GetMinStackPointer(), 0xFFFF);
}

TEST_F(StackTest, FourHundredFiftiethPushStopsOnTheMinimum)
{
    comet2& m = newMachine();
    load(0, {kPush, 0x1234, kJumpTo, 0});
    startAt(0);
    // Each pass is two steps, PUSH then JUMP. 449 pushes fit; the 450th takes SP to 0xFFFF - 450 =
    // 0xFE3D, writes its word into slot 450 and stops.
    for (int i = 0; i < 449; ++i) {
        ASSERT_EQ(step(), 0) << "push " << i + 1;
        ASSERT_EQ(step(), 0);
    }
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_EQ(step(), -99);
    EXPECT_EQ(m.GetSP(), 0xFE3D);
    EXPECT_EQ(m.GetStackSlot(450), 0x1234);
    EXPECT_EQ(controller->GetMinStackPointer(), 65085);
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].caption, u"OS: COMET2 実行時エラー"_s);
    EXPECT_EQ(boxes.requests[0].icon, MsgIcon::Warning);
    EXPECT_EQ(boxes.texts[0],
              u"実行を途中中止！\n\nこのシュミレータで用意しているスタックエリアは\n"
              u"#FFFF=65535 番地 から #FE3D=65085 番地 までの 450 個です。\n"
              u"この範囲を超えてアクセスしようとしたので実行を中止しました。\n"
              u"PUSH 命令の数を減らすなどの工夫修正を加えると改善します。\n\n"
              u"\n0EA4203F SetMinStackPointerAndPanel(), GetSetMain"_s);
}

TEST_F(StackTest, OverflowComesEarlierFromALowerStartSP)
{
    // The starting SP 0xFFF0 is 15 words lower, and 0xFFF0 - 435 = 0xFE3D: 434 pushes go on and
    // the 435th stops.
    controller->StackAreaOffsetPoint = 0xFFF0;
    comet2& m = newMachine();
    load(0, {kPush, 1, kJumpTo, 0});
    startAt(0);
    int pushes = 0;
    while (step() == 0)
        pushes += m.GetPR() == 2 ? 1 : 0;
    EXPECT_EQ(pushes, 449 - 15);
    EXPECT_EQ(m.GetSP(), 0xFE3D);
}

TEST_F(StackTest, OverflowBoxFollowsTheInterfaceLanguage)
{
    // From 0xFE3E, the first PUSH reaches 0xFE3D and stops.
    controller->StackAreaOffsetPoint = 0xFE3E;
    comet2& m = newMachine();
    // The machine speaks Japanese; the interface has turned English since.
    controller->Language = 1;
    load(0, {0x7000, 0});
    startAt(0);
    EXPECT_EQ(step(), -99);
    // The machine still reports Japanese, but the box follows the interface language set after the
    // machine was made.
    EXPECT_EQ(m.isEnglish(), 0);
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].caption, u"OS: Error on COMET2 Execution."_s);
    EXPECT_EQ(boxes.texts[0],
              u"Termination of COMET2！ Out-of-memory in Stack Area.\n\n"
              u"The Stack Area is set between #FFFF=65535(dec) and #FE3D=65085.   "
              u"It is 450 words in all.\n\nYour program was going to access a memory beyoud this "
              u"stack area.\nA small OS(Operating System) has terminated the machine.\nOtherwise, "
              u"the comet2 will go out of control.\nYou might reduce the number of PUSH, POP, or "
              u"CALL in your code.\n\n  0EA42040\nSetMinStackPointerAndPanel(), GetSetMain"_s);
    // Deleting the machine tells the overflow once more, with its own tag.
    machine.reset();
    ASSERT_EQ(boxes.texts.size(), 2);
    EXPECT_TRUE(boxes.texts[1].endsWith(
        u"  0EA42040\nSetMinStackPointer(), GetSetMain,\n\n93484868 in ~comet2(), mComet3"_s));
}
} // namespace
