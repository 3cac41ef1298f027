// Tests of the windows a run reaches, through the window as the program makes it: the IN and
// OUT windows, the effective-address window, the end box, the recent-file list and the run state.
#include "controller/tmainform.h"
#include "dialogs/eff_adr_cnt_form.h"
#include "dialogs/in_form.h"
#include "dialogs/msg_form.h"
#include "dialogs/out_form.h"
#include "file_commands/recent_file_list.h"
#include "foundation/run_state.h"
#include "machine/comet2.h"
#include "support/fire_timer.h"
#include "support/quiet_form.h"
#include "timemachine/run_windows.h"
#include "timemachine/tm_ctrl_box_form.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Writes HI, reads a line, writes the line read back and returns.
const QString kInOutSource = u"IO\tSTART\n"
                             u"\tLAD\tGR1,0\n"
                             u"\tOUT\tBUF,LEN\n"
                             u"\tIN\tIBUF,ILEN\n"
                             u"\tOUT\tIBUF,ILEN\n"
                             u"\tRET\n"
                             u"BUF\tDC\t'HI'\n"
                             u"LEN\tDC\t2\n"
                             u"IBUF\tDS\t10\n"
                             u"ILEN\tDS\t1\n"
                             u"\tEND\n"_s;

// The main window with its run windows, as the program makes them; the OUT windows' texts
// are kept, and every IN window is answered with "abc".
class RunWindowsTest : public ::testing::Test {
protected:
    RunWindowsTest()
    {
        CreateRunWindows(&f);
        q.dialogs.answer = [this](QDialog& dialog) {
            if (auto* out = qobject_cast<TOutForm1*>(&dialog))
                outTexts.append(out->MemoOut->toPlainText());
            if (auto* in = qobject_cast<TInForm*>(&dialog)) {
                in->InEdit->setText(u"abc"_s);
                QTest::mouseClick(in->OkButton, Qt::LeftButton);
            }
        };
        f.SetFilenameAtPresent(q.dir.filePath(u"run.txt"_s));
    }
    ~RunWindowsTest() override
    {
        if (MainForm && MainForm->mm)
            f.KExitActionExecute();
        delete TMCtrlBoxForm;
        delete EffAdrCntForm;
    }

    void language(bool english)
    {
        if (english)
            f.OnMenuItemENUClick();
        else
            f.OnMenuItemJPNClick();
    }
    // Ticks of the step timer, and of the IN timer while an IN text is moved, until the run
    // ends or pauses.
    void tickToTheEnd()
    {
        for (int ticks = 0;
             MainForm->mm && currentRunState().AtWork() != Work::Paused && ticks < 1000; ++ticks) {
            if (f.uIN_Timer->isActive())
                fireTimeout(f.uIN_Timer);
            else
                f.uTimerTimer();
        }
    }
    // Where the program went: its first word, LAD GR1,0.
    int programStart() const
    {
        for (int a = 0; a < 20; ++a)
            if (MainForm->mm->GetMryVal(a) == 0x1210)
                return a;
        return -1;
    }
    QString firstRecentFile()
    {
        QAction* item = f.recentMenu().item(0);
        return item ? dropDownCaption(item) : QString();
    }

    QuietForm q;
    TMForm& f = q.form;
    QStringList outTexts;
};

struct RunCase {
    const char* name;
    bool english;
    bool fast;
    const char16_t* caption;
};

class RunWindowsRuns : public RunWindowsTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(RunWindowsRuns, ShowTheInAndOutWindowsTheEndBoxAndKeepTheFileAsRecent)
{
    const RunCase& c = GetParam();
    language(c.english);
    f.Memo->setPlainText(kInOutSource);
    f.AssembleActionExecute();
    ASSERT_NE(MainForm->mm, nullptr);
    ASSERT_NE(firstRecentFile(), q.dir.filePath(u"run.txt"_s));
    if (c.fast) {
        f.RunFastActionExecute();
    } else {
        f.RunAutoStepActionExecute();
        ASSERT_EQ(runCode(currentRunState().iRunState()), 3);
        tickToTheEnd();
    }
    EXPECT_EQ(q.dialogs.names, (QStringList{u"OutForm1"_s, u"InForm"_s, u"OutForm1"_s}));
    EXPECT_EQ(outTexts, (QStringList{u"HI"_s, u"abc"_s}));
    ASSERT_NE(MsgForm, nullptr);
    EXPECT_TRUE(MsgForm->isVisible());
    EXPECT_EQ(MsgForm->parent(), &f);
    EXPECT_EQ(MsgForm->windowTitle(), QString::fromUtf16(c.caption));
    EXPECT_EQ(firstRecentFile(), q.dir.filePath(u"run.txt"_s));
    EXPECT_EQ(runCode(currentRunState().iRunState()), 0);
    EXPECT_FALSE(f.uTimer->isActive());
    EXPECT_TRUE(q.boxes.texts.isEmpty()) << q.boxes.texts.join(u"\n"_s).toStdString();
}

const RunCase kRunCases[] = {
    {"StepEnglish", true, false, u"End of the program"},
    {"StepJapanese", false, false, u"実行 終了"},
    {"FastEnglish", true, true, u"End of the program"},
    {"FastJapanese", false, true, u"高速実行 終了"},
};

