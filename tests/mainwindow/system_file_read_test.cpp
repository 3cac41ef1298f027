// Tests that the window's reads of a user's file stop at their bound whatever size the file
// tells: files of the system's that tell a size of 0, opened as sources, named in the recent
// list, or standing for the settings file, are told as files too large are told.
#include "file_commands/recent_file_list.h"
#include "file_commands/source_files.h"
#include "mainwindow/tmform.h"
#include "platform/file_read.h"
#include "settings/settings_access.h"
#include "support/message_recorder.h"
#include "support/quiet_form.h"
#include "support/special_files.h"
#include "support/user_locale.h"
#include "support/window_language.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A read of a source takes the bound, one piece past it and the first bytes again at most.
constexpr qint64 kMostBytesRead = kMaxSourceFileBytes + (qint64(1) << 18);

// Open and a recent file's item read a file of the system's that tells a size of 0 up to the
// bound, and tell it as a file past the bound is told, wholly in the window's language: as
// too large when its first bytes are text, as no text file when they are not. The editor
// keeps its text and file.
TEST(SystemFileRead, OpenAndTheRecentListStopAtTheBoundWhateverTheFileTells)
{
    struct Thing {
        const char* name;
        std::function<std::shared_ptr<void>(const QString&)> make;
        bool text;
    };
    const Thing things[] = {
        {"a file of the system's without end",
         [](const QString& path) {
             makeEndlessSystemFile(path);
             return std::shared_ptr<void>();
         },
         false},
        {"text of the system's past the bound",
         [](const QString& path) {
             return std::make_shared<LargeSystemTextFile>(path, 2 * kMaxSourceFileBytes);
         },
         true},
    };
    struct Language {
        const char* name;
        int english;
        QString tooLarge;
        QString notText;
    };
    const Language languages[] = {
        {"English", 1,
         u"This file is too large to be a source, so it is not opened.\n%1\n"
         u"It holds more than 1048576 bytes; files of up to 1048576 bytes are opened."_s,
         u"This file is not a text file, so it is not opened.\n%1\n"
         u"It holds NUL bytes, or mostly bytes that no supported encoding "
         u"(UTF-8, UTF-16, Shift_JIS) reads."_s},
        {"Japanese", 0,
         u"このファイルはソースとしては大きすぎるので、開きません。\n%1\n"
         u"1048576 バイトを超えています。開くのは 1048576 バイトまでのファイルです。"_s,
         u"このファイルはテキストファイルではないので、開きません。\n%1\n"
         u"NUL バイトを含むか、対応する文字コード（UTF-8、UTF-16、Shift_JIS）で"
         u"読めないバイトがほとんどです。"_s},
    };
    for (const Language& l : languages) {
        SCOPED_TRACE(l.name);
        for (const Thing& t : things) {
            SCOPED_TRACE(t.name);
            QuietForm quiet;
            useWindowLanguage(quiet.form, l.english);
            const QString path = quiet.dir.filePath(u"system.txt"_s);
            const std::shared_ptr<void> kept = t.make(path);
            ASSERT_EQ(QFileInfo(path).size(), 0);
            const QString current = quiet.dir.filePath(u"prog.txt"_s);
            quiet.form.SetFilenameAtPresent(current);
            quiet.form.Memo->setPlainText(u"kept"_s);
            quiet.form.Memo->document()->setModified(false);
            quiet.form.files().chooseOpenFile() = [path](const FileDialogRequest&) {
                return path;
            };
            ReadWriteRecentFileAtIniFile(quiet.form.recentMenu(), path, 9);
            const QString box = (t.text ? l.tooLarge : l.notText).arg(path);
            const std::function<void()> commands[] = {
                [&] { quiet.form.FileOpenMenuItem->trigger(); },
                [&] { quiet.form.dropDownMenuItem(0)->trigger(); },
            };
            for (const auto& command : commands) {
                quiet.boxes.texts.clear();
                const qint64 before = bytesReadByProcess();
                ASSERT_GE(before, 0);

                command();

                EXPECT_LT(bytesReadByProcess() - before, kMostBytesRead);
                EXPECT_EQ(quiet.boxes.texts, QStringList{box});
                EXPECT_EQ(quiet.form.Memo->toPlainText(), u"kept"_s);
                EXPECT_EQ(quiet.form.GetFilenameAtPresent(), current);
            }
            // A file that is there stays in the list.
            EXPECT_EQ(recentFilePaths(quiet.form.recentMenu()).value(0), path);
        }
    }
}

// A settings file that stands for a file of the system's without end is read up to its bound
// and no further: the start says why it cannot be read, in the locale's language, and leaves
// the link as it was.
TEST(SystemFileRead, ASettingsFileWithoutEndIsToldAsTooLarge)
{
    struct Case {
        const char* locale;
        QString text;
    };
    const Case cases[] = {
        {"C.UTF-8",
         u"The settings file cannot be read, so the default settings are used and changes to "
         u"them will not be kept:\n%1\nThe file is too large: more than 1048576 bytes."_s},
        {"ja_JP.UTF-8",
         u"設定ファイルを読み込めないため、既定の設定を使います。設定の変更は保存されません："
         u"\n%1\nファイルが大きすぎます：1048576 バイトを超えています。"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        const UserLocale locale(c.locale);
        const IsolatedSettings settings;
        makeEndlessSystemFile(settings.iniPath());
        const NoStartupLoad noLoad;
        const MessageRecorder boxes;
        const qint64 before = bytesReadByProcess();
        ASSERT_GE(before, 0);
        {
            const settings::SettingsSession session;
            const TMForm form;
        }
        EXPECT_LT(bytesReadByProcess() - before, kMostBytesRead);
        EXPECT_EQ(boxes.texts, QStringList{c.text.arg(settings.iniPath())});
        EXPECT_EQ(QFileInfo(settings.iniPath()).symLinkTarget(), u"/proc/self/pagemap"_s);
    }
}

} // namespace
