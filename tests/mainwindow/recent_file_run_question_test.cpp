// Tests of the question asked when a recent file is opened while a program runs.
#include "controller/tmainform.h"
#include "file_commands/recent_file_list.h"
#include "machine/comet2.h"
#include "support/quiet_form.h"

#include <QAction>
#include <QFile>
#include <QPlainTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One answer to the run question: whether a run is on, the language flag, the answer the recorder
// gives, the expected result, how many times the ending callback is expected to be called, and the
// expected text and caption.
struct Question {
    const char* name;
    bool running;
    int lang;
    int answer;
    int result;
    int kExits;
    QString text; // empty: no question
    QString caption;
};

class KExitQuestion : public ::testing::TestWithParam<Question> {};

// The result is 0 when the open may go on and -1 when the run is kept; a Yes ends the run through
// the callback once, and the box offers only Yes and No.
TEST_P(KExitQuestion, IsAskedOnlyWhileARunIsGoingOn)
{
    const Question& q = GetParam();
    MessageRecorder boxes(q.answer);
    int kExits = 0;
    EXPECT_EQ(QueryKExitIfRunning(q.running, q.lang, [&kExits] { ++kExits; }), q.result);
    EXPECT_EQ(kExits, q.kExits);
    if (q.text.isEmpty()) {
        EXPECT_TRUE(boxes.requests.isEmpty());
        return;
    }
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, q.text);
    EXPECT_EQ(boxes.requests[0].caption, q.caption);
    EXPECT_EQ(boxes.requests[0].buttons, BtnYes | BtnNo);
}

// Flag 1 asks in English and 0 in Japanese; with no run, nothing is asked and the result is 0
// whatever the answer.
const Question kQuestions[] = {
    {"NoRun", false, 1, MsgNo, 0, 0, QString(), QString()},
    {"EnglishYesEndsTheRun", true, 1, MsgYes, 0, 1,
     u"The comet2 is on running at present.\n\nDo you terminate the comet2?"_s,
     u"COMET2 is on running."_s},
    {"JapaneseNoKeepsTheRun", true, 0, MsgNo, -1, 0,
     u"comet2 が実行中です。\n\ncomet2を終了しますか？"_s, u"COMET2 実行中"_s},
};

// Each test is named after its case's name field.
INSTANTIATE_TEST_SUITE_P(Answers, KExitQuestion, ::testing::ValuesIn(kQuestions),
                         [](const auto& info) { return std::string(info.param.name); });

// The window with a program assembled and a second file at the head of the recent list.
class RecentFileDuringARun : public ::testing::Test, protected QuietForm {
protected:
    // English is chosen so that runQuestions can match the English question. The program jumps to
    // itself forever, so a run stays on until it is ended. The other file becomes the head of the
    // recent list.
    void SetUp() override
    {
        form.OnMenuItemENUClick();
        form.SetFilenameAtPresent(dir.filePath(u"run.txt"_s));
        form.Memo->setPlainText(u"PGM\tSTART\nLOOP\tJUMP\tLOOP\n\tEND\n"_s);
        other = dir.filePath(u"other.txt"_s);
        QFile file(other);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("OTHER\tSTART\n\tRET\n\tEND\n");
        file.close();
        ReadWriteRecentFileAtIniFile(form.recentMenu(), other, 9);
    }
    // Ends any machine still present after a test, so that a run does not outlive its form.
    void TearDown() override
    {
        if (MainForm && MainForm->mm)
            form.KExitActionExecute();
    }

    // Goes through PopupOpenMenuItemClick directly and returns the opened path, or an empty string
    // when nothing opens.
    QString openFirstRecentFile()
    {
        return PopupOpenMenuItemClick(form.dropDownMenuItem(0), form.recentOpen());
    }
    // Keeps only the boxes that begin the English run question.
    QStringList runQuestions() const
    {
        return boxes.texts.filter(u"The comet2 is on running at present."_s);
    }

    QString other;
};

TEST_F(RecentFileDuringARun, NoKeepsTheRunAndTheFile)
{
    form.RunAutoStepActionExecute();
    ASSERT_NE(MainForm->mm, nullptr) << boxes.texts.join(u"|"_s).toStdString();
    ASSERT_TRUE(form.KExitToolButton->isEnabled());
    const QString running = form.Memo->toPlainText();

    // The form's own recorder gives the answer here, and the open is refused.
    EXPECT_TRUE(openFirstRecentFile().isEmpty());
    EXPECT_EQ(runQuestions().size(), 1);
    EXPECT_EQ(form.Memo->toPlainText(), running);
    EXPECT_EQ(form.GetFilenameAtPresent(), dir.filePath(u"run.txt"_s));
    EXPECT_NE(MainForm->mm, nullptr);
    EXPECT_TRUE(form.KExitToolButton->isEnabled());
}

TEST_F(RecentFileDuringARun, YesEndsTheRunAndOpensTheFile)
{
    form.RunAutoStepActionExecute();
    ASSERT_NE(MainForm->mm, nullptr) << boxes.texts.join(u"|"_s).toStdString();
    // A second recorder answers Yes, and the question is found in its texts.
    MessageRecorder yes(MsgYes);

    EXPECT_EQ(openFirstRecentFile(), other);
    EXPECT_EQ(yes.texts.filter(u"The comet2 is on running at present."_s).size(), 1);
    EXPECT_EQ(MainForm->mm, nullptr);
    EXPECT_FALSE(form.KExitToolButton->isEnabled());
    EXPECT_TRUE(form.Memo->toPlainText().startsWith(u"OTHER\tSTART"_s));
}

TEST_F(RecentFileDuringARun, AnAssemblyAloneAsksNothing)
{
    form.AssembleActionExecute();
    ASSERT_NE(MainForm->mm, nullptr) << boxes.texts.join(u"|"_s).toStdString();
    // An assembly creates the machine but leaves the end button disabled; the open treats this as
    // no run and asks nothing.
    ASSERT_FALSE(form.KExitToolButton->isEnabled());

    EXPECT_EQ(openFirstRecentFile(), other);
    EXPECT_TRUE(runQuestions().isEmpty());
    EXPECT_TRUE(form.Memo->toPlainText().startsWith(u"OTHER\tSTART"_s));
}

TEST_F(RecentFileDuringARun, TheDropDownItemAfterAnAssemblyOpensWithoutAQuestion)
{
    form.AssembleActionExecute();
    ASSERT_NE(MainForm->mm, nullptr) << boxes.texts.join(u"|"_s).toStdString();

    form.dropDownMenuItem(0)->trigger();
    EXPECT_TRUE(runQuestions().isEmpty());
    EXPECT_TRUE(form.Memo->toPlainText().startsWith(u"OTHER\tSTART"_s));
    EXPECT_EQ(form.GetFilenameAtPresent(), other);
}

TEST_F(RecentFileDuringARun, TheDropDownItemDuringARunLeavesTheRunAlone)
{
    form.RunAutoStepActionExecute();
    ASSERT_NE(MainForm->mm, nullptr) << boxes.texts.join(u"|"_s).toStdString();
    const QString running = form.Memo->toPlainText();

    // Triggering the menu item itself during a run asks nothing and opens nothing, and the run
    // goes on.
    form.dropDownMenuItem(0)->trigger();
    EXPECT_TRUE(runQuestions().isEmpty());
    EXPECT_EQ(form.Memo->toPlainText(), running);
    EXPECT_NE(MainForm->mm, nullptr);
    EXPECT_TRUE(form.KExitToolButton->isEnabled());
}

} // namespace
