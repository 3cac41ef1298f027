// Tests that the usual start, whose settings name the last file in the source folder, comes up
// at once while that folder does not answer: the file is read off the window thread and shown
// when it comes, only into an editor the user has not touched, and a command that asks for
// that folder meanwhile is refused with a box rather than freeze the window.
#include "controller/tmainform.h"
#include "dialogs/dsp_result_file_form.h"
#include "dialogs/find_filename_form.h"
#include "file_commands/file_command_texts.h"
#include "file_commands/file_dialogs.h"
#include "file_commands/source_files.h"
#include "foundation/run_state.h"
#include "platform/file_read.h"
#include "platform/mem_ini_file.h"
#include "start/start_looks.h"
#include "support/bounded_wait.h"
#include "support/current_folder.h"
#include "support/file_bytes.h"
#include "support/fire_timer.h"
#include "support/held_start.h"
#include "support/home_folder.h"
#include "support/kept_clipboard.h"
#include "support/modal_steps.h"
#include "support/program_run.h"
#include "support/qt_settings_folder.h"
#include "support/queued_input.h"
#include "support/special_files.h"
#include "support/window_thread_folder_calls.h"

#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <xcb/xcb.h>

using namespace Qt::StringLiterals;

namespace {

const QByteArray kLastProgram = "LAST\tSTART\n\tLAD\tGR1,1\n\tRET\n\tEND\n";
const QByteArray kOtherProgram = "OTHER\tSTART\n\tRET\n\tEND\n";

// The window's language, as the settings give it: 1 English, 0 Japanese.
enum class SettingsLang { English = 1, Japanese = 0 };

// A start whose settings name its last file in the source folder, with that folder held as a
// share that does not answer holds it.
class SecondStartFixture : public ProgramRunTest {
protected:
    void SetUp() override
    {
        ProgramRunTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(srcFolder()));
        writeBytes(lastFile(), kLastProgram);
        writeBytes(otherFile(), kOtherProgram);
        QDir().mkpath(dir.filePath(u"course"_s));
        writeBytes(courseFile(), kOtherProgram);
    }
    void TearDown() override
    {
        start.reset();
        calls_.reset();
        startedThere_.reset();
        ProgramRunTest::TearDown();
    }

    // The settings of an earlier run that ended on the last file, with the other file of the
    // source folder in the recent-file list.
    void putSettings(SettingsLang lang) const
    {
        putFile((u"[MForm]\nLang="_s + (lang == SettingsLang::English ? u"ENU"_s : u"JPN"_s) +
                 u"\n[File]\nFilenameAtPresent="_s + lastFile() + u"\n[Last]\nFileName="_s +
                 lastFile() + u"\n[OpenMenuItems]\n0="_s + lastFile() + u"\n1="_s + otherFile() +
                 u'\n')
                    .toUtf8());
    }

    // The program started from the test's folder, every look at its source folder held, and
    // every call of the window thread on that folder noted from the window's making on.
    TMForm& startHeld(SettingsLang lang = SettingsLang::English)
    {
        putSettings(lang);
        startedThere_ = std::make_unique<CurrentFolder>(dir.path());
        EXPECT_TRUE(startedThere_->ok());
        start = std::make_unique<HeldStart>(srcFolder(), Holds::EveryLook, [this] {
            calls_ = std::make_unique<WindowThreadFolderCalls>(srcFolder());
        });
        EXPECT_GT(TMForm::firstPaintCount, 0) << "the window was never painted";
        EXPECT_TRUE(start->lookHeld()) << "the window asked the source folder itself";
        TMForm& form = *start->window;
        QApplication::setActiveWindow(&form);
        form.Memo->setFocus();
        return form;
    }

    // What the window thread asked of the source folder so far; the noting ends.
    QStringList callsOnTheSourceFolder()
    {
        const QStringList noted = calls_ ? calls_->calls() : QStringList();
        calls_.reset();
        return noted;
    }

    // Lets the source folder answer, and runs the event loop until the start's read of the
    // last file has answered and the window has taken or dropped it.
    void releaseAndWaitForTheRead()
    {
        start->held->released.release();
        ASSERT_TRUE(waitFor(
            [&] { return !start->window || !start->window->startLooks().startReadPending(); },
            "the start's read to answer"));
    }

    void releaseAndWaitForTheFolder()
    {
        start->held->released.release();
        ASSERT_TRUE(waitFor(
            [&] {
                return !start->window || (!start->window->startLooks().sourceFolderUnanswered() &&
                                          !start->window->startLooks().startReadPending());
            },
            "the source folder to answer"));
    }

public:
    QString srcFolder() const { return dir.filePath(u"SRC"_s); }
    QString lastFile() const { return srcFolder() + u"/last.txt"_s; }
    QString otherFile() const { return srcFolder() + u"/other.txt"_s; }
    QString courseFile() const { return dir.filePath(u"course/prog.txt"_s); }

protected:
    std::unique_ptr<HeldStart> start;

private:
    std::unique_ptr<CurrentFolder> startedThere_;
    std::unique_ptr<WindowThreadFolderCalls> calls_;
};

