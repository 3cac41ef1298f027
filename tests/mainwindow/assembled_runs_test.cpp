// Tests of running assembled programs: automatic, stepped, break points, fast runs and run times.
#include "controller/tmainform.h"
#include "dialogs/initial_values_dialog.h"
#include "dialogs/msg_form.h"
#include "foundation/run_state.h"
#include "foundation/time_vcl.h"
#include "machine/assembly_listing.h"
#include "machine/comet2.h"
#include "machine/machine_grids.h"
#include "platform/clock.h"
#include "platform/string_grid.h"
#include "support/quiet_form.h"
#include "support/run_keys.h"
#include "timemachine/run_windows.h"
#include "timemachine/tm_ctrl_box_form.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Adds 1 to 10 into GR1 and stores 55 at ANS. Addresses from the program's first
// word b: LAD b, LAD b+2, LOOP b+4 (ADDA), b+5 (LAD), b+7 (CPA), b+9 (JMI),
// b+11 (ST), b+13 (RET), ANS b+14, the literal b+15.
const QString kSumSource = u"SUM\tSTART\n"
                           u"\tLAD\tGR1,0\n"
                           u"\tLAD\tGR2,1\n"
                           u"LOOP\tADDA\tGR1,GR2\n"
                           u"\tLAD\tGR2,1,GR2\n"
                           u"\tCPA\tGR2,=11\n"
                           u"\tJMI\tLOOP\n"
                           u"\tST\tGR1,ANS\n"
                           u"\tRET\n"
                           u"ANS\tDS\t1\n"
                           u"\tEND\n"_s;
// Two LADs, ten turns of the four-instruction loop and then ST and RET. GR2 runs from 1 to 10
// before CPA against 11 stops JMI from looping back, so this is 2 + 40 + 2 = 44 instructions and
// GR1 ends at 55, which is #0037.
constexpr int kSumInstructions = 2 + 10 * 4 + 2;

// Sets GR1, GR4 (negative, so SF) and GR7, pushes one word, then ends or loops.
QString registersSource(bool endless)
{
    // LD GR4,=-1 leaves #FFFF in GR4 and sets only SF among the flags. PUSH moves SP from #FFFF to
    // #FFFE. The endless variant puts JUMP LOOP before RET, so only a halt or Esc can end that
    // run.
    return u"REGS\tSTART\n"
           u"\tLAD\tGR1,#1234\n"
           u"\tLAD\tGR7,#0042\n"
           u"\tPUSH\t#0ABC\n"
           u"\tLD\tGR4,=-1\n"_s +
           (endless ? u"LOOP\tJUMP\tLOOP\n"_s : QString()) + u"\tRET\n\tEND\n"_s;
}

// A performance counter whose every reading is step counts after the one before.
ClockSources steppingCounter(int64_t step)
{
    ClockSources sources;
    // The mutable lambda keeps its own reading count from zero, so the first reading is step, the
    // next 2*step, and so on. Returning true reports each reading as a success. With step 300'000,
    // three readings give 300'000, 600'000 and 900'000.
    sources.counter = [step, readings = int64_t{0}](int64_t* c) mutable {
        *c = ++readings * step;
        return true;
    };
    return sources;
}

class AssembledRunTest : public ::testing::Test {
    // It is copied from the shared timer object before the constructor body runs, so the
    // destructor can put back exactly what the test found.
    const CTimeVcl stampsBefore_ = *pTimeVcl;

protected:
    AssembledRunTest()
    {
        // The English menu item is chosen first, so the box texts and clock wording compared below
        // are the English ones.
        f.OnMenuItemENUClick();
        // Assembling and running save the source: into the test's own folder.
        f.SetFilenameAtPresent(q.dir.filePath(u"run.txt"_s));
        f.Memo->setPlainText(kSumSource);
    }
    ~AssembledRunTest() override
    {
        // A machine still alive (a paused or endless run) is force-stopped, so the next test
        // starts with none. MainForm itself may already be gone.
        if (MainForm && MainForm->mm)
            f.KExitActionExecute();
        // The stamps a made-up clock left would time the next test's runs against it.
        *pTimeVcl = stampsBefore_;
    }

    // Ticks of the step timer until the run ends or pauses.
    int tickToTheEnd()
    {
        // The timer handler is called directly instead of waiting on the real timer. The loop
        // stops once the machine is destroyed at the program's end or the run pauses (break point,
        // step). The 10000 cap keeps a run that never ends from hanging the test.
        int ticks = 0;
        while (MainForm->mm && currentRunState().AtWork() != Work::Paused && ticks < 10000) {
            f.uTimerTimer();
            ++ticks;
        }
        return ticks;
    }

    // Fast and Risky run the registers source to its RET; FastBrokenByEsc uses the endless source
    // and needs the halt button to stop.
    enum FastVariant { Fast, Risky, FastBrokenByEsc };

    // Assembles the registers source and runs it fast or risky; the endless variant is ended
    // by the halt button, clicked at the loop's first look at the event queue once it runs.
    void runRegistersSource(FastVariant variant)
    {
        f.Memo->setPlainText(registersSource(variant == FastBrokenByEsc));
        assemble();
        // With a zero interval the timer fires on every pass of the event queue, and the fast
        // run's loop gives the queue passes while it runs. It clicks halt only once that button is
        // enabled, that is once the run has begun.
        QTimer halt;
        halt.setInterval(0);
        QObject::connect(&halt, &QTimer::timeout, [this] {
            if (f.HaultToolButton->isEnabled())
                f.OnHaultToolButtonClick();
        });
        if (variant == FastBrokenByEsc)
            halt.start();
        if (variant == Risky)
            f.RunRiskyFastMenuItemClick();
        else
            f.RunFastActionExecute();
        // The fast-run call returns only after the run has ended, so stopping the halt timer here
        // keeps it from firing during the checks.
        halt.stop();
    }

