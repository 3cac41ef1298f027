// The Assemble command and the file commands never lose or damage a source file:
// a failed save keeps the text modified, an unedited text is not written, a file
// changed on disk is overwritten only when the user says so, and files that are not
// text are not opened.
#include "controller/tmainform.h"
#include "file_commands/file_command_texts.h"
#include "file_commands/source_files.h"
#include "platform/safe_write.h"
#include "platform/text_codec.h"
#include "support/file_bytes.h"
#include "support/quiet_form.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTextCursor>
#include <QToolButton>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QByteArray kProgram = "MAIN\tSTART\n\tLD\tGR1,=5\n\tRET\n\tEND\n";

const QString kCloseQuestionE = u"Your code has changed.\nDo you want to save the changes?"_s;

class AssembleFileSafetyTest : public ::testing::Test, protected QuietForm {
protected:
    AssembleFileSafetyTest()
    {
        path = dir.filePath(u"work/prog.txt"_s);
        QDir().mkpath(dir.filePath(u"work"_s));
        form.SetLangFlag(1);
        MainForm->setLanguage(1);
    }

    // The file written as given, then opened through the Open command.
    void open(const QString& file, const QByteArray& bytes)
    {
        writeBytes(file, bytes);
        openChosen(file);
    }
    void openChosen(const QString& file)
    {
        form.files().chooseOpenFile() = [file](const FileDialogRequest&) { return file; };
        form.OnFileOpenMenuItemClick();
    }