QString editorText(const TMForm& form)
{
    return form.Memo->toPlainText();
}

using SecondStartTest = SecondStartFixture;

// While the source folder does not answer, the window is up with an empty editor under the
// last file's name, and its thread asks that folder nothing; once it answers, the last file is
// loaded and assembled as a start that read it at once has it.
TEST_F(SecondStartTest, TheLastFileComesWhenItsFolderAnswers)
{
    TMForm& form = startHeld();
    EXPECT_TRUE(editorText(form).isEmpty());
    EXPECT_EQ(form.GetFilenameAtPresent(), lastFile());
    EXPECT_TRUE(form.startLooks().startReadPending());
    const QStringList calls = callsOnTheSourceFolder();
    EXPECT_TRUE(calls.isEmpty()) << calls.join(u'\n').toStdString();

    releaseAndWaitForTheRead();

    EXPECT_EQ(editorText(form).toUtf8(), kLastProgram);
    EXPECT_EQ(form.GetFilenameAtPresent(), lastFile());
    EXPECT_FALSE(form.files().isModified());
    EXPECT_EQ(form.StateLabel->text().trimmed(), u"Assembled!"_s) << "the file was not assembled";
    EXPECT_FALSE(start->held->readOnWindowThread) << "the window asked the source folder itself";
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
}

// A last file that is gone, whose read comes after the user typed, is passed over silently as
// one found gone at once: the typed text stays, and the next file found gone is told.
TEST_F(SecondStartTest, AGoneLastFileReadLateIsTheMissPassedOver)
{
    ASSERT_TRUE(QFile::remove(lastFile()));
    TMForm& form = startHeld();
    QTest::keyClicks(form.Memo, u"; typed"_s);

    releaseAndWaitForTheRead();

    EXPECT_EQ(editorText(form), u"; typed"_s);
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
    EXPECT_EQ(form.files().FileExAndMemoLoadFromFile(otherFile() + u".gone"_s), -1);
    EXPECT_EQ(boxes.texts, QStringList{fileNotFoundText(otherFile() + u".gone"_s)});
    EXPECT_EQ(editorText(form), u"; typed"_s);
}

// What the user does before the source folder answers, and what the editor then holds.
struct UserGoesOn {
    const char* name;
    std::function<void(const SecondStartFixture&, TMForm&)> act;
    QString text;
    // The current file's name afterwards.
    std::function<QString(const SecondStartFixture&, TMForm&)> file;
};

const UserGoesOn kUserGoesOn[] = {
    {"KeysTypedStay",
     [](const SecondStartFixture&, TMForm& f) { QTest::keyClicks(f.Memo, u"; typed"_s); },
     u"; typed"_s, [](const SecondStartFixture& t, TMForm&) { return t.lastFile(); }},
    {"AnOpenOfAnotherFileWins",
     [](const SecondStartFixture& t, TMForm& f) {
         f.files().chooseOpenFile() = [chosen = t.courseFile()](const FileDialogRequest&) {
             return chosen;
         };
         press(f, Qt::Key_O);
     },
     QString::fromUtf8(kOtherProgram),
     [](const SecondStartFixture& t, TMForm&) { return t.courseFile(); }},
    {"ANewTextStays", [](const SecondStartFixture&, TMForm& f) { press(f, Qt::Key_N); }, QString(),
     [](const SecondStartFixture& t, TMForm& f) {
         return t.srcFolder() + u'/' + untitledFileName(f.GetLangFlag());
     }},
};

// The cases are named in a failure by their names.
void PrintTo(const UserGoesOn& c, std::ostream* os)
{
    *os << c.name;
}

class SecondStartUserTest : public SecondStartFixture,
                            public ::testing::WithParamInterface<UserGoesOn> {};

// Whatever the user typed or did before the last file came stays: the late file replaces
// nothing, shows no box, and a save of the typed text does not go over it.
TEST_P(SecondStartUserTest, WhatTheUserDidBeforeTheFileCameStays)
{
    TMForm& form = startHeld();
    GetParam().act(*this, form);
    const QStringList calls = callsOnTheSourceFolder();
    EXPECT_TRUE(calls.isEmpty()) << calls.join(u'\n').toStdString();

    releaseAndWaitForTheRead();

    EXPECT_EQ(editorText(form), GetParam().text);
    EXPECT_EQ(form.GetFilenameAtPresent(), GetParam().file(*this, form));
    EXPECT_FALSE(form.startLooks().startReadTimer()->isActive());
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
    form.files().chooseSaveFile() = [](const FileDialogRequest&) { return QString(); };
    press(form, Qt::Key_S);
    EXPECT_EQ(bytesOf(lastFile()), kLastProgram);
}

