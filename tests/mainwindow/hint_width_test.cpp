// A hint never changes the main window's size: the hint bar shows what fits of it, cut with an
// ellipsis, and keeps the whole text as its tool tip. Every control and command with a hint is
// tried, in both languages, on the windows the program makes.
#include "controller/tmainform.h"
#include "platform_ui/panel_status_bar.h"
#include "support/start_windows.h"
#include "timemachine/tm_ctrl_box_form.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusTipEvent>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The start windows at the width where their hints once overflowed, in the test's language.
class HintWidth : public ::testing::TestWithParam<bool>, protected StartWindows {
protected:
    HintWidth()
    {
        if (english)
            form.OnMenuItemENUClick();
        else
            form.OnMenuItemJPNClick();
        form.resize(1066, 700);
        form.show();
        settle();
    }

    static void settle()
    {
        // The layouts take their new sizes from posted events.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    // Rests the pointer on a control or a command: its status tip reaches the window.
    void restOn(QObject* target)
    {
        if (auto* widget = qobject_cast<QWidget*>(target)) {
            QStatusTipEvent over(widget->statusTip());
            QApplication::sendEvent(widget, &over);
        } else if (auto* action = qobject_cast<QAction*>(target)) {
            action->showStatusText(&form);
        }
        settle();
    }

    static QString statusTipOf(const QObject* target)
    {
        if (const auto* widget = qobject_cast<const QWidget*>(target))
            return widget->statusTip();
        if (const auto* action = qobject_cast<const QAction*>(target))
            return action->statusTip();
        return {};
    }

    // Every control and command of the windows with a status text.
    QList<QObject*> hinted() const
    {
        QList<QObject*> targets;
        for (QObject* o : form.findChildren<QObject*>())
            if (!statusTipOf(o).trimmed().isEmpty())
                targets.append(o);
        return targets;
    }

    QLabel* hintPanel() const { return form.StatusBar2->findChild<QLabel*>(u"Panel0"_s); }

    const bool english = GetParam();
};

TEST_P(HintWidth, NoHintChangesTheWindowsWidth)
{
    const QSize size = form.size();
    const int minimum = form.minimumSizeHint().width();
    ASSERT_EQ(size.width(), 1066);
    const QList<QObject*> targets = hinted();
    ASSERT_GT(targets.size(), 100);
    QStringList widened;
    int cut = 0;
    for (QObject* target : targets) {
        const QString tip = statusTipOf(target);
        SCOPED_TRACE(target->objectName().toStdString() + ": " + tip.toStdString());
        restOn(target);
        ASSERT_EQ(form.StatusBar2->panelText(0), tip);
        if (form.size() != size || form.minimumSizeHint().width() != minimum)
            widened.append(u"%1: %2 wide, at least %3"_s.arg(target->objectName())
                               .arg(form.width())
                               .arg(form.minimumSizeHint().width()));
        const QString shown = form.StatusBar2->shownPanelText(0);
        if (shown == QString(tip).replace(u'\n', u' ')) {
            EXPECT_TRUE(hintPanel()->toolTip().isEmpty());
            continue;
        }
        ++cut;
        EXPECT_TRUE(shown.endsWith(u'…')) << shown.toStdString();
        EXPECT_LE(hintPanel()->fontMetrics().horizontalAdvance(shown), hintPanel()->width());
        EXPECT_EQ(hintPanel()->toolTip(), tip);
    }
    EXPECT_TRUE(widened.isEmpty()) << widened.join(u'\n').toStdString();
    // The halt button's hint, where the fault was met, is among those cut.
    restOn(form.HaultToolButton);
    EXPECT_NE(form.StatusBar2->shownPanelText(0), form.HaultToolButton->statusTip());
    EXPECT_GT(cut, 0);
    EXPECT_EQ(form.width(), 1066);
}

// A step run driven by the time machine's box to the program's end leaves the width as well.
TEST_P(HintWidth, AStepRunOfTheTimeMachineToItsEndKeepsTheWidth)
{
    form.SetFilenameAtPresent(dir.filePath(u"run.txt"_s));
    form.Memo->setPlainText(u"MAIN\tSTART\n\tLAD\tGR1,1\n\tLAD\tGR2,2\n\tRET\n\tEND\n"_s);
    form.RunAutoStepActionExecute();
    ASSERT_NE(MainForm->mm, nullptr);
    form.OnRollBackToolButtonClick();
    ASSERT_TRUE(TMCtrlBoxForm && TMCtrlBoxForm->isVisible());
    QStringList widened;
    for (int press = 0; press < 10 && MainForm->mm; ++press) {
        restOn(TMCtrlBoxForm->TimeGoesForwardBitBtn);
        TMCtrlBoxForm->TimeGoesForwardBitBtn->click();
        settle();
        if (form.width() != 1066)
            widened.append(u"press %1: %2 wide"_s.arg(press).arg(form.width()));
    }
    EXPECT_EQ(MainForm->mm, nullptr) << "the run must end";
    restOn(form.KExitToolButton);
    restOn(form.HaultToolButton);
    if (form.width() != 1066)
        widened.append(u"after the end: %1 wide"_s.arg(form.width()));
    EXPECT_TRUE(widened.isEmpty()) << widened.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, HintWidth, ::testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "English" : "Japanese");
                         });

} // namespace
