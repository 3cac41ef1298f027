// Tests of loading and saving source files: encodings, failures, new, template and open commands.
#include "file_commands/file_command_texts.h"
#include "file_commands/source_files.h"

#include "foundation/lang_flag.h"
#include "platform/file_read.h"
#include "platform/line_ends.h"
#include "platform/safe_write.h"
#include "platform_ui/editor_text.h"
#include "start/start_looks.h"
#include "support/bounded_wait.h"
#include "support/file_size_limit.h"
#include "support/message_recorder.h"
#include "support/special_files.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Reads the whole file, or gives an empty array when it cannot be opened, so a missing file
// compares equal to an empty one in the checks below.
QByteArray sourceBytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The window around the file commands: a real editor, the other steps recorded.
class SourceFilesTest : public ::testing::Test {
protected:
    // Every hook of the window is pointed at a field of this fixture, so each test can set the
    // answers the window gives and read back what the commands asked of it.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        window.editor = &editor;
        window.templateMaker = &templateMaker;
        // The hook reads lang at each call, so a test changes the language by assigning lang. In
        // the New test, 1 gives the English untitled name and 0 the Japanese one.
        window.langFlag = [this] { return lang; };
        window.currentDir = [this] { return dir.path(); };
        window.commandsHeld = [this] { return commandsHeld; };
        window.setStatusPath = [this](const QString& text) { status = text; };
        window.setSaveButtonEnabled = [this](bool enabled) { saveEnabled = enabled; };
        window.dspTitleCasl2 = [this](const QString& a, const QString& b) {
            titles.append(a + u'|' + b);
        };
        window.readWriteRecentFile = [this](const QString& path) { recent.append(path); };
        // Records whether the editor was still modified when the controller was told of the new
        // text. The New test expects it cleared by then.
        window.fileNewCmd = [this] {
            editorModifiedAtNewCmd = editor.document()->isModified();
            ++newCmds;
        };
        window.clearMessages = [this] { ++clears; };
        // The dialog hooks answer with openAnswer or saveAnswer, which stay empty unless a test
        // sets them. An empty answer acts as a cancel: Open then loads nothing, and a save that
        // needs a name returns false.
        window.chooseOpenFile = [this](const FileDialogRequest& request) {
            openRequests.append(request);
            return openAnswer;
        };
        window.chooseSaveFile = [this](const FileDialogRequest& request) {
            saveRequests.append(request);
            return saveAnswer;
        };
        // Built after every hook is set. The language test assigns controllerLangFlag and then
        // calls makeFiles again, so a hook set later needs a rebuild to reach the commands.
        makeFiles();
    }

    // Replaces the commands with a new object over the same window and the given read and write
    // hooks. A null hook keeps that side working: the failed-save test passes a null reader and
    // still loads its fixture.
    void makeFiles(SourceFileIo io = defaultSourceFileIo())
    {
        files = std::make_unique<SourceFiles>(window, std::move(io));
    }

    // The path below the "SRC" folder of the current folder the window reports.
    QString srcPath(const QString& name) const { return dir.path() + u"/SRC/"_s + name; }

    // A copy of a fixture in the test's own "SRC" folder.
    QString copyFixture(const QString& name) const
    {
        // The "SRC" folder may not exist yet in a fresh temporary folder.
        QDir().mkpath(dir.path() + u"/SRC"_s);
        const QString path = srcPath(name);
        // QFile::copy does not overwrite an existing file, so a copy left by an earlier case of a
        // loop is removed first.
        QFile::remove(path);
        QFile::copy(QStringLiteral(VORKENTA_TEST_DATA_DIR) + u'/' + name, path);
        return path;
    }

    // Typed as one key press carrying the text, as an input method delivers it.
    void typeAtEnd(const QString& text)
    {
        editor.moveCursor(QTextCursor::End);
        // The text goes through the editor's own input handling, as a user's typing would, so the
        // document counts it as an edit. Key_unknown with text is how an input method delivers a
        // composed string.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(&editor, &press);
    }

    // Answers any box a test does not expect, so none waits for a click.
    MessageRecorder unexpectedBoxes;
    // Removed with everything in it when the fixture ends; SetUp stops the test if it could not be
    // made.
    QTemporaryDir dir;
    QPlainTextEdit editor;
    LangFlag templateMaker;
    SourceFileWindow window;
    // Held by pointer so makeFiles can replace it with one built over other read and write hooks.
    std::unique_ptr<SourceFiles> files;

    int lang = 1;
    // Set to true to stand for a running program: New then does nothing, and Open only shows a
    // box.
    bool commandsHeld = false;
    QString status;
    bool saveEnabled = false;
    QStringList titles;
    QStringList recent;
    int newCmds = 0;
    // Starts true, so a New that never calls the hook fails the check on this field as well as the
    // count.
    bool editorModifiedAtNewCmd = true;
    int clears = 0;
    QList<FileDialogRequest> openRequests;
    QList<FileDialogRequest> saveRequests;
    QString openAnswer;
    QString saveAnswer;
};

// One fixture, and the encoding and line ending the loader must detect in it.
struct RoundTripCase {
    const char* name;
    const char* fixture;
    TextEncoding encoding;
    LineEnding lineEnding;
};

