// Tests of the machine stack: push, pop, call and return, overflow, bounds and the stack grid.
#include "machine/machine_fixture.h"
#include "machine/word_text.h"

using namespace Qt::StringLiterals;

namespace {

using StackTest = MachineFixture;

// Row of the stack grid that shows an address.
int stackRow(int address)
{
    return address - comet2::kStackGridFirstAdr;
}

// PUSH adr; JUMP back to it: every other step pushes once more.
constexpr int kPush = 0x7000;
constexpr int kJumpTo = 0x6400;

TEST_F(StackTest, FourHundredFiftiethPushStopsOnTheMinimum)
{
    comet2& m = newMachine();
    load(0, {kPush, 0x1234, kJumpTo, 0});
    startAt(0);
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
    controller->StackAreaOffsetPoint = 0xFE3E;
    comet2& m = newMachine();
    // The machine speaks Japanese; the interface has turned English since.
    controller->Language = 1;
    load(0, {0x7000, 0});
    startAt(0);
    EXPECT_EQ(step(), -99);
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

TEST_F(StackTest, FirstPushFillsSlotOneAndItsRow)
{
    comet2& m = newMachine();
    load(0, {0x7000, 0xABCD});
    startAt(0);
    ASSERT_EQ(step(), 0);
    EXPECT_EQ(m.GetSP(), 0xFFFE);
    EXPECT_EQ(m.GetStackSlot(1), 0xABCD);
    EXPECT_EQ(stack()->cell(memgrid::kWordCol, stackRow(0xFFFE)), wordtext::wordColumnText(0xABCD));
    EXPECT_EQ(reg()->cell(reggrid::kValueCol, reggrid::kSPRow), spValueText(0xFFFE));
    EXPECT_EQ(m.GetPR(), 2);
}

TEST_F(StackTest, PushStoresTheSixteenBitEffectiveAddress)
{
    comet2& m = newMachine();
    m.SetRegWord(1, 0xFFFF);
    load(0, {0x7001, 3});
    startAt(0);
    ASSERT_EQ(step(), 0);
    EXPECT_EQ(m.GetStackSlot(1), 2);
}

TEST_F(StackTest, PopEmptiesSlotZeroOnlyOnce)
{
    comet2& m = newMachine();
    m.SetStackAreaValAtAdrByForce(-7, 0);
    load(0, {0x7120, 0x7120});
    startAt(0);
    ASSERT_EQ(step(), 0);
    EXPECT_EQ(m.GetRegVal(2), -7);
    EXPECT_EQ(m.GetSP(), 0x10000);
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

TEST_F(StackTest, PopOverTextInEnglish)
{
    controller->Language = 1;
    comet2& m = newMachine();
    m.SetSP(0x10005);
    EXPECT_EQ(m.PopOverMsg(u"T"_s), 0);
    EXPECT_EQ(boxes.requests[0].caption, u"OS: COMET2 Runtime Error"_s);
    EXPECT_EQ(boxes.texts[0],
              u"OS: The comet2 was terminated.\nWhy has the comet2 stopped?  Because an abnormal "
              u"value of the stack pointer SP (#FFFF < SP) has been detected.\nStack "
              u"Pointer(SP)=65541 (on execution of POP instruction)\nSo the small OS has made the "
              u"comet2 stop running.\nThe number of PUSH and the number of POP are usually the "
              u"same.  But the number of POP might be larger than that of PUSH in your CASL2 "
              u"code.\nIt would be better for you to review your source code again.\nPOP,  "
              u"B3F694DB  T"_s);
}

TEST_F(StackTest, PopWithAnSPBelowTheAreaStopsInsteadOfReadingPastIt)
{
    comet2& m = newMachine();
    m.SetSP(0xFE00);
    load(0, {0x7110});
    startAt(0);
    EXPECT_EQ(step(), -99);
    EXPECT_EQ(m.GetSP(), 0xFE00);
    EXPECT_EQ(m.GetRegVal(1), 0);
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].caption, u"OS: comet2 実行時エラー"_s);
    m.SetSP(-5);
    startAt(0);
    EXPECT_EQ(step(), -99);
}

TEST_F(StackTest, RetFromSPFFFFPopsSlotZeroAndAPushRefillsIt)
{
    comet2& m = newMachine();
    m.SetOS(1, QString());
    m.SetStackAreaValAtAdrByForce(20, 0);
    load(0, {0x8100});
    load(20, {0x7000, 0x5555});
    startAt(0);
    ASSERT_EQ(step(), 0);
    EXPECT_EQ(m.GetPR(), 20);
    EXPECT_EQ(m.GetSP(), 0x10000);
    EXPECT_EQ(m.GetOS(QString()), 0);
    ASSERT_EQ(step(), 0);
    EXPECT_EQ(m.GetSP(), 0xFFFF);
    EXPECT_EQ(m.GetStackSlot(0), 0x5555);
    EXPECT_EQ(stack()->cell(memgrid::kWordCol, 499), wordtext::wordColumnText(0x5555));
}

TEST_F(StackTest, RetWithSPOutsideTheAreaStopsWithPRAndSPKept)
{
    struct Case {
        int sp;
        bool english;
        const char16_t* spText;
    };
    const Case cases[] = {{0x10000, false, u"0000"}, {0xFE0A, true, u"FE0A"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sp);
        controller->Language = c.english ? 1 : 0;
        comet2& m = newMachine();
        boxes.requests.clear();
        m.SetOS(2, QString());
        m.SetSP(c.sp);
        load(0, {0x0000, 0x8100});
        startAt(0);
        ASSERT_EQ(step(), 0);
        EXPECT_EQ(step(), -99);
        EXPECT_EQ(m.GetPR(), 1);
        EXPECT_EQ(m.GetSP(), c.sp);
        EXPECT_EQ(m.GetOS(QString()), 1);
        ASSERT_EQ(boxes.requests.size(), 1);
        if (c.english) {
            EXPECT_EQ(boxes.requests[0].caption, u"OS: comet2 Runtime Error"_s);
            EXPECT_EQ(boxes.requests[0].text,
                      u"Stack Pointer SP = #FE0A\nThe comet2 is terminated. The range of the "
                      u"Stack Area is between #FE0B and #FFFF. Your program was going to access "
                      u"an address beyond the stack area in memory. The numbers of RPUSH and "
                      u"RPOP are usually the same in a program.  A difference between RPUSH and "
                      u"RPOP in number could cause this Runtime Error.\ncomet2::ret581();   "
                      u"E798967B"_s);
        } else {
            EXPECT_EQ(boxes.requests[0].caption, u"OS: comet2 実行時エラー"_s);
            EXPECT_TRUE(boxes.requests[0].text.startsWith(
                u"スタックポインター SP = ＃"_s + QString::fromUtf16(c.spText) +
                u"\n中止：このシュミレータで用意しているスタックエリアの範囲\n＃FE0B から "
                u"＃FFFF までの合計 500 個を超えて\nアクセスしようとしたので COMET2 の実行を中止"
                u"しました。"_s));
            EXPECT_TRUE(boxes.requests[0].text.endsWith(u"comet2::ret581();   E798967A"_s));
        }
    }
}

TEST_F(StackTest, CallPushesTheReturnAddressAndRetComesBack)
{
    comet2& m = newMachine();
    load(10, {0x8000, 30, 0x0000});
    load(30, {0x8100});
    startAt(10);
    ASSERT_EQ(step(), 0);
    EXPECT_EQ(m.GetPR(), 30);
    EXPECT_EQ(m.GetOS(QString()), 1);
    EXPECT_EQ(m.GetSP(), 0xFFFE);
    EXPECT_EQ(m.GetStackSlot(1), 12);
    EXPECT_EQ(stack()->cell(memgrid::kWordCol, stackRow(0xFFFE)), wordtext::wordColumnText(12));
    ASSERT_EQ(step(), 0);
    EXPECT_EQ(m.GetPR(), 12);
    EXPECT_EQ(m.GetSP(), 0xFFFF);
    EXPECT_EQ(m.GetOS(QString()), 0);
}

TEST_F(StackTest, CallWithSPAboveTheAreaStopsWithTwoBoxes)
{
    comet2& m = newMachine();
    m.SetSP(0x10001);
    load(0, {0x8000, 30});
    startAt(0);
    EXPECT_EQ(step(), -99);
    EXPECT_EQ(m.GetSP(), 0x10000);
    ASSERT_EQ(boxes.requests.size(), 2);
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

TEST_F(StackTest, PushWithSPAboveTheAreaStops)
{
    comet2& m = newMachine();
    m.SetSP(0x10002);
    load(0, {0x7000, 1});
    startAt(0);
    EXPECT_EQ(step(), -99);
    EXPECT_EQ(boxes.texts,
              QStringList{u"実行時エラー!実行途中中止\n\nSetStackArea();\nStackArea"_s});
}

TEST_F(StackTest, StackFullBoxOfTheStoreItself)
{
    comet2& m = newMachine();
    m.SetSP(0xFE3D);
    load(100, {0x7000, 1});
    m.SetPR(101);
    EXPECT_EQ(m.SetStackArea(), -995);
    EXPECT_EQ(m.GetSP(), 0xFE3C);
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].caption, u"OS: COMET2 の実行時エラー"_s);
    EXPECT_EQ(boxes.texts[0], u"スタックエリア（このシミュレータでは 450 個）をこえてスタックしよう"
                              u"としたので\n実行を中止しました。#0064=Dec100番地の実行で発生。"_s);
}

