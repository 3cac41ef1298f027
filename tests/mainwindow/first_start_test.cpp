// Tests that a first start, whose sample lives in the source folder, comes up at once while that
// folder does not answer, and takes the sample when it answers only into an untouched editor.
#include "foundation/run_state.h"
#include "mainwindow/recent_file_list.h"
#include "mainwindow/tmainform.h"
#include "platform/mem_ini_file.h"
#include "support/current_folder.h"
#include "support/file_bytes.h"
#include "support/fire_timer.h"
#include "support/held_start.h"
#include "support/program_run.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Role = StartSample::Role;

// The settings a first start finds: none at all, or a file that names no file; and the sample
// the controller's last file starts as, that of its language (Japanese when none is stored).
struct FirstStart {
    const char* name;
    QByteArray settings;
    const char* lastSample;
};

const FirstStart kFirstStarts[] = {
    {"NoSettingsFile", {}, "CopyVorkentaJPN.txt"},
    {"SettingsNamingNoFile", "[MForm]\nLang=ENU\n[MemoPanel]\nWidth=500\n", "CopyVorkentaENU.txt"},
};

class FirstStartTest : public ProgramRunTest, public ::testing::WithParamInterface<FirstStart> {
protected:
    void SetUp() override
    {
        ProgramRunTest::SetUp();
        if (!GetParam().settings.isEmpty())
            putFile(GetParam().settings);
    }
    void TearDown() override
    {
        start.reset();
        startedThere_.reset();
        ProgramRunTest::TearDown();
    }

    // The program started from dir, with its source folder held as a share that does not
    // answer holds it, and the window that start shows.
    TMForm& startHeld()
    {
        startedThere_ = std::make_unique<CurrentFolder>(dir.path());
        EXPECT_TRUE(startedThere_->ok());
        start = std::make_unique<HeldStart>(srcFolder(), Holds::EveryLook);
        EXPECT_GT(TMForm::firstPaintCount, 0) << "the window was never painted";
        EXPECT_TRUE(start->lookHeld()) << "the window asked the source folder itself";
        return *start->window;
    }

    std::unique_ptr<HeldStart> start;

    QString srcFolder() const { return dir.filePath(u"SRC"_s); }

private:
    std::unique_ptr<CurrentFolder> startedThere_;

protected:
    // A source outside the source folder.
    QString putCourseFile(const QString& name) const
    {
        const QString file = dir.filePath(u"course/"_s + name);
        QDir().mkpath(QFileInfo(file).path());
        writeBytes(file, "MAIN\tSTART\n\tLAD\tGR1,1\n\tRET\n\tEND\n");
        return file;
    }

    // Runs the event loop until the sample's look for the role has answered and its answer has
    // been handed to the window. The limit only ends a broken test in seconds.
    static void waitForTheSample(const HeldStart& start, Role role)
    {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return !start.window || start.window->startSample().standIn(role).isEmpty() ||
                       !start.window->startSample().answer(role).isEmpty();
            },
            20000))
            << "the sample's look never answered";
        QCoreApplication::processEvents();
    }

    // The sample the program ships, which a program in its build tree reads where it is.
    static QString shippedSample(const QString& name)
    {
        return QStringLiteral(VORKENTA_SOURCE_DIR) + u"/SRC/"_s + name;
    }
};

// While the source folder does not answer, the window is up with an empty editor at once: it
// takes keys, loads and assembles a file from elsewhere, makes a new text and saves it as a
// file elsewhere, and the window thread asks the source folder nothing.
TEST_P(FirstStartTest, TheWindowIsUsableWhileTheSourceFolderDoesNotAnswer)
{
    const QString prog = putCourseFile(u"prog.txt"_s);
    TMForm& form = startHeld();
    EXPECT_EQ(form.GetFilenameAtPresent(), form.startSample().standIn(Role::Current));
    EXPECT_TRUE(form.Memo->toPlainText().isEmpty());

    QTest::keyClicks(form.Memo, u"; typed"_s);
    EXPECT_EQ(form.Memo->toPlainText(), u"; typed"_s);

    form.files().setModified(false);
    form.files().FileNew1ActionExecute();
    EXPECT_EQ(form.GetFilenameAtPresent(),
              srcFolder() + u'/' + untitledFileName(form.GetLangFlag()));
    EXPECT_TRUE(form.Memo->toPlainText().isEmpty());

    ASSERT_EQ(form.files().FileExAndMemoLoadFromFile(prog), 0);
    form.AssembleAction->trigger();
    ASSERT_TRUE(MainForm);
    EXPECT_NE(MainForm->mm, nullptr) << "the file was not assembled";

    QTest::keyClicks(form.Memo, u"; mine"_s);
    const QString saved = dir.filePath(u"course/saved.txt"_s);
    form.files().window().chooseSaveFile = [&saved](const FileDialogRequest&) { return saved; };
    ASSERT_TRUE(form.files().FileSaveAs1Execute());
    EXPECT_TRUE(bytesOf(saved).contains("; mine"));

    EXPECT_FALSE(start->held->readOnWindowThread) << "the window asked the source folder itself";
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
}

