// Tests of how a step or automatic run ends in the window: however the last step is driven
// (the step command, the time machine's Forwards, or the launcher's own steps), the window is
// left as the step command leaves it, and the clock label shows the run's whole count.
#include "controller/tmainform.h"
#include "machine/comet2.h"
#include "platform/clock.h"
#include "support/qt_print.h"
#include "support/quiet_form.h"
#include "support/run_end_states.h"
#include "timemachine/run_windows.h"
#include "timemachine/tm_ctrl_box_form.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// NOP (START's word), LD, ST, RET: four clocks.
const QString& kLoadStoreSource = runends::kEndsAtRet;

// Its LD reads past the read guard: the machine stops the run there, four clocks in.
const QString kReadStopSource = u"PRG\tSTART\n"
                                u"\tLAD\tGR2,1\n"
                                u"\tLAD\tGR2,2\n"
                                u"\tLD\tGR1,#1A8C\n"
                                u"\tRET\n"
                                u"\tEND\n"_s;

// The clock sources given, while it lives.
class ClockSourcesInForce {
public:
    explicit ClockSourcesInForce(const ClockSources& sources) : previous_(setClockSources(sources))
    {
    }
    ~ClockSourcesInForce() { setClockSources(previous_); }
    ClockSourcesInForce(const ClockSourcesInForce&) = delete;
    ClockSourcesInForce& operator=(const ClockSourcesInForce&) = delete;

private:
    ClockSources previous_;
};

class RunEndWindowTest : public ::testing::Test {
protected:
    RunEndWindowTest()
    {
        f.OnMenuItemENUClick();
        // Assembling and running save the source: into the test's own folder.
        f.SetFilenameAtPresent(q.dir.filePath(u"run.txt"_s));
        f.Memo->setPlainText(kLoadStoreSource);
        CreateRunWindows(&f);
        MainForm->SetRBonFlag(1);
    }
    ~RunEndWindowTest() override
    {
        if (MainForm->mm)
            f.KExitActionExecute();
        delete TMCtrlBoxForm;
    }

    // F5, then the step timer's ticks until PR is at the address (none without one), then F6,
    // which only pauses.
    void pauseAt(int address = -1)
    {
        f.RunAutoStepActionExecute();
        ASSERT_NE(MainForm->mm, nullptr) << q.boxes.texts.join(u'|').toStdString();
        for (int ticks = 0;
             address >= 0 && MainForm->mm && MainForm->mm->GetPR() != address && ticks < 100;
             ++ticks)
            f.uTimerTimer();
        ASSERT_NE(MainForm->mm, nullptr);
        const int pr = MainForm->mm->GetPR();
        ASSERT_TRUE(address < 0 || pr == address);
        f.RunOneStepActionExecute();
        ASSERT_EQ(MainForm->mm->GetPR(), pr) << "the first step press only pauses";
    }
    // The address of the first RET of the loaded program.
    int retAddress() const
    {
        for (int a = 0; a < comet2::kMaxMemory; ++a)
            if (MainForm->mm->GetMryVal(a) == 0x8100)
                return a;
        return -1;
    }
    void stepToTheEnd()
    {
        for (int presses = 0; MainForm->mm && presses < 100; ++presses)
            f.RunOneStepActionExecute();
    }
    void tickToTheEnd()
    {
        for (int ticks = 0; MainForm->mm && ticks < 100; ++ticks)
            f.uTimerTimer();
    }
    // Roll Back, then Forwards until the run has ended.
    void forwardsToTheEnd()
    {
        f.OnRollBackToolButtonClick();
        ASSERT_TRUE(TMCtrlBoxForm->isVisible());
        for (int presses = 0; MainForm->mm && presses < 100; ++presses)
            TMCtrlBoxForm->TimeGoesForwardBitBtn->click();
    }