// Each fixture holds the same program, with the same Japanese comment line, in one encoding. The
// cases cover UTF-8 with and without a mark, and UTF-16 both with and without a mark.
const RoundTripCase kRoundTrips[] = {
    {"UTF-8 without a mark, LF", "sum_utf8_lf.txt", TextEncoding::Utf8, LineEnding::LF},
    {"UTF-8 with a mark, CRLF", "sum_utf8_bom_crlf.txt", TextEncoding::Utf8Bom, LineEnding::CRLF},
    {"UTF-16LE, CRLF", "sum_utf16le_crlf.txt", TextEncoding::Utf16LE, LineEnding::CRLF},
    {"UTF-16LE without a mark, CRLF", "sum_utf16le_nomark_crlf.txt", TextEncoding::Utf16LEUnmarked,
     LineEnding::CRLF},
    {"UTF-16BE without a mark, CRLF", "sum_utf16be_nomark_crlf.txt", TextEncoding::Utf16BEUnmarked,
     LineEnding::CRLF},
    {"Shift_JIS, CRLF", "sum_sjis_crlf.txt", TextEncoding::ShiftJis, LineEnding::CRLF},
};

// Each fixture is saved twice: unchanged, then after an edit. Both saves must keep the detected
// encoding, any mark, and the line ending.
TEST_F(SourceFilesTest, FilesAreWrittenBackAsTheyWereRead)
{
    for (const RoundTripCase& c : kRoundTrips) {
        SCOPED_TRACE(c.name);
        const QString path = copyFixture(QString::fromUtf8(c.fixture));
        const QByteArray original = sourceBytesOf(path);

        // A load returns 0 when the text is in the editor. The other tests show -2 for a file
        // refused or unreadable and -1 for one not found.
        ASSERT_EQ(files->FileExAndMemoLoadFromFile(path), 0);
        // The Japanese comment comes out right only if the encoding was detected correctly.
        EXPECT_TRUE(editorLines(&editor).contains(u"\tLAD\tGR1,0\t\t; 合計"_s));
        EXPECT_EQ(files->format().encoding, c.encoding);
        EXPECT_EQ(files->format().lineEnding, c.lineEnding);
        EXPECT_FALSE(files->isModified());

        // A save with no edit must reproduce the file byte for byte, mark and line ending
        // included.
        ASSERT_TRUE(files->FileSaveActionExecute());
        EXPECT_EQ(sourceBytesOf(path), original) << "an unchanged text is saved byte for byte";

        typeAtEnd(u"; 追加"_s);
        EXPECT_TRUE(files->isModified());
        // Set by hand so the check after the save proves that the save itself turned the button
        // off through setSaveButtonEnabled.
        saveEnabled = true;
        ASSERT_TRUE(files->FileSaveActionExecute());
        EXPECT_FALSE(files->isModified());
        EXPECT_FALSE(saveEnabled);
        // The expected text is built as the editor holds it: the original decoded, its line ends
        // made LF, and the typed text appended. It is then turned back to the file's line ending
        // and encoded with the original bytes passed along as a guide.
        const QString edited =
            convertLineEndings(decodeText(original).text, LineEnding::LF) + u"; 追加"_s;
        // The Shift_JIS file's 纊 keeps its NEC-selected code, ED 40.
        EXPECT_EQ(sourceBytesOf(path),
                  encodeText(convertLineEndings(edited, c.lineEnding), c.encoding, original));
        // The two-byte code must be present after the save exactly when the original had it. Only
        // the Shift_JIS fixture has it.
        EXPECT_EQ(sourceBytesOf(path).contains("\xED\x40"), original.contains("\xED\x40"));
    }
}

// "é" has no Shift_JIS code, so the save switches the file to UTF-8 with a mark. It says so once
// in a box and records the new format for later saves, while the CRLF line ends stay.
TEST_F(SourceFilesTest, ShiftJisTextWithCharactersItLacksIsSavedAsUtf8)
{
    const QString path = copyFixture(u"sum_sjis_crlf.txt"_s);
    ASSERT_EQ(files->FileExAndMemoLoadFromFile(path), 0);
    typeAtEnd(u"; café"_s);

    MessageRecorder boxes;
    ASSERT_TRUE(files->FileSaveActionExecute());

    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts.at(0).contains(u"UTF-8"_s));
    EXPECT_EQ(files->format().encoding, TextEncoding::Utf8Bom);
    const DecodedText saved = decodeText(sourceBytesOf(path));
    EXPECT_EQ(saved.encoding, TextEncoding::Utf8Bom);
    EXPECT_TRUE(saved.text.endsWith(u"\tEND\r\n; café"_s));
}

TEST_F(SourceFilesTest, FailedSaveSaysSoAndKeepsTheTextModified)
{
    // The writer fails as a full disk would, and the null reader keeps loading real files. The box
    // carries the system's text for that errno.
    makeFiles({nullptr, [](const QString&, const QByteArray&, Reason* error) {
                   *error = Reason::fromErrno(ENOSPC);
                   return false;
               }});
    const QString path = copyFixture(u"sum_utf8_lf.txt"_s);
    const QByteArray original = sourceBytesOf(path);
    ASSERT_EQ(files->FileExAndMemoLoadFromFile(path), 0);
    typeAtEnd(u"X"_s);
    // Set by hand so the check after the failed save shows the button is left on.
    saveEnabled = true;

    MessageRecorder boxes;
    EXPECT_FALSE(files->FileSaveActionExecute());

    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts.at(0), u"The file could not be saved.\n"_s + path +
                                     u"\nNo space left on device\n"
                                     u"The text stays in the editor, still marked as modified."_s);
    EXPECT_TRUE(files->isModified());
    EXPECT_TRUE(saveEnabled);
    // A failed write leaves the file on disk exactly as it was.
    EXPECT_EQ(sourceBytesOf(path), original);
}