// A text typed before the source folder answers stays in the editor when it answers, under the
// name the start gave it.
TEST_P(FirstStartTest, ATextTypedBeforeTheSourceFolderAnswersIsKept)
{
    TMForm& form = startHeld();
    const QString standIn = form.startSample().standIn(Role::Current);
    QTest::keyClicks(form.Memo, u"; typed"_s);

    start->held->released.release();
    waitForTheSample(*start, Role::Current);

    EXPECT_EQ(form.Memo->toPlainText(), u"; typed"_s);
    EXPECT_EQ(form.GetFilenameAtPresent(), standIn);
    EXPECT_TRUE(form.files().isModified());
    EXPECT_FALSE(form.startSampleTimer()->isActive());
}

// When the source folder answers and nothing was typed or loaded, the sample is loaded and
// assembled as a start that found it at once has it: the last file heads the recent-file list
// first, then the loaded sample goes above it.
TEST_P(FirstStartTest, TheSampleComesWhenTheSourceFolderAnswers)
{
    TMForm& form = startHeld();
    ASSERT_FALSE(form.startSample().standIn(Role::Current).isEmpty());
    // The start assembled the empty editor, which holds no program.
    EXPECT_TRUE(form.StateLabel->text().isEmpty());

    start->held->released.release();
    waitForTheSample(*start, Role::Current);

    const QString current = shippedSample(form.GetLangFlag() != 0 ? u"CopyVorkentaENU.txt"_s
                                                                  : u"CopyVorkentaJPN.txt"_s);
    EXPECT_EQ(form.GetFilenameAtPresent(), current);
    EXPECT_EQ(form.Memo->toPlainText().toUtf8().trimmed(), bytesOf(current).trimmed());
    EXPECT_FALSE(form.files().isModified());
    EXPECT_EQ(form.StateLabel->text().trimmed(),
              form.GetLangFlag() != 0 ? u"Assembled!"_s : u"アセンブル済み"_s)
        << "the sample was not assembled";
    EXPECT_EQ(form.dropDownMenuItem(0)->text(), current);
    const QString last = shippedSample(QString::fromLatin1(GetParam().lastSample));
    ASSERT_TRUE(MainForm);
    EXPECT_EQ(MainForm->LastFileName, last);
    if (last != current) {
        EXPECT_EQ(form.dropDownMenuItem(1)->text(), last);
    }
    EXPECT_TRUE(form.startSample().standIn(Role::Current).isEmpty());
    EXPECT_FALSE(start->held->readOnWindowThread) << "the window asked the source folder itself";
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
}

// A window closed before the source folder answers stores neither the current nor the last
// file, so the next start looks for the sample again rather than read a folder that may still
// not answer.
TEST_P(FirstStartTest, AWindowClosedBeforeTheSourceFolderAnswersStoresNoSample)
{
    TMForm& form = startHeld();
    ASSERT_FALSE(form.startSample().standIn(Role::Current).isEmpty());
    EXPECT_TRUE(form.close());
    delete start->window.data();

    const MemIniFile written(path());
    EXPECT_FALSE(written.ValueExists(u"File"_s, u"FilenameAtPresent"_s)) << fileText();
    EXPECT_FALSE(written.ValueExists(u"Last"_s, u"FileName"_s)) << fileText();
    EXPECT_TRUE(written.ValueExists(u"MForm"_s, u"Lang"_s)) << fileText();
}

// A sample that answers while a box holds the window waits for the box: it comes at the
// next tick once the window is free.
TEST_P(FirstStartTest, ASampleThatAnswersDuringABoxComesAfterIt)
{
    TMForm& form = startHeld();
    // A file command at work holds the window as a box does.
    currentRunState().beginFileOperation();
    start->held->released.release();
    waitForTheSample(*start, Role::Current);
    EXPECT_TRUE(form.Memo->toPlainText().isEmpty());
    EXPECT_TRUE(form.startSampleTimer()->isActive());
    currentRunState().endFileOperation();
    fireTimeout(form.startSampleTimer());
    EXPECT_FALSE(form.Memo->toPlainText().isEmpty());
    EXPECT_TRUE(form.startSample().standIn(Role::Current).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Starts, FirstStartTest, ::testing::ValuesIn(kFirstStarts),
                         [](const ::testing::TestParamInfo<FirstStart>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
