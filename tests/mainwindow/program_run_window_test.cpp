// The window side of the machine tests: what a run shows in the window around it.
#include "machine/word_text.h"
#include "support/window_machine_fixture.h"

using namespace Qt::StringLiterals;

namespace {

using ProgramInTheWindow = WindowMachineFixture;

// Adds 5 + 4 + 3 + 2 + 1 in a subroutine that takes the counter through the
// stack, stores the sum and the sum shifted left by two, and returns to the OS.
//
//  0  LAD  GR1,5          12 SLL  GR2,2
//  2  LAD  GR2,0          14 ST   GR2,RES2
//  4  LOOP CALL SUB       16 RET
//  6  SUBA GR1,ONE        20 SUB  PUSH 0,GR1
//  8  JNZ  LOOP           22 POP  GR3
// 10  ST   GR2,RES        23 ADDA GR2,GR3
//                         24 RET
// 30 ONE DC 1;  31 RES DS 1;  32 RES2 DS 1
TEST_F(ProgramInTheWindow, LoopWithSubroutineRunsToItsEnd)
{
    int ended = 0;
    controller->onShowAutoCloseMsg = [&](const QString&, const QString&, int) { ++ended; };
    comet2& m = newMachine();
    load(0, {0x1210, 5, 0x1220, 0, 0x8000, 20, 0x2110, 30, 0x6200, 4, 0x1120, 31, 0x5220, 2, 0x1120,
             32, 0x8100});
    load(20, {0x7001, 0, 0x7130, 0x2423, 0x8100});
    load(30, {1, 0, 0});
    m.set_max_memory(33, QString());
    m.DspMryStrGrid();
    startAt(0);
    controller->SetClockCount(0);

    int result = 0;
    int steps = 0;
    while ((result = step()) == 0 && steps < 1000)
        ++steps;

    EXPECT_EQ(result, -1);
    EXPECT_EQ(ended, 1);
    // 2 LADs, 5 loops of CALL, PUSH, POP, ADDA, RET, SUBA, JNZ, then ST, SLL, ST, RET.
    EXPECT_EQ(controller->GetClockCount(), 2 + 5 * 7 + 4);
    EXPECT_EQ(m.GetRegVal(1), 0);
    EXPECT_EQ(m.GetRegVal(2), 60);
    EXPECT_EQ(m.GetRegVal(3), 1);
    EXPECT_EQ(m.GetMryVal(31), 15);
    EXPECT_EQ(m.GetMryVal(32), 60);
    EXPECT_EQ(m.GetSP(), 0xFFFF);
    EXPECT_EQ(m.GetOS(QString()), 0);
    EXPECT_EQ(m.GetZFlag(), 0);
    EXPECT_EQ(m.GetSFlag(), 0);

    EXPECT_EQ(mry()->cell(memgrid::kWordCol, 31), u"    : #000F:    15:    +15: "_s);
    EXPECT_EQ(mry()->cell(memgrid::kBinCol, 32), u" 0000 0000 0011 1100: "_s);
    EXPECT_EQ(mry()->cell(memgrid::kCountCol, 20), u"5"_s);
    EXPECT_EQ(mry()->cell(memgrid::kCountCol, 16), u"1"_s);
    EXPECT_EQ(reg()->cell(reggrid::kValueCol, reggrid::kGR0Row + 2), wordtext::wordColumnText(60));
    EXPECT_EQ(reg()->cell(reggrid::kValueCol, reggrid::kSPRow), spValueText(0xFFFF));
    // The last CALL left its return address and the last PUSH the counter 1.
    EXPECT_EQ(stack()->cell(memgrid::kWordCol, 0xFFFE - 65036), wordtext::wordColumnText(6));
    EXPECT_EQ(stack()->cell(memgrid::kWordCol, 0xFFFD - 65036), wordtext::wordColumnText(1));
    EXPECT_EQ(controller->GetMinStackPointer(), 0xFFFD);
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.value(0).toStdString();

    machine.reset();
    // A finished run leaves the registers in the compact form.
    EXPECT_EQ(reg()->cell(reggrid::kValueCol, reggrid::kGR0Row + 2), grCompactValueText(60));
}

} // namespace
