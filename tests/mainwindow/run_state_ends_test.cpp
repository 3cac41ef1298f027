// Every way a run ends in the window leaves the whole run state of the table: the four words,
// the command guard and the machine's stop letter together, never one word alone.
#include "machine/comet2.h"
#include "mainwindow/tmainform.h"
#include "support/quiet_form.h"
#include "support/risky_event_interval.h"
#include "support/run_end_states.h"
#include "timemachine/run_windows.h"
#include "timemachine/tm_ctrl_box_form.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class RunStateEndsTest : public ::testing::Test {
protected:
    RunStateEndsTest()
    {
        f.OnMenuItemENUClick();
        f.SetFilenameAtPresent(q.dir.filePath(u"run.txt"_s));
        CreateRunWindows(&f);
        MainForm->SetRBonFlag(1);
    }
    ~RunStateEndsTest() override
    {
        if (MainForm->mm)
            f.KExitActionExecute();
        delete TMCtrlBoxForm;
    }

    // F5 after F4, as a student starts an automatic-step run.
    void startAutoStepRun()
    {
        f.AssembleAction->trigger();
        f.RunAutoStepAction->trigger();
        ASSERT_NE(MainForm->mm, nullptr) << q.boxes.texts.join(u'|').toStdString();
    }
    // The step timer's ticks, fired directly, until the run has ended.
    void tickToTheEnd()
    {
        for (int ticks = 0; MainForm->mm && ticks < 100; ++ticks)
            f.uTimerTimer();
    }
    // F6 until the run has ended; the first press only pauses.
    void stepToTheEnd()
    {
        for (int presses = 0; MainForm->mm && presses < 100; ++presses)
            f.RunOneStepAction->trigger();
    }
    // Esc in the editor at the risky run's first look at the window.
    void riskyRunStoppedByEsc()
    {
        const RiskyEventInterval looks(16);
        bool pressed = false;
        QTimer esc;
        esc.setInterval(0);
        QObject::connect(&esc, &QTimer::timeout, [&] {
            if (pressed || !f.windowTitle().contains(u"The comet2 is running. "_s))
                return;
            pressed = true;
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(f.Memo, &key);
        });
        esc.start();
        f.RunRiskyFastMenuItem->trigger();
        esc.stop();
        EXPECT_TRUE(pressed);
    }

    QuietForm q;
    TMForm& f = q.form;
};

TEST_F(RunStateEndsTest, EveryWayARunEndsLeavesTheWholeStateOfTheTable)
{
    using namespace runends;
    const struct {
        const char* how;
        const QString& source;
        std::function<void()> run;
        const RunState::Values& expected;
    } cases[] = {
        {"automatic run to RET", kEndsAtRet,
         [&] {
             startAutoStepRun();
             tickToTheEnd();
         },
         kAutoStepRunEnded},
        {"automatic run stopped by the read guard's box", kStopsAtTheReadGuard,
         [&] {
             startAutoStepRun();
             tickToTheEnd();
         },
         kAutoStepRunEnded},
        {"automatic run stopped when PR leaves the memory", kLeavesTheMemory,
         [&] {
             startAutoStepRun();
             tickToTheEnd();
         },
         kAutoStepRunStoppedByAnError},
        {"resumed run to RET", kEndsAtRet,
         [&] {
             startAutoStepRun();
             f.RunOneStepAction->trigger();
             f.RunAutoStepAgainAction->trigger();
             tickToTheEnd();
         },
         kResumedRunEnded},
        {"step command to RET", kEndsAtRet,
         [&] {
             startAutoStepRun();
             stepToTheEnd();
         },
         kStepRunEnded},
        {"step command stopped by the read guard's box", kStopsAtTheReadGuard,
         [&] {
             startAutoStepRun();
             stepToTheEnd();
         },
         kStepRunEnded},
        {"step command stopped when PR leaves the memory", kLeavesTheMemory,
         [&] {
             startAutoStepRun();
             stepToTheEnd();
         },
         kStepRunStoppedByAnError},
        {"the time machine's Forwards to RET", kEndsAtRet,
         [&] {
             startAutoStepRun();
             f.RunOneStepAction->trigger();
             f.OnRollBackToolButtonClick();
             ASSERT_TRUE(TMCtrlBoxForm->isVisible());
             for (int presses = 0; MainForm->mm && presses < 100; ++presses)
                 TMCtrlBoxForm->TimeGoesForwardBitBtn->click();
         },
         kStepRunEnded},
        {"F9 in an automatic run", kEndsAtRet,
         [&] {
             startAutoStepRun();
             f.KExitAction->trigger();
         },
         kForcedStop},
        {"the stop button in step mode", kEndsAtRet,
         [&] {
             startAutoStepRun();
             f.RunOneStepAction->trigger();
             f.KExitToolButton->click();
         },
         kForcedStop},
        {"fast run to RET", kEndsAtRet, [&] { f.RunFastAction->trigger(); }, kFastRunEnded},
        {"Esc in a risky run", kEndless, [&] { riskyRunStoppedByEsc(); }, kFastRunStoppedByEsc},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        f.Memo->setPlainText(c.source);
        c.run();
        EXPECT_EQ(currentRunState().values(), c.expected);
    }
}

} // namespace
