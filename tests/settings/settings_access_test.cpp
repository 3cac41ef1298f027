// Tests of settings file access: encodings, unknown keys kept, failed writes and pending writes.
#include "settings/settings_access.h"

#include "platform/app_paths.h"
#include "platform/line_ends.h"
#include "platform/text_codec.h"

#include "support/file_size_limit.h"
#include "support/message_recorder.h"
#include "support/special_files.h"
#include "support/temp_ini.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

using namespace Qt::StringLiterals;
using namespace settings;

namespace {

using SettingsAccessTest = TempIniTest;

} // namespace

// Checks SettingsAccess, which reads keys from the program's ini file and writes changed keys back
// when finish is called or when it is destroyed. SettingsSession, while it lives, lets every
// access share one copy of the file. The tests cover keeping the file's encoding, line ends and
// unknown entries, and leaving the old file whole when a write fails. They also cover the box a
// failed write brings up: once per session, and in both languages until setSettingsLanguage names
// one. The fixture supplies the temporary ini path, putFile, fileBytes and fileText; FileSizeLimit
// and makeFifo make writes fail.
TEST_F(SettingsAccessTest, JapaneseTextRoundTripsInEveryEncoding)
{
    for (TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Utf8Bom, TextEncoding::Utf16LE,
                                  TextEncoding::Utf16BE, TextEncoding::ShiftJis}) {
        SCOPED_TRACE(int(encoding));
        // The file is stored in the encoding under test with CRLF line ends, and after the writes
        // it must still use that encoding and CRLF.
        putFile(encodeText(u"[FindInFiles]\r\nInputEditText=図形\r\n"_s, encoding));
        {
            SettingsAccess access;
            EXPECT_EQ(access.read(FindInFiles::InputEditText), u"図形"_s);
            access.write(FindInFiles::FractionFilenameEditText, u"演習問題"_s);
            access.write(InOutMacro::IN_EditText, u"ｶﾀｶﾅ①"_s);
            // finish returns false when the write fails, and lastError then says why.
            ASSERT_TRUE(access.finish()) << access.lastError().english.toStdString();
        }
        const DecodedText stored = decodeText(fileBytes());
        EXPECT_EQ(stored.encoding, encoding);
        EXPECT_EQ(detectLineEnding(stored.text), LineEnding::CRLF);
        const SettingsAccess access;
        EXPECT_EQ(access.read(FindInFiles::InputEditText), u"図形"_s);
        EXPECT_EQ(access.read(FindInFiles::FractionFilenameEditText), u"演習問題"_s);
        EXPECT_EQ(access.read(InOutMacro::IN_EditText), u"ｶﾀｶﾅ①"_s);
    }
}

TEST_F(SettingsAccessTest, UnknownSectionsAndKeysSurviveAWrite)
{
    // A comment, a section and keys the program does not know sit among known ones.
    putFile("; kept\n[Mine]\nanswer=42\n[MemoPanel]\nWidth=300\nHeight=10\n[Memo->Font]\n"
            "Charset=128\n");
    {
        SettingsAccess access;
        access.write(MemoPanel::Width, 600);
        access.write(MemoFont::Size, 12);
        ASSERT_TRUE(access.finish());
    }
    // Width is replaced in place and Size is added at the end of its section after Charset.
    // Everything else stays, and one blank line now parts the sections.
    EXPECT_EQ(fileBytes().toStdString(), "; kept\n\n[Mine]\nanswer=42\n\n"
                                         "[MemoPanel]\nWidth=600\nHeight=10\n\n"
                                         "[Memo->Font]\nCharset=128\nSize=12\n");
}

TEST_F(SettingsAccessTest, FailedWriteKeepsTheOldFileAndReturnsFalse)
{
    const QByteArray old = "[MemoPanel]\nWidth=300\n";
    putFile(old);
    SettingsAccess access;
    // The 200-character value makes the new file larger than the 64-byte limit, which is set only
    // around finish.
    access.write(InOutMacro::IN_EditText, QString(200, u'x'));
    {
        const FileSizeLimit limit(64);
        EXPECT_FALSE(access.finish());
    }
    EXPECT_FALSE(access.lastError().isEmpty());
    EXPECT_EQ(fileBytes(), old);
    // The folder holds only the ini file, so no file written on the way remains.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"vorkenta.ini"_s});
}

