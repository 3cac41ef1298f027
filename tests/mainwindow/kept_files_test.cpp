// Tests that the program's starts, saves and closes leave the user's files alone, and what
// they do with the temporary files that a save cut short left behind.
#include "controller/tmainform.h"
#include "file_commands/recent_file_list.h"
#include "file_commands/source_files.h"
#include "foundation/run_state.h"
#include "platform/data_files.h"
#include "platform/message_box.h"
#include "platform/safe_write.h"
#include "printing/print_commands.h"
#include "printing/print_target.h"
#include "start/start_looks.h"
#include "support/bounded_wait.h"
#include "support/current_folder.h"
#include "support/file_bytes.h"
#include "support/fire_timer.h"
#include "support/held_start.h"
#include "support/killed_during_write.h"
#include "support/program_run.h"
#include "support/window_thread_folder_calls.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Runs of the program over a settings folder and a source folder that hold files of the
// user's own.
class KeptFilesTest : public ProgramRunTest {
protected:
    QString srcFolder() const { return dir.filePath(u"SRC"_s); }

    // A file made the given number of minutes ago.
    static void putAged(const QString& path, const QByteArray& bytes, int minutes)
    {
        QDir().mkpath(QFileInfo(path).path());
        writeBytes(path, bytes);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-60 * minutes),
                                     QFileDevice::FileModificationTime));
    }

    QString shareFolder() const { return dir.filePath(u"share"_s); }

    // The start's two boxes: the load's, naming what saves of the start file left, then the
    // look's, naming what saves of another file left and not the start file's again.
    void expectLoadThenLookBoxes(const QString& startLeft, const QString& otherLeft) const
    {
        ASSERT_EQ(boxes.texts.size(), 2) << boxes.texts.join(u'\n').toStdString();
        EXPECT_TRUE(boxes.texts[0].startsWith(u"A save of this file did not finish"_s))
            << boxes.texts[0].toStdString();
        EXPECT_TRUE(boxes.texts[0].contains(startLeft)) << boxes.texts[0].toStdString();
        EXPECT_TRUE(boxes.texts[1].startsWith(u"Saves that did not finish"_s))
            << boxes.texts[1].toStdString();
        EXPECT_TRUE(boxes.texts[1].contains(otherLeft)) << boxes.texts[1].toStdString();
        EXPECT_FALSE(boxes.texts[1].contains(startLeft)) << boxes.texts[1].toStdString();
    }

    // A recent file in shareFolder(), which the settings name, and beside it what the first save
    // of a file that is gone left there; gives that leftover.
    QString putSharedLeftover()
    {
        const QString lesson = shareFolder() + u"/lesson.txt"_s;
        putAged(lesson, "lesson", 30);
        const QString gone = temporarySavePath(shareFolder() + u"/gone.txt"_s, 1);
        putAged(gone, "gone", 20);
        putFile("[MForm]\nLang=ENU\n[OpenMenuItems]\n0=" + lesson.toUtf8() + "\n");
        return gone;
    }

    // What the first save of a new file left in the source folder; gives that leftover.
    QString putSourceFolderLeftover()
    {
        const QString brandNew = temporarySavePath(srcFolder() + u"/brandnew.txt"_s, 2);
        putAged(brandNew, "brand new", 20);
        return brandNew;
    }

    // Opens the file, adds a line and saves it, as Ctrl+O and Ctrl+S do.
    static void editAndSave(TMForm& form, const QString& path, const QString& line)
    {
        ASSERT_EQ(form.files().FileExAndMemoLoadFromFile(path), 0);
        form.Memo->moveCursor(QTextCursor::End);
        form.Memo->insertPlainText(line);
        ASSERT_TRUE(form.files().FileSaveActionExecute());
    }
};