    // The first word of the program as loaded; the words before it run as NOPs.
    int base() const
    {
        // The first address among 0 to 19 that holds 0x1210 is taken as the program's start. With
        // no machine, or no match, the last noted basePlaced is returned, so callers still get an
        // address after the run has destroyed the machine.
        for (int a = 0; a < 20; ++a)
            if (MainForm->mm && MainForm->mm->GetMryVal(a) == 0x1210)
                return a;
        return basePlaced;
    }
    // Assembles and notes where the program went.
    void assemble()
    {
        f.AssembleActionExecute();
        // Noted right after assembling, while the machine exists, because ans() and runLength()
        // are used after the end of a run, when base() could no longer look.
        basePlaced = base();
    }
    // ANS lies 14 words after the first word in kSumSource's layout, so this holds only for that
    // source.
    int ans() const { return basePlaced + 14; }
    // Instructions of a whole run, the NOPs before the program included.
    int runLength() const
    {
        // Each word from the load offset up to the program's first word runs as one NOP
        // instruction. For example, an offset of 0 and a first word at 2 give 44 + 2 = 46
        // instructions.
        return kSumInstructions + basePlaced - MainForm->GetBinCodeOffsetPoint();
    }

    QString title() const { return f.windowTitle(); }
    // Rows of the memory grid are addresses, so the word column at row ans() shows ANS.
    QString ansCell() const { return f.MryStrGrid->grid()->cell(memgrid::kWordCol, ans()); }

    int basePlaced = 0;

    // q owns the form and the captured message boxes and dialogs. f is declared after q, so it is
    // bound only once q exists.
    QuietForm q;
    TMForm& f = q.form;
};

TEST_F(AssembledRunTest, AutomaticRunGoesToItsEnd)
{
    assemble();
    f.RunAutoStepActionExecute();
    ASSERT_NE(MainForm->mm, nullptr) << q.boxes.texts.join(u"|"_s).toStdString();
    // A started automatic run reports run code 3, and 0 once it is over.
    EXPECT_EQ(runCode(currentRunState().iRunState()), 3);
    EXPECT_EQ(currentRunState().AtWork(), Work::AutoStepRun);
    EXPECT_TRUE(f.uTimer->isActive());
    EXPECT_FALSE(f.FileOpenToolButton->isEnabled());
    EXPECT_TRUE(f.Memo->isReadOnly());

    // One tick runs one instruction, so the number of ticks equals the run's length. The last
    // tick, on RET, ends the program and destroys the machine.
    EXPECT_EQ(tickToTheEnd(), runLength());
    EXPECT_EQ(MainForm->mm, nullptr);
    EXPECT_EQ(MainForm->GetClockCount(), runLength());
    EXPECT_EQ(currentRunState().RunMode(), RunPhase::Ended);
    EXPECT_EQ(runCode(currentRunState().iRunState()), 0);
    EXPECT_FALSE(f.uTimer->isActive());
    EXPECT_TRUE(f.FileOpenToolButton->isEnabled());
    EXPECT_FALSE(f.Memo->isReadOnly());
    EXPECT_FALSE(f.RunOneStepToolButton->isEnabled());
    EXPECT_TRUE(ansCell().contains(u"#0037"_s)) << ansCell().toStdString();
    EXPECT_TRUE(title().startsWith(u"COMET2 Vorkenta   "_s)) << title().toStdString();
    EXPECT_TRUE(title().contains(u"   End of the programme!   "_s)) << title().toStdString();
    EXPECT_TRUE(title().contains(u"msec"_s) || title().contains(u"second"_s));
    ASSERT_NE(MsgForm, nullptr);
    EXPECT_TRUE(MsgForm->isVisible());
    EXPECT_TRUE(MsgForm->MsgLabel1->text().startsWith(u"The program has come to an end\nin "_s));
}

