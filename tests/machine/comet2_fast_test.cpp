// Tests of the fast and risky fast-run loops: program ends, guards, stops and the Esc flag.
#include "foundation/run_state.h"
#include "machine/machine_fixture.h"
#include "support/fast_run_fixture.h"

#include <QCoreApplication>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

using FastRunTest = FastRunFixture<MachineFixture>;

// run() takes the loop from the test parameter. The word 0x8800 at 2 ends the run with 0 and no
// box, and GR2 staying 0 shows that nothing after that word ran.
TEST_P(FastRunTest, ExitEndsWithoutABox)
{
    comet2& m = newMachine();
    load(0, {0x1210, 7, 0x8800, 0x1220, 9});
    m.SetPR(0);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(m.GetRegVal(1), 7);
    EXPECT_EQ(m.GetRegVal(2), 0);
    EXPECT_TRUE(boxes.texts.isEmpty());
}

// Two stores to 6700, past max memory 9, give a single warning box, and the store to 6800 stops
// the run with a second box. The run is back at Ready, with PR on 7, the address word of the ST at
// 6.
TEST_P(FastRunTest, StoreBeyondTheProgramsWarnsOnceAndStoreAtTheEndStops)
{
    comet2& m = newMachine();
    // ST GR1,6700 twice, then ST GR1,6800.
    load(0, {0x1210, 3, 0x1110, 6700, 0x1110, 6700, 0x1110, 6800, 0x8100});
    m.set_max_memory(9, QString());
    m.SetPR(0);
    currentRunState().place(Work::FastRun);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(m.GetMryVal(6700), 3);
    ASSERT_EQ(boxes.texts.size(), 2);
    EXPECT_TRUE(boxes.texts[0].contains(u"6700"_s));
    EXPECT_TRUE(boxes.texts[1].contains(u"6800"_s));
    EXPECT_EQ(currentRunState().AtWork(), Work::Ready);
    EXPECT_EQ(m.GetPR(), 7);
}

// Each SP is outside the stack area, above or below it. Whatever the instruction, the run must end
// with a box.
TEST_P(FastRunTest, HandSetStackPointersStopWithoutReachingPastTheArea)
{
    struct Case {
        int sp;
        std::initializer_list<int> words;
    };
    // POP at #10000 and far below the area; CALL above the area; PUSH far below it.
    for (const Case& c : {Case{0x10000, {0x7110}}, Case{0x100, {0x7110}},
                          Case{0x10005, {0x8000, 0}}, Case{0x100, {0x7000, 0}}}) {
        boxes.texts.clear();
        comet2& m = newMachine();
        load(0, c.words);
        m.SetPR(0);
        m.SetSP(c.sp);
        run();
        EXPECT_FALSE(boxes.texts.isEmpty()) << c.sp;
    }
}

// LD r1,r2 with a register field of 8 is refused before it runs. The one box's text differs by
// loop, and address 0 gets no count.
TEST_P(FastRunTest, RegisterFieldAboveGR7Stops)
{
    comet2& m = newMachine();
    load(0, {0x1480, 0x8100});
    m.SetPR(0);
    EXPECT_EQ(run(), 0);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].contains(GetParam() == Loop::Fast ? u"mRunJf"_s : u"2069F674"_s));
    EXPECT_EQ(m.GetExecCount(0), 0);
}

TEST_P(FastRunTest, ProgramRegisterOutsideMemoryStops)
{
    // Both PRs stop the run, the one above memory (6801) and the one below it (-3), each with one
    // box and run state 's'.
    for (int pr : {6801, -3}) {
        boxes.texts.clear();
        comet2& m = newMachine();
        m.SetPR(pr);
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(boxes.texts.size(), 1) << pr;
        EXPECT_EQ(m.GetRunState(), 's');
    }
}

// JUMP #FFFF runs and sets PR, then the loop stops before the next instruction, with two clocks
// counted.
TEST_P(FastRunTest, JumpOutsideMemoryStopsBeforeTheNextInstruction)
{
    comet2& m = newMachine();
    load(0, {0x6400, 0xFFFF});
    m.SetPR(0);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(m.GetPR(), 0xFFFF);
    EXPECT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(m.GetClockCount(), 2);
}

// Each TEST_P above runs once per loop, named by loopName.
INSTANTIATE_TEST_SUITE_P(BothLoops, FastRunTest, ::testing::Values(Loop::Fast, Loop::Risky),
                         loopName);

using FastRunOnlyTest = FastRunTest;