// Files the user named like the temporary files of saves, 20 minutes old, in the settings
// folder and in the source folder, and a source saved through Save As as ".vorkenta-mine",
// survive every start, save and close with their bytes.
TEST_F(KeptFilesTest, TheUsersFilesSurviveEveryStartSaveAndClose)
{
    QStringList mine;
    for (const QString& folder : {dir.path(), srcFolder()})
        for (const char* name : {".vorkenta-abc", ".vorkenta-1", ".vorkenta-notes",
                                 ".vorkenta-backup", ".vorkenta-1z141z3"}) {
            mine.append(folder + u'/' + QString::fromLatin1(name));
            putAged(mine.back(), "the user's own " + QByteArray(name), 20);
        }
    const QString prog = srcFolder() + u"/prog.txt"_s;
    const QString source = srcFolder() + u"/.vorkenta-mine"_s;
    putAged(prog, "MAIN\tSTART\n\tRET\n\tEND\n", 20);

    run([&](TMForm& form) {
        editAndSave(form, prog, u"; one"_s);
        form.files().chooseSaveFile() = [&](const FileDialogRequest&) { return source; };
        ASSERT_TRUE(form.files().FileSaveAs1Execute());
        EXPECT_EQ(form.GetFilenameAtPresent(), source);
    });
    const QByteArray student = bytesOf(source);
    ASSERT_TRUE(student.endsWith("; one"));
    putAged(source, student, 20);
    run([&](TMForm& form) {
        editAndSave(form, prog, u"; two"_s);
        editAndSave(form, prog, u"; three"_s);
    });
    run();

    EXPECT_EQ(bytesOf(source), student);
    for (const QString& path : mine)
        EXPECT_EQ(bytesOf(path), "the user's own " + QFileInfo(path).fileName().toLatin1())
            << path.toStdString();
    EXPECT_TRUE(bytesOf(prog).endsWith("; three"));
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
}

// What a write of the settings file cut short left beside it goes at the next start once it
// is 10 minutes old; the text a save of a source cut short left is named when that source is
// loaded at start, and kept.
TEST_F(KeptFilesTest, LeftoversOfTheSettingsGoAtStartAndThoseOfASourceAreNamedAndKept)
{
    const QString staleSettings = temporarySavePath(path(), 1);
    const QString youngSettings = temporarySavePath(path(), 2);
    putAged(staleSettings, "[MemoPanel]\nWid", 30);
    putAged(youngSettings, "[MemoPanel]\nWid", 1);
    const QString prog = srcFolder() + u"/prog.txt"_s;
    putAged(prog, "MAIN\tSTART\n\tRET\n\tEND\n", 30);
    const QString newer = temporarySavePath(prog, 3);
    putAged(newer, "MAIN\tSTART\n\tLAD\tGR1,1\n\tRET\n\tEND\n", 20);
    putFile("[MForm]\nLang=ENU\n[File]\nFilenameAtPresent=" + prog.toUtf8() + "\n");

    run([&](TMForm& form) { EXPECT_EQ(form.GetFilenameAtPresent(), prog); });

    EXPECT_FALSE(QFileInfo::exists(staleSettings));
    EXPECT_TRUE(QFileInfo::exists(youngSettings));
    EXPECT_EQ(bytesOf(newer), "MAIN\tSTART\n\tLAD\tGR1,1\n\tRET\n\tEND\n");
    ASSERT_EQ(boxes.texts.size(), 1) << boxes.texts.join(u'\n').toStdString();
    EXPECT_TRUE(boxes.texts[0].startsWith(u"A save of this file did not finish"_s))
        << boxes.texts[0].toStdString();
    EXPECT_TRUE(boxes.texts[0].contains(newer)) << boxes.texts[0].toStdString();
}

// A recent file's folder that does not answer (a dead share, a sleeping disk) holds neither the
// window nor its first paint's load: keys typed meanwhile land in the editor, and the box that
// names what saves cut short left comes once the folder has answered.
TEST_F(KeptFilesTest, TheWindowAnswersWhileAFolderIsLookedThroughAndTheBoxComesAfter)
{
    const QString gone = putSharedLeftover();
    const QString brandNew = putSourceFolderLeftover();
    CurrentFolder startedThere(dir.path());
    ASSERT_TRUE(startedThere.ok());

    HeldStart start(shareFolder());
    ASSERT_TRUE(start.window);
    ASSERT_GT(TMForm::firstPaintCount, 0) << "the window was never painted";
    ASSERT_TRUE(start.lookHeld()) << "the window read a folder itself";

    QTest::keyClicks(start.window->Memo, u"; typed"_s);
    EXPECT_TRUE(start.window->Memo->toPlainText().contains(u"; typed"_s));
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
    EXPECT_TRUE(start.window->startLooks().leftoverLookPending());

    start.held->released.release();
    start.waitForTheLook();
    ASSERT_EQ(boxes.texts.size(), 1) << boxes.texts.join(u'\n').toStdString();
    EXPECT_TRUE(boxes.texts[0].startsWith(u"Saves that did not finish"_s))
        << boxes.texts[0].toStdString();
    for (const QString& leftover : {gone, brandNew})
        EXPECT_TRUE(boxes.texts[0].contains(leftover)) << leftover.toStdString();
}