// A save that passes the process's file-size limit fails as any failed write does: the box
// says why, the old file keeps its bytes, no temporary file is left and the text stays
// modified, with the program still running.
TEST_F(SourceFilesTest, SaveBeyondTheFileSizeLimitSaysSoAndKeepsTheOldFile)
{
    const QString path = copyFixture(u"sum_utf8_lf.txt"_s);
    const QByteArray original = sourceBytesOf(path);
    ASSERT_EQ(files->FileExAndMemoLoadFromFile(path), 0);
    // A hundred extra characters push the text well past the limit set below, which allows the
    // original size plus 10 bytes.
    typeAtEnd(QString(100, u'X'));

    MessageRecorder boxes;
    {
        // The limit holds only inside this block, so the checks after it run with the process's
        // usual limit again. The failed write reports EFBIG, whose system text is "File too
        // large".
        const FileSizeLimit limit(rlim_t(original.size()) + 10);
        EXPECT_FALSE(files->FileSaveActionExecute());
    }

    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts.at(0).startsWith(u"The file could not be saved.\n"_s + path +
                                             u"\nFile too large\n"_s))
        << boxes.texts.at(0).toStdString();
    EXPECT_TRUE(files->isModified());
    EXPECT_EQ(sourceBytesOf(path), original);
    // Hidden files are listed too, so a temporary file of the save left beside the source, even
    // under a dot name, would show here.
    EXPECT_EQ(QDir(dir.path() + u"/SRC"_s).entryList(QDir::Files | QDir::Hidden),
              QStringList{u"sum_utf8_lf.txt"_s});
}

// A file whose name is as long as the folder allows is saved like any other.
TEST_F(SourceFilesTest, AFileWithTheLongestNameIsSaved)
{
    // 251 letters plus ".txt" make a 255-character name, the longest most Linux file systems
    // allow.
    const QString path = dir.filePath(QString(251, u'a') + u".txt"_s);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("MAIN\tSTART\n\tRET\n\tEND\n");
    }
    ASSERT_EQ(files->FileExAndMemoLoadFromFile(path), 0);
    typeAtEnd(u"; 追加"_s);

    MessageRecorder boxes;
    EXPECT_TRUE(files->FileSaveActionExecute());

    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
    EXPECT_FALSE(files->isModified());
    // The appended text is written as UTF-8 with no line end added; the file's LF ends stay.
    EXPECT_EQ(sourceBytesOf(path), u"MAIN\tSTART\n\tRET\n\tEND\n; 追加"_s.toUtf8());
}

// A file larger than any source is judged by its size and its first bytes: refused, with the
// box that fits what those bytes are, its bytes never read whole and the editor unchanged.
TEST_F(SourceFilesTest, AFileLargerThanAnySourceIsRefusedUnread)
{
    struct Case {
        const char* name;
        // Zeros follow the head up to the full size, so a text head and a zero head test the two
        // boxes.
        QByteArray head; // the first bytes; zeros follow
        qint64 size;
        bool text;
    };
    // "\tNOP\n" is 5 bytes, so kTextProbeBytes / 5 + 1 copies give more bytes than the probe
    // reads. Every probed byte is then text.
    const QByteArray textHead = QByteArray("\tNOP\n").repeated(kTextProbeBytes / 5 + 1);
    // The last case sits one byte above kMaxSourceFileBytes, so a file at the limit itself is not
    // refused here.
    const Case cases[] = {
        {"three gigabytes of zeros", {}, kHugeFileBytes, false},
        {"three gigabytes starting with text", textHead, kHugeFileBytes, true},
        {"one byte past the limit, starting with text", textHead, kMaxSourceFileBytes + 1, true},
    };
    int wholeReads = 0;
    // Any read of a file above the limit is counted and refused, and smaller files go to the real
    // reader. Since wholeReads must stay 0, the size and the first bytes are judged before the
    // read hook is ever called.
    makeFiles({[&wholeReads](const QString& path, QByteArray* bytes, Reason* error) {
                   // Counted and refused: a read of gigabytes would fill the memory.
                   if (QFileInfo(path).size() > kMaxSourceFileBytes) {
                       ++wholeReads;
                       return false;
                   }
                   return defaultSourceFileIo().read(path, bytes, error);
               },
               nullptr});
    // Text that a refused file must leave in the editor.
    editor.setPlainText(u"kept"_s);
    const QString path = dir.filePath(u"huge.txt"_s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeSparseFile(path, c.size, c.head);
        MessageRecorder boxes;
        // The open load and the recent-file load each refuse the file with -2 and each show one
        // box. That is why two equal boxes are expected.
        EXPECT_EQ(files->FileExAndMemoLoadFromFile(path), -2);
        EXPECT_EQ(files->LoadSrcTrimRight(path), -2);
        const QString box =
            c.text ? tooLargeFileText(path, c.size, lang) : notTextFileText(path, lang);
        EXPECT_EQ(boxes.texts, QStringList({box, box}));
        EXPECT_EQ(editorLines(&editor), QStringList{u"kept"_s});
        EXPECT_EQ(wholeReads, 0);
    }
    // The English too-large box with its numbers: 2000000 bytes against the limit of 1048576 it
    // names.
    EXPECT_EQ(tooLargeFileText(u"/a/b.txt"_s, 2000000, 1),
              u"This file is too large to be a source, so it is not opened.\n/a/b.txt\n"
              u"It holds 2000000 bytes; files of up to 1048576 bytes are opened."_s);
}