INSTANTIATE_TEST_SUITE_P(Cases, SecondStartUserTest, ::testing::ValuesIn(kUserGoesOn),
                         [](const ::testing::TestParamInfo<UserGoesOn>& info) {
                             return std::string(info.param.name);
                         });

// What the user gives while the window is held, before the last file's folder answers, and
// what the editor holds once the read's answer has come too.
struct InputBeforeTheAnswer {
    const char* name;
    // Given before the answer.
    std::function<void(TMForm&)> before = {};
    // Handed to Qt right behind the answer, as an input method hands over keys it held, or a
    // platform that reads its input on the window thread hands over what it read meanwhile.
    std::function<void(TMForm&)> behind = {};
    // Given once the answer has been judged.
    std::function<void(TMForm&)> then = {};
    QString text;
    // The window system's queue holds the input while the answer comes.
    bool queued = false;
};

// Sends the editor what an input method sends it: a text being composed, or the text composed.
void compose(TMForm& form, const QString& preedit, const QString& commit)
{
    QInputMethodEvent event(preedit, {});
    if (!commit.isEmpty())
        event.setCommitString(commit);
    QCoreApplication::sendEvent(form.Memo, &event);
}

const InputBeforeTheAnswer kInputBeforeTheAnswer[] = {
    {.name = "TypedLines",
     .before = [](TMForm& f) { queueTyping(f.windowHandle(), u"ZQXW\nLAD GR1,2"_s); },
     .text = u"ZQXW\nLAD GR1,2"_s,
     .queued = true},
    {.name = "APaste",
     .before =
         [](TMForm& f) {
             QGuiApplication::clipboard()->setText(u"; pasted"_s);
             queueKey(f.windowHandle(), Qt::Key_V, Qt::ControlModifier);
         },
     .text = u"; pasted"_s,
     .queued = true},
    {.name = "KeysHandedOnBehindTheAnswer",
     .behind = [](TMForm& f) { queueTyping(f.windowHandle(), u"ZQXW"_s); },
     .text = u"ZQXW"_s},
    {.name = "AComposition",
     .before = [](TMForm& f) { compose(f, u"かな"_s, {}); },
     .then = [](TMForm& f) { compose(f, {}, u"仮名"_s); },
     .text = u"仮名"_s},
};

void PrintTo(const InputBeforeTheAnswer& c, std::ostream* os)
{
    *os << c.name;
}

class InputBeforeTheLateFileTest : public SecondStartFixture,
                                   public ::testing::WithParamInterface<InputBeforeTheAnswer> {};