// A window closed while a folder does not answer closes at once, without waiting for the look;
// what the look finds once the folder answers goes nowhere.
TEST_F(KeptFilesTest, AWindowClosedWhileAFolderIsLookedThroughClosesAtOnceAndTellsNothing)
{
    const QString gone = putSharedLeftover();
    HeldStart start(shareFolder());
    ASSERT_TRUE(start.window);
    ASSERT_TRUE(start.lookHeld()) << "the window read a folder itself";

    EXPECT_TRUE(start.window->close());
    delete start.window.data();
    EXPECT_FALSE(start.window);

    start.held->released.release();
    ASSERT_TRUE(acquireWithin(start.held->read, "the look to read the folder once let go"));
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
    EXPECT_EQ(bytesOf(gone), "gone");
}

// A source folder that does not answer (the start folder's "SRC", a link into a dead share)
// holds neither the start nor the close: the window loads and assembles its local file, takes
// keys, and closes at once; the window thread never asks the folder anything, and what the folder
// holds is told once it answers, while the window lives.
TEST_F(KeptFilesTest, ASourceFolderThatDoesNotAnswerHoldsNeitherTheStartNorTheClose)
{
    const QString prog = dir.filePath(u"course/prog.txt"_s);
    putAged(prog, "MAIN\tSTART\n\tLAD\tGR1,1\n\tRET\n\tEND\n", 30);
    const QString brandNew = putSourceFolderLeftover();
    putFile("[MForm]\nLang=ENU\n[File]\nFilenameAtPresent=" + prog.toUtf8() +
            "\n[Last]\nFileName=" + prog.toUtf8() + "\n");
    CurrentFolder startedThere(dir.path());
    ASSERT_TRUE(startedThere.ok());

    {
        // Every look there is held: the start's own look for the source folder comes first.
        HeldStart start(srcFolder(), Holds::EveryLook);
        ASSERT_TRUE(start.window);
        ASSERT_GT(TMForm::firstPaintCount, 0) << "the window was never painted";
        ASSERT_TRUE(start.lookHeld()) << "the window asked the source folder itself";
        EXPECT_EQ(start.window->GetFilenameAtPresent(), prog);
        EXPECT_TRUE(start.window->Memo->toPlainText().startsWith(u"MAIN\tSTART"_s));
        ASSERT_TRUE(MainForm);
        EXPECT_NE(MainForm->mm, nullptr) << "the start did not assemble";
        QTest::keyClicks(start.window->Memo, u"; typed"_s);
        EXPECT_TRUE(start.window->Memo->toPlainText().contains(u"; typed"_s));
        start.waitForTheOthers();
        fireTimeout(start.window->startLooks().leftoverGatherTimer());
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();

        start.held->released.release();
        start.waitForTheLook();
        ASSERT_EQ(boxes.texts.size(), 1) << boxes.texts.join(u'\n').toStdString();
        EXPECT_TRUE(boxes.texts[0].contains(brandNew)) << boxes.texts[0].toStdString();
        EXPECT_FALSE(start.held->readOnWindowThread);
    }

    // Held again: the close does not wait for it either.
    HeldStart again(srcFolder(), Holds::EveryLook);
    ASSERT_TRUE(again.window);
    ASSERT_TRUE(again.lookHeld()) << "the window asked the source folder itself";
    again.window->files().setModified(false);
    EXPECT_TRUE(again.window->close());
    delete again.window.data();
    EXPECT_FALSE(again.held->readOnWindowThread);
}

// One folder that does not answer keeps back only what it holds: what the other folders held
// is named in one box once the first moments are over, and what the late folder holds in a box
// of its own when it answers.
TEST_F(KeptFilesTest, AFolderThatDoesNotAnswerKeepsBackOnlyItsOwnLeftovers)
{
    const QString gone = putSharedLeftover();
    const QString brandNew = putSourceFolderLeftover();
    CurrentFolder startedThere(dir.path());
    ASSERT_TRUE(startedThere.ok());

    HeldStart start(shareFolder());
    ASSERT_TRUE(start.window);
    ASSERT_TRUE(start.lookHeld()) << "the window read a folder itself";
    start.waitForTheOthers();
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
    fireTimeout(start.window->startLooks().leftoverGatherTimer());
    ASSERT_EQ(boxes.texts.size(), 1) << boxes.texts.join(u'\n').toStdString();
    EXPECT_TRUE(boxes.texts[0].startsWith(u"Saves that did not finish"_s))
        << boxes.texts[0].toStdString();
    EXPECT_TRUE(boxes.texts[0].contains(brandNew)) << boxes.texts[0].toStdString();
    EXPECT_FALSE(boxes.texts[0].contains(gone)) << boxes.texts[0].toStdString();
    EXPECT_TRUE(start.window->startLooks().leftoverLookPending());

    start.held->released.release();
    start.waitForTheLook();
    ASSERT_EQ(boxes.texts.size(), 2) << boxes.texts.join(u'\n').toStdString();
    EXPECT_TRUE(boxes.texts[1].startsWith(u"Saves that did not finish"_s))
        << boxes.texts[1].toStdString();
    EXPECT_TRUE(boxes.texts[1].contains(gone)) << boxes.texts[1].toStdString();
    EXPECT_FALSE(boxes.texts[1].contains(brandNew)) << boxes.texts[1].toStdString();
}