TEST_F(SourceFilesTest, FailedSaveAsKeepsTheCurrentFile)
{
    // Save As to a path below a file fails with one box. The current name stays the old path, and
    // the text stays marked as modified.
    const QString path = copyFixture(u"sum_utf8_lf.txt"_s);
    ASSERT_EQ(files->FileExAndMemoLoadFromFile(path), 0);
    typeAtEnd(u"X"_s);
    // A folder that is a file cannot hold the new file.
    saveAnswer = path + u"/copy.txt"_s;

    MessageRecorder boxes;
    EXPECT_FALSE(files->FileSaveAs1Execute());

    EXPECT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(files->GetFilenameAtPresent(), path);
    EXPECT_TRUE(files->isModified());
}

TEST_F(SourceFilesTest, UnreadableFileLeavesTheEditorAsItWas)
{
    // Every read fails as for a file without read permission. The writer is left as it is.
    makeFiles({[](const QString&, QByteArray*, Reason* error) {
                   *error = Reason::fromErrno(EACCES);
                   return false;
               },
               nullptr});
    const QString path = copyFixture(u"sum_utf8_lf.txt"_s);
    // A current name set beforehand, so the test sees that a failed load does not replace it.
    files->SetFilenameAtPresent(srcPath(u"old.txt"_s));
    editor.setPlainText(u"kept"_s);
    typeAtEnd(u"!"_s);

    MessageRecorder boxes;
    EXPECT_EQ(files->FileExAndMemoLoadFromFile(path), -2);

    // The box text is fixed wording ending in a fixed tag. The editor, the modified mark, the
    // current name and the recent list all stay as they were.
    EXPECT_EQ(boxes.texts, QStringList{u"Exception of File Open Error(EFOpenError)\n"_s + path +
                                       u"\nFileExAndMemoLoadFromFileMFA10  646EF4E8"_s});
    EXPECT_EQ(editor.toPlainText(), u"kept!"_s);
    EXPECT_TRUE(files->isModified());
    EXPECT_EQ(files->GetFilenameAtPresent(), srcPath(u"old.txt"_s));
    EXPECT_TRUE(recent.isEmpty());
}

TEST_F(SourceFilesTest, OnlyTheFirstMissingFileIsPassedOverSilently)
{
    editor.setPlainText(u"designed text"_s);
    files->SetFilenameAtPresent(srcPath(u"deleted.txt"_s));
    MessageRecorder boxes;

    // The start reads off the window thread. On a busy machine the read may come after the
    // start's moment; it then goes only into an editor the start left empty, so this one keeps
    // its text either way, and the missing file is passed over as one found missing at once.
    // The looks read the commands' side, as the window makes them.
    StartLooks looks(files->startSide());
    files->setSourceFolderLook(&looks);
    // 1 means the start's read is still pending and is waited for; otherwise the file was found
    // missing at once and -1 is returned. Either way no box is shown and the miss is counted once.
    const int startLoad = looks.LoadCurrentFileAtStart();
    if (startLoad == 1) {
        ASSERT_TRUE(waitFor([&] { return !looks.startReadPending(); },
                            "the start's late read to be judged"));
    } else {
        EXPECT_EQ(startLoad, -1);
    }
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_EQ(files->fileMissCount(), 1);
    EXPECT_EQ(editor.toPlainText(), u"designed text"_s);
    // A second missing file is no longer passed over: -1, with a box, and the count goes to 2.
    EXPECT_EQ(files->FileExAndMemoLoadFromFile(srcPath(u"gone.txt"_s)), -1);

    // The box names the folder and the file name apart, here the test's "SRC" folder and
    // "gone.txt".
    EXPECT_EQ(boxes.texts, QStringList{u"The file is not found there.\nDir="_s + dir.path() +
                                       u"/SRC\nfilename=gone.txt\n"
                                       u"FileOpen1Accept(Sender), FileExists(), MainA"_s});
    EXPECT_EQ(files->fileMissCount(), 2);
    EXPECT_EQ(editor.toPlainText(), u"designed text"_s);
    // A bare name names no folder.
    boxes.texts.clear();
    // With no folder in the name, the box's Dir part is empty.
    EXPECT_EQ(files->FileExAndMemoLoadFromFile(u"gone.txt"_s), -1);
    EXPECT_EQ(boxes.texts, QStringList{u"The file is not found there.\nDir=\nfilename=gone.txt\n"
                                       u"FileOpen1Accept(Sender), FileExists(), MainA"_s});
}

TEST_F(SourceFilesTest, CurrentFileNamesItsParts)
{
    // Setting a name returns 1 and setting an empty one returns 0. The relative form is the path
    // after the current folder, leading slash kept: "/SRC/a.txt".
    EXPECT_EQ(files->SetFilenameAtPresent(srcPath(u"a.txt"_s)), 1);
    EXPECT_EQ(files->GetFilenameCopy(), srcPath(u"a.txt"_s));
    EXPECT_EQ(files->GetFilenameOnly(), u"a.txt"_s);
    EXPECT_EQ(files->GetFilenameRelative(), u"/SRC/a.txt"_s);

    EXPECT_EQ(files->SetFilenameAtPresent(QString()), 0);
    EXPECT_TRUE(files->GetFilenameOnly().isEmpty());
    EXPECT_TRUE(files->GetFilenameRelative().isEmpty());
}