// Input the user gave before the last file's read answered is the user's: it reaches the editor
// first, the file is then not loaded into it, and neither Assemble (which saves) nor Save
// writes the text over the file.
TEST_P(InputBeforeTheLateFileTest, GoesFirstAndTheFileStaysAsItIs)
{
    const KeptClipboard clipboard;
    TMForm& form = startHeld();
    const InputBeforeTheAnswer& input = GetParam();
    if (input.before)
        input.before(form);
    start->held->released.release();
    ASSERT_TRUE(waitOffTheLoopFor([&] { return form.startLooks().startReadAnswered(); },
                                  "the start's read to answer"));
    if (input.queued) {
        ASSERT_TRUE(eventsQueuedForTheWindows())
            << "the input reached the window before the answer";
    }
    if (input.behind)
        QMetaObject::invokeMethod(
            &form, [&form, &input] { input.behind(form); }, Qt::QueuedConnection);

    ASSERT_TRUE(waitFor([&] { return !form.startLooks().startReadPending(); },
                        "the window to take or drop the start's read"));
    if (input.then)
        input.then(form);

    EXPECT_EQ(editorText(form), input.text);
    EXPECT_EQ(form.GetFilenameAtPresent(), lastFile());
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
    form.files().chooseSaveFile() = [](const FileDialogRequest&) { return QString(); };
    QTest::keyClick(&form, Qt::Key_F4);
    press(form, Qt::Key_S);
    EXPECT_EQ(bytesOf(lastFile()), kLastProgram);
    EXPECT_EQ(editorText(form), input.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, InputBeforeTheLateFileTest,
                         ::testing::ValuesIn(kInputBeforeTheAnswer),
                         [](const ::testing::TestParamInfo<InputBeforeTheAnswer>& info) {
                             return std::string(info.param.name);
                         });

// Notes the change of a property of one X window, which the display sends after everything it
// sent before it.
class PropertyChangeSeen : public QAbstractNativeEventFilter {
public:
    explicit PropertyChangeSeen(WId window) : window_(xcb_window_t(window))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~PropertyChangeSeen() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    PropertyChangeSeen(const PropertyChangeSeen&) = delete;
    PropertyChangeSeen& operator=(const PropertyChangeSeen&) = delete;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if (type == "xcb_generic_event_t" && (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
            reinterpret_cast<const xcb_property_notify_event_t*>(event)->window == window_)
            seen = true;
        return false;
    }

    bool seen = false;

private:
    xcb_window_t window_;
};

// Runs xdotool with the arguments; a failure names them.
::testing::AssertionResult xdotool(const QStringList& arguments)
{
    QProcess process;
    process.start(u"xdotool"_s, arguments);
    if (!process.waitForStarted())
        return ::testing::AssertionFailure()
               << "xdotool did not start: " << process.errorString().toStdString();
    if (!process.waitForFinished(int(kThreadWaitLimit.count())) || process.exitCode() != 0)
        return ::testing::AssertionFailure()
               << "xdotool " << arguments.join(u' ').toStdString()
               << " failed: " << process.readAllStandardError().toStdString();
    return ::testing::AssertionSuccess();
}

// A start on a real X display, whose keys another program types through the display's test
// extension; the other binaries' runs, offscreen, skip it.
class RealXInputBeforeTheLateFile : public SecondStartFixture {
protected:
    void SetUp() override
    {
        SecondStartFixture::SetUp();
        if (QGuiApplication::platformName() != u"xcb"_s)
            GTEST_SKIP() << "needs an X display";
    }
};

// Keys typed while the window thread takes no input wait in Qt's reader of the display, behind
// nothing the window is handed later: once the late read's answer comes, the keys still reach
// the editor first and the file is not loaded into it.
TEST_F(RealXInputBeforeTheLateFile, KeysTypedWhileTheWindowWasHeldGoFirst)
{
    TMForm& form = startHeld();
    form.activateWindow();
    ASSERT_TRUE(waitFor([&] { return QGuiApplication::focusWindow() == form.windowHandle(); },
                        "the window to take the keys"));
    const PropertyChangeSeen marker(form.winId());
    // From here the window thread takes no input, as a wait on a share holds it: the keys,
    // then the change of the window's name after them, are sent to Qt's reader of the display.
    ASSERT_TRUE(xdotool({u"type"_s, u"--delay"_s, u"0"_s, u"ZQXW"_s}));
    ASSERT_TRUE(xdotool({u"key"_s, u"Return"_s}));
    ASSERT_TRUE(xdotool({u"type"_s, u"--delay"_s, u"0"_s, u"LAD GR1,2"_s}));
    ASSERT_TRUE(
        xdotool({u"set_window"_s, u"--name"_s, u"marked"_s, QString::number(form.winId())}));
    // Every event but input is taken in until the change: the keys before it are then held by
    // Qt, none of them given to the window.
    const auto end = std::chrono::steady_clock::now() + kThreadWaitLimit;
    while (!marker.seen && std::chrono::steady_clock::now() < end)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    ASSERT_TRUE(marker.seen) << "the display never told the change of the window's name";
    ASSERT_TRUE(editorText(form).isEmpty()) << "the keys reached the window while it was held";

    start->held->released.release();
    ASSERT_TRUE(waitOffTheLoopFor([&] { return form.startLooks().startReadAnswered(); },
                                  "the start's read to answer"));
    ASSERT_TRUE(waitFor([&] { return !form.startLooks().startReadPending(); },
                        "the window to take or drop the start's read"));

    EXPECT_EQ(editorText(form), u"ZQXW\nLAD GR1,2"_s);
    EXPECT_EQ(form.GetFilenameAtPresent(), lastFile());
    form.files().chooseSaveFile() = [](const FileDialogRequest&) { return QString(); };
    QTest::keyClick(&form, Qt::Key_F4);
    EXPECT_EQ(bytesOf(lastFile()), kLastProgram);
}

// What the last file turns out to be once its folder answers, and the box that tells it.
struct LateError {
    const char* name;
    std::function<void(const QString& path)> make;
    // The box, given the file's path; none for a missing file, whose first miss is silent.
    std::function<QString(const QString& path)> box;
};

const LateError kLateErrors[] = {
    {"Missing", [](const QString& path) { QFile::remove(path); }, {}},
    {"AFolder",
     [](const QString& path) {
         QFile::remove(path);
         QDir().mkpath(path);
     },
     [](const QString& path) {
         return u"This file is not opened.\n"_s + path + u'\n' + notRegularFileReason().text(true);
     }},
    {"AFifo",
     [](const QString& path) {
         QFile::remove(path);
         makeFifo(path);
     },
     [](const QString& path) {
         return u"This file is not opened.\n"_s + path + u'\n' + notRegularFileReason().text(true);
     }},
    {"TooLarge",
     [](const QString& path) {
         writeBytes(path, QByteArray("; a comment\n").repeated(kMaxSourceFileBytes / 12 + 1));
     },
     [](const QString& path) { return tooLargeFileText(path, QFileInfo(path).size(), 1); }},
    {"NotText",
     [](const QString& path) { writeBytes(path, QByteArray("\x89PNG\r\n\x1A\n\0\0\0\0", 12)); },
     [](const QString& path) { return notTextFileText(path, 1); }},
};

void PrintTo(const LateError& c, std::ostream* os)
{
    *os << c.name;
}

class SecondStartErrorTest : public SecondStartFixture,
                             public ::testing::WithParamInterface<LateError> {};

// A last file that cannot be loaded tells so, with the box a load shows, when its folder
// answers; not before, while the window has nothing to tell.
TEST_P(SecondStartErrorTest, TheBoxComesWhenTheFolderAnswers)
{
    GetParam().make(lastFile());
    TMForm& form = startHeld();
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
    const QStringList calls = callsOnTheSourceFolder();
    EXPECT_TRUE(calls.isEmpty()) << calls.join(u'\n').toStdString();

    releaseAndWaitForTheRead();

    const QStringList expected =
        GetParam().box ? QStringList{GetParam().box(lastFile())} : QStringList();
    EXPECT_EQ(boxes.texts, expected);
    EXPECT_TRUE(editorText(form).isEmpty());
    EXPECT_EQ(form.GetFilenameAtPresent(), lastFile());
}

INSTANTIATE_TEST_SUITE_P(Cases, SecondStartErrorTest, ::testing::ValuesIn(kLateErrors),
                         [](const ::testing::TestParamInfo<LateError>& info) {
                             return std::string(info.param.name);
                         });

// A late file that comes while a box holds the window waits for the box: it comes at the next
// tick once the window is free.
TEST_F(SecondStartTest, ALateFileWaitsForTheWindowToBeFree)
{
    TMForm& form = startHeld();
    // A file command at work holds the window as a box does.
    currentRunState().beginFileOperation();
    start->held->released.release();
    ASSERT_TRUE(waitFor([&] { return form.startLooks().startReadTimer()->isActive(); },
                        "the start's read to answer"));
    EXPECT_TRUE(editorText(form).isEmpty());
    currentRunState().endFileOperation();
    fireTimeout(form.startLooks().startReadTimer());
    ASSERT_TRUE(waitFor([&] { return !form.startLooks().startReadPending(); },
                        "the window to take the start's read"));
    EXPECT_EQ(editorText(form).toUtf8(), kLastProgram);
    EXPECT_FALSE(form.startLooks().startReadPending());
}

// A window closed while the read waits for the folder neither waits for it nor is reached by
// its late answer, and the next start reads the same file again.
TEST_F(SecondStartTest, AWindowClosedWhileTheReadWaitsDoesNotWaitForIt)
{
    TMForm& form = startHeld();
    ASSERT_TRUE(form.startLooks().startReadPending());
    EXPECT_TRUE(form.close());
    delete start->window.data();
    const QStringList calls = callsOnTheSourceFolder();
    EXPECT_TRUE(calls.isEmpty()) << calls.join(u'\n').toStdString();

    const MemIniFile written(path());
    EXPECT_EQ(written.ReadString(u"File"_s, u"FilenameAtPresent"_s, QString()), lastFile())
        << fileText();
    // The read answers into nothing.
    start->held->released.release();
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
}

// What Find in Files showed of a search by name of the home folder.
struct HomeSearch {
    QString count; // the number of files found
    QString notes; // the result window's status line
};

// What a result window's status line names as not searched because it does not answer yet,
// in order.
QStringList notSearched(const QString& notes)
{
    const QString lead = u"Not searched, not answering yet: "_s;
    EXPECT_TRUE(notes.startsWith(lead)) << notes.toStdString();
    QStringList passed = notes.mid(lead.size()).split(u"  "_s);
    passed.sort();
    return passed;
}

// Searches the home folder for files whose name holds name, the way a user does: the
// personal folder chosen in the dialog, the result window read and closed.
HomeSearch searchTheHomeFolder(TMForm& form, const QString& name)
{
    HomeSearch shown;
    const ModalSteps steps({
        modalStep<TFindFilenameForm>([&name](TFindFilenameForm& dialog) {
            dialog.FNameRadioButton->setChecked(true);
            dialog.ProfileRadioButton->setChecked(true);
            dialog.FractionFilenameEdit->setText(name);
            dialog.OkBitBtn->click();
        }),
        modalStep<TDspResultFileForm>([&](TDspResultFileForm& result) {
            shown.notes = result.StatusBar1->currentMessage();
            shown.count = result.DspCntLabel->text();
            result.reject();
        }),
    });
    form.FindAFileInFilesMenuItem->trigger();
    return shown;
}

// A search of a folder that holds the source folder (the home folder, when the program was
// started there) goes on without it while it does not answer, and says it was not searched.
TEST_F(SecondStartTest, ASearchOfTheFolderAboveGoesOnWithoutTheSourceFolder)
{
    const HomeFolder home(dir.path());
    TMForm& form = startHeld();
    const HomeSearch shown = searchTheHomeFolder(form, u"prog"_s);
    const QStringList calls = callsOnTheSourceFolder();
    EXPECT_TRUE(calls.isEmpty()) << calls.join(u'\n').toStdString();
    EXPECT_EQ(shown.count, TDspResultFileForm::matchCountText(1, 1))
        << "the file outside the source folder was not found";
    EXPECT_EQ(shown.notes, u"Not searched, not answering yet: "_s + srcFolder());
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
}

// A link in the home folder to the source folder, or into it, is passed over as the folder is,
// and named among what was not searched.
TEST_F(SecondStartTest, ASearchPassesOverTheLinksIntoTheSourceFolder)
{
    const QString homePath = dir.filePath(u"home"_s);
    ASSERT_TRUE(QDir().mkpath(homePath));
    ASSERT_TRUE(QFile::link(u"../SRC"_s, homePath + u"/mine"_s));
    ASSERT_TRUE(QFile::link(lastFile(), homePath + u"/last.txt"_s));
    writeBytes(homePath + u"/prog.txt"_s, kOtherProgram);
    const HomeFolder home(homePath);
    TMForm& form = startHeld();
    const HomeSearch shown = searchTheHomeFolder(form, u"t"_s);
    const QStringList calls = callsOnTheSourceFolder();
    EXPECT_TRUE(calls.isEmpty()) << calls.join(u'\n').toStdString();
    EXPECT_EQ(shown.count, TDspResultFileForm::matchCountText(1, 1));
    EXPECT_EQ(notSearched(shown.notes),
              (QStringList{homePath + u"/last.txt"_s, homePath + u"/mine"_s}));
}

// A command of the user that asks for the source folder while it has not answered.
struct FolderCommand {
    const char* name;
    // Runs the command; a search tells the folder it searched.
    std::function<void(TMForm&, QString* searched)> run;
    // Once the folder has answered, the command did what it does.
    std::function<void(TMForm&, const QString& searched, const QString& srcFolder)> check;
};

// Runs Find in Files over the source folder, looking for a name no file has, or a text.
std::function<void(TMForm&, QString*)> findInSourceFolder(bool byText)
{
    return [byText](TMForm& form, QString* searched) {
        const FindDialogRunner previous = setFindDialogRunner([byText, searched](
                                                                  TFindFilenameForm& dialog) {
            dialog.SrcDirRadioButton->setChecked(true);
            (byText ? dialog.StrRadioButton : dialog.FNameRadioButton)->setChecked(true);
            (byText ? dialog.InputEdit : dialog.FractionFilenameEdit)->setText(u"no such thing"_s);
            dialog.OkBitBtnClick();
            *searched = dialog.GetSearchedDir();
            return dialog.result();
        });
        form.FindAFileInFilesMenuItem->trigger();
        setFindDialogRunner(previous);
    };
}

void searchedThere(TMForm&, const QString& searched, const QString& srcFolder)
{
    EXPECT_EQ(QDir::cleanPath(searched), srcFolder);
}

const FolderCommand kFolderCommands[] = {
    {"FindInFilesByName", findInSourceFolder(false), searchedThere},
    {"FindInFilesByText", findInSourceFolder(true), searchedThere},
    {"RecentFile", [](TMForm& form, QString*) { form.dropDownMenuItem(1)->trigger(); },
     [](TMForm& form, const QString&, const QString& srcFolder) {
         EXPECT_EQ(form.GetFilenameAtPresent(), srcFolder + u"/other.txt"_s);
         EXPECT_EQ(form.Memo->toPlainText().toUtf8(), kOtherProgram);
     }},
};

void PrintTo(const FolderCommand& c, std::ostream* os)
{
    *os << c.name;
}

void PrintTo(SettingsLang lang, std::ostream* os)
{
    *os << (lang == SettingsLang::English ? "English" : "Japanese");
}

class SecondStartFolderTest
    : public SecondStartFixture,
      public ::testing::WithParamInterface<std::tuple<FolderCommand, SettingsLang>> {};

// While the source folder does not answer, a search there or a recent file in it is refused
// with a box in the window's language, and the window thread asks the folder nothing; the
// recent file stays listed. Once the folder has answered, the same command does its work.
TEST_P(SecondStartFolderTest, IsRefusedWhileTheFolderDoesNotAnswer)
{
    const FolderCommand& command = std::get<0>(GetParam());
    const SettingsLang lang = std::get<1>(GetParam());
    TMForm& form = startHeld(lang);
    ASSERT_EQ(form.GetLangFlag(), int(lang));
    ASSERT_EQ(form.dropDownMenuItem(1)->text(), otherFile());
    QString searched;

    command.run(form, &searched);

    const QStringList calls = callsOnTheSourceFolder();
    EXPECT_TRUE(calls.isEmpty()) << calls.join(u'\n').toStdString();
    EXPECT_EQ(boxes.texts,
              QStringList{lang == SettingsLang::English
                              ? u"The folder %1 does not answer yet. Try again in a moment."_s.arg(
                                    srcFolder())
                              : u"フォルダ %1 がまだ応答しません。しばらくしてからもう一度"
                                u"お試しください。"_s.arg(srcFolder())});
    EXPECT_TRUE(editorText(form).isEmpty());
    EXPECT_EQ(form.dropDownMenuItem(1)->text(), otherFile());
    EXPECT_TRUE(form.dropDownMenuItem(1)->isVisible());

    releaseAndWaitForTheFolder();
    boxes.texts.clear();
    command.run(form, &searched);
    command.check(form, searched, srcFolder());
    for (const QString& box : std::as_const(boxes.texts))
        EXPECT_FALSE(box.contains(u"answer"_s) || box.contains(u"応答"_s)) << box.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SecondStartFolderTest,
    ::testing::Combine(::testing::ValuesIn(kFolderCommands),
                       ::testing::Values(SettingsLang::English, SettingsLang::Japanese)),
    [](const ::testing::TestParamInfo<std::tuple<FolderCommand, SettingsLang>>& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == SettingsLang::English ? "_English" : "_Japanese");
    });

