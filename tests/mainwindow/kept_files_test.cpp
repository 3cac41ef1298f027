// Tests that the program's starts, saves and closes leave the user's files alone, and what
// they do with the temporary files that a save cut short left behind.
#include "mainwindow/source_files.h"
#include "platform/text_codec.h"
#include "support/file_bytes.h"
#include "support/program_run.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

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
        form.files().window().chooseSaveFile = [&](const FileDialogRequest&) { return source; };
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

} // namespace