TEST_F(AssembledRunTest, PauseStepResumeAndForcedStop)
{
    assemble();
    f.RunAutoStepActionExecute();
    ASSERT_NE(MainForm->mm, nullptr);
    // The loop ticks until PR reaches LOOP's ADDA at base+4.
    while (MainForm->mm->GetPR() < base() + 4)
        f.uTimerTimer();
    ASSERT_EQ(MainForm->mm->GetPR(), base() + 4);

    // During an automatic run the first one-step command only pauses it, leaving PR where it was.
    f.RunOneStepActionExecute();
    EXPECT_EQ(currentRunState().AtWork(), Work::Paused);
    EXPECT_FALSE(f.uTimer->isActive());
    EXPECT_EQ(MainForm->mm->GetPR(), base() + 4);
    EXPECT_EQ(f.StateLabel->text(), u"     Run one step (F6)"_s);
    EXPECT_TRUE(f.RunAutoStepAgainToolButton->isEnabled());

    // This step runs ADDA with GR1 = 0 and GR2 = 1, so GR1 becomes 1 and PR moves one word on.
    f.RunOneStepActionExecute();
    EXPECT_EQ(MainForm->mm->GetPR(), base() + 5);
    EXPECT_EQ(MainForm->mm->GetRegVal(1), 1);
    EXPECT_TRUE(title().contains(u"1 ステップ実行"_s)) << title().toStdString();

    f.RunAutoStepAgainActionExecute();
    EXPECT_EQ(currentRunState().AtWork(), Work::AutoStepResumed);
    EXPECT_TRUE(f.uTimer->isActive());
    EXPECT_TRUE(f.StateLabel->text().isEmpty());
    // After the resume one tick runs the two-word LAD GR2,1,GR2, moving PR from base+5 to base+7.
    f.uTimerTimer();
    EXPECT_EQ(MainForm->mm->GetPR(), base() + 7);

    // A forced stop destroys the machine but leaves the automatic-run button usable again.
    f.KExitActionExecute();
    EXPECT_EQ(MainForm->mm, nullptr);
    EXPECT_EQ(currentRunState().AtWork(), Work::Ready);
    EXPECT_EQ(runCode(currentRunState().iRunState()), 0);
    EXPECT_FALSE(f.uTimer->isActive());
    EXPECT_TRUE(title().contains(u"   Termination of the comet2   "_s)) << title().toStdString();
    EXPECT_TRUE(f.RunAutoStepToolButton->isEnabled());
}

TEST_F(AssembledRunTest, BreakPointPausesEveryTurn)
{
    assemble();
    const int jmi = basePlaced + 9;
    // A mouse-up in column 0 of the memory grid's row jmi sets the break point on the JMI word.
    MainForm->MryStrGridMouseUpExe(nullptr, 0, jmi);
    ASSERT_EQ(MainForm->GetBreakPointRow(), jmi);
    f.RunAutoStepActionExecute();
    ASSERT_NE(MainForm->mm, nullptr);
    tickToTheEnd();
    EXPECT_EQ(currentRunState().AtWork(), Work::Paused);
    ASSERT_NE(MainForm->mm, nullptr);
    // The pause comes with PR on JMI, before it runs. By then one turn has added GR2 = 1, so GR1
    // is 1.
    EXPECT_EQ(MainForm->mm->GetPR(), jmi);
    EXPECT_TRUE(title().contains(u"ブレイクポイント"_s));
    EXPECT_EQ(f.MryStrGrid->grid()->cell(0, jmi), u"BkP"_s);
    // Resumed, it stops there again on the next turn of the loop.
    f.RunAutoStepAgainActionExecute();
    // The first tick after the resume runs from the break point's address. tickToTheEnd then ticks
    // on until the next arrival there.
    f.uTimerTimer();
    tickToTheEnd();
    ASSERT_NE(MainForm->mm, nullptr);
    EXPECT_EQ(MainForm->mm->GetPR(), jmi);
    // The second turn adds GR2 = 2, so GR1 = 1 + 2 = 3.
    EXPECT_EQ(MainForm->mm->GetRegVal(1), 3);
}

TEST_F(AssembledRunTest, FastRunIsBrokenByEsc)
{
    f.Memo->setPlainText(kEndlessSource);
    // Esc is typed into the editor once the loop runs, which the enabled halt button shows.
    bool pressed = false;
    QTimer watcher;
    // Looks at every pass of the event queue, which the loop's time slices run.
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (pressed || !f.HaultToolButton->isEnabled())
            return;
        // The flag makes sure exactly one Esc is sent, however many more passes the loop makes.
        pressed = true;
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // sendEvent delivers the key press at once to the editor, inside the running loop's slice.
        QCoreApplication::sendEvent(f.Memo, &esc);
    });
    watcher.start();
    f.RunFastActionExecute();
    watcher.stop();
    EXPECT_TRUE(pressed);
    ASSERT_NE(MainForm->mm, nullptr);
    EXPECT_EQ(MainForm->mm->GetRunState(), 's');
    // More than 1000 clocks show that the endless loop really ran before Esc stopped it.
    EXPECT_GT(MainForm->GetClockCount(), 1000);
    EXPECT_TRUE(q.boxes.texts.contains(
        u"Esc key was pressed.\nIt has forced to terminate the comet2.\nAll the results are valid "
        u"in the memory area.\nAll the values of registers are also valid.\nFD78854B"_s));
    EXPECT_EQ(runCode(currentRunState().iRunState()), 0);
    EXPECT_EQ(currentRunState().AtWork(), Work::Ready);
    EXPECT_EQ(currentRunState().RunMode(), RunPhase::NoRun);
    EXPECT_EQ(currentRunState().fastRunStopAsked(), FastRunStop::None);
    // Key preview is off again after the run, so keys reach the widgets as usual.
    EXPECT_FALSE(f.GetKeyPreview());
    EXPECT_FALSE(f.HaultToolButton->isEnabled());
    EXPECT_FALSE(f.StateTimer->isActive());
    EXPECT_TRUE(f.FileOpenToolButton->isEnabled());
    ASSERT_NE(MsgForm, nullptr);
    EXPECT_TRUE(MsgForm->isVisible());
    EXPECT_EQ(MsgForm->windowTitle(), u"End of the program"_s);
}