    // Everything of the window that a run's end sets: run state, state label, timers, editor,
    // the box, and whether each command is enabled.
    QStringList windowState() const
    {
        QStringList state = {
            u"iRunState "_s + QString::number(runCode(currentRunState().iRunState())),
            u"AtWork "_s + QString::number(runCode(currentRunState().AtWork())),
            u"RunMode "_s + QString::number(runCode(currentRunState().RunMode())),
            u"machine "_s + QString::number(MainForm->mm != nullptr),
            u"box shown "_s + QString::number(TMCtrlBoxForm->isVisible()),
            u"state label '"_s + f.StateLabel->text() + u"'"_s,
            u"blink "_s + QString::number(f.StateTimer->isActive()),
            u"step timer "_s + QString::number(f.uTimer->isActive()),
            u"IN timer "_s + QString::number(f.uIN_Timer->isActive()),
            u"editor read-only "_s + QString::number(f.Memo->isReadOnly()),
        };
        QStringList commands;
        for (const QAction* a : f.findChildren<QAction*>())
            if (!a->objectName().isEmpty())
                commands.append(a->objectName() + u" "_s + QString::number(a->isEnabled()));
        for (const QAbstractButton* b : f.findChildren<QAbstractButton*>())
            if (!b->objectName().isEmpty() && b->window() == &f)
                commands.append(b->objectName() + u" "_s + QString::number(b->isEnabled()));
        commands.sort();
        return state + commands;
    }

    // The fast run's count of the editor's program.
    int64_t fastRunCount()
    {
        f.RunFastActionExecute();
        return MainForm->GetClockCount();
    }

    // Assembles, pauses at RET and ends the run with the step command: the window as that
    // leaves it.
    QStringList endedByStepCommand()
    {
        f.AssembleActionExecute();
        pauseAt(retAddress());
        f.RunOneStepActionExecute();
        EXPECT_EQ(MainForm->mm, nullptr);
        return windowState();
    }

    QuietForm q;
    TMForm& f = q.form;
};