// A recent file in the source folder that has not answered is refused before anything is done
// for it: a run stopped between steps is not ended, and a text typed meanwhile is neither
// saved nor asked about.
TEST_F(SecondStartTest, ARecentFileInTheSilentFolderIsRefusedBeforeAnyQuestion)
{
    TMForm& form = startHeld();
    QTest::keyClicks(form.Memo, u"; typed"_s);
    ASSERT_TRUE(MainForm && MainForm->mm);
    form.RunAutoStepToolButton->setEnabled(true);
    // Without a run, and with a run stopped between steps as the window shows one: it can be
    // ended, and stepped on.
    for (const bool running : {false, true}) {
        SCOPED_TRACE(running ? "a run" : "no run");
        boxes.texts.clear();
        form.KExitMenuItem->setEnabled(running);

        form.dropDownMenuItem(1)->trigger();

        EXPECT_EQ(boxes.texts,
                  QStringList{u"The folder %1 does not answer yet. Try again in a moment."_s.arg(
                      srcFolder())});
        EXPECT_EQ(form.KExitMenuItem->isEnabled(), running) << "the run was ended";
        EXPECT_EQ(editorText(form), u"; typed"_s);
        EXPECT_TRUE(form.files().isModified());
    }
    form.KExitMenuItem->setEnabled(false);
}