TEST_F(SettingsAccessTest, FailedWriteWhereNoFolderCanBeReturnsFalse)
{
    putFile("a file, not a folder");
    // The ini is placed under a path that is a regular file, so its folder can never be made.
    setProgramIniPath(path() + u"/vorkenta.ini"_s);
    SettingsAccess access;
    access.write(MemoPanel::Width, 300);
    EXPECT_FALSE(access.finish());
    EXPECT_EQ(fileBytes(), "a file, not a folder");
}

TEST_F(SettingsAccessTest, AccessesWritingDifferentSectionsBothSurvive)
{
    // Both orders are run, so each access is seen to keep the section the other wrote rather than
    // writing back a copy that lacks it.
    for (bool searchFirst : {true, false}) {
        SCOPED_TRACE(searchFirst ? "search first" : "recent list first");
        QFile::remove(path());
        const auto writeSearch = [] {
            SettingsAccess access;
            access.write(Search::GoToLineForm_EditBoxText, u"120"_s);
            return access.finish();
        };
        const auto writeRecent = [] {
            SettingsAccess access;
            access.write(Last::FileName, u"/src/a.txt"_s);
            access.write(Last::DateTime, QDateTime::currentDateTime());
            // iniForWriting hands the access's copy to the recent-list writer, so the list goes
            // out with this finish.
            writeOpenMenuItems(access.iniForWriting(), {u"/src/a.txt"_s});
            return access.finish();
        };
        ASSERT_TRUE(searchFirst ? writeSearch() : writeRecent());
        ASSERT_TRUE(searchFirst ? writeRecent() : writeSearch());

        const SettingsAccess access;
        EXPECT_EQ(access.read(Search::GoToLineForm_EditBoxText), u"120"_s);
        EXPECT_EQ(readLastFileName(access.ini(), u"/cwd"_s, 0), u"/src/a.txt"_s);
        EXPECT_EQ(readOpenMenuItems(access.ini()), QStringList{u"/src/a.txt"_s});
    }
}

