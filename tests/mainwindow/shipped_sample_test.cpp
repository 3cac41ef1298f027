// The samples that come with an installed copy are never the file being edited: the start opens
// the user's own copy, and no save writes below the installed data folder.
#include "controller/tmainform.h"
#include "file_commands/file_command_texts.h"
#include "file_commands/source_files.h"
#include "mainwindow/tmform.h"
#include "support/current_folder.h"
#include "support/data_folders.h"
#include "support/file_bytes.h"
#include "support/quiet_form.h"
#include "support/start_taken.h"
#include "support/user_locale.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextCursor>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// An installed copy's data folder with the samples, started from a folder that cannot hold a
// copy. Both are blocked by a file where a folder must go, so the test holds for any user, the
// superuser included; the data folder itself stays writable, so a save into it would show.
class ShippedSampleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir().mkpath(share + u"/SRC"_s));
        for (const QString& name : {u"CopyVorkentaENU.txt"_s, u"CopyVorkentaJPN.txt"_s})
            ASSERT_TRUE(QFile::copy(QStringLiteral(VORKENTA_SOURCE_DIR "/SRC/") + name,
                                    share + u"/SRC/"_s + name));
        ASSERT_TRUE(QDir().mkpath(started));
        writeBytes(started + u"/SRC"_s, "not a folder");
    }

    // Every file below the data folder, with its bytes.
    QMap<QString, QByteArray> shippedFiles() const
    {
        QMap<QString, QByteArray> files;
        for (const QString& name : QDir(share + u"/SRC"_s).entryList(QDir::Files))
            files.insert(name, bytesOf(share + u"/SRC/"_s + name));
        return files;
    }

    QTemporaryDir root;
    const QString share = root.filePath(u"prefix/share/vorkenta"_s);
    const QString started = root.filePath(u"read-only"_s);
    const QString userData = root.filePath(u"user-data"_s);
};

TEST_F(ShippedSampleTest, TheStartOpensACopyAndNoSaveWritesTheShippedFolder)
{
    struct Case {
        const char* name;
        bool sampleStored;    // the settings name the shipped sample (an earlier start left it)
        bool userDataBlocked; // no copy can be made anywhere
    };
    const Case cases[] = {
        {"first start: a copy in the user's data folder", false, false},
        {"the shipped sample stored as the current file", true, false},
        {"no copy can be made: the shipped file is only read", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(userData).removeRecursively();
        QFile::remove(userData);
        if (c.userDataBlocked)
            writeBytes(userData, "not a folder");
        const QMap<QString, QByteArray> shipped = shippedFiles();

        IsolatedSettings settings;
        const QString storedSample = share + u"/SRC/CopyVorkentaENU.txt"_s;
        if (c.sampleStored)
            writeBytes(settings.iniPath(),
                       u"[File]\nFilenameAtPresent=%1\n"_s.arg(storedSample).toUtf8());
        CurrentFolder startedThere(started);
        ASSERT_TRUE(startedThere.ok());
        DataFolders asInstalled({share});
        UserDataFolder own(userData);
        MessageRecorder boxes(MsgYes);
        const int savedPaintCount = TMForm::firstPaintCount;
        TMForm::firstPaintCount = 0;
        {
            TMForm form;
            QStringList saveDialogs;
            form.files().chooseSaveFile() = [&saveDialogs](const FileDialogRequest& r) {
                saveDialogs.append(r.fileName);
                return QString();
            };
            form.OnFormPaint();
            // A sample found after the start's moment is loaded as the first paint loads it.
            ASSERT_TRUE(waitForTheStart(form));

            const QString current = form.GetFilenameAtPresent();
            const QString sample =
                c.sampleStored ? storedSample : share + u"/SRC/"_s + QFileInfo(current).fileName();
            ASSERT_TRUE(shipped.contains(QFileInfo(current).fileName())) << current.toStdString();
            EXPECT_EQ(form.Memo->toPlainText().toUtf8().trimmed(), bytesOf(sample).trimmed());
            if (c.userDataBlocked) {
                EXPECT_EQ(current, sample);
            } else {
                EXPECT_EQ(current, userData + u"/SRC/"_s + QFileInfo(current).fileName());
                EXPECT_FALSE(isShippedFile(current));
                EXPECT_FALSE(isShippedFile(MainForm->LastFileName))
                    << MainForm->LastFileName.toStdString();
            }

            QTextCursor cursor(form.Memo->document());
            cursor.movePosition(QTextCursor::End);
            cursor.insertText(u"\n; my change"_s);
            boxes.texts.clear();
            form.AssembleAction->trigger();

            EXPECT_EQ(shippedFiles(), shipped);
            if (c.userDataBlocked) {
                // Said once, then a name of the user's own is asked for (cancelled here).
                EXPECT_EQ(boxes.texts, QStringList{shippedFileText(sample, form.GetLangFlag())});
                ASSERT_EQ(saveDialogs.size(), 1);
                EXPECT_FALSE(saveDialogs[0].startsWith(share)) << saveDialogs[0].toStdString();
                EXPECT_TRUE(form.Memo->document()->isModified());
            } else {
                EXPECT_TRUE(bytesOf(current).endsWith("; my change"));
                EXPECT_TRUE(saveDialogs.isEmpty());
            }
        }
        TMForm::firstPaintCount = savedPaintCount;
    }
}

// The first start of an installed copy from a folder that can take the copies copies the sample
// of the locale's language and opens it, and copies every other sample the settings name at
// first: outside a Japanese locale the Japanese one, which the last file starts as and which
// follows the opened sample in the recent-file list.
TEST_F(ShippedSampleTest, TheFirstStartCopiesTheSamplesItsSettingsNameAtFirst)
{
    struct Start {
        const char* locale;
        QString opened;
        QStringList copied;
    };
    const Start starts[] = {
        {"C.UTF-8", u"CopyVorkentaENU.txt"_s, {u"CopyVorkentaENU.txt"_s, u"CopyVorkentaJPN.txt"_s}},
        {"ja_JP.UTF-8", u"CopyVorkentaJPN.txt"_s, {u"CopyVorkentaJPN.txt"_s}},
    };
    for (const Start& start : starts) {
        SCOPED_TRACE(start.locale);
        UserLocale locale(start.locale);
        QTemporaryDir home;
        CurrentFolder startedThere(home.path());
        ASSERT_TRUE(startedThere.ok());
        DataFolders asInstalled({share});
        UserDataFolder own(userData);
        IsolatedSettings noSettingsYet;
        MessageRecorder boxes;
        const int savedPaintCount = TMForm::firstPaintCount;
        TMForm::firstPaintCount = 0;
        {
            TMForm form;
            form.OnFormPaint();
            ASSERT_TRUE(waitForTheStart(form));
            const QString copies = home.filePath(u"SRC"_s);
            EXPECT_EQ(QDir(copies).entryList(QDir::Files), start.copied);
            EXPECT_EQ(form.GetFilenameAtPresent(), copies + u'/' + start.opened);
            EXPECT_EQ(form.dropDownMenuItem(0)->text(), copies + u'/' + start.opened);
            EXPECT_EQ(MainForm->LastFileName, copies + u"/CopyVorkentaJPN.txt"_s);
            if (start.copied.size() > 1) {
                EXPECT_EQ(form.dropDownMenuItem(1)->text(), copies + u"/CopyVorkentaJPN.txt"_s);
            }
            EXPECT_FALSE(QFileInfo::exists(userData)) << "nothing goes to the user's data folder";
            EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
        }
        TMForm::firstPaintCount = savedPaintCount;
    }
}

} // namespace