// A start whose settings name its last file on a share of its own, outside the source folder,
// the start's read of that file held as such a share that does not answer holds it. The source
// folder answers.
class LastFileElsewhereTest : public SecondStartFixture {
protected:
    void SetUp() override
    {
        SecondStartFixture::SetUp();
        for (const QString& folder : {share(), dir.filePath(u"home"_s), dir.filePath(u"qt"_s)})
            ASSERT_TRUE(QDir().mkpath(folder));
        writeBytes(shareFile(), kLastProgram);
        home_.emplace(dir.filePath(u"home"_s));
        // Qt's own settings in a folder of the test's, never the user's.
        qtSettings_.emplace(dir.filePath(u"qt"_s));
    }
    void TearDown() override
    {
        start.reset();
        heldRead_.reset();
        startedThere_.reset();
        qtSettings_.reset();
        home_.reset();
        SecondStartFixture::TearDown();
    }

    QString share() const { return dir.filePath(u"share"_s); }
    QString shareFile() const { return share() + u"/last.txt"_s; }

    // The program started from the test's folder, its read of the last file held, every other
    // look answered.
    TMForm& startWithTheReadHeld(const QString& moreSettings = QString())
    {
        putFile((u"[MForm]\nLang=ENU\n[File]\nFilenameAtPresent="_s + shareFile() +
                 u"\n[Last]\nFileName="_s + shareFile() + u'\n' + moreSettings)
                    .toUtf8());
        startedThere_.emplace(dir.path());
        EXPECT_TRUE(startedThere_->ok());
        start = std::make_unique<HeldStart>(dir.filePath(u"none"_s), Holds::FirstLook, [this] {
            heldRead_ = std::make_unique<HeldFileCall>(shareFile());
        });
        TMForm& form = *start->window;
        EXPECT_TRUE(waitFor(
            [&] {
                return heldRead_->holding() && !form.startLooks().sourceFolderUnanswered() &&
                       form.startLooks().leftoverFoldersUnanswered() == 0;
            },
            "the read to be held and every other look to answer"));
        EXPECT_TRUE(form.startLooks().startReadPending());
        QApplication::setActiveWindow(&form);
        form.Memo->setFocus();
        return form;
    }