TEST_F(AssembledRunTest, FastRunsKeepTheMachineAndSayHowLongTheyRan)
{
    struct Case {
        bool risky;
        const char16_t* box;
    };
    // The plain and risky fast runs differ only in the first words of their end box.
    for (const Case& c : {Case{false, u"The program has come to an end\nin "},
                          Case{true, u"The program has safely come to an end\nin "}}) {
        f.Memo->setPlainText(kSumSource);
        assemble();
        if (c.risky)
            f.RunRiskyFastMenuItemClick();
        else
            f.RunFastActionExecute();
        ASSERT_NE(MainForm->mm, nullptr) << c.risky;
        // The fast runs keep the machine, so ANS can be read from memory: 55.
        EXPECT_EQ(MainForm->mm->GetMryVal(ans()), 55);
        // The clock count of a fast run counts the same 44 program instructions plus the leading
        // NOPs as the stepped run.
        EXPECT_EQ(MainForm->GetClockCount(), runLength());
        EXPECT_TRUE(ansCell().contains(u"#0037"_s));
        EXPECT_TRUE(title().startsWith(u"CASL2/COMET2 Vorkenta   "_s)) << title().toStdString();
        EXPECT_TRUE(title().contains(u"   End of Run     "_s)) << title().toStdString();
        EXPECT_TRUE(
            f.jKazuLabel->text().startsWith(QString::number(runLength()) + u" clocks in "_s))
            << f.jKazuLabel->text().toStdString();
        EXPECT_TRUE(MsgForm->MsgLabel1->text().startsWith(QString::fromUtf16(c.box)));
        EXPECT_EQ(runCode(currentRunState().iRunState()), 0);
        EXPECT_EQ(currentRunState().AtWork(), Work::Ready);
        EXPECT_FALSE(f.Memo->isReadOnly());
        EXPECT_TRUE(f.RunFastToolButton->isEnabled());
        // The joined box texts are checked for Esc, since only a broken run shows the Esc message.
        EXPECT_FALSE(q.boxes.texts.join(u"|"_s).contains(u"Esc"_s));
    }
}

TEST_F(AssembledRunTest, FastRunsLeaveRegistersFlagsAndStackOnScreenHoweverTheyEnd)
{
    // Each variant reruns the source on the same form, so the screen must be refreshed whether the
    // run ends by RET or by halt.
    for (const FastVariant variant : {Fast, Risky, FastBrokenByEsc}) {
        SCOPED_TRACE(variant);
        runRegistersSource(variant);
        ASSERT_NE(MainForm->mm, nullptr);
        const comet2& m = *MainForm->mm;
        const StringGrid* regs = MainForm->RegAStrGrid;
        auto value = [&](int row) { return regs->cell(reggrid::kValueCol, row); };
        EXPECT_TRUE(value(reggrid::kGR0Row + 1).contains(u"#1234"_s))
            << value(reggrid::kGR0Row + 1).toStdString();
        // GR4 holds -1, shown as #FFFF.
        EXPECT_TRUE(value(reggrid::kGR0Row + 4).contains(u"#FFFF"_s));
        EXPECT_TRUE(value(reggrid::kGR0Row + 7).contains(u"#0042"_s));
        // PR's value is formatted as # plus four upper-case hex digits, the way the register grid
        // shows it.
        const QString pr =
            u"#"_s + QString::number(m.GetPR(), 16).toUpper().rightJustified(4, u'0');
        EXPECT_TRUE(value(reggrid::kPRRow).contains(pr)) << value(reggrid::kPRRow).toStdString();
        EXPECT_TRUE(value(reggrid::kSPRow).contains(u"#FFFE"_s));
        // flagBitsText takes OV, SF and ZF in that order, so only SF is set, by the load of -1.
        EXPECT_EQ(regs->cell(reggrid::kBinCol, reggrid::kFlagsRow), flagBitsText(0, 1, 0));
        // The stack grid's rows start at kStackGridFirstAdr, so #FFFE's row is its offset from
        // there.
        const int pushedRow = 0xFFFE - comet2::kStackGridFirstAdr;
        EXPECT_TRUE(MainForm->StackStrGrid->cell(memgrid::kWordCol, pushedRow).contains(u"#0ABC"_s))
            << MainForm->StackStrGrid->cell(memgrid::kWordCol, pushedRow).toStdString();
    }
}

// Calls SUB `depth` deep (GR1 counts the depth) with marks in GR3 and GR6; the deepest call
// either returns all the way out or loops there until halted.
QString nestedCallsSource(int depth, bool loopAtTheBottom)
{
    // GR1 counts the SUB calls: each SUB adds 1 and compares with depth, and on equality goes to
    // BOTTOM instead of calling again, so SUB is entered depth times. GR3 is set before any call
    // and GR6 only after the outermost CALL returns.
    return u"NEST\tSTART\n"
           u"\tLAD\tGR1,0\n"
           u"\tLAD\tGR3,#1234\n"
           u"\tCALL\tSUB\n"
           u"\tLAD\tGR6,#0066\n"
           u"\tRET\n"
           u"SUB\tLAD\tGR1,1,GR1\n"
           u"\tCPA\tGR1,="_s +
           QString::number(depth) +
           u"\n"
           u"\tJZE\tBOTTOM\n"
           u"\tCALL\tSUB\n"
           u"\tRET\n"_s +
           (loopAtTheBottom ? u"BOTTOM\tJUMP\tBOTTOM\n"_s : u"BOTTOM\tRET\n"_s) + u"\tEND\n"_s;
}

QString hexWord(int value)
{
    // Masking to 16 bits shows negative values in two's complement, so -1 becomes #FFFF.
    return u"#"_s + QString::number(value & 0xFFFF, 16).toUpper().rightJustified(4, u'0');
}