INSTANTIATE_TEST_SUITE_P(Runs, RunWindowsRuns, ::testing::ValuesIn(kRunCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A break point pauses the run with the step timer off; the effective-address window shows
// the address and word the next instruction reaches, and is emptied before a one-word one.
TEST_F(RunWindowsTest, BreakPointPausesAndTheEffectiveAddressWindowFollowsTheSteps)
{
    language(true);
    f.Memo->setPlainText(u"EA\tSTART\n"
                         u"\tLAD\tGR1,0\n"
                         u"\tLD\tGR2,A\n"
                         u"\tADDA\tGR1,GR2\n"
                         u"\tRET\n"
                         u"A\tDC\t44\n"
                         u"\tEND\n"_s);
    f.AssembleActionExecute();
    ASSERT_NE(MainForm->mm, nullptr);
    const int start = programStart();
    ASSERT_GE(start, 0);
    const int ld = start + 2;
    MainForm->MryStrGridMouseUpExe(nullptr, 0, ld);
    ASSERT_EQ(MainForm->GetBreakPointRow(), ld);
    f.RunAutoStepActionExecute();
    tickToTheEnd();
    ASSERT_NE(MainForm->mm, nullptr);
    EXPECT_EQ(currentRunState().AtWork(), Work::Paused);
    EXPECT_EQ(MainForm->mm->GetPR(), ld);
    EXPECT_FALSE(f.uTimer->isActive());
    // The LD's operand: A, six words after the start, holding 44.
    EXPECT_EQ(EffAdrCntForm->HexValLabel->text(),
              QString::number(start + 6, 16).toUpper().rightJustified(4, u'0'));
    EXPECT_EQ(EffAdrCntForm->HexValLabel2->text(), u"002C"_s);
    EXPECT_EQ(EffAdrCntForm->UDecValLabel2->text(), u"44"_s);

    // Next comes the ADDA, which has no address.
    f.RunOneStepActionExecute();
    ASSERT_NE(MainForm->mm, nullptr);
    EXPECT_EQ(MainForm->mm->GetRegVal(2), 44);
    EXPECT_TRUE(EffAdrCntForm->HexValLabel->text().isEmpty());
    EXPECT_TRUE(EffAdrCntForm->HexValLabel2->text().isEmpty());
    EXPECT_TRUE(EffAdrCntForm->UDecValLabel2->text().isEmpty());
}

// A minimized window does not take the step at the break point, yet the run still pauses
// there with the step timer off.
TEST_F(RunWindowsTest, MinimizedWindowStillPausesAtTheBreakPoint)
{
    language(true);
    f.Memo->setPlainText(kInOutSource);
    f.AssembleActionExecute();
    ASSERT_NE(MainForm->mm, nullptr);
    const int out = programStart() + 2;
    MainForm->MryStrGridMouseUpExe(nullptr, 0, out);
    ASSERT_EQ(MainForm->GetBreakPointRow(), out);
    f.RunAutoStepActionExecute();
    ASSERT_TRUE(f.uTimer->isActive());
    f.showMinimized();
    ASSERT_TRUE(MainForm->FormMinimized());
    tickToTheEnd();
    f.showNormal();
    ASSERT_NE(MainForm->mm, nullptr);
    EXPECT_EQ(currentRunState().AtWork(), Work::Paused);
    EXPECT_EQ(MainForm->mm->GetPR(), out);
    EXPECT_FALSE(f.uTimer->isActive());
    // No step was taken: the OUT at the break point has not run.
    EXPECT_TRUE(q.dialogs.names.isEmpty());
}

// Esc in the IN window of a fast run belongs to that window: it closes it with an empty line,
// as closing it does, and the run goes on to its end.
TEST_F(RunWindowsTest, EscInTheInWindowOfAFastRunClosesItAndTheRunGoesOn)
{
    language(true);
    bool inOpenAfterEsc = true;
    q.dialogs.answer = [&](QDialog& dialog) {
        if (auto* out = qobject_cast<TOutForm1*>(&dialog))
            outTexts.append(out->MemoOut->toPlainText());
        if (auto* in = qobject_cast<TInForm*>(&dialog)) {
            QTest::keyClick(in->InEdit, Qt::Key_Escape);
            inOpenAfterEsc = in->isVisible();
        }
    };
    for (const bool risky : {false, true}) {
        SCOPED_TRACE(risky ? "fastest at risk" : "fast");
        outTexts.clear();
        q.boxes.texts.clear();
        inOpenAfterEsc = true;
        f.Memo->setPlainText(kInOutSource);
        if (risky)
            f.RunRiskyFastMenuItemClick();
        else
            f.RunFastActionExecute();
        EXPECT_FALSE(inOpenAfterEsc);
        // The OUT after the IN ran, with the empty line.
        EXPECT_EQ(outTexts, (QStringList{u"HI"_s, QString()}));
        ASSERT_NE(MainForm->mm, nullptr);
        EXPECT_NE(MainForm->mm->GetRunState(), 's');
        EXPECT_TRUE(q.boxes.texts.isEmpty()) << q.boxes.texts.join(u"\n"_s).toStdString();
        ASSERT_NE(MsgForm, nullptr);
        EXPECT_EQ(MsgForm->windowTitle(), u"End of the program"_s);
        EXPECT_EQ(runCode(currentRunState().iRunState()), 0);
    }
}

} // namespace