// New empties the editor and names an untitled file in "SRC" by the window's language, without
// creating it on disk. It tells the controller once, with the editor already unmodified.
TEST_F(SourceFilesTest, NewGivesAnUntitledTextInSrcByLanguage)
{
    const struct {
        int lang;
        QString name;
    } cases[] = {{1, u"Untitled.txt"_s}, {0, u"無題.txt"_s}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        lang = c.lang;
        editor.setPlainText(u"old"_s);
        newCmds = 0;

        // The editor holds unmodified text here, so New asks no question.
        files->FileNew1ActionExecute();

        EXPECT_TRUE(editor.toPlainText().isEmpty());
        EXPECT_EQ(files->GetFilenameAtPresent(), srcPath(c.name));
        EXPECT_EQ(status, srcPath(c.name));
        EXPECT_FALSE(QFile::exists(srcPath(c.name)));
        EXPECT_EQ(newCmds, 1);
        EXPECT_FALSE(editorModifiedAtNewCmd) << "the controller would offer to save the empty text";
        EXPECT_FALSE(files->isModified());
    }
}

// With a program running, New leaves the text and never tells the controller.
TEST_F(SourceFilesTest, NewDoesNothingWhileAProgramRuns)
{
    editor.setPlainText(u"old"_s);
    commandsHeld = true;
    files->FileNew1ActionExecute();
    EXPECT_EQ(editor.toPlainText(), u"old"_s);
    EXPECT_EQ(newCmds, 0);
}

TEST_F(SourceFilesTest, NewOnAModifiedTextSavesItFirstWhenAskedTo)
{
    const struct {
        const char* name;
        int answer;
        bool saved;
    } cases[] = {{"Yes saves", MsgYes, true}, {"No does not", MsgNo, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = copyFixture(u"sum_utf8_lf.txt"_s);
        ASSERT_EQ(files->FileExAndMemoLoadFromFile(path), 0);
        typeAtEnd(u"; edited"_s);

        // Yes saves the edit into the loaded file before clearing; No drops it. Either way the
        // editor ends empty.
        MessageRecorder boxes(c.answer);
        files->FileNew1ActionExecute();

        ASSERT_EQ(boxes.requests.size(), 1);
        EXPECT_EQ(boxes.requests.at(0).caption, u"Save and overwrite it or not?"_s);
        EXPECT_EQ(sourceBytesOf(path).endsWith("; edited"), c.saved);
        EXPECT_TRUE(editor.toPlainText().isEmpty());
    }
}

// An untitled text has no file of its own yet. The first save opens the dialog at the untitled
// path with the source and all-files filters, is cancelled, and returns false. The earlier file
// keeps its bytes.
TEST_F(SourceFilesTest, SaveOfAnUntitledTextAsksForAFileAndNeverOverwritesSilently)
{
    // A file of the untitled name from earlier work must not be overwritten.
    QDir().mkpath(dir.path() + u"/SRC"_s);
    QFile earlier(srcPath(u"Untitled.txt"_s));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier work");
    earlier.close();
    files->FileNew1ActionExecute();
    typeAtEnd(u"new text"_s);

    EXPECT_FALSE(files->FileSaveActionExecute());
    ASSERT_EQ(saveRequests.size(), 1);
    EXPECT_EQ(saveRequests.at(0).fileName, srcPath(u"Untitled.txt"_s));
    EXPECT_EQ(qtNameFilters(saveRequests.at(0).filter),
              (QStringList{u"ソースコード　テキスト　ファイル (*.txt *.asm)"_s,
                           u"すべてのファイル (*)"_s}));
    EXPECT_EQ(sourceBytesOf(srcPath(u"Untitled.txt"_s)), QByteArray("earlier work"));
    EXPECT_TRUE(files->isModified());

    // With a name chosen, the save writes the text there, takes that name as current and clears
    // the modified mark.
    saveAnswer = srcPath(u"mine.txt"_s);
    EXPECT_TRUE(files->FileSaveActionExecute());
    EXPECT_EQ(sourceBytesOf(saveAnswer), QByteArray("new text"));
    EXPECT_EQ(files->GetFilenameAtPresent(), saveAnswer);
    EXPECT_FALSE(files->isModified());
}

TEST_F(SourceFilesTest, NewKeepsATextWhoseSaveWasCancelled)
{
    files->FileNew1ActionExecute();
    typeAtEnd(u"unsaved work"_s);

    // Yes asks to save, but the untitled text needs a name, and the empty dialog answer cancels
    // it. New then stops and keeps the text.
    MessageRecorder boxes(MsgYes);
    files->FileNew1ActionExecute();

    EXPECT_EQ(saveRequests.size(), 1);
    EXPECT_EQ(editor.toPlainText(), u"unsaved work"_s);
    EXPECT_TRUE(files->isModified());
}

TEST_F(SourceFilesTest, TemplateCommandWritesNewProgramTxt)
{
    const QString path = srcPath(u"NewProgram.txt"_s);
    files->OnFileNewTemplateToolButtonClick();

    // The template file holds the editor's lines joined by LF, with no line end after the last.
    EXPECT_EQ(sourceBytesOf(path), editorLines(&editor).join(u'\n').toUtf8());
    EXPECT_TRUE(editorLines(&editor).contains(u"MAIN\tSTART"_s));
    EXPECT_EQ(files->GetFilenameAtPresent(), path);
    EXPECT_EQ(status, path + u"     (A template file to make a new program.)"_s);
    EXPECT_FALSE(files->isModified());

    // The second run writes the template again; the only question is about the edit.
    typeAtEnd(u"; edited"_s);
    // The only question is about the edit. No drops it and writes the template over the same file
    // again.
    MessageRecorder boxes(MsgNo);
    files->OnFileNewTemplateToolButtonClick();
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests.at(0).caption, u"Overwrite it or not?"_s);
    EXPECT_FALSE(sourceBytesOf(path).contains("; edited"));
    EXPECT_EQ(sourceBytesOf(files->GetFilenameAtPresent()),
              editorLines(&editor).join(u'\n').toUtf8());
}

