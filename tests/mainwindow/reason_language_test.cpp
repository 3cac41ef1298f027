// Tests that the boxes naming why a file could not be read or written speak the window's
// language from end to end: the program's own reasons included, and the system's in the words
// the C library has for them in that language, whatever the locale.
#include "file_commands/recent_file_list.h"
#include "mainwindow/program_entry.h"
#include "mainwindow/tmform.h"
#include "platform/app_paths.h"
#include "platform/reason.h"
#include "platform/safe_write.h"
#include "settings/settings_access.h"
#include "support/file_size_limit.h"
#include "support/message_recorder.h"
#include "support/quiet_form.h"
#include "support/special_files.h"
#include "support/temp_ini.h"
#include "support/user_locale.h"
#include "support/user_permissions.h"
#include "support/window_language.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <sys/resource.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// What a FIFO in a file's place is told as.
const Reason kNotRegular{u"It is not a regular file (a folder, a FIFO or a device)."_s,
                         u"通常のファイルではありません（フォルダ、FIFO またはデバイス）。"_s};

// The box of a Save As onto path that failed for reason, in the window's language.
QString saveFailedBox(int english, const QString& path, const Reason& reason)
{
    const QString head =
        english != 0 ? u"The file could not be saved."_s : u"ファイルを保存できませんでした。"_s;
    const QString tail = english != 0 ? u"The text stays in the editor, still marked as modified."_s
                                      : u"テキストはエディタに残り、変更ありのままです。"_s;
    return head + u'\n' + path + u'\n' + reason.text(english != 0) + u'\n' + tail;
}

// Puts a small program in the editor and gives the window's Save As path for its name.
void prepareSaveAs(QuietForm& quiet, const QString& path)
{
    quiet.form.files().chooseSaveFile() = [path](const FileDialogRequest&) { return path; };
    quiet.form.Memo->setPlainText(u"MAIN\tSTART\n\tRET\n\tEND\n"_s);
    quiet.boxes.texts.clear();
}