// Work of the window that keeps the box of the look waiting: done through the window, with
// `during` called while it is under way.
struct BusyWindow {
    const char* name;
    std::function<void(TMForm&, const std::function<void()>& during)> work;
};

class LeftoverBoxWaits : public KeptFilesTest, public ::testing::WithParamInterface<BusyWindow> {
protected:
    // The boxes that named the leftover.
    qsizetype boxesNaming(const QString& leftover) const
    {
        return boxes.texts.filter(leftover).size();
    }
};

// A look that ends in the middle of a run, a load or while another window asks its question
// keeps its box until that ends: each tick of its timer looks again.
TEST_P(LeftoverBoxWaits, UntilTheWindowIsFree)
{
    const QString gone = putSharedLeftover();
    HeldStart start(shareFolder());
    ASSERT_TRUE(start.window);
    ASSERT_TRUE(start.lookHeld()) << "the window read a folder itself";
    QTimer* timer = start.window->startLooks().leftoverBoxTimer();
    bool tried = false;
    GetParam().work(*start.window, [&] {
        tried = true;
        start.held->released.release();
        // Until the look has told what it found: its box then waits, or came (wrongly) at once.
        ASSERT_TRUE(waitFor(
            [&] { return timer->isActive() || !start.window->startLooks().leftoverLookPending(); },
            "the look to tell what it found"));
        EXPECT_EQ(boxesNaming(gone), 0) << boxes.texts.join(u'\n').toStdString();
        fireTimeout(timer);
        EXPECT_EQ(boxesNaming(gone), 0) << boxes.texts.join(u'\n').toStdString();
        EXPECT_TRUE(timer->isActive());
        EXPECT_TRUE(start.window->startLooks().leftoverLookPending());
    });
    ASSERT_TRUE(tried) << "the work never got under way";

    fireTimeout(timer);
    ASSERT_EQ(boxesNaming(gone), 1) << boxes.texts.join(u'\n').toStdString();
    EXPECT_FALSE(start.window->startLooks().leftoverLookPending());
    EXPECT_FALSE(timer->isActive());
}

const BusyWindow kBusyWindows[] = {
    {"FastRun",
     [](TMForm&, const std::function<void()>& during) {
         const RunState::Values before = currentRunState().values();
         RunState::Values running = before;
         running.atWork = Work::FastRun;
         running.runMode = RunPhase::FastRun;
         running.iRunState = CommandGuard::FastRun;
         currentRunState().place(running);
         during();
         currentRunState().place(before);
     }},
    {"AutoStepRun",
     [](TMForm& form, const std::function<void()>& during) {
         // A program without end: the run's ticks meanwhile step it and never end it.
         form.Memo->setPlainText(u"MAIN\tSTART\nLOOP\tJUMP\tLOOP\n\tEND\n"_s);
         form.AssembleAction->trigger();
         form.RunAutoStepAction->trigger();
         ASSERT_TRUE(MainForm && MainForm->mm);
         ASSERT_EQ(currentRunState().AtWork(), Work::AutoStepRun);
         during();
         form.KExitActionExecute();
         form.files().setModified(false);
     }},
    {"Load",
     [](TMForm& form, const std::function<void()>& during) {
         // A recent file whose load names what a save of it cut short left: the window's
         // events run while that box waits, in the middle of the load.
         const QTemporaryDir folder;
         ASSERT_TRUE(folder.isValid());
         const QString file = folder.filePath(u"lesson.txt"_s);
         writeBytes(file, "lesson");
         writeBytes(temporarySavePath(file, 9), "lesson, edited");
         ReadWriteRecentFileAtIniFile(form.recentMenu(), file, 9);
         MessageHook answer;
         answer = setMessageHook([&](const MessageRequest& request) {
             if (request.text.contains(file) && currentRunState().working())
                 during();
             return answer(request);
         });
         form.dropDownMenuItem(0)->trigger();
         setMessageHook(answer);
         EXPECT_EQ(form.GetFilenameAtPresent(), file);
     }},
    {"Menu",
     [](TMForm& form, const std::function<void()>& during) {
         // An open menu closes at the first click elsewhere, a box among them.
         auto* menu = new QMenu(&form);
         menu->addAction(u"Item"_s);
         menu->popup(form.mapToGlobal(QPoint(10, 10)));
         ASSERT_TRUE(QApplication::activePopupWidget());
         during();
         delete menu;
     }},
    {"Question",
     [](TMForm& form, const std::function<void()>& during) {
         auto* question = new QDialog(&form);
         question->setWindowModality(Qt::ApplicationModal);
         question->show();
         during();
         delete question;
     }},
};

