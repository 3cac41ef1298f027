// Every way a run ends in the window leaves the whole run state of the table: the four words,
// the command guard and the machine's stop letter together, never one word alone.
#include "controller/tmainform.h"
#include "machine/comet2.h"
#include "support/quiet_form.h"
#include "support/risky_event_interval.h"
#include "support/run_end_states.h"
#include "support/run_keys.h"
#include "timemachine/run_windows.h"
#include "timemachine/tm_ctrl_box_form.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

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
    // The step timer's ticks, fired directly, until the run has ended; the stack takes 450
    // pushes to fill.
    void tickToTheEnd()
    {
        for (int ticks = 0; MainForm->mm && ticks < 1000; ++ticks)
            f.uTimerTimer();
    }
    // F6 until the run has ended; the first press only pauses.
    void stepToTheEnd()
    {
        for (int presses = 0; MainForm->mm && presses < 100; ++presses)
            f.RunOneStepAction->trigger();
    }
    // The command's run, with the action taken once while its loop lets the window's events
    // in, which `running` tells.
    void actDuringTheRun(QAction* command, const std::function<bool()>& running,
                         const std::function<void()>& action)
    {
        bool taken = false;
        QTimer watcher;
        watcher.setInterval(0);
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            if (taken || !running())
                return;
            taken = true;
            action();
        });
        watcher.start();
        command->trigger();
        watcher.stop();
        EXPECT_TRUE(taken);
    }
    // The action at the risky run's first look at the window.
    void riskyRunStoppedBy(const std::function<void()>& action)
    {
        const RiskyEventInterval looks(16);
        actDuringTheRun(
            f.RunRiskyFastMenuItem,
            [&] {
                return f.windowTitle().contains(u"The comet2 is running. "_s) ||
                       f.windowTitle().contains(u"演算実行中 "_s);
            },
            action);
    }
    // The action once the plain fast run's loop runs, which the enabled halt button shows; the
    // loop lets the window's events in between two of its time slices.
    void fastRunStoppedBy(const std::function<void()>& action)
    {
        actDuringTheRun(
            f.RunFastAction, [&] { return f.HaultToolButton->isEnabled(); }, action);
    }
    // Esc in the editor.
    void pressEsc()
    {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(f.Memo, &key);
    }

    // Every way a run ends: the source, what the student does, and the whole state it leaves.
    struct Ending {
        const char* how;
        const QString& source;
        std::function<void()> run;
        const RunState::Values& expected;
        // The window closes once the run has returned.
        bool closesTheWindow = false;
    };
    std::vector<Ending> endings()
    {
        using namespace runends;
        // F4 and F5, then the step timer's ticks, or F6, to the end; the fast runs' commands.
        const auto autoRun = [&] {
            startAutoStepRun();
            tickToTheEnd();
        };
        const auto stepRun = [&] {
            startAutoStepRun();
            stepToTheEnd();
        };
        const auto fastRun = [&] { f.RunFastAction->trigger(); };
        const auto riskyRun = [&] { f.RunRiskyFastMenuItem->trigger(); };
        return {
            {"automatic run to RET", kEndsAtRet, autoRun, kAutoStepRunEnded},
            {"automatic run stopped by the read guard's box", kStopsAtTheReadGuard, autoRun,
             kAutoStepRunEnded},
            {"automatic run stopped when PR leaves the memory", kLeavesTheMemory, autoRun,
             kAutoStepRunStoppedByAnError},
            {"resumed run to RET", kEndsAtRet,
             [&] {
                 startAutoStepRun();
                 f.RunOneStepAction->trigger();
                 f.RunAutoStepAgainAction->trigger();
                 tickToTheEnd();
             },
             kResumedRunEnded},
            {"step command to RET", kEndsAtRet, stepRun, kStepRunEnded},
            {"step command stopped by the read guard's box", kStopsAtTheReadGuard, stepRun,
             kStepRunEnded},
            {"step command stopped when PR leaves the memory", kLeavesTheMemory, stepRun,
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
            {"fast run to RET", kEndsAtRet, fastRun, kFastRunEnded},
            {"Esc in a risky run", kEndless, [&] { riskyRunStoppedBy([&] { pressEsc(); }); },
             kFastRunStoppedByAnError},
            {"automatic run to EXIT", kEndsAtExit, autoRun, kAutoStepRunEnded},
            {"step command to EXIT", kEndsAtExit, stepRun, kStepRunEnded},
            {"fast run to EXIT", kEndsAtExit, fastRun, kFastRunEnded},
            {"automatic run stopped by an unregistered code", kReachesAnUnregisteredCode, autoRun,
             kAutoStepRunStoppedByAnError},
            {"step command stopped by an unregistered code", kReachesAnUnregisteredCode, stepRun,
             kStepRunStoppedByAnError},
            {"fast run stopped by an unregistered code", kReachesAnUnregisteredCode, fastRun,
             kFastRunStoppedByAnError},
            {"risky run stopped by an unregistered code", kReachesAnUnregisteredCode, riskyRun,
             kFastRunStoppedByAnError},
            {"automatic run stopped by a register field above GR7", kNamesGr9, autoRun,
             kAutoStepRunStoppedByAnError},
            {"fast run stopped by a register field above GR7", kNamesGr9, fastRun,
             kFastRunStoppedByAnError},
            {"automatic run stopped by the store guard", kStoresBeyondTheMemory, autoRun,
             kAutoStepRunStoppedByTheStoreGuard},
            {"step command stopped by the store guard", kStoresBeyondTheMemory, stepRun,
             kStepRunStoppedByAnError},
            {"fast run stopped by the store guard", kStoresBeyondTheMemory, fastRun,
             kFastRunStoppedByAnError},
            {"automatic run stopped by a stack overflow", kOverflowsTheStack, autoRun,
             kAutoStepRunEnded},
            {"fast run stopped by a stack overflow", kOverflowsTheStack, fastRun, kFastRunEnded},
            {"fast run stopped by the read guard's box", kStopsAtTheReadGuard, fastRun,
             kFastRunEnded},
            {"fast run stopped when PR leaves the memory", kLeavesTheMemory, fastRun,
             kFastRunStoppedByAnError},
            {"Esc in a fast run", kEndless, [&] { fastRunStoppedBy([&] { pressEsc(); }); },
             kFastRunStoppedByAnError},
            // Last: the window closes once the run has returned.
            {"closing the window during a fast run", kEndless,
             [&] {
                 fastRunStoppedBy([&] { f.close(); });
                 EXPECT_TRUE(q.boxes.texts.contains(u"The window was closed.\nIt has forced to "
                                                    u"terminate the comet2.\nVorkenta will close "
                                                    u"after this."_s));
                 QCoreApplication::processEvents();
             },
             kFastRunStoppedByAnError, true},
        };
    }

    QuietForm q;
    TMForm& f = q.form;
};