TEST_F(RunEndWindowTest, EveryEndOfAStepRunLeavesTheWindowAsTheStepCommandDoes)
{
    // The step command's end: the run's commands given back, nothing running, no state text.
    const QStringList stepEnd = endedByStepCommand();
    EXPECT_EQ(runCode(currentRunState().iRunState()), 0);
    EXPECT_TRUE(f.StateLabel->text().isEmpty());
    EXPECT_FALSE(f.StateTimer->isActive());
    for (QAction* a : {f.FileOpenMenuItem, f.FindAFileInFilesMenuItem, f.RunAutoStepMenuItem})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(f.FileOpenToolButton->isEnabled());
    EXPECT_TRUE(f.FileInFilesToolButton->isEnabled());

    const struct {
        const char* how;
        std::function<void()> end;
    } cases[] = {
        // The launcher's two steps leave ST and RET to Forwards.
        {"Forwards to the end",
         [&] {
             pauseAt(retAddress() - 5);
             forwardsToTheEnd();
         }},
        // The launcher steps twice: the second step runs RET.
        {"Roll Back paused just before RET",
         [&] {
             pauseAt(retAddress() - 2);
             f.RollBackBitBtnClick();
         }},
        {"Roll Back paused at RET",
         [&] {
             pauseAt(retAddress());
             f.OnClockCtrlBoxMenuItemClick();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        f.AssembleActionExecute();
        c.end();
        ASSERT_EQ(MainForm->mm, nullptr);
        EXPECT_EQ(windowState(), stepEnd);
        // F5 starts a new run at once.
        f.RunAutoStepActionExecute();
        EXPECT_NE(MainForm->mm, nullptr);
        EXPECT_EQ(runCode(currentRunState().iRunState()), 3);
        EXPECT_TRUE(f.uTimer->isActive());
        f.KExitActionExecute();
    }
}

TEST_F(RunEndWindowTest, ClosingTheBoxAfterItsRunHasGonePausesNothing)
{
    const QStringList ended = endedByStepCommand();
    // The box left on screen without a machine, then closed.
    TMCtrlBoxForm->show();
    TMCtrlBoxForm->close();
    EXPECT_EQ(windowState(), ended);
    EXPECT_NE(f.StateLabel->text(), u"     実行中"_s);
}

TEST_F(RunEndWindowTest, StepAndAutomaticRunsEndShowingTheWholeCount)
{
    // Every reading of the performance counter a second after the one before, or none later:
    // the run then took no measurable time.
    int64_t readings = 0;
    ClockSources ticking;
    ticking.counter = [&readings](int64_t* c) {
        *c = ++readings * 1'000'000'000LL;
        return true;
    };
    ClockSources frozen;
    frozen.counter = [](int64_t* c) {
        *c = 0;
        return true;
    };
    const struct {
        const char* clock;
        const ClockSources& sources;
        const char16_t* tail;
    } clocks[] = {
        {"ticking clock", ticking, u" Hz : Clock Frequency"},
        {"frozen clock", frozen,
         u" clocks in 1 msec or less, the Clock\nFrequency is not available."},
    };
    const struct {
        const char* how;
        std::function<void()> run;
    } ways[] = {
        {"automatic run",
         [this] {
             f.RunAutoStepActionExecute();
             tickToTheEnd();
         }},
        {"step command",
         [this] {
             f.RunAutoStepActionExecute();
             stepToTheEnd();
         }},
        {"Forwards",
         [this] {
             pauseAt();
             forwardsToTheEnd();
         }},
    };
    for (const auto& clock : clocks) {
        SCOPED_TRACE(clock.clock);
        const ClockSourcesInForce inForce(clock.sources);
        for (const QString& source : {kLoadStoreSource, kReadStopSource}) {
            f.Memo->setPlainText(source);
            const int64_t count = fastRunCount();
            ASSERT_GE(count, 4);
            for (const auto& way : ways) {
                SCOPED_TRACE(way.how);
                // Not the fast run's text, which may read the same.
                f.jKazuLabel->clear();
                f.AssembleActionExecute();
                way.run();
                ASSERT_EQ(MainForm->mm, nullptr);
                EXPECT_EQ(MainForm->GetClockCount(), count);
                const QString label = f.jKazuLabel->text();
                EXPECT_TRUE(label.startsWith(QString::number(count) + u" clocks in "_s))
                    << label.toStdString();
                EXPECT_TRUE(label.endsWith(QStringView(clock.tail))) << label.toStdString();
            }
        }
    }
}

// A run stopped by the machine while the time machine's box stays open: Forwards finds no
// machine and is refused, leaving the window as the run's end left it, and the next assembly
// (F4, or the one New makes) starts without a complaint of the run state.
TEST_F(RunEndWindowTest, ForwardsAfterARunStoppedUnderTheOpenBoxLeavesTheWindowAsTheEndDid)
{
    const struct {
        const char* what;
        std::function<void()> command;
    } afterwards[] = {
        {"Assemble", [this] { f.AssembleActionExecute(); }},
        {"New", [this] { f.FileNew1Action->trigger(); }},
    };
    for (const auto& next : afterwards) {
        SCOPED_TRACE(next.what);
        f.Memo->setPlainText(kReadStopSource);
        f.AssembleActionExecute();
        f.RunAutoStepActionExecute();
        ASSERT_NE(MainForm->mm, nullptr);
        f.OnRollBackToolButtonClick();
        ASSERT_TRUE(TMCtrlBoxForm->isVisible());
        f.RunAutoStepAgainActionExecute();
        tickToTheEnd();
        ASSERT_EQ(MainForm->mm, nullptr);
        ASSERT_TRUE(TMCtrlBoxForm->isVisible());
        const QStringList ended = windowState();
        TMCtrlBoxForm->TimeGoesForwardBitBtn->click();
        EXPECT_EQ(windowState(), ended);
        EXPECT_NE(currentRunState().AtWork(), Work::Paused);
        // The state's check fails the test on a transition it does not know.
        next.command();
        EXPECT_EQ(runCode(currentRunState().iRunState()), 0);
        // Hiding the box pauses the new machine; the stop command ends that.
        TMCtrlBoxForm->hide();
        f.KExitActionExecute();
    }
}

} // namespace