INSTANTIATE_TEST_SUITE_P(Busy, LeftoverBoxWaits, ::testing::ValuesIn(kBusyWindows),
                         [](const auto& info) { return std::string(info.param.name); });

// The reads of a folder itself (not of the files in it) by this program while it lives:
// another program's reads of it do not count.
class FolderReads {
public:
    explicit FolderReads(const QString& folder)
        : folder_(folder), calls_(folder, NotedThreads::WindowAndNew)
    {
    }

    // Each open of the folder, by its name or through a link that leads there.
    QStringList reads() const
    {
        QStringList reads;
        for (const QString& call : calls_.calls())
            for (const char* opens : {"open ", "open64 ", "opendir "})
                if (call.startsWith(QString::fromLatin1(opens)) &&
                    (call.endsWith(u' ' + folder_) || call.endsWith(u" -> "_s + folder_)))
                    reads.append(call);
        return reads;
    }

private:
    QString folder_;
    WindowThreadFolderCalls calls_;
};

// A start reads a folder once, however many of its files left texts of saves cut short, also
// when the start file lies there: each is judged as a load of its file would judge it, from
// that one reading, and the start file's own are named by its load, before the box of the rest.
TEST_F(KeptFilesTest, AStartReadsTheFolderOfARecentFileOnce)
{
    for (const bool startFileThere : {false, true}) {
        SCOPED_TRACE(startFileThere ? "the start file's folder" : "a recent file's folder");
        const QString course = dir.filePath(startFileThere ? u"started"_s : u"course"_s);
        QStringList named;
        for (int i = 0; i < 4; ++i) {
            const QString file = course + u"/lesson%1.txt"_s.arg(i);
            putAged(file, "lesson", 30);
            named.append(temporarySavePath(file, 1));
            putAged(named.back(), "lesson, edited " + QByteArray::number(i), 20);
        }
        const QByteArray lesson = course.toUtf8() + "/lesson0.txt";
        const QString sameText = temporarySavePath(course + u"/lesson0.txt"_s, 2);
        putAged(sameText, "lesson", 20);
        putFile("[MForm]\nLang=ENU\n[OpenMenuItems]\n0=" + lesson + "\n" +
                (startFileThere ? "[File]\nFilenameAtPresent=" + lesson + "\n" : QByteArray()));
        boxes.texts.clear();
        QStringList reads;
        {
            const FolderReads folderReads(course);
            run();
            reads = folderReads.reads();
        }

        EXPECT_EQ(reads.size(), 1) << reads.join(u'\n').toStdString();
        ASSERT_EQ(boxes.texts.size(), startFileThere ? 2 : 1)
            << boxes.texts.join(u'\n').toStdString();
        const QString& rest = boxes.texts.back();
        EXPECT_TRUE(rest.startsWith(u"Saves that did not finish"_s)) << rest.toStdString();
        for (const QString& leftover : named.mid(1))
            EXPECT_TRUE(rest.contains(leftover)) << leftover.toStdString();
        EXPECT_EQ(rest.contains(named[0]), !startFileThere) << rest.toStdString();
        if (startFileThere) {
            EXPECT_TRUE(boxes.texts[0].startsWith(u"A save of this file did not finish"_s))
                << boxes.texts[0].toStdString();
            EXPECT_TRUE(boxes.texts[0].contains(named[0])) << boxes.texts[0].toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(sameText));
    }
}

