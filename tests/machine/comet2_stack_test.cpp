// Tests of the machine stack: push, pop, call and return, overflow, bounds and the stack grid.
#include "machine/machine_fixture.h"
#include "machine/word_text.h"

using namespace Qt::StringLiterals;

namespace {

using StackTest = MachineFixture;

// Row of the stack grid that shows an address.
int stackRow(int address)
{
    // Slot k lies at address 0xFFFF - k. The grid tests expect slot 0 in row 499 and slot 499 in
    // row 0, so the rows run upward from kStackGridFirstAdr to 0xFFFF.
    return address - comet2::kStackGridFirstAdr;
}

// PUSH adr; JUMP back to it: every other step pushes once more.
constexpr int kPush = 0x7000;
constexpr int kJumpTo = 0x6400;

// A new machine's SP is 0xFFFF. A PUSH first lowers it to 0xFFFE, then stores into slot 0xFFFF -
// 0xFFFE = 1, shown in that address's row.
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

// The effective address 3 + 0xFFFF wraps to 2 in 16 bits before it is pushed.
TEST_F(StackTest, PushStoresTheSixteenBitEffectiveAddress)
{
    comet2& m = newMachine();
    m.SetRegWord(1, 0xFFFF);
    load(0, {0x7001, 3});
    startAt(0);
    ASSERT_EQ(step(), 0);
    EXPECT_EQ(m.GetStackSlot(1), 2);
}

TEST_F(StackTest, PopOverTextInEnglish)
{
    view.lang = 1;
    comet2& m = newMachine();
    m.SetSP(0x10005);
    // Called directly with SP 65541, above #FFFF. It returns 0, and the argument "T" ends the
    // text.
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

// A POP with SP below the area is refused before reading, leaving SP and GR1 unchanged. A negative
// SP is refused the same way.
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

// With the count from SetOS at 1, the RET returns to the address in slot 0 instead of ending the
// program, leaving SP at 0x10000 and the count at 0. The PUSH at 20 then lowers SP to 0xFFFF and
// refills slot 0, shown in row 499.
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

// With SP at 0x10000 or 0xFE0A, both outside the area, RET stops without changing PR or SP, but
// the count from SetOS still falls from 2 to 1.
TEST_F(StackTest, RetWithSPOutsideTheAreaStopsWithPRAndSPKept)
{
    struct Case {
        int sp;
        bool english;
        const char16_t* spText;
    };
    // spText is SP as the box prints it, its low four hex digits, so 0x10000 shows as 0000.
    const Case cases[] = {{0x10000, false, u"0000"}, {0xFE0A, true, u"FE0A"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sp);
        view.lang = c.english ? 1 : 0;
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

// CALL 30 at 10 pushes 12, the address after its two words, into slot 1 and raises the count to 1.
// RET pops 12 back into PR and restores SP 0xFFFF and a count of 0.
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

// SetStackArea called on its own lowers SP from 0xFE3D to 0xFE3C, slot 451, and returns kStopCode.
// The box names the instruction at PR - 1 = 100, #0064.
TEST_F(StackTest, StackFullBoxOfTheStoreItself)
{
    comet2& m = newMachine();
    m.SetSP(0xFE3D);
    load(100, {0x7000, 1});
    m.SetPR(101);
    EXPECT_EQ(m.SetStackArea(), kStopCode);
    EXPECT_EQ(m.GetSP(), 0xFE3C);
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].caption, u"OS: COMET2 の実行時エラー"_s);
    EXPECT_EQ(boxes.texts[0], u"スタックエリア（このシミュレータでは 450 個）をこえてスタックしよう"
                              u"としたので\n実行を中止しました。#0064=Dec100番地の実行で発生。"_s);
}

// PushReturnAdr lowers SP and stores PR + 1. From SP 0xFE0B it reaches slot 501, past slot 500, so
// slot 500 keeps 9 while PR still moves from 5 to 6. From 0xFE0C the slot is 500, and it stores 6
// + 1 = 7.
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

TEST_F(StackTest, ForcedAccessIsBoundChecked)
{
    comet2& m = newMachine();
    // Slots run from 0 to 500, so -1 and 501 are refused with -11 and -22 and a box. Slot 500
    // takes 70000 unchanged but has no grid row, so row 0 keeps its text.
    EXPECT_EQ(m.SetStackAreaValAtAdrByForce(5, -1), -11);
    EXPECT_EQ(m.SetStackAreaValAtAdrByForce(5, 501), -22);
    const QString cell = stack()->cell(memgrid::kWordCol, 0);
    EXPECT_EQ(m.SetStackAreaValAtAdrByForce(70000, 500), 0);
    EXPECT_EQ(m.GetStackAreaVal(500), 70000);
    EXPECT_EQ(stack()->cell(memgrid::kWordCol, 0), cell);
    // Outside 0 to 500, GetStackAreaVal gives 0 with a box, while GetStackSlot gives 0 silently,
    // hence four texts.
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

// Each slot k from 0 to 500 gets 3k. After DspStackArea, row 499 shows slot 0, row 0 shows slot
// 499 = 1497, and the row of 0xFFF0 shows slot 15 = 45.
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

} // namespace
