// Tests that a first start, whose sample lives in the source folder, comes up at once while that
// folder does not answer, and takes the sample when it answers only into an untouched editor.
#include "controller/tmainform.h"
#include "dialogs/find_filename_form.h"
#include "file_commands/file_command_texts.h"
#include "file_commands/file_dialogs.h"
#include "file_commands/recent_file_list.h"
#include "foundation/run_state.h"
#include "platform/mem_ini_file.h"
#include "printing/print_commands.h"
#include "printing/print_target.h"
#include "start/start_looks.h"
#include "support/bounded_wait.h"
#include "support/current_folder.h"
#include "support/dialog_listing.h"
#include "support/file_bytes.h"
#include "support/fire_timer.h"
#include "support/held_start.h"
#include "support/home_folder.h"
#include "support/modal_steps.h"
#include "support/program_run.h"
#include "support/qt_settings_folder.h"
#include "support/queued_input.h"
#include "support/window_thread_folder_calls.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <tuple>
#include <vector>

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

// A first start of the program, with the settings it finds.
class FirstStartFixture : public ProgramRunTest {
protected:
    virtual const FirstStart& firstStart() const = 0;

    void SetUp() override
    {
        ProgramRunTest::SetUp();
        if (!firstStart().settings.isEmpty())
            putFile(firstStart().settings);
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

    // Whether the sample's look for the role has answered, or the role needs none.
    static bool sampleAnswered(const HeldStart& start, Role role)
    {
        return !start.window || start.window->startSample().standIn(role).isEmpty() ||
               !start.window->startSample().answer(role).isEmpty();
    }

    // Runs the event loop until the sample's look for the role has answered, its answer has
    // been handed to the window, and the window has judged it.
    static void waitForTheSample(const HeldStart& start, Role role)
    {
        ASSERT_TRUE(
            waitFor([&] { return sampleAnswered(start, role); }, "the sample's look to answer"));
        ASSERT_TRUE(waitFor(
            [&] {
                return !start.window || (start.window->startSample().told() &&
                                         !start.window->lateSampleJudgementPending());
            },
            "the window to judge the sample"));
    }

    // The sample the program ships, which a program in its build tree reads where it is.
    static QString shippedSample(const QString& name)
    {
        return QStringLiteral(VORKENTA_SOURCE_DIR) + u"/SRC/"_s + name;
    }
};

class FirstStartTest : public FirstStartFixture, public ::testing::WithParamInterface<FirstStart> {
protected:
    const FirstStart& firstStart() const override { return GetParam(); }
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
    form.files().chooseSaveFile() = [&saved](const FileDialogRequest&) { return saved; };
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

// Keys typed while the window was held, which the window system queued for it before the
// sample's look answered, reach the editor first: the sample is then not loaded into it.
TEST_P(FirstStartTest, KeysQueuedBeforeTheSampleAnswersGoFirst)
{
    TMForm& form = startHeld();
    const QString standIn = form.startSample().standIn(Role::Current);
    QApplication::setActiveWindow(&form);
    form.Memo->setFocus();
    queueTyping(form.windowHandle(), u"ZQXW\nLAD GR1,2"_s);

    start->held->released.release();
    ASSERT_TRUE(waitOffTheLoopFor(
        [&] { return sampleAnswered(*start, Role::Current) && sampleAnswered(*start, Role::Last); },
        "the sample's looks to answer"));
    ASSERT_TRUE(eventsQueuedForTheWindows()) << "the keys reached the window before the answer";
    waitForTheSample(*start, Role::Current);

    EXPECT_EQ(form.Memo->toPlainText(), u"ZQXW\nLAD GR1,2"_s);
    EXPECT_EQ(form.GetFilenameAtPresent(), standIn);
    EXPECT_EQ(form.startSample().standIn(Role::Current), standIn) << "the sample was taken";
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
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
    const QString last = shippedSample(QString::fromLatin1(firstStart().lastSample));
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
    ASSERT_TRUE(waitFor([&] { return !form.lateSampleJudgementPending(); },
                        "the window to judge the sample"));
    EXPECT_FALSE(form.Memo->toPlainText().isEmpty());
    EXPECT_TRUE(form.startSample().standIn(Role::Current).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Starts, FirstStartTest, ::testing::ValuesIn(kFirstStarts),
                         [](const ::testing::TestParamInfo<FirstStart>& info) {
                             return std::string(info.param.name);
                         });

// A command of a first start that opens a file dialog, given as a user gives it: what is done
// before, while the source folder does not answer, then the command.
struct DialogCommand {
    const char* name;
    std::function<void(TMForm&)> before;
    std::function<void(TMForm&)> command;
    // The name the dialog offers, while the source folder does not answer, in the start folder.
    std::function<QString(TMForm&)> offered;
    // The dialog is accepted, which saves the text there; otherwise it is cancelled.
    bool accepted = false;
};

void typeText(TMForm& form)
{
    QTest::keyClicks(form.Memo, u"; mine"_s);
}

QString sampleName(TMForm& form)
{
    return form.GetLangFlag() != 0 ? u"CopyVorkentaENU.txt"_s : u"CopyVorkentaJPN.txt"_s;
}

QString untitledName(TMForm& form)
{
    return untitledFileName(form.GetLangFlag());
}

const DialogCommand kDialogCommands[] = {
    {"Open", {}, [](TMForm& f) { press(f, Qt::Key_O); }, sampleName},
    {"NewThenOpen", [](TMForm& f) { press(f, Qt::Key_N); }, [](TMForm& f) { press(f, Qt::Key_O); },
     untitledName},
    {"NewTextThenSave",
     [](TMForm& f) {
         press(f, Qt::Key_N);
         typeText(f);
     },
     [](TMForm& f) { press(f, Qt::Key_S); }, untitledName, true},
    {"TypedTextThenSave", typeText, [](TMForm& f) { press(f, Qt::Key_S); }, sampleName},
    {"SaveAs",
     {},
     [](TMForm& f) { press(f, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier); },
     sampleName},
    {"TemplateThenSave",
     [](TMForm& f) { press(f, Qt::Key_T, Qt::ControlModifier | Qt::AltModifier); },
     [](TMForm& f) { press(f, Qt::Key_S); }, [](TMForm&) { return u"NewProgram.txt"_s; }},
    {"PrintSourceToPdf",
     {},
     [](TMForm& f) { f.ScodePrintMenuItem->trigger(); },
     [](TMForm& f) { return QFileInfo(sampleName(f)).completeBaseName() + u".pdf"_s; }},
};

// The cases are named in a failure by their names.
void PrintTo(const FirstStart& start, std::ostream* os)
{
    *os << start.name;
}

void PrintTo(const DialogCommand& command, std::ostream* os)
{
    *os << command.name;
}

// What a file dialog showed as it opened.
struct ShownDialog {
    QString folder;
    QString offered;
};

// Where the user's home folder is.
enum class Home { Elsewhere, InTheStartFolder };

void PrintTo(Home home, std::ostream* os)
{
    *os << (home == Home::Elsewhere ? "Elsewhere" : "InTheStartFolder");
}

using DialogCase = std::tuple<FirstStart, DialogCommand, Home>;

// A first start, and a command at it that opens a file dialog.
class FirstStartDialogTest : public FirstStartFixture,
                             public ::testing::WithParamInterface<DialogCase> {
protected:
    const FirstStart& firstStart() const override { return std::get<0>(GetParam()); }
    const DialogCommand& command() const { return std::get<1>(GetParam()); }

    // Where a dialog opens while the source folder does not answer: the home folder, or the
    // folder above the start folder when that is the home folder. The start folder's listing
    // would ask the source folder in it.
    QString folderInstead() const
    {
        return std::get<2>(GetParam()) == Home::Elsewhere ? home_ : QFileInfo(dir.path()).path();
    }

    void SetUp() override
    {
        FirstStartFixture::SetUp();
        ASSERT_TRUE(QDir().mkpath(srcFolder()));
        home_ = std::get<2>(GetParam()) == Home::Elsewhere ? dir.filePath(u"home"_s) : dir.path();
        ASSERT_TRUE(QDir().mkpath(home_));
        homeFolder_.emplace(home_);
        // No printer: a print asks for a PDF file.
        printParts_ = setDefaultTargetParts({[] { return std::unique_ptr<PrintTarget>(); }, {}});
    }
    void TearDown() override
    {
        setDefaultTargetParts(printParts_);
        FirstStartFixture::TearDown();
    }

    // The window of a held start, ready for keys.
    TMForm& startForKeys()
    {
        TMForm& form = startHeld();
        QApplication::setActiveWindow(&form);
        form.Memo->setFocus();
        return form;
    }

    // What the command does before its own.
    void runBefore(TMForm& form) const
    {
        if (command().before)
            command().before(form);
    }

    // Runs the command, whose file dialog is answered as the command says.
    ShownDialog runCommand(TMForm& form) const
    {
        ShownDialog shown;
        const ModalSteps steps({modalStep<QFileDialog>([&](QFileDialog& dialog) {
            shown.folder = dialog.directory().absolutePath();
            if (const auto* name = dialog.findChild<QLineEdit*>(u"fileNameEdit"_s))
                shown.offered = name->text();
            // Through QDialog, as a click on its button would: the file dialog's own is not
            // public.
            QDialog& asked = dialog;
            if (command().accepted)
                asked.accept();
            else
                asked.reject();
        })});
        command().command(form);
        return shown;
    }

    static QString canonical(const QString& path) { return QFileInfo(path).canonicalFilePath(); }

private:
    DefaultTargetParts printParts_;
    QString home_;
    std::optional<HomeFolder> homeFolder_;
};

// While the source folder does not answer, a file dialog that would open in it opens in the
// home folder, offering the name it would offer there, and nothing on the window thread asks
// the source folder.
TEST_P(FirstStartDialogTest, OpensInTheHomeFolderWhileTheSourceFolderDoesNotAnswer)
{
    TMForm& form = startForKeys();
    ShownDialog shown;
    {
        const WindowThreadFolderCalls calls(srcFolder());
        runBefore(form);
        shown = runCommand(form);
        EXPECT_TRUE(calls.calls().isEmpty()) << calls.calls().join(u'\n').toStdString();
    }
    EXPECT_FALSE(start->held->readOnWindowThread) << "the window asked the source folder itself";
    EXPECT_EQ(canonical(shown.folder), canonical(folderInstead()));
    EXPECT_EQ(shown.offered, command().offered(form));
    if (command().accepted) {
        const QString saved = QDir(folderInstead()).filePath(command().offered(form));
        EXPECT_EQ(bytesOf(saved), "; mine") << saved.toStdString();
        EXPECT_EQ(form.GetFilenameAtPresent(), saved);
    }
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
}

// Once the source folder has answered, the dialog opens where it did before: in the folder of
// the current file, the name the start or the command gave in the source folder, or the sample
// that came meanwhile.
TEST_P(FirstStartDialogTest, OpensWhereItDidOnceTheSourceFolderHasAnswered)
{
    TMForm& form = startForKeys();
    runBefore(form);
    start->held->released.release();
    ASSERT_TRUE(
        waitFor([&] { return !start->window || !form.startLooks().sourceFolderUnanswered(); },
                "the source folder's look to answer"));
    waitForTheSample(*start, Role::Current);
    const QString folder = QFileInfo(form.GetFilenameAtPresent()).absolutePath();
    if (command().before) {
        EXPECT_EQ(canonical(folder), canonical(srcFolder()));
    }

    const ShownDialog shown = runCommand(form);

    EXPECT_EQ(canonical(shown.folder), canonical(folder));
    if (command().accepted) {
        EXPECT_EQ(bytesOf(srcFolder() + u'/' + command().offered(form)), "; mine");
    }
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
}

std::string dialogCaseName(const ::testing::TestParamInfo<DialogCase>& info)
{
    return std::string(std::get<0>(info.param).name) + '_' + std::get<1>(info.param).name +
           (std::get<2>(info.param) == Home::Elsewhere ? "" : "_HomeIsTheStartFolder");
}

INSTANTIATE_TEST_SUITE_P(Commands, FirstStartDialogTest,
                         ::testing::Combine(::testing::ValuesIn(kFirstStarts),
                                            ::testing::ValuesIn(kDialogCommands),
                                            ::testing::Values(Home::Elsewhere)),
                         dialogCaseName);

// Commands that cancel their dialogs, which would otherwise save above the test's folder.
INSTANTIATE_TEST_SUITE_P(HomeIsTheStartFolder, FirstStartDialogTest,
                         ::testing::Combine(::testing::Values(kFirstStarts[0]),
                                            ::testing::Values(kDialogCommands[0],
                                                              kDialogCommands[4]),
                                            ::testing::Values(Home::InTheStartFolder)),
                         dialogCaseName);

// A first start whose dialogs Qt would have look into the source folder, or list the start
// folder that holds it, while that folder does not answer: the window's own commands, each
// dialog answered as a user answers it.
class FirstStartBoundDialogTest : public FirstStartFixture {
protected:
    const FirstStart& firstStart() const override { return kFirstStarts[0]; }

    void SetUp() override
    {
        FirstStartFixture::SetUp();
        ASSERT_TRUE(QDir().mkpath(srcFolder()));
        ASSERT_TRUE(QDir().mkpath(dir.filePath(u"home"_s)));
        ASSERT_TRUE(QDir().mkpath(dir.filePath(u"qt"_s)));
        ASSERT_TRUE(QDir().mkpath(dir.filePath(u"chosen"_s)));
        // Qt's own settings in a folder of the test's, never the user's.
        qtSettings_.emplace(dir.filePath(u"qt"_s));
        printParts_ = setDefaultTargetParts({[] { return std::unique_ptr<PrintTarget>(); }, {}});
    }
    void TearDown() override
    {
        setDefaultTargetParts(printParts_);
        FirstStartFixture::TearDown();
        qtSettings_.reset();
        homeFolder_.reset();
    }

    void setHome(const QString& folder) { homeFolder_.emplace(folder); }

    // A dialog made where the program makes its dialogs, that lists no folder that asks the
    // source folder and names none that lies in it in its sidebar or history, whose entries it
    // asks without listing them.
    void expectBounded(QWidget& dialog) const
    {
        EXPECT_TRUE(dialog.property(kBoundedDialog).toBool())
            << modalWindowText(dialog) << " was made elsewhere";
        const auto inSource = [this](const QString& path) {
            const QString clean = QDir::cleanPath(path);
            return clean == srcFolder() || clean.startsWith(srcFolder() + u'/');
        };
        const auto lists = [&](const QString& path) {
            return inSource(path) || QDir::cleanPath(path) == QDir::cleanPath(dir.path());
        };
        for (const QFileSystemModel* model : dialog.findChildren<QFileSystemModel*>())
            EXPECT_FALSE(lists(model->rootPath()))
                << "it lists " << model->rootPath().toStdString();
        if (const auto* files = qobject_cast<QFileDialog*>(&dialog)) {
            EXPECT_FALSE(lists(files->directory().absolutePath()));
            for (const QUrl& url : files->sidebarUrls())
                EXPECT_FALSE(url.isLocalFile() && inSource(url.toLocalFile()))
                    << "its sidebar names " << url.toString().toStdString();
            for (const QString& folder : files->history())
                EXPECT_FALSE(inSource(folder)) << "its history names " << folder.toStdString();
        }
    }

    // Runs the command, whose windows the steps answer, while neither the window thread nor a
    // thread the command starts asks the source folder.
    void runUnasked(const std::function<void()>& command, std::vector<ModalSteps::Step> steps)
    {
        const WindowThreadFolderCalls calls(srcFolder(), NotedThreads::WindowAndNew);
        {
            const ModalSteps answers(std::move(steps));
            command();
        }
        EXPECT_TRUE(calls.calls().isEmpty()) << calls.calls().join(u'\n').toStdString();
        EXPECT_FALSE(start->held->readOnWindowThread)
            << "the window asked the source folder itself";
    }

private:
    std::optional<QtSettingsFolder> qtSettings_;
    std::optional<HomeFolder> homeFolder_;
    DefaultTargetParts printParts_;
};

// After any run of a program with Qt's dialogs, Qt remembers the folder its file dialog visited
// last, its sidebar and its history; a first start's Open visits none of them in the source
// folder, and opens in the home folder.
TEST_F(FirstStartBoundDialogTest, OpenVisitsNoFolderQtRemembersInTheSourceFolder)
{
    const QString home = dir.filePath(u"home"_s);
    setHome(home);
    {
        QSettings qt(QSettings::UserScope, u"QtProject"_s);
        const QString src = QUrl::fromLocalFile(srcFolder()).toString();
        qt.beginGroup(u"FileDialog"_s);
        qt.setValue(u"lastVisited"_s, src);
        qt.setValue(u"shortcuts"_s,
                    QStringList{u"file:"_s, src, QUrl::fromLocalFile(home).toString()});
        qt.setValue(u"history"_s,
                    QStringList{src, QUrl::fromLocalFile(srcFolder() + u"/course"_s).toString()});
        qt.setValue(u"sidebarWidth"_s, 90);
        qt.setValue(u"viewMode"_s, u"Detail"_s);
        qt.setValue(u"qtVersion"_s, QString::fromLatin1(qVersion()));
    }
    TMForm& form = startHeld();
    QApplication::setActiveWindow(&form);
    form.Memo->setFocus();
    QString shown;
    QList<QUrl> sidebar;
    runUnasked([&] { QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier); },
               {modalStep<QFileDialog>([&](QFileDialog& dialog) {
                   expectBounded(dialog);
                   shown = dialog.directory().absolutePath();
                   sidebar = dialog.sidebarUrls();
                   dialog.reject();
               })});
    EXPECT_EQ(shown, home);
    // What Qt remembers elsewhere stays in the sidebar.
    EXPECT_TRUE(sidebar.contains(QUrl::fromLocalFile(home)));
}

// Find in Files chooses the folder of a search in a dialog that would open in the start folder,
// whose listing asks the source folder: it opens in the home folder, and a folder chosen there
// is searched.
TEST_F(FirstStartBoundDialogTest, FindInFilesChoosesAFolderOutsideTheStartFolder)
{
    const QString home = dir.filePath(u"home"_s);
    setHome(home);
    writeBytes(dir.filePath(u"chosen/other.txt"_s), "; no instruction here\n");
    TMForm& form = startHeld();
    QString shown;
    runUnasked([&] { form.SearchFindAFileInFilesAction->trigger(); },
               {modalStep<TFindFilenameForm>([](TFindFilenameForm& find) {
                    find.StrRadioButton->setChecked(true);
                    find.ProfileRadioButton->setChecked(true);
                    find.InputEdit->setText(u"LAD"_s);
                    find.OkBitBtn->click();
                }),
                modalStep<QFileDialog>([&](QFileDialog& dialog) {
                    expectBounded(dialog);
                    shown = dialog.directory().absolutePath();
                    dialog.setDirectory(dir.filePath(u"chosen"_s));
                    QDialog& asked = dialog;
                    asked.accept();
                })});
    EXPECT_EQ(shown, home);
    // The chosen folder holds no file with the text, which the search says, naming it.
    EXPECT_TRUE(boxes.texts.join(u'\n').contains(dir.filePath(u"chosen"_s)))
        << boxes.texts.join(u'\n').toStdString();
}

// A home folder whose listing asks the source folder, as school machines give homes: the start
// folder itself, a link to it (an automounted or network home), or a folder that holds a link
// into the source folder.
struct AskingHome {
    const char* name;
    // Makes the home folder in the test's folder, the start folder; returns its path.
    std::function<QString(const QDir& start)> make;
};

const AskingHome kAskingHomes[] = {
    {"TheStartFolder", [](const QDir& start) { return start.path(); }},
    {"ALinkToTheStartFolder",
     [](const QDir& start) {
         const QString home = start.filePath(u"homelink"_s);
         EXPECT_TRUE(QFile::link(start.path(), home));
         return home;
     }},
    {"HoldingALinkIntoTheSourceFolder",
     [](const QDir& start) {
         EXPECT_TRUE(start.mkpath(u"home"_s));
         EXPECT_TRUE(QFile::link(u"../SRC"_s, start.filePath(u"home/mine"_s)));
         return start.filePath(u"home"_s);
     }},
};

class FirstStartAskingHomeTest : public FirstStartBoundDialogTest,
                                 public ::testing::WithParamInterface<AskingHome> {
protected:
    // The home folder made as the case gives it, and the program started.
    TMForm& startWithTheHome()
    {
        home_ = GetParam().make(QDir(dir.path()));
        setHome(home_);
        return startHeld();
    }
    QString home_;
};

// Open opens in a folder whose listing asks the source folder nothing, however the home folder
// reaches it.
TEST_P(FirstStartAskingHomeTest, OpenOpensWhereNoListingAsksTheSourceFolder)
{
    TMForm& form = startWithTheHome();
    QApplication::setActiveWindow(&form);
    form.Memo->setFocus();
    QString shown;
    runUnasked([&] { QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier); },
               {modalStep<QFileDialog>([&](QFileDialog& dialog) {
                   expectBounded(dialog);
                   shown = dialog.directory().absolutePath();
                   waitForTheListing(dialog);
                   dialog.reject();
               })});
    EXPECT_NE(shown, home_);
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
}

// The memory print's dialog completes its file field's names from a listing of the home folder:
// where that listing asks the source folder, it lists another folder. Its button that chooses
// the file opens a dialog made where the program makes its dialogs.
TEST_P(FirstStartAskingHomeTest, ThePrintDialogAndItsFileChooserAskNothingOfTheSourceFolder)
{
    TMForm& form = startWithTheHome();
    bool completes = false;
    QString chosenShown;
    runUnasked([&] { form.MrySelectPrintMEenuItem->trigger(); },
               {modalStep<QDialog>([&](QDialog& dialog) {
                    EXPECT_EQ(dialog.objectName(), u"MryPrintDlg1"_s);
                    expectBounded(dialog);
                    completes = !dialog.findChildren<QFileSystemModel*>().isEmpty();
                    auto* browse = dialog.findChild<QAbstractButton*>(u"fileBrowser"_s);
                    ASSERT_NE(browse, nullptr) << "the print dialog has no button for its file";
                    browse->setVisible(true);
                    browse->click();
                    dialog.reject();
                }),
                modalStep<QFileDialog>([&](QFileDialog& chooser) {
                    expectBounded(chooser);
                    chosenShown = chooser.directory().absolutePath();
                    chooser.reject();
                })});
    EXPECT_TRUE(completes) << "the print dialog completes no file name";
    EXPECT_FALSE(chosenShown.isEmpty()) << "the file chooser never opened";
    EXPECT_EQ(QDir::homePath(), home_) << "the home folder was not put back";
}

INSTANTIATE_TEST_SUITE_P(Homes, FirstStartAskingHomeTest, ::testing::ValuesIn(kAskingHomes),
                         [](const auto& info) { return std::string(info.param.name); });

// What a user may do in a file dialog opened while the source folder does not answer, and what
// Qt then remembers of its sidebar and its last folder.
struct RememberedCase {
    const char* name;
    // Done in the dialog before it is cancelled; the test's folder is given.
    std::function<void(QFileDialog&, const QString& dir)> doInDialog;
    // The sidebar and last folder Qt remembers afterwards, as paths below the test's folder
    // ("file:" for the whole file system).
    QStringList sidebar;
    const char* lastVisited;
};

const RememberedCase kRememberedCases[] = {
    {"NothingChanged",
     [](QFileDialog&, const QString&) {},
     {u"file:"_s, u"SRC"_s, u"home"_s},
     "SRC"},
    {"APlaceAddedAndAFolderVisited",
     [](QFileDialog& dialog, const QString& dir) {
         QList<QUrl> sidebar = dialog.sidebarUrls();
         sidebar.append(QUrl::fromLocalFile(dir + u"/chosen"_s));
         dialog.setSidebarUrls(sidebar);
         dialog.setDirectory(dir + u"/chosen"_s);
     },
     {u"file:"_s, u"SRC"_s, u"home"_s, u"chosen"_s},
     "chosen"},
    {"APlaceRemoved",
     [](QFileDialog& dialog, const QString& dir) {
         QList<QUrl> sidebar = dialog.sidebarUrls();
         sidebar.removeAll(QUrl::fromLocalFile(dir + u"/home"_s));
         dialog.setSidebarUrls(sidebar);
     },
     {u"file:"_s, u"SRC"_s},
     "SRC"},
};

class FirstStartRememberedTest : public FirstStartBoundDialogTest,
                                 public ::testing::WithParamInterface<RememberedCase> {};

// The dialog was shown what Qt remembers less the source folder; as it goes, Qt's settings hold
// again all the user had, in its order, with what the user changed in the dialog, and nothing
// else is lost (the sidebar's width, the view).
TEST_P(FirstStartRememberedTest, WhatQtRemembersComesBackWholeWithTheUsersChanges)
{
    const QString home = dir.filePath(u"home"_s);
    setHome(home);
    const auto url = [this](const QString& relative) {
        return relative == u"file:"_s ? relative
                                      : QUrl::fromLocalFile(dir.filePath(relative)).toString();
    };
    const QStringList history{url(u"chosen"_s), url(u"SRC"_s), url(u"SRC/course"_s),
                              url(u"home"_s)};
    {
        QSettings qt(QSettings::UserScope, u"QtProject"_s);
        qt.beginGroup(u"FileDialog"_s);
        qt.setValue(u"lastVisited"_s, url(u"SRC"_s));
        qt.setValue(u"shortcuts"_s, QStringList{u"file:"_s, url(u"SRC"_s), url(u"home"_s)});
        qt.setValue(u"history"_s, history);
        qt.setValue(u"sidebarWidth"_s, 90);
        qt.setValue(u"viewMode"_s, u"Detail"_s);
    }
    TMForm& form = startHeld();
    QApplication::setActiveWindow(&form);
    form.Memo->setFocus();
    runUnasked([&] { QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier); },
               {modalStep<QFileDialog>([&](QFileDialog& dialog) {
                   expectBounded(dialog);
                   GetParam().doInDialog(dialog, dir.path());
                   dialog.reject();
               })});

    const QSettings qt(QSettings::UserScope, u"QtProject"_s);
    QStringList sidebar;
    for (const QString& relative : GetParam().sidebar)
        sidebar.append(url(relative));
    EXPECT_EQ(qt.value(u"FileDialog/shortcuts"_s).toStringList(), sidebar);
    EXPECT_EQ(qt.value(u"FileDialog/lastVisited"_s).toString(),
              url(QString::fromLatin1(GetParam().lastVisited)));
    const QStringList remembered = qt.value(u"FileDialog/history"_s).toStringList();
    EXPECT_EQ(remembered.mid(0, history.size()), history) << remembered.join(u'\n').toStdString();
    EXPECT_EQ(qt.value(u"FileDialog/sidebarWidth"_s).toInt(), 90);
    EXPECT_EQ(qt.value(u"FileDialog/viewMode"_s).toString(), u"Detail"_s);
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstStartRememberedTest, ::testing::ValuesIn(kRememberedCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