TEST_F(FastRunOnlyTest, XorReadsTwoWordsFurtherOnlyInTheRiskyRun)
{
    // An XOR of 6796 stops the fast loop with a box and leaves the RET at 2 uncounted. The risky
    // loop reads the word and runs the RET.
    for (Loop loop : {Loop::Fast, Loop::Risky}) {
        boxes.texts.clear();
        comet2& m = newMachine();
        // XOR GR1,6796; RET.
        load(0, {0x3210, 6796, 0x8100});
        m.SetPR(0);
        EXPECT_EQ(run(loop), 0);
        EXPECT_EQ(boxes.texts.size(), loop == Loop::Fast ? 1 : 0);
        EXPECT_EQ(m.GetExecCount(2), loop == Loop::Fast ? 0 : 1);
    }
    // Beyond 6797 both stop.
    boxes.texts.clear();
    comet2& m = newMachine();
    load(0, {0x3210, 6798, 0x8100});
    m.SetPR(0);
    m.RunRiskyFast();
    EXPECT_EQ(boxes.texts.size(), 1);
}

// The Esc flag is set before the run. The fast loop stops at once with the box, leaving GR1 at 0
// and state 's'. The risky loop runs the program through, and the LAD sets GR1 to 1.
TEST_F(FastRunOnlyTest, EscFlagStopsOnlyTheFastRun)
{
    for (Loop loop : {Loop::Fast, Loop::Risky}) {
        boxes.requests.clear();
        comet2& m = newMachine();
        load(0, {0x1210, 1, 0x8100});
        m.SetPR(0);
        currentRunState().escPressed();
        run(loop);
        if (loop == Loop::Fast) {
            ASSERT_EQ(boxes.requests.size(), 1);
            EXPECT_EQ(boxes.requests[0].text,
                      u"「Esc」　キイが押されたので、\n「高速実行」を 安全 に強制終了します。\n"
                      u"強制終了までの演算結果は有効です。\nメモリとレジスタの内容をご覧ください。"
                      u"\nFD78854A"_s);
            EXPECT_EQ(boxes.requests[0].caption, u"強制 終了"_s);
            EXPECT_EQ(m.GetRegVal(1), 0);
            EXPECT_EQ(m.GetRunState(), 's');
        } else {
            EXPECT_TRUE(boxes.requests.isEmpty());
            EXPECT_EQ(m.GetRegVal(1), 1);
        }
    }
}

TEST_F(FastRunOnlyTest, EscBoxInEnglish)
{
    view.setLanguage(1);
    comet2& m = newMachine();
    m.SetPR(0);
    currentRunState().escPressed();
    m.RunJf();
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(
        boxes.requests[0].text,
        u"Esc key was pressed.\nIt has forced to terminate the comet2.\nAll the results are "
        u"valid in the memory area.\nAll the values of registers are also valid.\nFD78854B"_s);
    EXPECT_EQ(boxes.requests[0].caption, u"Termination of the comet2"_s);
}

// A close of the main window stops the run as Esc does, and its box says the window was
// closed.
TEST_F(FastRunOnlyTest, StopBoxSaysThatTheWindowWasClosed)
{
    // lang 1 selects the English box and lang 0 the Japanese one.
    const struct {
        int lang;
        QString text;
        QString caption;
    } cases[] = {
        {1,
         u"The window was closed.\nIt has forced to terminate the comet2.\n"
         u"Vorkenta will close after this."_s,
         u"Termination of the comet2"_s},
        {0,
         u"ウィンドウが閉じられたので、\n「高速実行」を 安全 に強制終了します。\n"
         u"このあと Vorkenta を終了します。"_s,
         u"強制 終了"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        boxes.requests.clear();
        view.setLanguage(c.lang);
        comet2& m = newMachine();
        load(0, {0x1210, 1, 0x8100});
        m.SetPR(0);
        // Marked before the run starts, so the run stops before the LAD, as with Esc.
        currentRunState().windowClosedDuringFastRun();
        m.RunJf();
        ASSERT_EQ(boxes.requests.size(), 1);
        EXPECT_EQ(boxes.requests[0].text, c.text);
        EXPECT_EQ(boxes.requests[0].caption, c.caption);
        EXPECT_EQ(m.GetRegVal(1), 0);
        EXPECT_EQ(m.GetRunState(), 's');
    }
}

// An endless loop is broken by an Esc that arrives through the event loop while it runs.
TEST_F(FastRunOnlyTest, EscArrivingDuringAnEndlessLoopBreaksIt)
{
    comet2& m = newMachine();
    // ADDA GR1,GR0 then JUMP 0 form a loop that only an outside stop can end.
    load(0, {0x2410, 0x6400, 0});
    m.SetPR(0);
    bool haultWhileRunning = false;
    // Fires at the loop's first look at the event queue, whenever that comes.
    QTimer::singleShot(0, [&] {
        // Captured from inside the run, where haultEnabled must be true; after the run it must be
        // false again.
        haultWhileRunning = view.haultEnabled;
        currentRunState().escPressed();
    });
    EXPECT_EQ(m.RunJf(), 0);
    EXPECT_TRUE(haultWhileRunning);
    EXPECT_FALSE(view.haultEnabled);
    EXPECT_EQ(boxes.texts.size(), 1);
    // Over a thousand clocks show the loop ran many instructions before the Esc was handled.
    EXPECT_GT(m.GetClockCount(), 1000);
}

} // namespace
