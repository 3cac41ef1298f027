// The window side of the machine tests: what a run shows in the window around it.
#include "support/fast_run_fixture.h"
#include "support/window_machine_fixture.h"

#include <QCoreApplication>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

class FastRunTest : public FastRunFixture<WindowMachineFixture> {
protected:
    FastRunTest()
    {
        // The button gets its name before BindFormControls, so the binding finds it. It starts
        // disabled, so the tests can check that the run leaves it that way.
        hault = new QToolButton(&form);
        hault->setObjectName(u"HaultToolButton"_s);
        controller->BindFormControls(&form);
        // Known title prefixes let the tests match the start of the window title.
        controller->Comet2Title = u"COMET2 Vorkenta   "_s;
        controller->FullTitlePrefix = u"CASL2/COMET2 Vorkenta   "_s;
        hault->setEnabled(false);
    }

    // The sum program of the step tests: 5 + 4 + 3 + 2 + 1 through a subroutine
    // that takes each count through the stack.
    void loadSumProgram()
    {
        load(0, {0x1210, 5, 0x1220, 0, 0x8000, 20, 0x2110, 30, 0x6200, 4, 0x1120, 31, 0x5220, 2,
                 0x1120, 32, 0x8100});
        load(20, {0x7001, 0, 0x7130, 0x2423, 0x8100});
        load(30, {1, 0, 0});
        // Limits the program to addresses 0 to 32; the last result is stored at 32.
        machine->set_max_memory(33, QString());
    }

    QToolButton* hault = nullptr;
};

TEST_P(FastRunTest, SumProgramRunsToItsEndWithoutDisplays)
{
    comet2& m = newMachine();
    loadSumProgram();
    m.SetPR(0);

    EXPECT_EQ(run(), 0);

    // Two set-up instructions, seven for each of the five counts and four to store the results: 2
    // + 35 + 4 = 41 clocks.
    EXPECT_EQ(m.GetClockCount(), 2 + 5 * 7 + 4);
    EXPECT_EQ(m.GetRegVal(2), 60);
    EXPECT_EQ(m.GetMryVal(31), 15);
    EXPECT_EQ(m.GetMryVal(32), 60);
    EXPECT_EQ(m.GetSP(), 0xFFFF);
    EXPECT_EQ(m.GetExecCount(20), 5);
    EXPECT_EQ(m.GetExecCount(16), 1);
    // The CALL's return address and the subroutine's PUSH take SP two words down, to 0xFFFD.
    EXPECT_EQ(controller->GetMinStackPointer(), 0xFFFD);
    // Nothing was shown while it ran.
    EXPECT_TRUE(mry()->cell(memgrid::kCountCol, 20).isEmpty());
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.value(0).toStdString();
    EXPECT_TRUE(windowTitle().startsWith(u"CASL2/COMET2 Vorkenta   "_s));
    EXPECT_TRUE(windowTitle().contains(u"   実行終了     "_s)) << windowTitle().toStdString();
    EXPECT_FALSE(hault->isEnabled());
}

TEST_P(FastRunTest, UnregisteredCodeStopsWithItsTag)
{
    comet2& m = newMachine();
    load(0, {0x0000, 0x0900});
    m.SetPR(0);
    EXPECT_EQ(run(), 1);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].endsWith(u"\n8EAC5BF5"_s));
    EXPECT_EQ(m.GetRunState(), 's');
    // The expected title depends on the loop, with one further text accepted for either loop.
    EXPECT_TRUE(windowTitle().contains(GetParam() == Loop::Fast ? u"Termination of the comet2"_s
                                                                : u"The comet2 is terminated."_s) ||
                windowTitle().contains(u"演算実行 -> 中止  "_s));
}

TEST_P(FastRunTest, PushOverflowReturnsAtOnce)
{
    comet2& m = newMachine();
    // PUSH 0 then JUMP back: the area fills up.
    load(0, {0x7000, 0, 0x6400, 0});
    m.SetPR(0);
    // PUSH and JUMP repeat until the stack is full; the fast run then returns 1 with a single box,
    // and SP is left at kOverflowSP.
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(m.GetSP(), comet2::kOverflowSP);
}

// Each test runs once with Loop::Fast and once with Loop::Risky, named by loopName.
INSTANTIATE_TEST_SUITE_P(BothLoops, FastRunTest, ::testing::Values(Loop::Fast, Loop::Risky),
                         loopName);

} // namespace