TEST_F(StackTest, ReturnAddressBelowTheAreaIsNotStored)
{
    comet2& m = newMachine();
    m.SetStackAreaValAtAdrByForce(9, 500);
    m.SetSP(0xFE0B);
    m.SetPR(5);
    EXPECT_EQ(m.PushReturnAdr(), 0);
    EXPECT_EQ(m.GetSP(), 0xFE0A);
    EXPECT_EQ(m.GetPR(), 6);
    EXPECT_EQ(m.GetStackSlot(500), 9);
    m.SetSP(0xFE0C);
    EXPECT_EQ(m.PushReturnAdr(), 0);
    EXPECT_EQ(m.GetStackSlot(500), 7);
}

TEST_F(StackTest, StackPanelIsRaisedOncePerMachine)
{
    auto* panel = controller->MryStackPanel;
    newMachine();
    load(0, {0x7000, 1, 0x7000, 1});
    startAt(0);
    ASSERT_EQ(step(), 0);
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

TEST_F(StackTest, ForcedAccessIsBoundChecked)
{
    comet2& m = newMachine();
    EXPECT_EQ(m.SetStackAreaValAtAdrByForce(5, -1), -11);
    EXPECT_EQ(m.SetStackAreaValAtAdrByForce(5, 501), -22);
    const QString cell = stack()->cell(memgrid::kWordCol, 0);
    EXPECT_EQ(m.SetStackAreaValAtAdrByForce(70000, 500), 0);
    EXPECT_EQ(m.GetStackAreaVal(500), 70000);
    EXPECT_EQ(stack()->cell(memgrid::kWordCol, 0), cell);
    EXPECT_EQ(m.GetStackAreaVal(501), 0);
    EXPECT_EQ(m.GetStackAreaVal(-1), 0);
    EXPECT_EQ(m.GetStackSlot(600), 0);
    EXPECT_EQ(boxes.texts,
              (QStringList{u"Error!\n\nk=-1, k < 0.\n\nSetStackAreaValAtAdrByForce();\nStackArea"_s,
                           u"Error!\n\nk=501,  MaxStackArea < k\n\nSetStackAreaAtAdrByForce();\n"
                           u"StackArea"_s,
                           u"Serious Error:\nMaxStackArea < index.\nGetStackAreaVal(index);\n"
                           u"StackArea."_s,
                           u"Serious Error:\nMaxStackArea < index.\nGetStackAreaVal(index);\n"
                           u"StackArea."_s}));
}

TEST_F(StackTest, StackGridShowsEverySlotInTheRowOfItsAddress)
{
    comet2& m = newMachine();
    for (int k = 0; k <= 500; ++k)
        m.SetStackAreaValAtAdrByForce(k * 3, k);
    m.DspStackArea();
    EXPECT_EQ(stack()->cell(memgrid::kWordCol, 499), wordtext::wordColumnText(0));
    EXPECT_EQ(stack()->cell(memgrid::kWordCol, 0), wordtext::wordColumnText(499 * 3));
    EXPECT_EQ(stack()->cell(memgrid::kWordCol, stackRow(0xFFF0)), wordtext::wordColumnText(15 * 3));
}

TEST_F(StackTest, MinimumIsKeptAcrossMachinesUntilReset)
{
    newMachine();
    EXPECT_EQ(controller->SetMinStackPointer(65100, u"a"_s), 0);
    EXPECT_EQ(controller->GetMinStackPointer(), 65100);
    EXPECT_EQ(controller->SetMinStackPointer(65200, u"b"_s), 0);
    EXPECT_EQ(controller->GetMinStackPointer(), 65100);
    timer->start();
    EXPECT_EQ(controller->SetMinStackPointer(65085, u"c"_s), 1);
    EXPECT_FALSE(timer->isActive());
    EXPECT_TRUE(
        boxes.texts.last().endsWith(u"\n0EA4203F SetMinStackPointer(), GetSetMain,\n\nc"_s));
    newMachine();
    EXPECT_EQ(controller->GetMinStackPointer(), 0xFFFF);
}

} // namespace