TEST_F(RunStateEndsTest, EveryWayARunEndsLeavesTheWholeStateOfTheTable)
{
    for (const Ending& e : endings()) {
        SCOPED_TRACE(e.how);
        f.Memo->setPlainText(e.source);
        e.run();
        EXPECT_EQ(currentRunState().values(), e.expected);
    }
}

// What the window shows that a key could change.
struct Shown {
    RunState::Values state;
    const comet2* machine;
    QString title;
    QString clock;
    QString stateLabel;
    int caret;
    bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& s, std::ostream* os)
{
    ::PrintTo(s.state, os);
    *os << "; machine " << s.machine << ", title \"" << s.title.toStdString() << "\", clock \""
        << s.clock.toStdString() << "\", state label \"" << s.stateLabel.toStdString()
        << "\", caret " << s.caret;
}

Shown shownBy(const TMForm& form)
{
    return {currentRunState().values(), MainForm->mm,
            form.windowTitle(),         form.jKazuLabel->text(),
            form.StateLabel->text(),    form.Memo->textCursor().position()};
}

// After every way a run ends, in either language, each run key pressed on the shown window does
// what its command does there: F6 and F7 hold nothing and F9, with no machine left to end,
// changes nothing either, none of them showing a box; F4, F5 and Ctrl+F5 act. Each ending is
// run once for each key that acts, after the three that change nothing.
TEST_F(RunStateEndsTest, EveryRunKeyAfterEveryWayARunEnds)
{
    const RunKey& f6 = kRunKeys[2];
    const RunKey& f7 = kRunKeys[3];
    const RunKey& f9 = kRunKeys[4];
    ASSERT_EQ(f6.action, &TMForm::RunOneStepAction);
    ASSERT_EQ(f7.action, &TMForm::RunAutoStepAgainAction);
    ASSERT_EQ(f9.action, &TMForm::KExitAction);
    const RunKey acting[] = {kRunKeys[0], kRunKeys[1], kRunKeys[5]};
    const auto press = [&](const RunKey& k) {
        QApplication::setActiveWindow(&f);
        f.MryStrGrid->setFocus();
        q.boxes.texts.clear();
        QTest::keyClick(&f, k.key, k.mods);
    };
    f.resize(1280, 800);
    f.show();
    for (const bool english : {true, false}) {
        if (english)
            f.OnMenuItemENUClick();
        else
            f.OnMenuItemJPNClick();
        for (const Ending& e : endings()) {
            if (e.closesTheWindow)
                continue;
            for (const RunKey& last : acting) {
                SCOPED_TRACE(std::string(e.how) + ", then " + last.name +
                             (english ? ", English" : ", Japanese"));
                f.Memo->setPlainText(e.source);
                e.run();
                ASSERT_EQ(currentRunState().values(), e.expected);
                const Shown ended = shownBy(f);
                for (const RunKey* k : {&f6, &f7, &f9}) {
                    SCOPED_TRACE(k->name);
                    press(*k);
                    EXPECT_TRUE(q.boxes.texts.isEmpty()) << q.boxes.texts.join(u'\n').toStdString();
                    EXPECT_EQ(shownBy(f), ended);
                }

                // The machine of an overflowed stack says so once more as it is replaced.
                const bool overflowed = MainForm->mm && &e.source == &runends::kOverflowsTheStack;
                // A fast run of a program that ends.
                if (last.action == &TMForm::RunFastAction)
                    f.Memo->setPlainText(runends::kEndsAtRet);
                press(last);
                ASSERT_EQ(q.boxes.texts.size(), overflowed ? 1 : 0)
                    << q.boxes.texts.join(u'\n').toStdString();
                if (overflowed) {
                    EXPECT_TRUE(q.boxes.texts[0].endsWith(u"93484868 in ~comet2(), mComet3"_s));
                }
                const RunState& state = currentRunState();
                if (last.action == &TMForm::AssembleAction) {
                    EXPECT_EQ(state.values(), runends::kAssembled);
                } else if (last.action == &TMForm::RunAutoStepAction) {
                    EXPECT_EQ(state.AtWork(), Work::AutoStepRun);
                    EXPECT_NE(MainForm->mm, nullptr);
                    EXPECT_TRUE(f.uTimer->isActive());
                    f.KExitActionExecute();
                } else {
                    EXPECT_EQ(state.values(), runends::kFastRunEnded);
                }
            }
        }
    }
}