    // Typed at the end of the text, as a user does.
    void type(const QString& text)
    {
        QTextCursor cursor(form.Memo->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(text);
    }

    void assemble() { form.AssembleAction->trigger(); }

    QString path;
};

// A save that fails or is cancelled keeps the text modified, whichever way it failed,
// so closing the window still asks about it.
TEST_F(AssembleFileSafetyTest, FailedOrCancelledSaveLeavesTheTextModified)
{
    struct Case {
        const char* name;
        std::function<void()> breakSave;
    };
    const auto refuseWrites = [this](int reason) {
        return [this, reason] {
            form.files().io().write = [reason](const QString&, const QByteArray&, Reason* error) {
                *error = Reason::fromErrno(reason);
                return false;
            };
        };
    };
    const Case cases[] = {
        {"a read-only file", refuseWrites(EACCES)},
        {"a full disk", refuseWrites(ENOSPC)},
        {"a deleted folder, Save As cancelled",
         [this] { QDir(dir.filePath(u"work"_s)).removeRecursively(); }},
        {"a folder in the file's place, Save As cancelled",
         [this] {
             QFile::remove(path);
             QDir().mkpath(path);
         }},
        {"an untitled text, Save As cancelled",
         [this] {
             form.FileNew1ActionExecute();
             type(QString::fromUtf8(kProgram));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(dir.filePath(u"work"_s)).removeRecursively();
        QDir().mkpath(dir.filePath(u"work"_s));
        form.files().io() = defaultSourceFileIo();
        open(path, kProgram);
        ASSERT_EQ(form.GetFilenameAtPresent(), path);
        c.breakSave();
        type(u"\t; edited"_s);
        boxes.texts.clear();

        assemble();

        EXPECT_TRUE(form.Memo->document()->isModified());
        EXPECT_TRUE(form.FileSaveToolButton->isEnabled());
        if (QFileInfo(path).isFile()) {
            EXPECT_EQ(bytesOf(path), kProgram);
        }
        // The text was still assembled.
        EXPECT_EQ(form.iAsmErrorKazu, 0);
        boxes.texts.clear();
        form.OnFormCloseQuery();
        EXPECT_TRUE(boxes.texts.contains(kCloseQuestionE)) << boxes.texts.join(u'\n').toStdString();
    }
}

// A source opened through a chain of links (a course folder linked into the work folder is
// common) is saved into the file at the chain's end, by Save and by the save before an
// assembly; every link stays a link, and a temporary file that a killed program left in that
// folder holding the text now saved is cleared away. A file of the user's named ".vorkenta-"
// and a few letters stays.
TEST_F(AssembleFileSafetyTest, SaveThroughAChainOfLinksWritesTheLinkedFile)
{
    struct Case {
        const char* name;
        std::function<void()> save;
    };
    const Case cases[] = {
        {"Save", [this] { form.FileSaveAction->trigger(); }},
        {"Assemble", [this] { assemble(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(dir.filePath(u"course"_s)).removeRecursively();
        QDir().mkpath(dir.filePath(u"course/real"_s));
        const QString end = dir.filePath(u"course/real/c.cas"_s);
        const QString middle = dir.filePath(u"course/b.cas"_s);
        const QString first = dir.filePath(u"work/a.cas"_s);
        QFile::remove(first);
        writeBytes(end, kProgram);
        ASSERT_TRUE(QFile::link(u"real/c.cas"_s, middle));
        ASSERT_TRUE(QFile::link(middle, first));
        const QString leftBehind = temporarySavePath(end, 1);
        writeBytes(leftBehind, kProgram + "\t; edited");
        const QString usersOwn = dir.filePath(u"course/real/.vorkenta-3k9x1"_s);
        writeBytes(usersOwn, "half a file");
        for (const QString& old : {leftBehind, usersOwn}) {
            QFile file(old);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addDays(-1),
                                         QFileDevice::FileModificationTime));
        }
        openChosen(first);
        ASSERT_EQ(form.GetFilenameAtPresent(), first);
        type(u"\t; edited"_s);
        boxes.texts.clear();

        c.save();

        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
        EXPECT_FALSE(form.Memo->document()->isModified());
        EXPECT_EQ(bytesOf(end), kProgram + "\t; edited");
        EXPECT_TRUE(QFileInfo(first).isSymLink());
        EXPECT_TRUE(QFileInfo(middle).isSymLink());
        EXPECT_EQ(QDir(dir.filePath(u"course/real"_s)).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{u".vorkenta-3k9x1"_s, u"c.cas"_s}));
    }
}

// The run commands save through the same step and leave a failed save modified too. Only the
// first write fails; any later one writes the file for real, so a write after the failure,
// however the command comes to it, shows in the file.
TEST_F(AssembleFileSafetyTest, RunCommandKeepsATextWhoseSaveFailed)
{
    open(path, kProgram);
    bool failed = false;
    form.files().io().write = [&failed](const QString& file, const QByteArray& bytes,
                                        Reason* error) {
        if (std::exchange(failed, true))
            return writeFileSafely(file, bytes, error);
        *error = Reason::fromErrno(ENOSPC);
        return false;
    };
    type(u"\t; edited"_s);
    form.RunFastActionExecute();
    EXPECT_TRUE(failed);
    EXPECT_TRUE(form.Memo->document()->isModified());
    EXPECT_EQ(bytesOf(path), kProgram);
    form.files().io() = defaultSourceFileIo();
}

// Each run command saves once: a save that fails shows its box once, and a text
// without a file asks for one once, however the command goes on.
TEST_F(AssembleFileSafetyTest, EachRunCommandSavesOnce)
{
    struct Command {
        const char* name;
        void (TMForm::*run)();
    };
    const Command commands[] = {
        {"auto step", &TMForm::RunAutoStepActionExecute},
        {"run fast", &TMForm::RunFastActionExecute},
        {"run the fastest", &TMForm::RunRiskyFastMenuItemClick},
    };
    for (const Command& command : commands) {
        for (const bool untitled : {false, true}) {
            SCOPED_TRACE(std::string(command.name) + (untitled ? ", untitled" : ", disk full"));
            form.files().io() = defaultSourceFileIo();
            open(path, kProgram);
            int writes = 0;
            form.files().io().write = [&writes](const QString&, const QByteArray&, Reason* error) {
                ++writes;
                *error = Reason::fromErrno(ENOSPC);
                return false;
            };
            int saveDialogs = 0;
            form.files().chooseSaveFile() = [&saveDialogs](const FileDialogRequest&) {
                ++saveDialogs;
                return QString();
            };
            if (untitled) {
                form.FileNew1ActionExecute();
                type(QString::fromUtf8(kProgram));
            }
            type(u"\t; edited"_s);
            ASSERT_EQ(form.Memo->document()->lineCount(), 5);
            boxes.texts.clear();

            (form.*command.run)();

            EXPECT_EQ(writes, untitled ? 0 : 1);
            EXPECT_EQ(saveDialogs, untitled ? 1 : 0);
            EXPECT_EQ(boxes.texts.size(), untitled ? 0 : 1)
                << boxes.texts.join(u'\n').toStdString();
            EXPECT_TRUE(form.Memo->document()->isModified());
            EXPECT_EQ(bytesOf(path), kProgram);
            // The program ran, so the command went past its assembly.
            EXPECT_EQ(form.iAsmErrorKazu, 0);
            form.KExitActionExecute();
        }
    }
    form.files().io() = defaultSourceFileIo();
    form.files().chooseSaveFile() = [](const FileDialogRequest&) { return QString(); };
}

// An unedited text is never written: not over another program's changes, not over
// bytes the editor cannot keep.
TEST_F(AssembleFileSafetyTest, AssembleWritesNothingWhenTheTextIsUnedited)
{
    struct Case {
        const char* name;
        QByteArray atOpen;
        QByteArray changedTo; // by another program after the open; empty: no change
    };
    const Case cases[] = {
        {"a file changed by another program", kProgram,
         "MAIN\tSTART\n\tLD\tGR1,=7\n\tRET\n\tEND\n; theirs\n"},
        {"a lone CR", "MAIN\tSTART\r\tRET\n\tEND\n", {}},
        {"a paragraph separator", "MAIN\tSTART\n\tRET\xE2\x80\xA9\n\tEND\n", {}},
        {"a noncharacter", "MAIN\tSTART\n\tRET ;\xEF\xB7\x90\n\tEND\n", {}},
        {"a byte Shift_JIS does not read", "MAIN\tSTART\n\tRET ;\x82\xA0\x85\n\tEND\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(path, c.atOpen);
        ASSERT_EQ(form.GetFilenameAtPresent(), path);
        const QByteArray expected = c.changedTo.isEmpty() ? c.atOpen : c.changedTo;
        if (!c.changedTo.isEmpty())
            writeBytes(path, c.changedTo);
        assemble();
        EXPECT_EQ(bytesOf(path), expected);
        EXPECT_FALSE(form.Memo->document()->isModified());
    }
}

// An edited text over a file changed on disk: the user chooses between the two.
TEST_F(AssembleFileSafetyTest, FileChangedOnDiskIsOverwrittenOnlyWhenTheUserSaysSo)
{
    // Of the same size as the text read, so only the bytes tell the change.
    const QByteArray theirs = "MAIN\tSTART\n\tLD\tGR1,=7\n\tRET\n\tEND\n";
    ASSERT_EQ(theirs.size(), kProgram.size());
    struct Case {
        bool english;
        int answer;
        QString text;
        QString caption;
    };
    const Case cases[] = {
        {true, MsgYes,
         u"The file on disk is not what the editor read or saved last:\n%1\n"
         u"Another program may have changed it.\n\n"
         u"Do you overwrite it with the text in the editor?\n"
         u"Yes: overwrite the file.\n"
         u"No: keep the file as it is and load it into the editor."_s,
         u"The file has changed on disk"_s},
        {false, MsgNo,
         u"ディスク上のファイルは、エディタが最後に読み込んだか保存した内容と違います：\n%1\n"
         u"ほかのプログラムが変更した可能性があります。\n\n"
         u"エディタのテキストで上書きしますか？\n"
         u"はい：ファイルを上書きする。\n"
         u"いいえ：ファイルをそのまま残し、エディタに読み込む。"_s,
         u"確認：ディスク上のファイルの変更"_s},
        {true, MsgNo, QString(), QString()},
        {false, MsgYes, QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.english ? "English " : "Japanese ") +
                     (c.answer == MsgYes ? "Yes" : "No"));
        form.SetLangFlag(c.english ? 1 : 0);
        open(path, kProgram);
        type(u"; mine"_s);
        writeBytes(path, theirs);
        MessageRecorder answers(c.answer);

        assemble();

        ASSERT_EQ(answers.requests.size(), 1) << answers.texts.join(u'\n').toStdString();
        const MessageRequest& asked = answers.requests[0];
        EXPECT_EQ(asked.buttons, BtnYes | BtnNo | BtnCancel);
        if (!c.text.isEmpty()) {
            EXPECT_EQ(asked.text, c.text.arg(path));
            EXPECT_EQ(asked.caption, c.caption);
        }
        const QByteArray mine = kProgram + "; mine";
        EXPECT_EQ(bytesOf(path), c.answer == MsgYes ? mine : theirs);
        EXPECT_EQ(form.Memo->toPlainText().toUtf8(), c.answer == MsgYes ? mine : theirs);
        EXPECT_FALSE(form.Memo->document()->isModified());
        // What is on disk now is known: the next edit is saved without a question.
        type(u"\n; again"_s);
        answers.requests.clear();
        assemble();
        EXPECT_TRUE(answers.requests.isEmpty());
        EXPECT_TRUE(bytesOf(path).endsWith("; again"));
    }
}

// A file that is not text is refused with a message; the editor keeps its text and file. Bytes
// without a NUL that UTF-16 reads as text (01 01 as ā, FD FD as ﷽) may be UTF-16, and the
// message says so.
TEST_F(AssembleFileSafetyTest, OpeningAFileThatIsNotTextLeavesTheEditorAsItWas)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        bool mayBeUtf16 = false;
    };
    const Case cases[] = {
        {"an image", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10", 20)},
        {"control bytes without a NUL", QByteArray(64, '\x01') + "MAIN START", true},
        {"control bytes UTF-16 reads as no text", QByteArray(64, '\x08') + "MAIN START"},
        {"mostly bytes Shift_JIS does not read", QByteArray(40, '\xFD') + "A\xFF\xFE", true},
        {"bytes no encoding reads", QByteArray(40, '\xFF') + "A\xFD\xFE"},
        // UTF-16 without its mark opens: its NULs stand at every other place only.
        {"NUL bytes at both places", QByteArray("M\0\0A\0I\0N", 8)},
    };
    for (bool english : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (english ? " English" : " Japanese"));
            form.SetLangFlag(english ? 1 : 0);
            open(path, kProgram);
            type(u"; kept"_s);
            const QString other = dir.filePath(u"work/picture.png"_s);
            writeBytes(other, c.bytes);
            boxes.texts.clear();

            openChosen(other);

            // The modified text was offered for saving first (answered No).
            const QString refusal = c.mayBeUtf16
                                        ? untoldUtf16FileText(other, false, english ? 1 : 0)
                                        : notTextFileText(other, english ? 1 : 0);
            EXPECT_EQ(boxes.texts.count(refusal), 1);
            EXPECT_EQ(boxes.texts.value(boxes.texts.size() - 1), refusal);
            EXPECT_EQ(form.Memo->toPlainText(), QString::fromUtf8(kProgram + "; kept"));
            EXPECT_TRUE(form.Memo->document()->isModified());
            EXPECT_EQ(form.GetFilenameAtPresent(), path);
            EXPECT_EQ(bytesOf(other), c.bytes);
        }
    }
    EXPECT_EQ(notTextFileText(u"/x/y.png"_s, 1),
              u"This file is not a text file, so it is not opened.\n/x/y.png\n"
              u"It holds NUL bytes, or mostly bytes that no supported encoding "
              u"(UTF-8, UTF-16, Shift_JIS) reads."_s);
}

