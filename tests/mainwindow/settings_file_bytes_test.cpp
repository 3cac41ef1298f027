// Tests of the settings file through the program's own start and close: a line it cannot
// read, bytes that are no UTF-8, and an empty text written by hand.
#include "dialogs/find_filename_form.h"
#include "mainwindow/tmainform.h"
#include "platform/mem_ini_file.h"
#include "platform/text_codec.h"
#include "support/file_bytes.h"
#include "support/program_run.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Runs of the program whose settings file holds bytes the reader must take with care.
class SettingsFileBytesTest : public ProgramRunTest {
protected:
    // Sources for the recent-file list, in the test's folder.
    QStringList putRecentFiles(int count) const
    {
        QStringList paths;
        for (int i = 0; i < count; ++i) {
            paths.append(dir.filePath(u"recent%1.txt"_s.arg(i)));
            writeBytes(paths.back(), "MAIN\tSTART\n\tRET\n\tEND\n");
        }
        return paths;
    }
};

// A NUL byte inside an early value costs that value alone: the seven recent files, the IN
// text and the font size that follow it are read, kept and written back at the close. The
// file as it was is kept beside it before the first write, and one box in the language the
// file names says so and where; the next start says nothing.
TEST_F(SettingsFileBytesTest, ANulByteInAValueCostsThatValueAlone)
{
    struct Case {
        const char* lang;
        QString said;
    };
    const Case cases[] = {
        {"ENU", u"Some lines of the settings file could not be read"_s},
        {"JPN", u"設定ファイルに読めない行があった"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        const QStringList recent = putRecentFiles(7);
        QByteArray original = "[MForm]\nLang=" + QByteArray(c.lang) +
                              "\n[File]\nFilenameAtPresent=" + recent[0].toUtf8() +
                              "\n[Last]\nFileName=" + recent[0].toUtf8() + "\nDate Time=1/2/24" +
                              QByteArray(1, '\0') + " 3:04 PM\n" + "[OpenMenuItems]\n";
        for (int i = 0; i < recent.size(); ++i)
            original += QByteArray::number(i) + '=' + recent[i].toUtf8() + '\n';
        original += "[InOutMacro]\nIN_EditText=Hello class\n[Memo->Font]\nSize=20\n";
        putFile(original);
        boxes.texts.clear();

        run([&](TMForm& form) {
            EXPECT_EQ(MainForm->GetIN_EditText(), u"Hello class"_s);
            EXPECT_EQ(form.Memo->font().pointSize(), 20);
            for (int i = 0; i < recent.size(); ++i) {
                ASSERT_NE(form.dropDownMenuItem(i), nullptr) << i;
                EXPECT_EQ(form.dropDownMenuItem(i)->text(), recent[i]);
            }
        });

        const QString kept = path() + u".bak"_s;
        EXPECT_EQ(bytesOf(kept), original);
        ASSERT_EQ(boxes.texts.size(), 1) << boxes.texts.join(u'\n').toStdString();
        EXPECT_TRUE(boxes.texts[0].startsWith(c.said)) << boxes.texts[0].toStdString();
        EXPECT_TRUE(boxes.texts[0].contains(path() + u'\n')) << boxes.texts[0].toStdString();
        EXPECT_TRUE(boxes.texts[0].contains(kept)) << boxes.texts[0].toStdString();
        const MemIniFile written(path());
        EXPECT_TRUE(written.unreadLines().isEmpty());
        EXPECT_EQ(written.ReadString(u"InOutMacro"_s, u"IN_EditText"_s, {}), u"Hello class"_s);
        EXPECT_EQ(written.ReadInteger(u"Memo->Font"_s, u"Size"_s, 0), 20);
        for (int i = 0; i < recent.size(); ++i)
            EXPECT_EQ(written.ReadString(u"OpenMenuItems"_s, QString::number(i), {}), recent[i]);

        boxes.texts.clear();
        run();
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
        EXPECT_EQ(bytesOf(kept), original);
    }
}

// A UTF-8 settings file with a stray byte and a comment in Shift_JIS is read as UTF-8: the
// find-in-files dialog and the IN text show the Japanese values, and after the close every
// line of the file is there byte for byte, the stray bytes included.
TEST_F(SettingsFileBytesTest, AUtf8FileWithStrayBytesIsReadAsUtf8AndKeepsThem)
{
    const QByteArray lines[] = {
        "; \xFF stray",
        "; " + encodeText(u"先生のメモ：図形テストを探す"_s, TextEncoding::ShiftJis),
        "[MForm]",
        "Lang=JPN",
        "[FindInFiles]",
        u"InputEditText=図形テスト"_s.toUtf8(),
        "[InOutMacro]",
        u"IN_EditText=図形テスト"_s.toUtf8(),
    };
    QByteArray original;
    for (const QByteArray& line : lines)
        original += line + '\n';
    putFile(original);
    QString shownInFind;
    const FindDialogRunner previous = setFindDialogRunner([&](TFindFilenameForm& dialog) {
        shownInFind = dialog.InputEdit->text();
        return 0;
    });
    run([](TMForm& form) {
        EXPECT_EQ(MainForm->GetIN_EditText(), u"図形テスト"_s);
        form.FindAFileInFilesMenuItem->trigger();
    });
    setFindDialogRunner(previous);
    EXPECT_EQ(shownInFind, u"図形テスト"_s);
    const QByteArray after = fileBytes();
    for (const QByteArray& line : lines)
        EXPECT_TRUE(after.contains(line + '\n')) << line.toHex(' ').toStdString();
    EXPECT_EQ(decodeText(after).encoding, TextEncoding::Utf8);
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
}

// A teacher who writes an empty pair of quotes means an empty text, and it stays so.
TEST_F(SettingsFileBytesTest, AnEmptyPairOfQuotesIsAnEmptyInText)
{
    putFile("[InOutMacro]\nIN_EditText=\"\"\n");
    run([](TMForm&) { EXPECT_EQ(MainForm->GetIN_EditText(), QString()); });
    run([](TMForm&) { EXPECT_EQ(MainForm->GetIN_EditText(), QString()); });
    // The file keeps what the teacher wrote.
    EXPECT_TRUE(fileBytes().contains("[InOutMacro]\nIN_EditText=\"\"\n")) << fileText();
}

} // namespace