// The start file read late, after the look for leftovers has begun reading its folder (the
// read waits for the source folder it lies in, which does not answer at first): whichever
// answers first, the folder is read once, the start file's own leftover is named by its load,
// and the box of the rest waits for that load and leaves it out.
TEST_F(KeptFilesTest, AStartFileReadLateTakesTheLooksReadingOfItsFolder)
{
    CurrentFolder startedThere(dir.path());
    ASSERT_TRUE(startedThere.ok());
    const QString prog = srcFolder() + u"/prog.txt"_s;
    const QString other = srcFolder() + u"/other.txt"_s;
    putAged(prog, "MAIN\tSTART\n\tRET\n\tEND\n", 30);
    putAged(other, "old", 30);
    const QString progLeft = temporarySavePath(prog, 1);
    const QString otherLeft = temporarySavePath(other, 2);
    putAged(progLeft, "newer prog", 20);
    putAged(otherLeft, "newer other", 20);
    const QByteArray named = prog.toUtf8();
    putFile("[MForm]\nLang=ENU\n[File]\nFilenameAtPresent=" + named + "\n[Last]\nFileName=" + named +
            "\n[OpenMenuItems]\n0=" + named + "\n");
    const FolderReads folderReads(srcFolder());

    {
        HeldStart start(srcFolder(), Holds::EveryLook);
        ASSERT_TRUE(start.window);
        ASSERT_TRUE(start.lookHeld()) << "the window asked the source folder itself";
        EXPECT_TRUE(start.window->startLooks().startReadPending());
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();

        start.held->released.release();
        start.waitForTheLook();
        EXPECT_FALSE(start.window->startLooks().startReadPending());
        EXPECT_EQ(start.window->GetFilenameAtPresent(), prog);
    }

    EXPECT_EQ(folderReads.reads().size(), 1) << folderReads.reads().join(u'\n').toStdString();
    expectLoadThenLookBoxes(progLeft, otherLeft);
}

// A start file loaded within the look's first moments from a folder the look did not name: the
// place added for it is one of those gathered, so the one box of the others comes once it
// answers, even after every other folder.
TEST_F(KeptFilesTest, AFolderAddedForTheStartFileEndsTheFirstMomentsWhenItAnswersLast)
{
    CurrentFolder startedThere(dir.path());
    ASSERT_TRUE(startedThere.ok());
    const QString later = dir.filePath(u"later"_s);
    ASSERT_TRUE(QDir().mkpath(later));
    const QString prog = later + u"/prog.txt"_s;
    const QString other = srcFolder() + u"/other.txt"_s;
    putAged(other, "old", 30);
    const QString otherLeft = temporarySavePath(other, 2);
    putAged(otherLeft, "newer other", 20);
    putFile("[MForm]\nLang=ENU\n[File]\nFilenameAtPresent=" +
            dir.filePath(u"gone/prog.txt"_s).toUtf8() + "\n");

    HeldStart start(srcFolder());
    ASSERT_TRUE(start.window);
    ASSERT_TRUE(start.lookHeld()) << "the window asked the source folder itself";
    QSemaphore laterEntered;
    QSemaphore laterReleased;
    const QString laterFolder = QFileInfo(later).canonicalFilePath();
    start.held->beforeRead = [&](const QString& folder) {
        if (folder != laterFolder)
            return;
        laterEntered.release();
        EXPECT_TRUE(acquireWithin(laterReleased, "the test to let the look at later go"));
    };
    StartLooks& looks = start.window->startLooks();
    ASSERT_TRUE(waitFor([&] { return !looks.startReadPending(); }, "the start's read"));

    putAged(prog, "MAIN\tSTART\n\tRET\n\tEND\n", 30);
    const QString progLeft = temporarySavePath(prog, 1);
    putAged(progLeft, "newer prog", 20);
    start.window->SetFilenameAtPresent(prog);
    EXPECT_EQ(looks.LoadCurrentFileAtStart(), 0);
    ASSERT_TRUE(acquireWithin(laterEntered, "the look at the start file's folder"));
    // Every folder but the added one answers first.
    start.held->released.release();
    EXPECT_TRUE(waitFor([&] { return looks.leftoverFoldersUnanswered() == 1; },
                        "every folder but the start file's to answer"));
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
    laterReleased.release();
    start.waitForTheLook();
    expectLoadThenLookBoxes(progLeft, otherLeft);
}