// The stack area holds 450 words below the system's own return address at #FFFF, so a program
// may call 449 deep; the 450th call is stopped by the machine.
TEST_F(AssembledRunTest, FastRunsOfDeepCallsShowTheMachinesRegistersAndWholeStack)
{
    enum End { Returns, Halted, StackStop };
    const struct {
        int depth;
        bool risky;
        End end;
    } cases[] = {{449, false, Returns},
                 {449, true, Returns},
                 {449, false, Halted},
                 {450, false, StackStop},
                 {450, true, StackStop}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << " risky " << c.risky << " end " << c.end);
        // Boxes from the earlier cases are dropped, so the stack message check sees only this
        // case's boxes.
        q.boxes.texts.clear();
        f.Memo->setPlainText(nestedCallsSource(c.depth, c.end == Halted));
        assemble();
        // The halt is pressed at the first look at the window after the deepest call is
        // reached, however slowly the machine gets there.
        QTimer halt;
        halt.setInterval(0);
        // Halt is clicked only once GR1 equals depth, that is once the deepest SUB spins in
        // BOTTOM's loop.
        QObject::connect(&halt, &QTimer::timeout, [&] {
            if (f.HaultToolButton->isEnabled() && MainForm->mm &&
                MainForm->mm->GetRegVal(1) == c.depth)
                f.OnHaultToolButtonClick();
        });
        if (c.end == Halted)
            halt.start();
        if (c.risky)
            f.RunRiskyFastMenuItemClick();
        else
            f.RunFastActionExecute();
        halt.stop();
        ASSERT_NE(MainForm->mm, nullptr) << q.boxes.texts.join(u"|"_s).toStdString();
        const comet2& m = *MainForm->mm;
        // GR1 is 449 in every case. Returns and Halted reach depth 449, and in the 450-deep cases
        // the 450th CALL is stopped before its SUB can add 1.
        EXPECT_EQ(m.GetRegVal(1), 449);
        EXPECT_EQ(m.GetRegVal(3), 0x1234);
        // GR6 is set only after the outermost CALL returns, so only the Returns case has #0066
        // there.
        EXPECT_EQ(m.GetRegVal(6), c.end == Returns ? 0x66 : 0);
        // At the bottom, 449 return addresses are pushed, so SP is #FFFF - 449 = #FE3E; the
        // stopped 450th call leaves it at #FE3D. Returns pops them all back to #FFFF.
        EXPECT_EQ(m.GetSP(), c.end == Returns ? 0xFFFF : 0xFFFF - 449 - (c.end == StackStop));
        EXPECT_EQ(q.boxes.texts.join(u"|"_s).contains(u"Out-of-memory in Stack Area"_s),
                  c.end == StackStop);
        const StringGrid* regs = MainForm->RegAStrGrid;
        auto value = [&](int row) { return regs->cell(reggrid::kValueCol, row); };
        EXPECT_TRUE(value(reggrid::kPRRow).contains(hexWord(m.GetPR())))
            << value(reggrid::kPRRow).toStdString();
        for (int n = 0; n < 8; ++n)
            EXPECT_TRUE(value(reggrid::kGR0Row + n).contains(hexWord(m.GetRegVal(n))))
                << n << " " << value(reggrid::kGR0Row + n).toStdString();
        EXPECT_TRUE(value(reggrid::kSPRow).contains(hexWord(m.GetSP())))
            << value(reggrid::kSPRow).toStdString();
        EXPECT_EQ(regs->cell(reggrid::kBinCol, reggrid::kFlagsRow),
                  flagBitsText(m.GetOVFlag(), m.GetSFlag(), m.GetZFlag()));
        // Every row of the stack grid shows its slot, the return addresses among them.
        int returns = 0;
        for (int row = 0; row < comet2::kStackGridRows; ++row) {
            // Rows run away from #FFFF: each row's slot is the distance of its address below
            // #FFFF.
            const int slot = 0xFFFF - (comet2::kStackGridFirstAdr + row);
            const QString cell = MainForm->StackStrGrid->cell(memgrid::kWordCol, row);
            EXPECT_TRUE(cell.contains(hexWord(m.GetStackSlot(slot))))
                << row << " " << cell.toStdString();
            if (m.GetStackSlot(slot) != 0)
                ++returns;
        }
        // The test expects at least 449 non-zero slots in every case, the Returns case included,
        // where SP is already back at #FFFF.
        EXPECT_GE(returns, 449);
    }
}