// A file that is no text in UTF-8 or Shift_JIS and whose bytes UTF-16 without a mark reads
// though they do not tell it is refused with that reason, not with that of bytes no encoding
// reads: 一結果, ideographs alone, reads in the other order as N, 偽 and 鱧; a line of Thai
// has one NUL, in its line break, and no byte past ASCII; without the line break, or as two
// Hebrew letters, it has no NUL, and the message does not say it has. One line of Japanese in
// UTF-16 without a mark that holds 一, Arabic of two lines and emoji open as written, and so do
// files in Shift_JIS and UTF-8 whose bytes UTF-16 reads as well. The editor keeps its text where
// a file is refused.
TEST_F(AssembleFileSafetyTest, UnmarkedUtf16OpensOrIsRefusedAsPossiblyUtf16)
{
    const QString other = dir.filePath(u"work/utf16.txt"_s);
    const QString thai = u"ภาษาไทยเป็นภาษาที่สวยงาม"_s;
    const QByteArray binary("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10", 20);
    QByteArray randomBinary(256, '\0');
    QRandomGenerator random(107);
    for (qsizetype i = 1; i < randomBinary.size(); ++i)
        randomBinary[i] = char(random.bounded(256));
    struct Refused {
        QByteArray bytes;
        bool mayBeUtf16;
    };
    const Refused refusedFiles[] = {
        {encodeText(u"一結果"_s, TextEncoding::Utf16LEUnmarked), true},
        {encodeText(thai + u'\n', TextEncoding::Utf16LEUnmarked), true},
        {encodeText(thai, TextEncoding::Utf16LEUnmarked), true},
        {encodeText(thai, TextEncoding::Utf16BEUnmarked), true},
        {encodeText(u"של"_s, TextEncoding::Utf16LEUnmarked), true},
        {encodeText(u"של"_s, TextEncoding::Utf16BEUnmarked), true},
        {binary, false},
        {randomBinary, false},
    };
    for (bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Japanese");
        form.SetLangFlag(english ? 1 : 0);
        open(path, kProgram);
        for (const Refused& refused : refusedFiles) {
            SCOPED_TRACE(refused.bytes.toHex(' ').toStdString());
            writeBytes(other, refused.bytes);
            boxes.texts.clear();
            openChosen(other);
            const int lang = english ? 1 : 0;
            const QString box = refused.mayBeUtf16
                                    ? untoldUtf16FileText(other, refused.bytes.contains('\0'), lang)
                                    : notTextFileText(other, lang);
            EXPECT_EQ(boxes.texts, QStringList{box});
            EXPECT_EQ(form.Memo->toPlainText(), QString::fromUtf8(kProgram));
            EXPECT_EQ(form.GetFilenameAtPresent(), path);
            EXPECT_EQ(bytesOf(other), refused.bytes);
        }
    }
    EXPECT_EQ(untoldUtf16FileText(u"/x/y.txt"_s, true, 1),
              u"The encoding of this file cannot be told from its bytes, so it is not opened.\n"
              u"/x/y.txt\nIt holds NUL bytes, which no text in UTF-8 or Shift_JIS holds. It may "
              u"be UTF-16 without a byte-order mark, but its bytes do not show that. Saved in "
              u"UTF-16 with a byte-order mark, or in UTF-8, it opens."_s);
    EXPECT_EQ(untoldUtf16FileText(u"/x/y.txt"_s, true, 0),
              u"このファイルの文字コードはバイトからは分からないので、開きません。\n/x/y.txt\n"
              u"UTF-8 や Shift_JIS のテキストにはない NUL バイトを含みます。"
              u"バイトオーダーマークのない UTF-16 かもしれませんが、バイトからは判断できません。"
              u"バイトオーダーマーク付きの UTF-16 か UTF-8 で保存すれば開けます。"_s);
    EXPECT_EQ(untoldUtf16FileText(u"/x/y.txt"_s, false, 1),
              u"The encoding of this file cannot be told from its bytes, so it is not opened.\n"
              u"/x/y.txt\nIt may be UTF-16 without a byte-order mark, but its bytes do not show "
              u"that. Saved in UTF-16 with a byte-order mark, or in UTF-8, it opens."_s);
    EXPECT_EQ(untoldUtf16FileText(u"/x/y.txt"_s, false, 0),
              u"このファイルの文字コードはバイトからは分からないので、開きません。\n/x/y.txt\n"
              u"バイトオーダーマークのない UTF-16 かもしれませんが、バイトからは判断できません。"
              u"バイトオーダーマーク付きの UTF-16 か UTF-8 で保存すれば開けます。"_s);

    struct Case {
        const char* name;
        QString text;
        TextEncoding encoding;
    };
    const Case opened[] = {
        {"one line of Japanese holding 一", u"一覧を表示します。"_s, TextEncoding::Utf16LEUnmarked},
        {"Arabic of two lines", u"\tRET\t; اطبع النتيجة\n\tEND\t; نهاية البرنامج\n"_s,
         TextEncoding::Utf16BEUnmarked},
        {"emoji whose low surrogates end in a NUL", u"\U0001F600\U0001F600\U0001F600"_s,
         TextEncoding::Utf16LEUnmarked},
        // Text in Shift_JIS or UTF-8, whose bytes UTF-16 reads as well (合計 as 融皌, LD as 䑌).
        {"Japanese in Shift_JIS", u"; 合計を表示する\n"_s, TextEncoding::ShiftJis},
        {"Japanese in UTF-8", u"; 合計を表示する\n"_s, TextEncoding::Utf8},
        {"half-width kana", u"ｺﾒﾝﾄ"_s, TextEncoding::ShiftJis},
        {"ASCII of even length", u"LD"_s, TextEncoding::Utf8},
    };
    form.SetLangFlag(1);
    for (const Case& c : opened) {
        SCOPED_TRACE(c.name);
        boxes.texts.clear();
        open(other, encodeText(c.text, c.encoding));
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'|').toStdString();
        EXPECT_EQ(form.Memo->toPlainText(), c.text);
        EXPECT_EQ(form.GetFilenameAtPresent(), other);
    }
}

