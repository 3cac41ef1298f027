// The run keys pressed on the shown main window in the states where the enabling table has
// their menu items off: the key still reaches the command, which acts or refuses on its own,
// and a step or resume key pressed while editing holds nothing.
#include "controller/tmainform.h"
#include "foundation/run_state.h"
#include "machine/comet2.h"
#include "support/run_keys.h"
#include "support/start_windows.h"
#include "timemachine/tm_ctrl_box_form.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>
#include <span>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The start windows in English, shown and active so that their keys answer, with a program
// that never ends.
class RunKeys : public ::testing::Test, protected StartWindows {
protected:
    RunKeys()
    {
        form.OnMenuItemENUClick();
        form.SetFilenameAtPresent(dir.filePath(u"keys.txt"_s));
        form.Memo->setPlainText(kEndlessSource);
    }
    ~RunKeys() override
    {
        if (MainForm && MainForm->mm)
            form.KExitActionExecute();
    }

    void SetUp() override
    {
        form.resize(1280, 800);
        form.show();
        activate();
    }

    void activate()
    {
        QApplication::setActiveWindow(&form);
        ASSERT_EQ(QApplication::activeWindow(), &form);
        // Keys go to the window, not to the editor.
        form.MryStrGrid->setFocus();
    }

    void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(&form, key, mods);
    }

    // Spies on the triggers of every run key's action.
    struct Spies {
        explicit Spies(TMForm& form)
        {
            for (const RunKey& k : kRunKeys)
                of.push_back(std::make_unique<QSignalSpy>(form.*k.action, &QAction::triggered));
        }
        std::vector<std::unique_ptr<QSignalSpy>> of;
    };

    QString label() const { return form.StateLabel->text(); }
};

TEST_F(RunKeys, ResumeKeyGoesOnAfterTheTimeMachinesBoxIsClosed)
{
    press(Qt::Key_F5);
    ASSERT_NE(MainForm->mm, nullptr) << boxes.texts.join(u'\n').toStdString();
    form.RollBackToolButton->click();
    ASSERT_NE(TMCtrlBoxForm, nullptr);
    ASSERT_TRUE(TMCtrlBoxForm->isVisible());
    QTest::keyClick(TMCtrlBoxForm, Qt::Key_Escape);
    ASSERT_FALSE(TMCtrlBoxForm->isVisible());
    activate();
    ASSERT_FALSE(form.RunAutoStepAgainMenuItem->isEnabled());
    ASSERT_FALSE(form.RunAutoStepAgainToolButton->isEnabled());
    ASSERT_EQ(label(), u"     実行中"_s);

    press(Qt::Key_F7);
    EXPECT_EQ(currentRunState().AtWork(), Work::AutoStepResumed);
    EXPECT_TRUE(form.uTimer->isActive());
    EXPECT_EQ(label(), QString());
    // The run goes on at the next tick.
    const auto pr = MainForm->mm->GetPR();
    form.uTimerTimer();
    EXPECT_NE(MainForm->mm->GetPR(), pr);
}

// During an automatic-step run and in its pause, the keys of the commands the table has off
// reach the commands, which refuse: the run goes on as it was.
TEST_F(RunKeys, KeysOfCommandsOffDuringARunReachThemAndLeaveTheRun)
{
    press(Qt::Key_F5);
    ASSERT_NE(MainForm->mm, nullptr) << boxes.texts.join(u'\n').toStdString();
    const comet2* machine = MainForm->mm;
    struct Press {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        QAction* TMForm::*action;
        QAction* TMForm::*item;
    };
    const Press whileRunning[] = {
        {"F4", Qt::Key_F4, Qt::NoModifier, &TMForm::AssembleAction, &TMForm::AssembleMenuItem},
        {"F5", Qt::Key_F5, Qt::NoModifier, &TMForm::RunAutoStepAction,
         &TMForm::RunAutoStepMenuItem},
        {"Ctrl+F5", Qt::Key_F5, Qt::ControlModifier, &TMForm::RunFastAction,
         &TMForm::RunFastMenuItem},
        {"F7", Qt::Key_F7, Qt::NoModifier, &TMForm::RunAutoStepAgainAction,
         &TMForm::RunAutoStepAgainMenuItem},
    };
    auto pressAll = [&](const char* state, std::span<const Press> keys, Work atWork, bool timer) {
        for (const Press& p : keys) {
            SCOPED_TRACE(std::string(state) + ", " + p.name);
            ASSERT_FALSE((form.*p.item)->isEnabled());
            QSignalSpy spy(form.*p.action, &QAction::triggered);
            press(p.key, p.mods);
            EXPECT_EQ(spy.count(), 1);
            EXPECT_EQ(MainForm->mm, machine);
            EXPECT_EQ(currentRunState().AtWork(), atWork);
            EXPECT_EQ(form.uTimer->isActive(), timer);
            EXPECT_TRUE(currentRunState().commandsHeld());
            EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
        }
    };
    pressAll("running", whileRunning, Work::AutoStepRun, true);
    press(Qt::Key_F6);
    ASSERT_EQ(currentRunState().AtWork(), Work::Paused);
    // Resume is on in the pause; the other three keep refusing.
    pressAll("paused", std::span(whileRunning).first(3), Work::Paused, false);
}