TEST_F(SettingsAccessTest, AccessThatOnlyReadsWritesNothing)
{
    {
        SettingsAccess access;
        // The missing file gives the default 5, and since nothing was written, finish succeeds
        // without making a file.
        EXPECT_EQ(access.read(SpeedTrackBar::Position), 5);
        EXPECT_TRUE(access.finish());
    }
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(SettingsAccessTest, PendingWritesReachTheFileWhenTheAccessEnds)
{
    {
        SettingsAccess access;
        // With no finish, the write reaches the file when the access is destroyed, and the false
        // bool is stored as 0.
        access.write(TimeGoesBack::bRBonFlag, false);
    }
    EXPECT_EQ(fileBytes(), "[TimeGoesBack]\nbRBonFlag=0\n");
}

// While a session lives, its accesses share one copy: the file is read once, each access
// sees what the ones before it wrote, and the file is written only when the copy changed.
TEST_F(SettingsAccessTest, ASessionReadsTheFileOnceAndWritesItOnlyWhenItChanged)
{
    putFile("[MemoPanel]\nWidth=300\n");
    const IniFileTraffic before = iniFileTraffic();
    {
        const SettingsSession session;
        for (int i = 0; i < 5; ++i) {
            SettingsAccess access;
            // Writing back the value already there leaves the copy unchanged, so these five
            // finishes write nothing to the file.
            EXPECT_EQ(access.read(MemoPanel::Width), 300);
            access.write(MemoPanel::Width, 300);
            EXPECT_TRUE(access.finish());
        }
        {
            SettingsAccess access;
            access.write(SpeedTrackBar::Position, 7);
            // A nested access sees the pending write and writes it.
            {
                SettingsAccess inner;
                EXPECT_EQ(inner.read(SpeedTrackBar::Position), 7);
                // inner is destroyed without finish; its write lands in the shared copy, where the
                // read just after this block finds 310.
                inner.write(MemoPanel::Width, 310);
            }
            EXPECT_TRUE(access.finish());
        }
        EXPECT_EQ(SettingsAccess().read(MemoPanel::Width), 310);
    }
    // The file was read once and written once in all, though several accesses wrote keys.
    EXPECT_EQ(iniFileTraffic().reads - before.reads, 1);
    EXPECT_EQ(iniFileTraffic().writes - before.writes, 1);
    EXPECT_EQ(fileText(), "[MemoPanel]\nWidth=310\n\n[SpeedTrackBar]\nPosition=7\n");
    // Without a session each access reads the file again.
    const SettingsAccess alone;
    // alone, outside any session, reads the file by itself, which makes two reads.
    EXPECT_EQ(iniFileTraffic().reads - before.reads, 2);
}

// A settings file that cannot be written is told once while the session lives, whatever
// the number of writes that fail; without a session the caller alone hears of it.
TEST_F(SettingsAccessTest, ASessionTellsOnceThatSettingsThatCannotBeWrittenAreNotKept)
{
    struct Case {
        const char* name;
        bool folderIsAFile; // else the file cannot grow
    };
    // In the folder case every write fails; the full disk, made by a 0-byte size limit, fails only
    // while the limit lives.
    for (const Case& c : {Case{"a folder that is a file", true}, Case{"a full disk", false}}) {
        SCOPED_TRACE(c.name);
        QFile::remove(path());
        QString iniPath = path();
        if (c.folderIsAFile) {
            putFile("a file, not a folder");
            iniPath = path() + u"/vorkenta.ini"_s;
        }
        setProgramIniPath(iniPath);
        MessageRecorder boxes;
        {
            // The limit is declared before the session, so it is destroyed after it and every
            // write inside the session fails.
            std::optional<FileSizeLimit> limit;
            if (!c.folderIsAFile)
                limit.emplace(0);
            const SettingsSession session;
            for (int i = 0; i < 3; ++i) {
                SettingsAccess access;
                access.write(MemoPanel::Width, 300 + i);
                EXPECT_FALSE(access.finish());
            }
        }
        // Three failed finishes give exactly one box, headed in both languages and naming the
        // path.
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_TRUE(boxes.texts.at(0).startsWith(
            u"設定ファイルに書き込めないため、設定の変更は保存されません：\n"
            u"The settings file cannot be written, so changes to the settings will not be "
            u"kept:\n"_s +
            iniPath + u'\n'))
            << boxes.texts.at(0).toStdString();
        // After the session, with the limit gone, the write succeeds in the disk case and fails
        // again in the folder case. With no session, no box is shown either way.
        SettingsAccess access;
        access.write(MemoPanel::Width, 400);
        if (c.folderIsAFile)
            EXPECT_FALSE(access.finish());
        else
            EXPECT_TRUE(access.finish());
        EXPECT_EQ(boxes.texts.size(), 1);
        // The fixture's own path is restored for the next case.
        setProgramIniPath(path());
    }
}

// Before any window has named the language, a settings file that cannot be written is told in
// both languages, the reason of the program's own too; from then on, in the language named.
TEST_F(SettingsAccessTest, ASettingsBoxSpeaksBothLanguagesOnlyUntilTheLanguageIsKnown)
{
    const QString japaneseHead =
        u"設定ファイルに書き込めないため、設定の変更は保存されません：\n"_s;
    const QString englishHead = u"The settings file cannot be written, so changes to the "
                                u"settings will not be kept:\n"_s;
    const QString japaneseReason =
        u"ファイルを読み込めなかったため、上書きしません："
        u"通常のファイルではありません（フォルダ、FIFO またはデバイス）。"_s;
    const QString englishReason = u"The file was not read, so it is not overwritten: It is not a "
                                  u"regular file (a folder, a FIFO or a device)."_s;
    struct Case {
        const char* name;
        std::optional<int> langFlag;
        QString text;
    };
    // With no language known, both heads come first, then the path, then the reason in Japanese
    // and then in English. With a language named, only its head and reason appear.
    const Case cases[] = {
        {"not known yet", std::nullopt,
         japaneseHead + englishHead + path() + u'\n' + japaneseReason + u'\n' + englishReason},
        {"Japanese", 0, japaneseHead + path() + u'\n' + japaneseReason},
        {"English", 1, englishHead + path() + u'\n' + englishReason},
    };
    // A FIFO is not a regular file, so the access does not read it and refuses to overwrite it.
    makeFifo(path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageRecorder boxes;
        {
            const SettingsSession session;
            if (c.langFlag)
                setSettingsLanguage(*c.langFlag);
            SettingsAccess access;
            access.write(MemoPanel::Width, 300);
            EXPECT_FALSE(access.finish());
        }
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_EQ(boxes.texts.at(0), c.text);
    }
}

// The box of a write refused for its size speaks both languages while the window has not
// told its language, and that language alone once it has; it says what the file holds.
TEST_F(SettingsAccessTest, TheBoxOfAWriteRefusedForItsSizeSpeaksTheLanguageOnceItIsKnown)
{
    const QString head =
        u"設定ファイルが次の起動で読み込めない大きさになるため、書き込みません："_s;
    const QString headEn = u"The settings file would grow too large for the next start to read, "
                           u"so it is not written:"_s;
    const QString asFound = u"ファイルは起動したときのままで、設定の変更は保存されません。"_s;
    const QString asFoundEn = u"The file stays as it was when the program started, and changes "
                              u"to the settings will not be kept."_s;
    const QString noFile = u"設定ファイルは作られず、設定の変更は保存されません。"_s;
    const QString noFileEn =
        u"No settings file is made, and changes to the settings will not be kept."_s;
    const auto size = [](int bytes, int bound) {
        return u"書き込むと %1 バイトになり、起動時に読み込める %2 バイトを超えます。"
               u"ファイルを手で小さくすると、また保存されます。"_s.arg(bytes)
                   .arg(bound);
    };
    const auto sizeEn = [](int bytes, int bound) {
        return u"It would hold %1 bytes, more than the %2 bytes a start reads. Once the file is "
               u"made smaller by hand, the settings are kept again."_s.arg(bytes)
                   .arg(bound);
    };
    // The original is 17 bytes. Adding a blank line, [MemoPanel] with its newline (12 bytes) and
    // Width=300 with its newline (10 bytes) makes 40, and the section alone makes 22.
    const QByteArray original = "[MForm]\nLang=ENU\n";
    // The file with "[MemoPanel]\nWidth=300\n" added after a blank line, or alone.
    const int grown = 40;
    const int alone = 22;
    struct Case {
        const char* name;
        bool fileThere;
        std::optional<int> lang;
        QString text;
    };
    const Case cases[] = {
        {"before the language is known", true, std::nullopt,
         head + u'\n' + headEn + u'\n' + path() + u'\n' + asFound + u'\n' + asFoundEn + u'\n' +
             size(grown, 17) + u'\n' + sizeEn(grown, 17)},
        {"in Japanese", true, 0, head + u'\n' + path() + u'\n' + asFound + u'\n' + size(grown, 17)},
        {"in English", true, 1,
         headEn + u'\n' + path() + u'\n' + asFoundEn + u'\n' + sizeEn(grown, 17)},
        {"with no file there", false, 1,
         headEn + u'\n' + path() + u'\n' + noFileEn + u'\n' + sizeEn(alone, 17)},
        {"with no file there, in Japanese", false, 0,
         head + u'\n' + path() + u'\n' + noFile + u'\n' + size(alone, 17)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path());
        if (c.fileThere)
            putFile(original);
        MessageRecorder boxes;
        {
            // The session is given the original's 17 bytes as the size a start reads, so any
            // growth is refused.
            const SettingsSession session(original.size());
            if (c.lang)
                setSettingsLanguage(*c.lang);
            SettingsAccess access;
            access.write(MemoPanel::Width, 300);
            EXPECT_FALSE(access.finish());
        }
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_EQ(boxes.texts.at(0), c.text);
        // A refused write leaves the file as it was found, or still absent.
        EXPECT_EQ(fileBytes(), c.fileThere ? original : QByteArray());
    }
}