TEST_F(AssembledRunTest, FastRunsShowOneMeasuredRunTimeInTitleClockLabelAndEndBox)
{
    // Every reading of the counter is 52.86 s after the one before.
    const ClockSources previous = setClockSources(steppingCounter(52'860'000'000LL));
    for (const FastVariant variant : {Fast, Risky, FastBrokenByEsc}) {
        SCOPED_TRACE(variant);
        runRegistersSource(variant);
        // A RunTime of 52860 shows that each fast run's time spans exactly one step of the
        // counter, in milliseconds.
        EXPECT_EQ(MainForm->RunTime, 52860);
        // 52.86 seconds is shown rounded to one decimal, 52.9, the same in the title, the clock
        // label and the end box.
        EXPECT_TRUE(title().endsWith(u"   52.9 seconds"_s)) << title().toStdString();
        EXPECT_TRUE(f.jKazuLabel->text().contains(u" clocks in 52.9 seconds\n"_s))
            << f.jKazuLabel->text().toStdString();
        ASSERT_NE(MsgForm, nullptr);
        EXPECT_TRUE(MsgForm->MsgLabel1->text().endsWith(u"\nin 52.9 seconds."_s))
            << MsgForm->MsgLabel1->text().toStdString();
    }
    // The automatic-step run's title and end box tell the same time too (each step reads the
    // clock, so the figure itself is larger).
    f.Memo->setPlainText(kSumSource);
    assemble();
    f.RunAutoStepActionExecute();
    tickToTheEnd();
    EXPECT_EQ(MainForm->mm, nullptr);
    const QString box = MsgForm->MsgLabel1->text();
    // The time is cut from after "\nin " to the end, with the final period dropped: "...\nin 52.9
    // seconds." gives "52.9 seconds".
    const QString time = box.mid(box.indexOf(u"\nin "_s) + 4).chopped(1);
    EXPECT_TRUE(time.endsWith(u" seconds"_s)) << box.toStdString();
    EXPECT_TRUE(title().contains(u"   "_s + time + u"   "_s)) << title().toStdString();
    setClockSources(previous);
}

TEST_F(AssembledRunTest, EveryAssemblyTellsItsPhaseTimesEvenUnderAMillisecond)
{
    // Every reading of the counter is 0.3 ms after the one before.
    const ClockSources previous = setClockSources(steppingCounter(300'000));
    // Each phase figure is a whole number of 300 µs counter steps (2, 3 and 1). The second
    // assembly must report the same figures as the first.
    for (int assembly = 1; assembly <= 2; ++assembly) {
        assemble();
        EXPECT_TRUE(MainForm->MsgStrGrid->cell(1, 0).startsWith(
            u"Successfully Assembled!  (600 micro sec , 900 micro sec , 300 micro sec )="_s))
            << assembly << MainForm->MsgStrGrid->cell(1, 0).toStdString();
    }
    setClockSources(previous);
}

TEST_F(AssembledRunTest, AnAssemblyBringsItsFirstProgramIntoView)
{
    assemble();
    StringGrid* grid = f.MryStrGrid->grid();
    ASSERT_GT(grid->visibleRowCount(), 0);
    // The memory grid is scrolled far from the program, so the next assembly must bring it back.
    grid->setTopRow(3000);
    // Another file, opened through the Open command, then assembled.
    const QString other = q.dir.filePath(u"other.txt"_s);
    {
        QFile file(other);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kEndlessSource.toUtf8());
    }
    // The open-file chooser is replaced by a lambda that returns the other file's path, so no
    // dialog appears.
    f.files().chooseOpenFile() = [other](const FileDialogRequest&) { return other; };
    f.OnFileOpenMenuItemClick();
    ASSERT_EQ(f.Memo->toPlainText(), kEndlessSource);
    assemble();
    ASSERT_NE(MainForm->mm, nullptr);
    const int first = MainForm->GetBinCodeOffsetPoint();
    EXPECT_LE(grid->topRow(), first);
    // The first loaded word must lie among the visible rows: at or below the top row and before
    // the top row plus the visible count.
    EXPECT_LT(first, grid->topRow() + grid->visibleRowCount());
}

// Whether the label's text, wrapped at its width, fits inside it.
bool showsWholeText(const QLabel* label)
{
    const QRect room = label->contentsRect();
    const QRect need =
        QFontMetrics(label->font())
            .boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, label->text());
    return need.width() <= room.width() && need.height() <= room.height();
}

TEST_F(AssembledRunTest, TheClockLabelShowsItsWholeTextInBothLanguages)
{
    int64_t now = 0;
    ClockSources sources;
    // The counter returns whatever now holds, so Start and RunEnd see exactly the values set
    // around them.
    sources.counter = [&now](int64_t* c) {
        *c = now;
        return true;
    };
    const ClockSources previous = setClockSources(sources);
    f.show();
    const struct {
        int64_t clocks;
        int ms;
    } runs[] = {{60'261, 1}, {2'600'000'000, 43'000}, {900, 2}, {5000, 0}};
    for (const bool english : {false, true}) {
        if (english)
            f.OnMenuItemENUClick();
        else
            f.OnMenuItemJPNClick();
        EXPECT_TRUE(showsWholeText(f.jKazuLabel)) << f.jKazuLabel->text().toStdString();
        for (const auto& run : runs) {
            now = 0;
            pTimeVcl->Start();
            // RunEnd reads now = ms * 1'000'000, so the measured span is run.ms milliseconds,
            // matching the counter steps of the other tests.
            now = int64_t{run.ms} * 1'000'000;
            pTimeVcl->RunEnd();
            MainForm->SetClockCount(run.clocks);
            // The label is refilled from the set clock count and the measured time before its fit
            // is checked.
            MainForm->DspClockFrequency();
            EXPECT_TRUE(showsWholeText(f.jKazuLabel)) << f.jKazuLabel->text().toStdString();
        }
    }
    setClockSources(previous);
}

TEST_F(AssembledRunTest, InitialValuesChosenWithOkFillTheNextAssembly)
{
    // The answer runs when the dialog opens: it chooses radio items, types the fill word #1357 and
    // confirms with OK.
    q.dialogs.answer = [](QDialog& dialog) {
        auto* d = qobject_cast<TRegMryIniSetForm*>(&dialog);
        ASSERT_NE(d, nullptr);
        d->MrySetRadioGroup->item(3)->click();
        d->MryValEdit->setText(u"#1357"_s);
        d->DSmSetRadioGroup->item(2)->click();
        d->RegSetRadioGroup->item(2)->click();
        d->OkBitBtn->click();
    };
    f.RegMryIniSetMenuItemClick();
    // The answer is cleared, so no later dialog is confirmed by it.
    q.dialogs.answer = {};
    ASSERT_EQ(q.dialogs.names.size(), 1);
    assemble();
    ASSERT_NE(MainForm->mm, nullptr);
    const StringGrid* grid = f.MryStrGrid->grid();
    // Row 6000 lies away from the program, so it holds the chosen fill word.
    EXPECT_TRUE(grid->cell(memgrid::kWordCol, 6000).contains(u"#1357"_s))
        << grid->cell(memgrid::kWordCol, 6000).toStdString();
    EXPECT_TRUE(ansCell().contains(u"#ABCD"_s)) << ansCell().toStdString();
    EXPECT_TRUE(
        MainForm->RegAStrGrid->cell(reggrid::kValueCol, reggrid::kGR0Row + 3).contains(u"#AFFF"_s));
}

// One LD GR1,GR2 a line, a word each: every step moves the next instruction one line down.
QString oneWordLines(int lines)
{
    QString text = u"LINES\tSTART\n"_s;
    for (int i = 0; i < lines; ++i)
        text += u"\tLD\tGR1,GR2\n"_s;
    return text + u"\tRET\n\tEND\n"_s;
}

// Without the source trace a step selects the line of the next instruction only while the
// editor shows it: not the line just above the editor's first row, nor one far below it.
TEST_F(AssembledRunTest, WithoutTheSourceTraceAStepSelectsTheNextLineOnlyOnScreen)
{
    // The source trace is off, so a step selects its line only under the rule this test checks.
    f.ScodeCheckBox->setChecked(false);
    f.Memo->setPlainText(oneWordLines(150));
    f.resize(1280, 800);
    f.show();
    QCoreApplication::processEvents();
    assemble();
    f.RunAutoStepActionExecute();
    ASSERT_NE(MainForm->mm, nullptr) << q.boxes.texts.join(u"|"_s).toStdString();
    // The editor's 800 pixels show far fewer than the 100 lines from 40 to 140.
    constexpr int kFirstOnScreen = 40;
    struct Case {
        const char* name;
        int line; // of the instruction the step goes to
        bool selected;
    };
    const Case cases[] = {
        {"above the screen", 20, false},
        {"just above the screen", kFirstOnScreen - 1, false},
        {"the screen's first line", kFirstOnScreen, true},
        {"far below the screen", 140, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int address = assemblyListing().LineAdrOfLine(c.line);
        // Each LD is one word, so stopping one word before the line's address leaves exactly one
        // tick to reach it.
        while (MainForm->mm && MainForm->mm->GetPR() < address - 1)
            f.uTimerTimer();
        ASSERT_NE(MainForm->mm, nullptr);
        ASSERT_EQ(MainForm->mm->GetPR(), address - 1);
        // The caret at the top with nothing selected, then the editor scrolled.
        f.Memo->setTextCursor(QTextCursor(f.Memo->document()));
        f.Memo->verticalScrollBar()->setValue(kFirstOnScreen);
        // The scroll bar's value counts lines here, which this assert confirms before the step.
        ASSERT_EQ(f.Memo->cursorForPosition(QPoint(0, 0)).blockNumber(), kFirstOnScreen);
        f.uTimerTimer();
        ASSERT_EQ(MainForm->mm->GetPR(), address);
        const QTextCursor cursor = f.Memo->textCursor();
        EXPECT_EQ(cursor.blockNumber(), c.selected ? c.line : 0);
        EXPECT_EQ(cursor.selectedText(), c.selected ? u"LD\tGR1,GR2"_s : QString());
    }
}

TEST_F(AssembledRunTest, FastRunRemovesTheBreakPoint)
{
    assemble();
    // A mouse-up on row 4 in column 0 sets a break point there, which the fast run must clear.
    MainForm->MryStrGridMouseUpExe(nullptr, 0, 4);
    f.RunFastActionExecute();
    EXPECT_EQ(MainForm->GetBreakPointRow(), -1);
    EXPECT_TRUE(f.MryStrGrid->grid()->cell(0, 4).isEmpty());
}

TEST_F(AssembledRunTest, RunsOfASourceWithErrorsDoNothing)
{
    // GR9 is no register, so assembly fails and neither run command starts a run.
    f.Memo->setPlainText(u"BAD\tSTART\n\tLD\tGR9,X\n\tRET\n\tEND\n"_s);
    f.RunAutoStepActionExecute();
    EXPECT_EQ(runCode(currentRunState().iRunState()), 0);
    EXPECT_FALSE(f.uTimer->isActive());
    EXPECT_TRUE(f.FileOpenToolButton->isEnabled());
    f.RunFastActionExecute();
    EXPECT_EQ(runCode(currentRunState().iRunState()), 0);
    EXPECT_FALSE(f.StateTimer->isActive());
}

} // namespace

namespace {

TEST_F(AssembledRunTest, TimeMachineLaunchersActOnlyOnAnAutomaticRunAndAskForPower)
{
    // Nothing runs: the launchers leave everything alone.
    f.OnRollBackToolButtonClick();
    EXPECT_TRUE(q.boxes.texts.isEmpty());

    assemble();
    // Power is off, so the launcher can only tell about it.
    MainForm->SetRBonFlag(0);
    f.RunAutoStepActionExecute();
    ASSERT_NE(MainForm->mm, nullptr);
    f.uTimerTimer();
    const int pr = MainForm->mm->GetPR();

    // Opening the control box pauses the run without stepping and shows one box asking to try
    // again.
    f.OnClockCtrlBoxMenuItemClick();
    EXPECT_EQ(currentRunState().AtWork(), Work::Paused);
    EXPECT_FALSE(f.uTimer->isActive());
    EXPECT_EQ(MainForm->mm->GetPR(), pr);
    ASSERT_EQ(q.boxes.requests.size(), 1);
    EXPECT_TRUE(q.boxes.texts.first().startsWith(
        u"Power Supply of the Time Machine is OFF at present.\nThe Time Machine takes effect"_s));
    EXPECT_EQ(q.boxes.requests.first().caption, u"Try it once again!"_s);

    // With power the launcher steps once more before it opens the box.
    MainForm->SetRBonFlag(1);
    // With power on the launcher shows no further box and moves PR on by a step.
    f.RollBackBitBtnClick();
    EXPECT_EQ(q.boxes.requests.size(), 1);
    EXPECT_NE(MainForm->mm->GetPR(), pr);
}

} // namespace

namespace {

// The time-machine box of the program, gone when the test ends.
class TimeMachineRunTest : public AssembledRunTest {
protected:
    TimeMachineRunTest()
    {
        // The run windows are created around the form and the time machine is powered, so the box
        // exists for each test.
        CreateRunWindows(&f);
        MainForm->SetRBonFlag(1);
    }
    // The box is deleted here, because it belongs to no form the fixture destroys.
    ~TimeMachineRunTest() override { delete TMCtrlBoxForm; }
    QStringList counts() const
    {
        return {TMCtrlBoxForm->ForwardStepLabel->text(), TMCtrlBoxForm->BackwardStepLabel->text(),
                TMCtrlBoxForm->AllStepKazuLabel->text()};
    }
    const QStringList zero = {u"+0"_s, u"0"_s, u"0"_s};
};

TEST_F(TimeMachineRunTest, ANewAutomaticRunCountsTheBoxPressesFromZero)
{
    assemble();
    ASSERT_NE(TMCtrlBoxForm, nullptr);
    // A box left on screen without a run (Backwards is disabled then): its presses only count.
    TMCtrlBoxForm->show();
    // Without a run, a back press only counts: -1 backward, -1 in all.
    TMCtrlBoxForm->TimeGoesBackBitBtnClick();
    ASSERT_EQ(counts(), (QStringList{u"+0"_s, u"-1"_s, u"-1"_s}));
    f.RunAutoStepActionExecute();
    ASSERT_NE(MainForm->mm, nullptr);
    EXPECT_EQ(counts(), zero);
}

TEST_F(TimeMachineRunTest, AStepAndAResumeCountTheBoxPressesFromZero)
{
    assemble();
    f.RunAutoStepActionExecute();
    ASSERT_NE(MainForm->mm, nullptr);
    f.uTimerTimer();
    f.uTimerTimer();
    f.OnRollBackToolButtonClick();
    ASSERT_TRUE(TMCtrlBoxForm->isVisible());
    TMCtrlBoxForm->TimeGoesBackBitBtn->click();
    TMCtrlBoxForm->TimeGoesBackBitBtn->click();
    ASSERT_EQ(counts(), (QStringList{u"+0"_s, u"-2"_s, u"-2"_s}));
    // A one-step command puts all three counters back to zero.
    f.RunOneStepActionExecute();
    EXPECT_EQ(counts(), zero) << "a step";

    TMCtrlBoxForm->TimeGoesForwardBitBtn->click();
    ASSERT_EQ(counts(), (QStringList{u"+1"_s, u"0"_s, u"+1"_s}));
    // A resume also puts them back to zero.
    f.RunAutoStepAgainActionExecute();
    EXPECT_EQ(counts(), zero) << "a resume";
}

TEST_F(TimeMachineRunTest, ForcedStopTakesTheBoxAwayWithTheMachine)
{
    assemble();
    f.RunAutoStepActionExecute();
    ASSERT_NE(MainForm->mm, nullptr);
    f.uTimerTimer();
    f.uTimerTimer();
    f.OnClockCtrlBoxMenuItemClick();
    ASSERT_TRUE(TMCtrlBoxForm->isVisible());
    TMCtrlBoxForm->TimeGoesBackBitBtn->click();

    // The forced stop hides the box and zeroes its counters. RunMode stays Loaded, because the
    // program remains assembled.
    f.KExitActionExecute();
    EXPECT_EQ(MainForm->mm, nullptr);
    EXPECT_FALSE(TMCtrlBoxForm->isVisible());
    EXPECT_EQ(counts(), zero);
    EXPECT_EQ(currentRunState().AtWork(), Work::Ready);
    EXPECT_EQ(currentRunState().RunMode(), RunPhase::Loaded);
    EXPECT_EQ(runCode(currentRunState().iRunState()), 0);
    EXPECT_FALSE(f.uTimer->isActive());
    EXPECT_FALSE(f.StateTimer->isActive());
    EXPECT_TRUE(f.StateLabel->text().isEmpty());
    EXPECT_TRUE(f.RunAutoStepToolButton->isEnabled());
    EXPECT_FALSE(f.RunOneStepToolButton->isEnabled());
}

} // namespace