// A program saved in the template's file is kept: the next template goes to a free name.
TEST_F(SourceFilesTest, TemplateCommandKeepsAProgramSavedInItsFile)
{
    const QString path = srcPath(u"NewProgram.txt"_s);
    files->OnFileNewTemplateToolButtonClick();
    typeAtEnd(u"; my work"_s);
    {
        // Yes saves the edit into NewProgram.txt. The file is then the user's program, so the new
        // template goes to the next free name, NewProgram2.txt.
        MessageRecorder boxes(MsgYes);
        files->OnFileNewTemplateToolButtonClick();
        EXPECT_EQ(boxes.requests.size(), 1);
    }
    EXPECT_TRUE(sourceBytesOf(path).endsWith("; my work"));
    EXPECT_EQ(files->GetFilenameAtPresent(), srcPath(u"NewProgram2.txt"_s));
    EXPECT_EQ(sourceBytesOf(files->GetFilenameAtPresent()),
              editorLines(&editor).join(u'\n').toUtf8());
    EXPECT_FALSE(files->isModified());

    // Unedited templates are written over their own files again.
    for (int i = 0; i < 4; ++i)
        files->OnFileNewTemplateToolButtonClick();
    // Each unedited template overwrites NewProgram2.txt again, so no further number is ever used.
    EXPECT_FALSE(QFile::exists(srcPath(u"NewProgram4.txt"_s)));
    EXPECT_TRUE(sourceBytesOf(path).endsWith("; my work"));
}

TEST_F(SourceFilesTest, OpenPresetsTheDialogAndACancelLoadsNothing)
{
    const QString path = copyFixture(u"sum_utf8_lf.txt"_s);
    files->SetFilenameAtPresent(path);
    editor.setPlainText(u"kept"_s);

    // The dialog is preset to the current file and its folder, with a title and filters. The empty
    // answer cancels: the editor keeps its text, though the messages were already cleared once.
    files->OnFileOpenMenuItemClick();

    ASSERT_EQ(openRequests.size(), 1);
    EXPECT_EQ(openRequests.at(0).fileName, path);
    EXPECT_EQ(openRequests.at(0).folder, dir.path() + u"/SRC"_s);
    EXPECT_EQ(openRequests.at(0).title, u"ファイル（ソースコード）を開く"_s);
    EXPECT_EQ(qtNameFilters(openRequests.at(0).filter),
              (QStringList{u"ソース (*.txt *.asm)"_s, u"すべてのファイル (*)"_s}));
    EXPECT_EQ(editor.toPlainText(), u"kept"_s);
    EXPECT_EQ(clears, 1);

    // With a file chosen, it is loaded and added to the recent list. The title hook gets an empty
    // first part and the path, shown joined by "|".
    openAnswer = path;
    files->OnFileOpenMenuItemClick();
    EXPECT_TRUE(editorLines(&editor).contains(u"SUM\tSTART"_s));
    EXPECT_EQ(recent, QStringList{path});
    EXPECT_EQ(titles, QStringList{u"|"_s + path});
}

TEST_F(SourceFilesTest, OpenWhileAProgramRunsOnlySaysSo)
{
    commandsHeld = true;
    MessageRecorder boxes;
    // Only the box is shown; no dialog is opened. The text is compared as the code writes it.
    files->OnFileOpenMenuItemClick();
    EXPECT_EQ(boxes.texts, QStringList{u"You cannnot open a file now.\nBecause the comet2 is "
                                       u"running.\nFileOpenBeforeExecute(Sender)"_s});
    EXPECT_TRUE(openRequests.isEmpty());
}

TEST_F(SourceFilesTest, OpenOffersToSaveAModifiedTextFirst)
{
    const QString path = copyFixture(u"sum_utf8_lf.txt"_s);
    ASSERT_EQ(files->FileExAndMemoLoadFromFile(path), 0);
    typeAtEnd(u"; edited"_s);

    // Yes writes the edit into the loaded file before the open dialog appears.
    MessageRecorder boxes(MsgYes);
    files->OnFileOpenMenuItemClick();

    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests.at(0).caption, u"Do you save the modified text?"_s);
    EXPECT_TRUE(sourceBytesOf(path).endsWith("; edited"));
    EXPECT_EQ(openRequests.size(), 1);
}

