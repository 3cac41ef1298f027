// Tests of stopping the risky fast run: it lets the window's events in every so many
// instructions, so Esc or a close of the window ends even a loop without end.
#include "controller/tmainform.h"
#include "dialogs/msg_form.h"
#include "foundation/run_state.h"
#include "machine/comet2.h"
#include "support/qt_print.h"
#include "support/quiet_form.h"
#include "support/risky_event_interval.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kJumpToItselfSource = u"ENDLESS\tSTART\n"
                                    u"L\tJUMP\tL\n"
                                    u"\tRET\n"
                                    u"\tEND\n"_s;

// Counts the close events a window receives.
class CloseCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            ++closes;
        return false;
    }
    int closes = 0;
};

constexpr int64_t kLookInterval = 16;

class RiskyRunStopTest : public ::testing::Test {
protected:
    RiskyRunStopTest()
    {
        f.OnMenuItemENUClick();
        f.SetFilenameAtPresent(q.dir.filePath(u"endless.txt"_s));
        f.Memo->setPlainText(kJumpToItselfSource);
        f.installEventFilter(&closeCounter);
    }
    ~RiskyRunStopTest() override { f.removeEventFilter(&closeCounter); }

    // Runs the risky run; the action is taken once, at the run's first look at the window.
    // True when the action stopped it; a run the action left going is stopped through the
    // flag after a hundred more looks, so that a failure does not hang.
    bool runRiskyStoppedBy(const std::function<void()>& action)
    {
        bool taken = false;
        int looksAfter = 0;
        QTimer watcher;
        watcher.setInterval(0);
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            if (taken && ++looksAfter == 100)
                currentRunState().escPressed();
            if (taken || !f.windowTitle().contains(u"The comet2 is running. "_s))
                return;
            taken = true;
            action();
        });
        watcher.start();
        f.RunRiskyFastMenuItemClick();
        watcher.stop();
        return taken && looksAfter < 100;
    }

    RiskyEventInterval interval{kLookInterval};
    QuietForm q;
    TMForm& f = q.form;
    CloseCounter closeCounter;
};

TEST_F(RiskyRunStopTest, EscOrACloseStopsAnEndlessRiskyRunAsEscStopsTheFastRun)
{
    const QString escBox =
        u"Esc key was pressed.\nIt has forced to terminate the comet2.\nAll the results are "
        u"valid in the memory area.\nAll the values of registers are also valid.\nFD78854B"_s;
    const struct {
        const char* how;
        std::function<void(TMForm&)> action;
        int closes;
        QString box;
    } cases[] = {
        {"Esc in the editor",
         [](TMForm& f) {
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QCoreApplication::sendEvent(f.Memo, &esc);
         },
         0, escBox},
        {"Esc in the memory grid",
         [](TMForm& f) {
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QCoreApplication::sendEvent(f.MryStrGrid, &esc);
         },
         0, escBox},
        // The window closes once the run has ended, and its box says so.
        {"closing the window", [](TMForm& f) { f.close(); }, 2,
         u"The window was closed.\nIt has forced to terminate the comet2.\n"
         u"Vorkenta will close after this."_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        closeCounter.closes = 0;
        q.boxes.texts.clear();
        ASSERT_TRUE(runRiskyStoppedBy([&] { c.action(f); }));
        ASSERT_NE(MainForm->mm, nullptr);
        EXPECT_EQ(MainForm->mm->GetRunState(), 's');
        // It stopped at its first look at the window.
        EXPECT_EQ(MainForm->GetClockCount(), kLookInterval);
        EXPECT_EQ(q.boxes.texts, QStringList{c.box}) << q.boxes.texts.join(u'|').toStdString();
        ASSERT_NE(MsgForm, nullptr);
        EXPECT_EQ(MsgForm->windowTitle(), u"End of the program"_s);
        EXPECT_TRUE(
            MsgForm->MsgLabel1->text().startsWith(u"The program has safely come to an end\nin "_s));
        EXPECT_EQ(runCode(currentRunState().iRunState()), 0);
        EXPECT_EQ(currentRunState().AtWork(), Work::Ready);
        EXPECT_EQ(currentRunState().RunMode(), RunPhase::NoRun);
        EXPECT_EQ(currentRunState().fastRunStopAsked(), FastRunStop::None);
        EXPECT_FALSE(currentRunState().closeAfterFastRun());
        EXPECT_FALSE(f.GetKeyPreview());
        EXPECT_FALSE(f.StateTimer->isActive());
        EXPECT_TRUE(f.StateLabel->text().isEmpty());
        EXPECT_TRUE(f.FileOpenToolButton->isEnabled());
        EXPECT_TRUE(f.RunRiskyFastMenuItem->isEnabled());
        EXPECT_FALSE(f.Memo->isReadOnly());
        QCoreApplication::processEvents();
        EXPECT_EQ(closeCounter.closes, c.closes);
    }
}

TEST_F(RiskyRunStopTest, AnEscPressedBeforeTheRiskyRunDoesNotStopIt)
{
    // Esc during an automatic-step run asks for a stop, which that run does not look at.
    currentRunState().escPressed();
    // Counts GR1 to 100: many more instructions than the run's interval.
    f.Memo->setPlainText(u"COUNT\tSTART\n"
                         u"\tLAD\tGR1,0\n"
                         u"L\tLAD\tGR1,1,GR1\n"
                         u"\tCPA\tGR1,=100\n"
                         u"\tJMI\tL\n"
                         u"\tRET\n"
                         u"\tEND\n"_s);
    f.RunRiskyFastMenuItemClick();
    ASSERT_NE(MainForm->mm, nullptr);
    EXPECT_GT(MainForm->GetClockCount(), 10 * kLookInterval);
    EXPECT_NE(MainForm->mm->GetRunState(), 's');
    EXPECT_EQ(MainForm->mm->GetRegVal(1), 100);
    EXPECT_TRUE(q.boxes.texts.isEmpty()) << q.boxes.texts.join(u'|').toStdString();
}

} // namespace
