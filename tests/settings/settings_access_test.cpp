// Tests of settings file access: encodings, unknown keys kept, failed writes and pending writes.
#include "settings/settings_access.h"

#include "platform/app_paths.h"
#include "platform/text_codec.h"

#include "support/file_size_limit.h"
#include "support/temp_ini.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace settings;

namespace {

using SettingsAccessTest = TempIniTest;

} // namespace

TEST_F(SettingsAccessTest, JapaneseTextRoundTripsInEveryEncoding)
{
    for (TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Utf8Bom, TextEncoding::Utf16LE,
                                  TextEncoding::Utf16BE, TextEncoding::ShiftJis}) {
        SCOPED_TRACE(int(encoding));
        putFile(encodeText(u"[FindInFiles]\r\nInputEditText=図形\r\n"_s, encoding));
        {
            SettingsAccess access;
            EXPECT_EQ(access.read(FindInFiles::InputEditText), u"図形"_s);
            access.write(FindInFiles::FractionFilenameEditText, u"演習問題"_s);
            access.write(InOutMacro::IN_EditText, u"ｶﾀｶﾅ①"_s);
            ASSERT_TRUE(access.finish()) << access.lastError().toStdString();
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
    putFile("; kept\n[Mine]\nanswer=42\n[MemoPanel]\nWidth=300\nHeight=10\n[Memo->Font]\n"
            "Charset=128\n");
    {
        SettingsAccess access;
        access.write(MemoPanel::Width, 600);
        access.write(MemoFont::Size, 12);
        ASSERT_TRUE(access.finish());
    }
    EXPECT_EQ(fileBytes().toStdString(), "; kept\n\n[Mine]\nanswer=42\n\n"
                                         "[MemoPanel]\nWidth=600\nHeight=10\n\n"
                                         "[Memo->Font]\nCharset=128\nSize=12\n");
}

TEST_F(SettingsAccessTest, FailedWriteKeepsTheOldFileAndReturnsFalse)
{
    const QByteArray old = "[MemoPanel]\nWidth=300\n";
    putFile(old);
    SettingsAccess access;
    access.write(InOutMacro::IN_EditText, QString(200, u'x'));
    {
        const FileSizeLimit limit(64);
        EXPECT_FALSE(access.finish());
    }
    EXPECT_FALSE(access.lastError().isEmpty());
    EXPECT_EQ(fileBytes(), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"vorkenta.ini"_s});
}

TEST_F(SettingsAccessTest, FailedWriteWhereNoFolderCanBeReturnsFalse)
{
    putFile("a file, not a folder");
    setProgramIniPath(path() + u"/vorkenta.ini"_s);
    SettingsAccess access;
    access.write(MemoPanel::Width, 300);
    EXPECT_FALSE(access.finish());
    EXPECT_EQ(fileBytes(), "a file, not a folder");
}

TEST_F(SettingsAccessTest, AccessesWritingDifferentSectionsBothSurvive)
{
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
        EXPECT_EQ(access.read(SpeedTrackBar::Position), 5);
        EXPECT_TRUE(access.finish());
    }
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(SettingsAccessTest, PendingWritesReachTheFileWhenTheAccessEnds)
{
    {
        SettingsAccess access;
        access.write(TimeGoesBack::bRBonFlag, false);
    }
    EXPECT_EQ(fileBytes(), "[TimeGoesBack]\nbRBonFlag=0\n");
}