TEST_F(RunKeys, StopKeyWhileEditingEndsTheAssembledLabelAndKeepsTheText)
{
    press(Qt::Key_F4);
    ASSERT_FALSE(form.KExitMenuItem->isEnabled());
    form.Memo->appendPlainText(u"; one more line"_s);
    const QString text = form.Memo->toPlainText();
    ASSERT_TRUE(form.Memo->document()->isModified());
    ASSERT_EQ(label(), u"  Assembled! "_s);

    QSignalSpy stop(form.KExitAction, &QAction::triggered);
    press(Qt::Key_F9);
    EXPECT_EQ(stop.count(), 1);
    EXPECT_EQ(label(), QString());
    EXPECT_FALSE(form.StateTimer->isActive());
    EXPECT_EQ(form.Memo->toPlainText(), text);
    // Closing still asks about the unsaved text.
    EXPECT_TRUE(form.Memo->document()->isModified());
    EXPECT_FALSE(form.Memo->isReadOnly());
    EXPECT_FALSE(currentRunState().commandsHeld());
}

// F6 and F7 while editing hold nothing: Assemble and Run still act afterwards.
TEST_F(RunKeys, StepAndResumeKeysWhileEditingLeaveTheCommandsFree)
{
    for (const Qt::Key key : {Qt::Key_F6, Qt::Key_F7}) {
        SCOPED_TRACE(key == Qt::Key_F6 ? "F6" : "F7");
        press(Qt::Key_F4);
        ASSERT_EQ(label(), u"  Assembled! "_s);
        press(key);
        EXPECT_FALSE(currentRunState().commandsHeld());
        EXPECT_FALSE(form.StateTimer->isActive());
        EXPECT_EQ(label(), u"  Assembled! "_s);
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
    }
    press(Qt::Key_F5);
    EXPECT_NE(MainForm->mm, nullptr);
    EXPECT_EQ(currentRunState().AtWork(), Work::AutoStepRun);
}

// Keys pressed while a fast run holds the window reach no command; Esc stops the run.
TEST_F(RunKeys, FastRunHoldsEveryRunKey)
{
    Spies spies(form);
    bool pressed = false;
    QTimer watcher;
    // Looks at every pass of the event queue, which the fast run's time slices run.
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (pressed || !form.HaultToolButton->isEnabled())
            return;
        pressed = true;
        for (const RunKey& k : kRunKeys)
            press(k.key, k.mods);
        press(Qt::Key_Escape);
    });
    watcher.start();
    press(Qt::Key_F5, Qt::ControlModifier);
    watcher.stop();
    ASSERT_TRUE(pressed);
    for (size_t i = 0; i < std::size(kRunKeys); ++i) {
        SCOPED_TRACE(kRunKeys[i].name);
        // The fast run's own key is the one that started it.
        EXPECT_EQ(spies.of[i]->count(), kRunKeys[i].action == &TMForm::RunFastAction ? 1 : 0);
    }
    EXPECT_EQ(MainForm->mm->GetRunState(), 's');
    EXPECT_FALSE(currentRunState().commandsHeld());
}

} // namespace