// Characters that a save would change are named when the file is opened, each on the line the
// editor shows it on: the CR, U+2029 and U+FDD0 each end one.
TEST_F(AssembleFileSafetyTest, CharactersASaveWouldChangeAreNamedAtOpening)
{
    open(path, "MAIN\tSTART\n\tLD\tGR1,=5\r\tRET\xE2\x80\xA9\n\tNOP ;\xEF\xB7\x90\n\tEND\n");
    EXPECT_EQ(form.Memo->toPlainText(),
              u"MAIN\tSTART\n\tLD\tGR1,=5\n\tRET\n\n\tNOP ;\n\n\tEND\n"_s);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts[0],
              u"Some characters of this file cannot be kept as they are; saving will change "
              u"them.\n"_s +
                  path +
                  u"\n  line, column 2, 11: a carriage return (CR) without a line feed\n"
                  u"  line, column 3, 5: a paragraph separator (U+2029)\n"
                  u"  line, column 5, 7: a noncharacter (U+FDD0)\n"
                  u"The file stays as it is unless the text is saved."_s);

    // Bytes read as no character are written back where the edit leaves them, and the box
    // says so; the other places change at every save.
    const QString changes = u"保存するとそれらは変わります。"_s;
    const QString kept = u"保存しても、編集が及ぶか別の文字コードで保存しない限り、それらはそのまま"
                         u"書き戻されます。"_s;
    struct Case {
        const char* name;
        QByteArray bytes;
        QString named;
        QString says;
    };
    const Case cases[] = {
        {"a byte Shift_JIS does not read", "MAIN\tSTART\n\tRET ;\x82\xA0\x85\n\tEND\n",
         u"2, 8: 対応するどの文字コードでも読めないバイト"_s, kept},
        {"a byte UTF-8 does not read after a mark", "\xEF\xBB\xBFMAIN\tSTART\n\xFF\tEND\n",
         u"2, 1: 対応するどの文字コードでも読めないバイト"_s, kept},
        {"an unpaired surrogate", QByteArray("\xFF\xFEM\0\n\0\x00\xD8\n\0", 10),
         u"2, 1: 対になっていないサロゲート"_s, changes},
        {"a lost byte beside a lone CR", "MAIN\tSTART\r\tRET ;\xFF\n\tEND\n",
         u"2, 7: 対応するどの文字コードでも読めないバイト"_s,
         u"ただし文字として読めないバイトは、編集が及ぶか別の文字コードで保存しない限り、そのまま"
         u"書き戻されます。"_s},
    };
    form.SetLangFlag(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.texts.clear();
        open(path, c.bytes);
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_TRUE(boxes.texts[0].contains(c.says)) << boxes.texts[0].toStdString();
        EXPECT_TRUE(boxes.texts[0].contains(u"  行, 桁 "_s + c.named))
            << boxes.texts[0].toStdString();
        EXPECT_EQ(form.GetFilenameAtPresent(), path);
    }

    form.SetLangFlag(1);
    boxes.texts.clear();
    open(path, "MAIN\tSTART\n\tRET ;\xFF\n\tEND\n");
    EXPECT_EQ(boxes.texts,
              QStringList{u"Some bytes of this file are read as no character, and the editor "
                          u"shows each place as U+FFFD; a save writes them back as they are, "
                          u"unless an edit reaches them or the file is saved in another "
                          u"encoding.\n"_s +
                          path +
                          u"\n  line, column 2, 7: bytes that no supported encoding reads\n"
                          u"The file stays as it is unless the text is saved."_s});

    // A plain file opens without a box.
    boxes.texts.clear();
    open(path, kProgram);
    EXPECT_TRUE(boxes.texts.isEmpty());
}

} // namespace