// A start file loaded after the look for leftovers has begun, from a folder that look does not
// read (as a sample found late is): the look reads that folder for it, once, and what its saves
// left is named by its load.
TEST_F(KeptFilesTest, AStartFileLoadedAfterTheLookHasItsFolderReadOnce)
{
    const QString later = dir.filePath(u"later"_s);
    const QByteArray prog = later.toUtf8() + "/prog.txt";
    putFile("[MForm]\nLang=ENU\n[File]\nFilenameAtPresent=" + prog + "\n[Last]\nFileName=" + prog +
            "\n");

    run([&](TMForm& form) {
        ASSERT_TRUE(form.Memo->document()->isEmpty()) << "the start loaded a file that is not there";
        const QString path = QString::fromUtf8(prog);
        putAged(path, "MAIN\tSTART\n\tRET\n\tEND\n", 30);
        const QString left = temporarySavePath(path, 1);
        putAged(left, "newer prog", 20);
        const FolderReads folderReads(later);
        StartLooks& looks = form.startLooks();

        EXPECT_NE(looks.LoadCurrentFileAtStart(), -1);
        ASSERT_TRUE(waitFor([&] { return !looks.startReadPending() && !looks.leftoverLookPending(); },
                            "the file's load and the look at its folder"));

        EXPECT_TRUE(form.Memo->toPlainText().startsWith(u"MAIN\tSTART"_s));
        EXPECT_EQ(folderReads.reads().size(), 1) << folderReads.reads().join(u'\n').toStdString();
        ASSERT_EQ(boxes.texts.size(), 1) << boxes.texts.join(u'\n').toStdString();
        EXPECT_TRUE(boxes.texts[0].startsWith(u"A save of this file did not finish"_s))
            << boxes.texts[0].toStdString();
        EXPECT_TRUE(boxes.texts[0].contains(left)) << boxes.texts[0].toStdString();
    });
}

// A recent file opened through a link to a file in another folder is saved there, and a save
// of it cut short leaves its text there: the start looks for it there, not in the link's
// folder, and names it.
TEST_F(KeptFilesTest, AStartNamesTheLeftoverOfARecentFileWhereItsLinkLeads)
{
    const QString linked = dir.filePath(u"ln/b.txt"_s);
    ASSERT_TRUE(QDir().mkpath(dir.filePath(u"ln"_s)));
    putAged(dir.filePath(u"real2/b.txt"_s), "lesson", 30);
    ASSERT_TRUE(QFile::link(u"../real2/b.txt"_s, linked));
    const QString left = temporarySavePath(linked, 1);
    ASSERT_EQ(QFileInfo(left).dir().canonicalPath(),
              QDir(dir.filePath(u"real2"_s)).canonicalPath());
    putAged(left, "lesson, edited", 20);
    putFile("[MForm]\nLang=ENU\n[OpenMenuItems]\n0=" + linked.toUtf8() + "\n");

    run();

    ASSERT_EQ(boxes.texts.size(), 1) << "no box named " << left.toStdString();
    EXPECT_TRUE(boxes.texts[0].contains(QFileInfo(left).canonicalFilePath()))
        << boxes.texts[0].toStdString();
    EXPECT_EQ(bytesOf(left), "lesson, edited");
}