// The question before a command puts another text into the editor over an edited one: Open asks
// in the controller's language, New and New from template in the window's. Cancel keeps the text.
TEST_F(SourceFilesTest, TheSaveQuestionOfEachCommandSpeaksItsLanguage)
{
    const QString openJa = u"ソースコードは変更されています。\n変更を「上書き保存」しますか？"_s;
    const QString openJaTitle = u"問い合わせ：テキスト変更の保存"_s;
    const QString newJa = u"テキストに変更があります。\n保存をしますか？"_s;
    const QString newJaTitle = u"上書き保存しますか？"_s;
    const QString newEn = u"Do you want to save changes?"_s;
    const struct {
        const char* name;
        void (SourceFiles::*command)();
        int windowLang;
        int controllerLang;
        QString text;
        QString title;
    } cases[] = {
        {"Open, the controller in Japanese", &SourceFiles::OnFileOpenMenuItemClick, 1, 0, openJa,
         openJaTitle},
        {"Open, the controller in English", &SourceFiles::OnFileOpenMenuItemClick, 0, 1,
         u"Your source code has been modified.\nDo you save the modified source code?"_s,
         u"Do you save the modified text?"_s},
        {"New in Japanese", &SourceFiles::FileNew1ActionExecute, 0, 1, newJa, newJaTitle},
        {"New in English", &SourceFiles::FileNew1ActionExecute, 1, 0, newEn,
         u"Save and overwrite it or not?"_s},
        {"New from template in Japanese", &SourceFiles::OnFileNewTemplateToolButtonClick, 0, 1,
         newJa, newJaTitle},
        {"New from template in English", &SourceFiles::OnFileNewTemplateToolButtonClick, 1, 0,
         newEn, u"Overwrite it or not?"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Window and controller are set to opposite languages in each case, so the expected texts
        // show which of the two the question follows.
        lang = c.windowLang;
        window.controllerLangFlag = [flag = c.controllerLang] { return flag; };
        // Rebuilt so the controller language hook set just above reaches the commands.
        makeFiles();
        ASSERT_EQ(files->FileExAndMemoLoadFromFile(copyFixture(u"sum_utf8_lf.txt"_s)), 0);
        typeAtEnd(u"; edited"_s);
        const QString edited = editor.toPlainText();

        // Cancel answers the question. The edited text stays, and Open never gets to its dialog.
        MessageRecorder boxes(MsgCancel);
        (files.get()->*c.command)();

        ASSERT_EQ(boxes.requests.size(), 1);
        EXPECT_EQ(boxes.requests.at(0).text, c.text);
        EXPECT_EQ(boxes.requests.at(0).caption, c.title);
        EXPECT_EQ(editor.toPlainText(), edited);
        EXPECT_TRUE(openRequests.isEmpty());
    }
}

// Save As writes in the loaded format, Shift_JIS with CRLF, and takes the new name and title. It
// still leaves the text marked as modified.
TEST_F(SourceFilesTest, SaveAsKeepsTheFormatAndTheModifiedState)
{
    const QString path = copyFixture(u"sum_sjis_crlf.txt"_s);
    ASSERT_EQ(files->FileExAndMemoLoadFromFile(path), 0);
    typeAtEnd(u"; 追加"_s);
    saveAnswer = srcPath(u"copy.asm"_s);

    ASSERT_TRUE(files->FileSaveAs1Execute());

    const DecodedText saved = decodeText(sourceBytesOf(saveAnswer));
    EXPECT_EQ(saved.encoding, TextEncoding::ShiftJis);
    EXPECT_TRUE(saved.text.endsWith(u"\tEND\r\n; 追加"_s));
    EXPECT_EQ(files->GetFilenameAtPresent(), saveAnswer);
    EXPECT_EQ(titles.last(), u"|"_s + saveAnswer);
    EXPECT_TRUE(files->isModified());
}

// A file of the test's "SRC" folder, unchanged for 20 minutes.
void putOldSource(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    // Flushed before the time is set, so no later write of buffered bytes on close changes the
    // backdated time.
    ASSERT_TRUE(file.flush());
    // The modification time is set 20 minutes back.
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-20 * 60),
                                 QFileDevice::FileModificationTime));
}

// What a save cut short left of a file's newer text is named when the file is opened, in the
// window's language, and kept through the saves that follow; a leftover that holds what the
// file holds is no longer the only copy of anything and goes without a word.
TEST_F(SourceFilesTest, TheTextAnUnfinishedSaveLeftIsNamedAtOpeningAndKept)
{
    const QString path = srcPath(u"prog.txt"_s);
    putOldSource(path, "MAIN\tSTART\n\tRET\n\tEND\n");
    // Two leftovers of saves of prog.txt under the numbers 7 and 8. The first holds newer text;
    // the second holds the same bytes as the file.
    const QString newer = temporarySavePath(path, 7);
    const QString same = temporarySavePath(path, 8);
    putOldSource(newer, "MAIN\tSTART\n\tLAD\tGR1,1\n\tRET\n\tEND\n");
    putOldSource(same, "MAIN\tSTART\n\tRET\n\tEND\n");
    // Both languages open the same file. The first pass removes the leftover equal to the file, so
    // only the newer one is named each time.
    for (int language : {1, 0}) {
        SCOPED_TRACE(language);
        lang = language;
        MessageRecorder boxes;
        ASSERT_EQ(files->FileExAndMemoLoadFromFile(path), 0);
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_TRUE(boxes.texts[0].contains(path + u'\n')) << boxes.texts[0].toStdString();
        EXPECT_TRUE(boxes.texts[0].contains(newer + u'\n')) << boxes.texts[0].toStdString();
        EXPECT_TRUE(boxes.texts[0].startsWith(language ? u"A save of this file did not finish"_s
                                                       : u"このファイルの保存が終わっていません"_s))
            << boxes.texts[0].toStdString();
        // The leftover that only repeats the file goes without a word.
        EXPECT_FALSE(QFileInfo::exists(same));
        typeAtEnd(u"; edited"_s);
        ASSERT_TRUE(files->FileSaveActionExecute());
        // A save of the file does not remove the leftover that holds other text.
        EXPECT_TRUE(QFileInfo::exists(newer));
    }
    // The recent-file open says it too.
    MessageRecorder boxes;
    // The recent-file load returns 0 and shows the same box naming the leftover.
    ASSERT_EQ(files->LoadSrcTrimRight(path), 0);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].contains(newer)) << boxes.texts[0].toStdString();
}