    // The folder the file dialog of the command showed, which is cancelled; neither the window
    // thread nor a thread the command starts asks the share meanwhile.
    QString shownUnasked(TMForm& form, Qt::Key key)
    {
        const WindowThreadFolderCalls calls(share(), NotedThreads::WindowAndNew);
        const QString shown = shownBy(form, key);
        EXPECT_TRUE(calls.calls().isEmpty()) << calls.calls().join(u'\n').toStdString();
        return shown;
    }

    // The folder the file dialog of the command showed, which is cancelled.
    static QString shownBy(TMForm& form, Qt::Key key)
    {
        // The window the dialog closed over takes the keys again.
        QApplication::setActiveWindow(&form);
        form.Memo->setFocus();
        QString shown;
        const ModalSteps answers({modalStep<QFileDialog>([&](QFileDialog& dialog) {
            shown = dialog.directory().absolutePath();
            dialog.reject();
        })});
        press(form, key);
        return shown;
    }

    std::unique_ptr<HeldFileCall> heldRead_;

private:
    std::optional<CurrentFolder> startedThere_;
    std::optional<HomeFolder> home_;
    std::optional<QtSettingsFolder> qtSettings_;
};

// While the read of the last file waits on its share, Open, and Save of a text typed meanwhile,
// open their dialogs in the home folder, asking that share nothing; once the read has answered,
// Open opens in the last file's folder again.
TEST_F(LastFileElsewhereTest, DialogsKeepOutOfItsFolderUntilItsReadAnswers)
{
    TMForm& form = startWithTheReadHeld();
    const QString home = dir.filePath(u"home"_s);

    EXPECT_EQ(shownUnasked(form, Qt::Key_O), home) << "Open";
    QTest::keyClicks(form.Memo, u"; typed"_s);
    EXPECT_EQ(shownUnasked(form, Qt::Key_S), home) << "Save";
    EXPECT_EQ(editorText(form), u"; typed"_s);
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();

    heldRead_->letGo();
    ASSERT_TRUE(waitFor([&] { return !form.startLooks().startReadPending(); },
                        "the start's read to answer"));
    EXPECT_EQ(editorText(form), u"; typed"_s);
    form.files().setModified(false);
    EXPECT_EQ(shownBy(form, Qt::Key_O), share());
    EXPECT_EQ(bytesOf(shareFile()), kLastProgram);
}