// A settings file holding bytes at path.
void putSettings(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// What the boxes said of a start that makes its windows and lets them go, in a settings
// session of its own and with no load at its first paint.
QStringList boxesOfAStart(const std::function<void()>& start)
{
    const NoStartupLoad noLoad;
    const MessageRecorder boxes;
    {
        const settings::SettingsSession session;
        start();
    }
    return boxes.texts;
}

// A save onto a FIFO, which is never written, is told wholly in the window's language.
TEST(ReasonLanguage, ASaveOntoAFifoIsToldInTheWindowsLanguage)
{
    struct Case {
        const char* name;
        int english;
    };
    const Case cases[] = {{"Japanese", 0}, {"English", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuietForm quiet;
        useWindowLanguage(quiet.form, c.english);
        const QString fifo = quiet.dir.filePath(u"pipe.txt"_s);
        makeFifo(fifo);
        prepareSaveAs(quiet, fifo);

        quiet.form.FileSaveAs1->trigger();

        ASSERT_EQ(quiet.boxes.texts.size(), 1) << quiet.boxes.texts.join(u'\n').toStdString();
        EXPECT_EQ(quiet.boxes.texts.at(0), saveFailedBox(c.english, fifo, kNotRegular));
        EXPECT_EQ(fileType(fifo), mode_t(S_IFIFO));
    }
}

// What is no regular file, made in a test's folder under a name of its own.
struct NoRegularFile {
    const char* name;
    QString file;
    bool fifo;
};
const NoRegularFile kNoRegularFiles[] = {
    {"a FIFO", u"pipe.txt"_s, true},
    {"a link to a FIFO", u"link.txt"_s, true},
    {"a socket", u"socket.txt"_s, false},
    // The open dialog would add ".txt" to "/dev/null".
    {"a link to a device", u"device.txt"_s, false},
};

// Makes each of kNoRegularFiles in dir.
void makeNoRegularFiles(const QDir& dir)
{
    makeFifo(dir.filePath(u"pipe.txt"_s));
    ASSERT_TRUE(QFile::link(u"pipe.txt"_s, dir.filePath(u"link.txt"_s)));
    makeSocket(dir.filePath(u"socket.txt"_s));
    ASSERT_TRUE(QFile::link(u"/dev/null"_s, dir.filePath(u"device.txt"_s)));
}

// The first line of Open's box for what is no regular file, in each language of the window.
struct NotOpenedHead {
    const char* name;
    int english;
    QString head;
};
const NotOpenedHead kNotOpenedHeads[] = {
    {"Japanese", 0, u"このファイルは開きません。"_s},
    {"English", 1, u"This file is not opened."_s},
};

// Open of a path that holds no regular file, typed into the program's own open dialog: the
// box says so at the first try, wholly in the window's language, and nothing opens a FIFO,
// where a reader would wait for a writer. The editor keeps its text and file, and no miss is
// counted, so the first open of a path where nothing is still says nothing.
TEST(ReasonLanguage, AnOpenOfWhatIsNoRegularFileIsToldAtOnceInTheWindowsLanguage)
{
    for (const NotOpenedHead& l : kNotOpenedHeads) {
        SCOPED_TRACE(l.name);
        QuietForm quiet;
        useWindowLanguage(quiet.form, l.english);
        const QDir dir(quiet.dir.path());
        makeNoRegularFiles(dir);
        // The program's own dialog, in the folder of the current file.
        quiet.form.files().chooseOpenFile() = nullptr;
        const QString current = dir.filePath(u"prog.txt"_s);
        quiet.form.SetFilenameAtPresent(current);
        quiet.form.Memo->setPlainText(u"kept"_s);
        quiet.form.Memo->document()->setModified(false);
        for (const NoRegularFile& t : kNoRegularFiles) {
            SCOPED_TRACE(t.name);
            quiet.dialogs.answer = [&t](QDialog& dialog) {
                auto* name = dialog.findChild<QLineEdit*>(u"fileNameEdit"_s);
                ASSERT_NE(name, nullptr);
                name->setText(t.file);
                dialog.accept();
            };
            quiet.boxes.texts.clear();
            const QString path = dir.filePath(t.file);
            std::optional<FifoOpenWatch> opens;
            if (t.fifo)
                opens.emplace(path);

            quiet.form.FileOpenMenuItem->trigger();

            EXPECT_EQ(quiet.boxes.texts, QStringList{l.head + u'\n' + path + u'\n' +
                                                     kNotRegular.text(l.english != 0)});
            EXPECT_FALSE(opens && opens->opened());
            EXPECT_EQ(quiet.form.Memo->toPlainText(), u"kept"_s);
            EXPECT_EQ(quiet.form.GetFilenameAtPresent(), current);
            EXPECT_EQ(quiet.form.files().fileMissCount(), 0);
        }
        EXPECT_EQ(fileType(dir.filePath(u"pipe.txt"_s)), mode_t(S_IFIFO));
    }
}

// A recent file's item that names what is no regular file is told as Open tells it, wholly in
// the window's language, nothing opens the FIFO, and the item stays in the list: the file is
// there, and may be one again.
TEST(ReasonLanguage, ARecentFileThatIsNoRegularFileIsToldAsOpenTellsItAndKept)
{
    std::vector<NoRegularFile> things(std::begin(kNoRegularFiles), std::end(kNoRegularFiles));
    things.push_back({"a folder", u"folder.txt"_s, false});
    for (const NotOpenedHead& l : kNotOpenedHeads) {
        SCOPED_TRACE(l.name);
        QuietForm quiet;
        useWindowLanguage(quiet.form, l.english);
        const QDir dir(quiet.dir.path());
        makeNoRegularFiles(dir);
        ASSERT_TRUE(dir.mkdir(u"folder.txt"_s));
        const QString current = dir.filePath(u"prog.txt"_s);
        quiet.form.SetFilenameAtPresent(current);
        quiet.form.Memo->setPlainText(u"kept"_s);
        quiet.form.Memo->document()->setModified(false);
        for (const NoRegularFile& t : things) {
            SCOPED_TRACE(t.name);
            const QString path = dir.filePath(t.file);
            ReadWriteRecentFileAtIniFile(quiet.form.recentMenu(), path, 9);
            const QStringList listed = recentFilePaths(quiet.form.recentMenu());
            quiet.boxes.texts.clear();
            std::optional<FifoOpenWatch> opens;
            if (t.fifo)
                opens.emplace(path);

            quiet.form.dropDownMenuItem(0)->trigger();

            EXPECT_EQ(quiet.boxes.texts, QStringList{l.head + u'\n' + path + u'\n' +
                                                     kNotRegular.text(l.english != 0)});
            EXPECT_FALSE(opens && opens->opened());
            EXPECT_EQ(recentFilePaths(quiet.form.recentMenu()), listed);
            EXPECT_EQ(listed.value(0), path);
            EXPECT_EQ(quiet.form.Memo->toPlainText(), u"kept"_s);
            EXPECT_EQ(quiet.form.GetFilenameAtPresent(), current);
        }
        EXPECT_EQ(fileType(dir.filePath(u"pipe.txt"_s)), mode_t(S_IFIFO));
    }
}

// The start reads a settings file a FIFO stands in for as nothing: the locale alone names
// the language then, and the box says so wholly in it.
TEST(ReasonLanguage, TheStartsBoxForASettingsFileItCannotReadSpeaksTheLocalesLanguage)
{
    struct Case {
        const char* locale;
        bool english;
        QString head;
    };
    const Case cases[] = {
        {"ja_JP.UTF-8", false,
         u"設定ファイルを読み込めないため、既定の設定を使います。設定の変更は保存されません："_s},
        {"C.UTF-8", true,
         u"The settings file cannot be read, so the default settings are used and changes to "
         u"them will not be kept:"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        const UserLocale locale(c.locale);
        const IsolatedSettings settings;
        makeFifo(settings.iniPath());
        EXPECT_EQ(
            boxesOfAStart([] { const TMForm form; }),
            QStringList{c.head + u'\n' + settings.iniPath() + u'\n' + kNotRegular.text(c.english)});
    }
}

// A start with a settings file that cannot be written, or not even read: the system gives the
// reason (Permission denied), and its words are in the language of the start's box like the
// rest, whatever the locale. The box of a file that cannot be written speaks the language the
// file names; the file that cannot be read names none, and its box speaks the locale's.
TEST(ReasonLanguage, TheSystemsReasonInTheStartsSettingsBoxIsInTheBoxsLanguage)
{
    const QFileDevice::Permissions readable =
        QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    const QFileDevice::Permissions none;
    // The folder lets anyone in, as a user's folder lets its user.
    const QFileDevice::Permissions enterable = readable | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                               QFileDevice::ExeOther;
    struct Case {
        const char* name;
        const char* locale;
        QByteArray settings;
        QFileDevice::Permissions permissions;
        QString text; // after the path
    };
    const Case cases[] = {
        {"read-only, Japanese", "C.UTF-8", "[MForm]\nLang=JPN\n", readable,
         u"設定ファイルに書き込めないため、設定の変更は保存されません：\n%1\n"
         u"許可がありません"_s},
        {"read-only, English", "ja_JP.UTF-8", "[MForm]\nLang=ENU\n", readable,
         u"The settings file cannot be written, so changes to the settings will not be kept:"
         u"\n%1\nPermission denied"_s},
        {"unreadable, Japanese locale", "ja_JP.UTF-8", "[MForm]\nLang=ENU\n", none,
         u"設定ファイルを読み込めないため、既定の設定を使います。設定の変更は保存されません："
         u"\n%1\n許可がありません"_s},
        {"unreadable, English locale", "C.UTF-8", "[MForm]\nLang=JPN\n", none,
         u"The settings file cannot be read, so the default settings are used and changes to "
         u"them will not be kept:\n%1\nPermission denied"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UserLocale locale(c.locale);
        const IsolatedSettings settings;
        putSettings(settings.iniPath(), c.settings);
        ASSERT_TRUE(QFile::setPermissions(settings.iniPath(), c.permissions));
        ASSERT_TRUE(QFile::setPermissions(settings.dir.path(), enterable));
        EXPECT_EQ(boxesOfAStart([] {
                      QPointer<TMForm> window;
                      {
                          const UserPermissions user;
                          window = MakeStartWindows();
                      }
                      delete window.data();
                  }),
                  QStringList{c.text.arg(settings.iniPath())});
    }
}

// Once the settings file has named the language, a settings file that cannot be written is
// told in that language alone, whether a plain write fails or the copy of a file with a line
// that could not be read, the system's reason (a full disk) in its words for that language,
// whatever the locale.
TEST(ReasonLanguage, ASettingsFileThatCannotBeWrittenIsToldInTheLanguageItNames)
{
    struct Case {
        const char* name;
        QByteArray settings;
        QString text; // after the path
    };
    const Case cases[] = {
        {"Japanese", "[MForm]\nLang=JPN\n",
         u"設定ファイルに書き込めないため、設定の変更は保存されません：\n%1\n"
         u"ファイルが大きすぎます"_s},
        {"English", "[MForm]\nLang=ENU\n",
         u"The settings file cannot be written, so changes to the settings will not be kept:"
         u"\n%1\nFile too large"_s},
        {"Japanese, a line unread", "[MForm]\nLang=JPN\na note without a key\n",
         u"設定ファイルに書き込めないため、設定の変更は保存されません：\n%1\n"
         u"ファイルの写しを隣に残せないため、上書きしません：ファイルが大きすぎます"_s},
        {"English, a line unread", "[MForm]\nLang=ENU\na note without a key\n",
         u"The settings file cannot be written, so changes to the settings will not be kept:\n%1\n"
         u"No copy of the file could be kept beside it, so it is not overwritten: "
         u"File too large"_s},
    };
    for (const char* userLocale : {"C.UTF-8", "ja_JP.UTF-8"}) {
        SCOPED_TRACE(userLocale);
        const UserLocale locale(userLocale);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const IsolatedSettings settings;
            putSettings(settings.iniPath(), c.settings);
            EXPECT_EQ(boxesOfAStart([] {
                          std::optional<TMForm> form;
                          {
                              const FileSizeLimit fullDisk(0);
                              form.emplace();
                          }
                      }),
                      QStringList{c.text.arg(settings.iniPath())});
        }
    }
}

// A save the system refuses says why in the window's language, whatever the locale the program
// runs under: a Japanese window under the C locale, an English one under a Japanese locale.
TEST(ReasonLanguage, ASaveTheSystemRefusesSaysWhyInTheWindowsLanguage)
{
    struct Place {
        const char* name;
        std::function<QString(const QString& folder)> path;
        rlim_t sizeLimit; // RLIM_INFINITY for none
        Reason reason;
    };
    const Place places[] = {
        {"into a file as into a folder",
         [](const QString& folder) {
             const QString file = folder + u"/file.txt"_s;
             EXPECT_TRUE(writeFileSafely(file, "x", nullptr));
             return file + u"/prog.txt"_s;
         },
         RLIM_INFINITY,
         {u"Not a directory"_s, u"ディレクトリではありません"_s}},
        {"past the file-size limit",
         [](const QString& folder) { return folder + u"/prog.txt"_s; },
         0,
         {u"File too large"_s, u"ファイルが大きすぎます"_s}},
    };
    struct Language {
        const char* locale;
        int english;
    };
    const Language languages[] = {{"C.UTF-8", 0}, {"ja_JP.UTF-8", 1}};
    for (const Language& l : languages) {
        SCOPED_TRACE(l.locale);
        const UserLocale locale(l.locale);
        for (const Place& p : places) {
            SCOPED_TRACE(p.name);
            QuietForm quiet;
            useWindowLanguage(quiet.form, l.english);
            const QString path = p.path(quiet.dir.path());
            prepareSaveAs(quiet, path);
            {
                std::optional<FileSizeLimit> limit;
                if (p.sizeLimit != RLIM_INFINITY)
                    limit.emplace(p.sizeLimit);
                quiet.form.FileSaveAs1->trigger();
            }
            EXPECT_EQ(quiet.boxes.texts, QStringList{saveFailedBox(l.english, path, p.reason)});
            EXPECT_FALSE(QFileInfo::exists(path));
        }
    }
}

} // namespace