// A print killed during its write leaves its unfinished PDF beside the file it was to write;
// the next start looks into that folder, the folder of the file it opens, takes the unfinished
// PDF away and names it in no box: it holds no text, and the next print makes it again.
TEST_F(KeptFilesTest, AStartTakesAwayWhatAPrintCutShortLeftAndNamesItNowhere)
{
    if (!kKillPointsKnown)
        GTEST_SKIP() << "no kill point is known for this machine's system calls";
    const QString prog = srcFolder() + u"/prog.txt"_s;
    const QString pdf = srcFolder() + u"/prog.pdf"_s;
    putAged(prog, "MAIN\tSTART\n\tRET\n\tEND\n", 30);
    putFile("[MForm]\nLang=ENU\n[File]\nFilenameAtPresent=" + prog.toUtf8() + "\n");
    const auto entries = [this] {
        return QDir(srcFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    };

    run([&](TMForm& form) {
        const PrintTargetFactory asked =
            setPrintTargetFactory([pdf](QWidget*, int) { return PrinterTarget::pdf(pdf); });
        EXPECT_TRUE(killedAt(KillPoint::Rename, [&form] { form.OnScodePrintMenuItemClick(); }));
        setPrintTargetFactory(asked);
    });
    ASSERT_EQ(entries().size(), 2) << entries().join(u' ').toStdString();
    run();

    EXPECT_EQ(entries(), QStringList{u"prog.txt"_s});
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
}

// A start in one language: the first words of the box that names what saves cut short left,
// and the words of its entries.
struct StartLanguage {
    const char* name;
    const char* lang;
    const char* opening;
    const char* savedFor;
    const char* fileGone;
};

class LeftoversAtStart : public KeptFilesTest,
                         public ::testing::WithParamInterface<StartLanguage> {};

// What saves cut short left in the folders the program uses and that no load names is named
// at each start in one box, in the window's language, and kept: the first save of a new name,
// a Save As over a file that is never opened again, one beside a recent file. The start file's
// own leftover is named by its load alone; one that holds what its file holds goes, as a load
// of that file removes it; files that only look like leftovers are not named.
TEST_P(LeftoversAtStart, AreNamedInOneBoxAndKept)
{
    CurrentFolder startedThere(dir.path());
    ASSERT_TRUE(startedThere.ok());
    const QString prog = srcFolder() + u"/prog.txt"_s;
    const QString other = srcFolder() + u"/other.txt"_s;
    const QString same = srcFolder() + u"/same.txt"_s;
    const QString recent = dir.filePath(u"course/lesson.txt"_s);
    putAged(prog, "MAIN\tSTART\n\tRET\n\tEND\n", 30);
    putAged(other, "old", 30);
    putAged(same, "same", 30);
    putAged(recent, "lesson", 30);
    struct Leftover {
        QString path;
        QByteArray bytes;
        bool named;
    };
    const QList<Leftover> leftovers = {
        {temporarySavePath(prog, 1), "newer prog", false},
        {temporarySavePath(srcFolder() + u"/brandnew.txt"_s, 2), "brand new", true},
        {temporarySavePath(other, 3), "over other", true},
        {temporarySavePath(dir.filePath(u"course/gone.txt"_s), 4), "gone", true},
    };
    for (const Leftover& leftover : leftovers)
        putAged(leftover.path, leftover.bytes, 20);
    // Young, as a save just cut short leaves it.
    const QString young = temporarySavePath(recent, 5);
    putAged(young, "young", 1);
    const QString sameLeft = temporarySavePath(same, 6);
    putAged(sameLeft, "same", 20);
    // Of the form's name, but a link, a folder, and upper-case digits.
    const QString link = temporarySavePath(srcFolder() + u"/linked.txt"_s, 7);
    ASSERT_TRUE(QFile::link(same, link));
    const QString folder = temporarySavePath(srcFolder() + u"/folder.txt"_s, 8);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString upper = srcFolder() + u"/.vorkenta-0123456789ABCDEF-0123456789abcdef.unsaved"_s;
    putAged(upper, "the user's own", 20);
    putFile("[MForm]\nLang=" + QByteArray(GetParam().lang) + "\n[File]\nFilenameAtPresent=" +
            prog.toUtf8() + "\n[OpenMenuItems]\n0=" + recent.toUtf8() + "\n");

    run();
    run();

    // Each start: the load's box for the start file, then the one box for the rest.
    ASSERT_EQ(boxes.texts.size(), 4) << boxes.texts.join(u'\n').toStdString();
    for (int start = 0; start < 2; ++start) {
        const QString& load = boxes.texts[2 * start];
        const QString& box = boxes.texts[2 * start + 1];
        EXPECT_TRUE(load.contains(leftovers[0].path)) << load.toStdString();
        EXPECT_TRUE(box.startsWith(QString::fromUtf8(GetParam().opening))) << box.toStdString();
        for (const Leftover& leftover : leftovers)
            EXPECT_EQ(box.contains(leftover.path), leftover.named) << leftover.path.toStdString();
        EXPECT_TRUE(box.contains(young)) << box.toStdString();
        EXPECT_TRUE(box.contains(QString::fromUtf8(GetParam().savedFor) + other))
            << box.toStdString();
        EXPECT_TRUE(box.contains(QString::fromUtf8(GetParam().savedFor) + recent))
            << box.toStdString();
        EXPECT_EQ(box.count(QString::fromUtf8(GetParam().fileGone)), 2) << box.toStdString();
        for (const QString& notOurs : {sameLeft, link, folder, upper})
            EXPECT_FALSE(box.contains(notOurs)) << notOurs.toStdString();
    }
    for (const Leftover& leftover : leftovers)
        EXPECT_EQ(bytesOf(leftover.path), leftover.bytes) << leftover.path.toStdString();
    EXPECT_EQ(bytesOf(young), "young");
    EXPECT_FALSE(QFileInfo::exists(sameLeft));
    EXPECT_EQ(bytesOf(upper), "the user's own");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(bytesOf(same), "same");
}

const StartLanguage kStartLanguages[] = {
    {"English", "ENU", "Saves that did not finish left texts in files of their own",
     "  saved for: ", "  saved for a file that is not in this folder"},
    {"Japanese", "JPN", "終わっていない保存のテキストが、それぞれ別のファイルに残っています。",
     "  保存先：", "  保存先のファイルはこのフォルダにありません"},
};

INSTANTIATE_TEST_SUITE_P(Languages, LeftoversAtStart, ::testing::ValuesIn(kStartLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