// A stack overflow stops every kind of run at the same depth with the same boxes, in the same
// order, in either language: the stop's own box, then, when the next command replaces the
// machine (at once after an automatic or step run), the box of the machine's end.
TEST_F(RunStateEndsTest, AStackOverflowStopsEveryRunWithTheSameBoxes)
{
    const QString headEn =
        u"Termination of COMET2！ Out-of-memory in Stack Area.\n\nThe Stack Area is set between "
        u"#FFFF=65535(dec) and #FE3D=65085.   It is 450 words in all.\n\nYour program was going "
        u"to access a memory beyoud this stack area.\nA small OS(Operating System) has "
        u"terminated the machine.\nOtherwise, the comet2 will go out of control.\nYou might "
        u"reduce the number of PUSH, POP, or CALL in your code.\n\n  0EA42040\n"_s;
    const QString headJa = u"実行を途中中止！\n\nこのシュミレータで用意しているスタックエリアは\n"
                           u"#FFFF=65535 番地 から #FE3D=65085 番地 までの 450 個です。\n"
                           u"この範囲を超えてアクセスしようとしたので実行を中止しました。\n"
                           u"PUSH 命令の数を減らすなどの工夫修正を加えると改善します。\n\n"
                           u"\n0EA4203F "_s;
    const QString stepStop = u"SetMinStackPointerAndPanel(), GetSetMain"_s;
    const QString watch = u"SetMinStackPointer(), GetSetMain,\n\n"_s;
    const QString machineEnd = watch + u"93484868 in ~comet2(), mComet3"_s;
    const auto stepRun = [&] {
        startAutoStepRun();
        for (int presses = 0; MainForm->mm && presses < 1000; ++presses)
            f.RunOneStepAction->trigger();
    };
    const struct {
        const char* how;
        std::function<void()> run;
        QStringList tails;
    } runs[] = {
        {"automatic",
         [&] {
             startAutoStepRun();
             tickToTheEnd();
         },
         {stepStop, machineEnd}},
        {"step", stepRun, {stepStop, machineEnd}},
        {"fast", [&] { f.RunFastAction->trigger(); }, {watch + u"PUSH, mRunJF6"_s, machineEnd}},
        {"risky",
         [&] { f.RunRiskyFastMenuItem->trigger(); },
         {watch + u"PUSH, 6E7187F5"_s, machineEnd}},
    };
    for (const bool english : {true, false}) {
        if (english)
            f.OnMenuItemENUClick();
        else
            f.OnMenuItemJPNClick();
        for (const auto& r : runs) {
            SCOPED_TRACE(std::string(r.how) + (english ? ", English" : ", Japanese"));
            f.Memo->setPlainText(runends::kOverflowsTheStack);
            q.boxes.requests.clear();
            r.run();
            // The next command replaces the machine.
            f.AssembleAction->trigger();
            QStringList texts;
            for (const MessageRequest& box : q.boxes.requests) {
                texts << box.text;
                EXPECT_EQ(box.caption, english ? u"OS: Error on COMET2 Execution."_s
                                               : u"OS: COMET2 実行時エラー"_s);
                EXPECT_EQ(box.icon, MsgIcon::Warning);
            }
            QStringList expected;
            for (const QString& tail : r.tails)
                expected << (english ? headEn : headJa) + tail;
            EXPECT_EQ(texts, expected);
        }
    }
}

} // namespace