// A recent file in the last file's folder, while the start's read waits on its share, is
// refused with a box that names that folder; the window thread asks the share nothing and the
// file stays listed.
TEST_F(LastFileElsewhereTest, ARecentFileInItsFolderIsRefusedUntilItsReadAnswers)
{
    const QString other = share() + u"/other.txt"_s;
    writeBytes(other, kOtherProgram);
    TMForm& form =
        startWithTheReadHeld(u"[OpenMenuItems]\n0="_s + shareFile() + u"\n1="_s + other + u'\n');
    ASSERT_EQ(form.dropDownMenuItem(1)->text(), other);
    {
        const WindowThreadFolderCalls calls(share());
        form.dropDownMenuItem(1)->trigger();
        EXPECT_TRUE(calls.calls().isEmpty()) << calls.calls().join(u'\n').toStdString();
    }
    EXPECT_EQ(
        boxes.texts,
        QStringList{u"The folder %1 does not answer yet. Try again in a moment."_s.arg(share())});
    EXPECT_TRUE(editorText(form).isEmpty());
    EXPECT_EQ(form.dropDownMenuItem(1)->text(), other);
}

// A search of a folder that holds the last file's folder, or a link into it, goes on without it
// while the start's read waits on its share, and names it among what was not searched.
TEST_F(LastFileElsewhereTest, ASearchPassesOverItsFolderAndTheLinksIntoIt)
{
    const QString homePath = dir.filePath(u"home"_s);
    ASSERT_TRUE(QFile::link(u"../share"_s, homePath + u"/lastshare"_s));
    writeBytes(homePath + u"/prog.txt"_s, kOtherProgram);
    TMForm& form = startWithTheReadHeld();
    const std::pair<QString, QStringList> searches[] = {
        // The personal folder, with a link into it.
        {homePath, {homePath + u"/lastshare"_s}},
        // The folder that holds it, and that personal folder.
        {dir.path(), {homePath + u"/lastshare"_s, share()}},
    };
    for (const auto& [searched, passedOver] : searches) {
        SCOPED_TRACE(searched.toStdString());
        const HomeFolder home(searched);
        const WindowThreadFolderCalls calls(share());
        const HomeSearch shown = searchTheHomeFolder(form, u"prog"_s);
        EXPECT_TRUE(calls.calls().isEmpty()) << calls.calls().join(u'\n').toStdString();
        EXPECT_EQ(notSearched(shown.notes), passedOver);
        EXPECT_FALSE(shown.count.isEmpty()) << "no result came";
    }
    EXPECT_TRUE(form.startLooks().startReadPending());
}

} // namespace