// Save As never gives a text a name of the temporary files of saves, which nobody types; any
// other name, ".vorkenta-" and a few letters included, is taken.
TEST_F(SourceFilesTest, SaveAsRefusesOnlyTheNamesOfTheTemporaryFilesOfSaves)
{
    const QString path = copyFixture(u"sum_utf8_lf.txt"_s);
    ASSERT_EQ(files->FileExAndMemoLoadFromFile(path), 0);
    typeAtEnd(u"X"_s);
    // A name of the kind a save's temporary file gets. Save As refuses it with a box naming it,
    // creates nothing, and keeps the current name and the modified mark.
    saveAnswer = temporarySavePath(path, 9);
    MessageRecorder boxes;
    EXPECT_FALSE(files->FileSaveAs1Execute());
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].contains(saveAnswer)) << boxes.texts[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(saveAnswer));
    EXPECT_EQ(files->GetFilenameAtPresent(), path);
    EXPECT_TRUE(files->isModified());

    // A dot name that only starts like those names is taken as any other.
    saveAnswer = srcPath(u".vorkenta-mine"_s);
    EXPECT_TRUE(files->FileSaveAs1Execute());
    EXPECT_EQ(files->GetFilenameAtPresent(), saveAnswer);
    EXPECT_TRUE(sourceBytesOf(saveAnswer).endsWith("X"));
}

// The text a save left behind can be opened to be looked at, but a save of it asks for a
// name of the user's own.
TEST_F(SourceFilesTest, TheTextASaveLeftBehindIsSavedUnderANameOfTheUsersOwn)
{
    const QString path = srcPath(u"prog.txt"_s);
    putOldSource(path, "MAIN\tSTART\n\tRET\n\tEND\n");
    const QString newer = temporarySavePath(path, 7);
    putOldSource(newer, "MAIN\tSTART\n\tLAD\tGR1,1\n\tRET\n\tEND\n");
    MessageRecorder boxes;
    // The leftover loads like any file, returning 0.
    ASSERT_EQ(files->FileExAndMemoLoadFromFile(newer), 0);
    typeAtEnd(u"; mine"_s);
    saveAnswer = srcPath(u"recovered.txt"_s);
    // The save asks for a name through the dialog and writes there. The leftover's bytes stay as
    // they were.
    ASSERT_TRUE(files->FileSaveActionExecute());
    ASSERT_EQ(saveRequests.size(), 1);
    EXPECT_EQ(files->GetFilenameAtPresent(), saveAnswer);
    EXPECT_EQ(sourceBytesOf(newer), QByteArray("MAIN\tSTART\n\tLAD\tGR1,1\n\tRET\n\tEND\n"));
}

// A UTF-8 source with a stray byte opens as UTF-8: every Japanese comment as it was, the
// byte marked, and the box at opening names its line. An edited text keeps its encoding, and
// the stray byte, on a line the user did not edit, is written back as it was read.
TEST_F(SourceFilesTest, AUtf8SourceWithAStrayByteOpensAsUtf8AndNamesItsLine)
{
    const QString path = srcPath(u"stray.txt"_s);
    // Only the \xFF byte is invalid UTF-8, on the third line. The Japanese comments before it are
    // valid.
    const QByteArray original =
        u"MAIN\tSTART\t; 図形テスト\n\tRET\t; 戻る\n"_s.toUtf8() + "; pasted \xFF\n\tEND\n";
    putOldSource(path, original);
    MessageRecorder boxes;
    ASSERT_EQ(files->FileExAndMemoLoadFromFile(path), 0);
    EXPECT_EQ(files->format().encoding, TextEncoding::Utf8);
    // The stray byte shows as U+FFFD, and everything else decodes as UTF-8.
    EXPECT_EQ(editor.toPlainText(),
              u"MAIN\tSTART\t; 図形テスト\n\tRET\t; 戻る\n; pasted \uFFFD\n\tEND\n"_s);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].contains(u"line, column 3, 10:"_s)) << boxes.texts[0].toStdString();
    typeAtEnd(u"; 追加"_s);
    ASSERT_TRUE(files->FileSaveActionExecute());
    // The unedited third line is written back with its original \xFF byte, and only the appended
    // text is new.
    EXPECT_EQ(sourceBytesOf(path), original + u"; 追加"_s.toUtf8());
}

} // namespace
