// Tests of the in-memory settings file: values, names, comments, line endings, encodings, failures.
#include "platform/mem_ini_file.h"

#include "platform/text_codec.h"

#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/special_files.h"
#include "support/temp_ini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <random>

using namespace Qt::StringLiterals;

namespace {

using MemIniFileTest = TempIniTest;

} // namespace

TEST_F(MemIniFileTest, MissingFileIsEmptyAndBecomesPlainUtf8)
{
    MemIniFile ini(path());
    EXPECT_FALSE(ini.SectionExists(u"MForm"_s));
    EXPECT_EQ(ini.ReadString(u"MForm"_s, u"Lang"_s, u"def"_s), u"def"_s);
    EXPECT_TRUE(ini.lastError().isEmpty());

    ini.WriteString(u"FindInFiles"_s, u"InputEditText"_s, u"図形"_s);
    ASSERT_TRUE(ini.UpdateFile()) << ini.lastError().english.toStdString();
    EXPECT_EQ(fileText(), "[FindInFiles]\nInputEditText=図形\n");
}

TEST_F(MemIniFileTest, IntegersAreDecimalOrHexadecimal32BitPatterns)
{
    struct Case {
        const char* name;
        const char* stored; // nullptr: no such key
        int expected;
    };
    const int def = 7;
    const Case cases[] = {
        {"decimal", "42", 42},
        {"negative decimal", "-16777211", -16777211},
        {"plus sign", "+5", 5},
        {"lowest 32-bit number", "-2147483648", INT_MIN},
        {"highest 32-bit number", "2147483647", INT_MAX},
        {"decimal above 32 bits", "2147483648", def},
        {"decimal below 32 bits", "-2147483649", def},
        {"hexadecimal", "0x1F", 31},
        {"hexadecimal with capital X", "0XfF", 255},
        {"hexadecimal all ones is -1", "0xFFFFFFFF", -1},
        {"hexadecimal sign bit", "0x80000000", INT_MIN},
        {"leading zeros do not count as digits", "0x000000001", 1},
        {"hexadecimal past 32 bits", "0x100000000", def},
        {"0x alone is no number", "0x", def},
        {"bad hexadecimal digit", "0x1G", def},
        {"empty text", "", def},
        {"words", "wide", def},
        {"trailing garbage", "12px", def},
        {"fraction", "1.5", def},
        {"sign alone", "-", def},
        {"blanks around the value", "  12  ", 12},
        {"missing key", nullptr, def},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        putFile(c.stored ? "[S]\nk=" + QByteArray(c.stored) + "\n" : QByteArray("[S]\n"));
        const MemIniFile ini(path());
        EXPECT_EQ(ini.ReadInteger(u"S"_s, u"K"_s, def), c.expected);
    }
}

TEST_F(MemIniFileTest, BooleansAreIntegersWrittenAsOneOrZero)
{
    putFile("[S]\nzero=0\none=1\nminus=-3\nword=yes\n");
    {
        const MemIniFile ini(path());
        EXPECT_FALSE(ini.ReadBool(u"S"_s, u"zero"_s, true));
        EXPECT_TRUE(ini.ReadBool(u"S"_s, u"one"_s, false));
        EXPECT_TRUE(ini.ReadBool(u"S"_s, u"minus"_s, false));
        EXPECT_TRUE(ini.ReadBool(u"S"_s, u"word"_s, true));
        EXPECT_FALSE(ini.ReadBool(u"S"_s, u"word"_s, false));
        EXPECT_TRUE(ini.ReadBool(u"S"_s, u"missing"_s, true));
    }
    MemIniFile ini(path());
    ini.WriteBool(u"S"_s, u"zero"_s, true);
    ini.WriteBool(u"S"_s, u"one"_s, false);
    ini.WriteInteger(u"S"_s, u"minus"_s, -16777211);
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(fileText(), "[S]\nzero=1\none=0\nminus=-16777211\nword=yes\n");
}

TEST_F(MemIniFileTest, NamesWithPunctuationRoundTripExactly)
{
    {
        MemIniFile ini(path());
        ini.WriteString(u"MForm"_s, u"Note1:"_s, u"Select 0:QueryPerformanceCounter"_s);
        ini.WriteString(u"Last"_s, u"Date Time"_s, u"1/2/24 3:04 PM"_s);
        ini.WriteInteger(u"Memo->Font"_s, u"Size"_s, 14);
        ini.WriteString(u"System"_s, u"Lang(Console)"_s, u"JPN(Console)"_s);
        ini.WriteString(u"RegMryIniSetForm"_s, u"MryValEdit->Text"_s, u"0xAAAA"_s);
        ASSERT_TRUE(ini.UpdateFile());
    }
    EXPECT_EQ(fileText(), "[MForm]\nNote1:=Select 0:QueryPerformanceCounter\n\n"
                          "[Last]\nDate Time=1/2/24 3:04 PM\n\n"
                          "[Memo->Font]\nSize=14\n\n"
                          "[System]\nLang(Console)=JPN(Console)\n\n"
                          "[RegMryIniSetForm]\nMryValEdit->Text=0xAAAA\n");
    const MemIniFile ini(path());
    EXPECT_EQ(ini.ReadString(u"MForm"_s, u"Note1:"_s, {}), u"Select 0:QueryPerformanceCounter"_s);
    EXPECT_EQ(ini.ReadString(u"Last"_s, u"Date Time"_s, {}), u"1/2/24 3:04 PM"_s);
    EXPECT_EQ(ini.ReadInteger(u"Memo->Font"_s, u"Size"_s, 0), 14);
    EXPECT_EQ(ini.ReadString(u"System"_s, u"Lang(Console)"_s, {}), u"JPN(Console)"_s);
    EXPECT_EQ(ini.ReadString(u"RegMryIniSetForm"_s, u"MryValEdit->Text"_s, {}), u"0xAAAA"_s);
}

TEST_F(MemIniFileTest, NamesMatchWithoutCaseAndKeepTheirSpellingAndOrder)
{
    putFile("[MForm]\nLang=JPN\nMemo=1\n[Memo]\nColor=5\n");
    MemIniFile ini(path());
    EXPECT_EQ(ini.ReadString(u"mform"_s, u"LANG"_s, {}), u"JPN"_s);
    ini.WriteString(u"MFORM"_s, u"lang"_s, u"ENU"_s);
    ini.WriteInteger(u"mForm"_s, u"TimeFunction"_s, 1);
    ini.WriteInteger(u"OpenMenu2"_s, u"MaxItemNr"_s, 9);
    ini.WriteInteger(u"memo"_s, u"SelectedSelMode"_s, 1);
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(fileText(), "[MForm]\nLang=ENU\nMemo=1\nTimeFunction=1\n\n"
                          "[Memo]\nColor=5\nSelectedSelMode=1\n\n"
                          "[OpenMenu2]\nMaxItemNr=9\n");
}

TEST_F(MemIniFileTest, CommentsAndUntouchedEntriesSurviveAWrite)
{
    putFile("; written by hand\n\n[Unknown]\n; about a\na=1\n[MForm]\nLang=JPN\n"
            "; the end\n# really\n");
    MemIniFile ini(path());
    ini.WriteString(u"MForm"_s, u"Lang"_s, u"ENU"_s);
    ASSERT_TRUE(ini.UpdateFile());
    const QString text = QString::fromUtf8(fileBytes());
    for (const QString& line : {u"; written by hand"_s, u"[Unknown]"_s, u"; about a"_s, u"a=1"_s,
                                u"[MForm]"_s, u"Lang=ENU"_s, u"; the end"_s, u"# really"_s}) {
        SCOPED_TRACE(line.toStdString());
        EXPECT_TRUE(text.contains(line + u'\n'));
    }
    EXPECT_TRUE(text.endsWith(u"Lang=ENU\n; the end\n# really\n"_s));
}

TEST_F(MemIniFileTest, FileOfCommentsAloneKeepsThemOnTop)
{
    putFile("; settings of the CASL II trainer");
    MemIniFile ini(path());
    ini.WriteInteger(u"MemoPanel"_s, u"Width"_s, 500);
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(fileText(), "; settings of the CASL II trainer\n[MemoPanel]\nWidth=500\n");
}

TEST_F(MemIniFileTest, CrlfFileStaysCrlf)
{
    putFile("[MForm]\r\nLang=JPN\r\n");
    MemIniFile ini(path());
    ini.WriteString(u"MForm"_s, u"Memo"_s, u"1"_s);
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(fileText(), "[MForm]\r\nLang=JPN\r\nMemo=1\r\n");
}

// Each line a write leaves as it was keeps its own line end, in every encoding; a line written
// takes the end of the line it stands for, and a new one the file's first.
TEST_F(MemIniFileTest, UnchangedLinesKeepTheirLineEnds)
{
    const QString lines[] = {u"[Recent]"_s, u"File1=a.cas"_s, u"File2=b.cas"_s, QString(),
                             u"; 値 note"_s, u"[MForm]"_s, u"Lang=JPN"_s, u"Top=3"_s};
    const char* const ends[] = {"\r\n", "\n", "\r\n", "\n", "\n", "\r\n", "\r\n", "\n"};
    const auto file = [&](const QString& lang, TextEncoding encoding) {
        QByteArray out = encodeText(QString(), encoding);
        for (std::size_t i = 0; i < std::size(lines); ++i)
            out += encodeBody((i == 6 ? u"Lang="_s + lang : lines[i]) +
                                  QString::fromLatin1(ends[i]),
                              encoding);
        return out;
    };
    for (const TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Utf8Bom,
                                        TextEncoding::ShiftJis, TextEncoding::Utf16LE}) {
        SCOPED_TRACE(int(encoding));
        putFile(file(u"JPN"_s, encoding));
        {
            MemIniFile ini(path());
            ini.WriteString(u"MForm"_s, u"Lang"_s, u"ENU"_s);
            ASSERT_TRUE(ini.UpdateFile()) << ini.lastError().english.toStdString();
        }
        EXPECT_EQ(fileBytes().toHex(' ').toStdString(),
                  file(u"ENU"_s, encoding).toHex(' ').toStdString());
    }
}

TEST_F(MemIniFileTest, ShiftJisFileTakesUtf8RatherThanLoseACharacter)
{
    putFile(encodeText(u"[FindInFiles]\nInputEditText=図形\n"_s, TextEncoding::ShiftJis));
    {
        MemIniFile ini(path());
        ini.WriteString(u"FindInFiles"_s, u"InputEditText"_s, u"図形\u301C"_s);
        ASSERT_TRUE(ini.UpdateFile());
    }
    EXPECT_EQ(decodeText(fileBytes()).encoding, TextEncoding::Utf8);
    const MemIniFile ini(path());
    EXPECT_EQ(ini.ReadString(u"FindInFiles"_s, u"InputEditText"_s, {}), u"図形\u301C"_s);
}

// A Shift_JIS file keeps the bytes of every line a write leaves as it was: 髙 in its IBM code
// beside its NEC-selected one, ¬ in its JIS code beside its NEC-selected one, and IBM codes
// alone, which the code page's converter writes in other codes; a key written keeps the codes
// its own line held. (The blank line between sections is the writer's own.)
TEST_F(MemIniFileTest, ShiftJisFileKeepsTheBytesOfLinesNotWritten)
{
    const QByteArray notes = "[Notes]\r\nA=\xfb\xfc\x8b\xb4\r\nB=\xee\xe0\x8b\xb4\r\n"
                             "C=\x81\xca \xee\xf9\r\nD=\xfa\x4a\x87\x9a\xfa\x58\r\n";
    putFile("[MForm]\r\nLang=JPN\r\nNote=\xfb\xfc\r\n" + notes);
    {
        MemIniFile ini(path());
        ini.WriteString(u"MForm"_s, u"Lang"_s, u"ENG"_s);
        ini.WriteString(u"MForm"_s, u"Note"_s, u"髙髙"_s);
        ASSERT_TRUE(ini.UpdateFile());
    }
    EXPECT_EQ(fileBytes().toHex(' ').toStdString(),
              ("[MForm]\r\nLang=ENG\r\nNote=\xfb\xfc\xfb\xfc\r\n\r\n" + notes)
                  .toHex(' ')
                  .toStdString());
}

TEST_F(MemIniFileTest, LineBreakInAValueCannotMakeAnotherKey)
{
    {
        MemIniFile ini(path());
        ini.WriteString(u"InOutMacro"_s, u"IN_EditText"_s, u"a\r\n[Evil]\nb=1"_s);
        ASSERT_TRUE(ini.UpdateFile());
    }
    const MemIniFile ini(path());
    EXPECT_EQ(ini.ReadString(u"InOutMacro"_s, u"IN_EditText"_s, {}), u"a [Evil] b=1"_s);
    EXPECT_FALSE(ini.SectionExists(u"Evil"_s));
}

// A string value comes back as it was written, blanks at its ends and quotes included, and
// each is stored as plainly as that allows.
TEST_F(MemIniFileTest, StringValuesKeepTheirBlanksAndQuotes)
{
    struct Case {
        const char* name;
        QString value;
        const char* stored;
    };
    const Case cases[] = {
        {"blanks at both ends", u"  Copy "_s, "\"  Copy \""},
        {"a leading tab", u"\tLD"_s, "\"\tLD\""},
        {"a trailing blank", u"図形 "_s, "\"図形 \""},
        {"blanks alone", u"   "_s, "\"   \""},
        {"in quotes", u"\"Copy\""_s, "\"\"Copy\"\""},
        {"in quotes with blanks inside", u"\" a \""_s, "\"\" a \"\""},
        {"two quotes", u"\"\""_s, "\"\"\"\""},
        {"one quote", u"\""_s, "\""},
        {"a quote at one end", u"\"a"_s, "\"a"},
        {"blanks inside only", u"a  b"_s, "a  b"},
        {"an ideographic blank at the ends", u"\u3000a\u3000"_s, "\u3000a\u3000"},
        {"empty", QString(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path());
        {
            MemIniFile ini(path());
            ini.WriteString(u"FindInFiles"_s, u"InputEditText"_s, c.value);
            ASSERT_TRUE(ini.UpdateFile());
        }
        EXPECT_EQ(fileText(), "[FindInFiles]\nInputEditText=" + std::string(c.stored) + "\n");
        const MemIniFile ini(path());
        EXPECT_EQ(ini.ReadString(u"FindInFiles"_s, u"InputEditText"_s, u"def"_s), c.value);
    }
}

// A file written before values were quoted reads as it did: its values were trimmed, and
// quotes with no blank just inside them stay part of the value.
TEST_F(MemIniFileTest, EarlierFilesReadAsBefore)
{
    putFile("[S]\na=  Copy \nb=\"図形\"\nc=\"\nd=\"a\" \"b\"\ne= \"x\" \nf=0x10\ng= 12 \n");
    const MemIniFile ini(path());
    EXPECT_EQ(ini.ReadString(u"S"_s, u"a"_s, {}), u"Copy"_s);
    EXPECT_EQ(ini.ReadString(u"S"_s, u"b"_s, {}), u"\"図形\""_s);
    EXPECT_EQ(ini.ReadString(u"S"_s, u"c"_s, {}), u"\""_s);
    EXPECT_EQ(ini.ReadString(u"S"_s, u"d"_s, {}), u"\"a\" \"b\""_s);
    EXPECT_EQ(ini.ReadString(u"S"_s, u"e"_s, {}), u"\"x\""_s);
    EXPECT_EQ(ini.ReadInteger(u"S"_s, u"f"_s, 0), 16);
    EXPECT_EQ(ini.ReadInteger(u"S"_s, u"g"_s, 0), 12);
}

// The settings file reached through a chain of links is written at the chain's end, and the
// links stay links.
TEST_F(MemIniFileTest, SettingsReachedThroughLinksAreWrittenAtTheEndOfTheChain)
{
    QTemporaryDir real;
    const QString end = real.filePath(u"vorkenta.ini"_s);
    const QString middle = dir.filePath(u"middle.ini"_s);
    {
        QFile file(end);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[MemoPanel]\nWidth=300\n");
    }
    ASSERT_TRUE(QFile::link(end, middle));
    ASSERT_TRUE(QFile::link(u"middle.ini"_s, path()));
    {
        MemIniFile ini(path());
        ini.WriteInteger(u"MemoPanel"_s, u"Width"_s, 400);
        ASSERT_TRUE(ini.UpdateFile()) << ini.lastError().english.toStdString();
    }
    EXPECT_TRUE(QFileInfo(path()).isSymLink());
    EXPECT_TRUE(QFileInfo(middle).isSymLink());
    QFile file(end);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "[MemoPanel]\nWidth=400\n");
}

TEST_F(MemIniFileTest, SectionsAndKeysCanBeListedAndDeleted)
{
    putFile("[OpenMenuItems]\n0=/a\n2=/c\n1=/b\nx=\n[Empty]\n[Other]\nk=v\n");
    MemIniFile ini(path());
    EXPECT_EQ(ini.ReadSection(u"openmenuitems"_s), (QStringList{u"0"_s, u"2"_s, u"1"_s, u"x"_s}));
    EXPECT_TRUE(ini.ValueExists(u"OpenMenuItems"_s, u"x"_s));
    EXPECT_EQ(ini.ReadString(u"OpenMenuItems"_s, u"x"_s, u"def"_s), QString());
    EXPECT_FALSE(ini.SectionExists(u"Empty"_s));

    ini.DeleteKey(u"OpenMenuItems"_s, u"2"_s);
    ini.EraseSection(u"Other"_s);
    EXPECT_FALSE(ini.ValueExists(u"OpenMenuItems"_s, u"2"_s));
    EXPECT_FALSE(ini.SectionExists(u"Other"_s));
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(fileText(), "[OpenMenuItems]\n0=/a\n1=/b\nx=\n\n[Empty]\n");
}

TEST_F(MemIniFileTest, WriteThatFailsReturnsFalseWithAReason)
{
    putFile("not a folder");
    MemIniFile ini(path() + u"/vorkenta.ini"_s);
    ini.WriteInteger(u"MemoPanel"_s, u"Width"_s, 500);
    EXPECT_FALSE(ini.UpdateFile());
    EXPECT_FALSE(ini.lastError().isEmpty());
    EXPECT_EQ(fileText(), "not a folder");
}

TEST_F(MemIniFileTest, FileThatCannotBeReadIsNeverOverwritten)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"vorkenta.ini"_s));
    MemIniFile ini(path());
    EXPECT_FALSE(ini.lastError().isEmpty());
    ini.WriteInteger(u"MemoPanel"_s, u"Width"_s, 500);
    EXPECT_FALSE(ini.UpdateFile());
    EXPECT_TRUE(QFileInfo(path()).isDir());
}

// Only a regular file is read: a FIFO in the file's place would keep the start waiting for
// good, a device would fill the memory, and a file of gigabytes is no settings file. None of
// them is read or overwritten, and the reason is given.
TEST_F(MemIniFileTest, AnythingButARegularFileOfSettingsIsNeitherReadNorOverwritten)
{
    for (const SpecialFile& c : fifoDeviceAndHugeFile()) {
        SCOPED_TRACE(c.name);
        QFile::remove(path());
        c.make(path());
        const IniFileTraffic before = iniFileTraffic();
        MemIniFile ini(path());
        EXPECT_FALSE(ini.readError().isEmpty());
        EXPECT_EQ(ini.ReadInteger(u"MemoPanel"_s, u"Width"_s, 500), 500);
        ini.WriteInteger(u"MemoPanel"_s, u"Width"_s, 300);
        EXPECT_FALSE(ini.UpdateFile());
        EXPECT_EQ(iniFileTraffic().writes, before.writes);
        EXPECT_EQ(fileType(path()), c.type);
        EXPECT_EQ(QFileInfo(path()).size(), c.type == S_IFREG ? kHugeFileBytes : 0);
    }
}

// The file is written when the copy changed, or to make a missing file; a copy that still
// holds what the file holds is not written again.
TEST_F(MemIniFileTest, OnlyAChangedCopyOrAMissingFileIsWritten)
{
    struct Step {
        const char* name;
        std::function<void(MemIniFile&)> change;
        bool written;
    };
    const Step steps[] = {
        {"nothing changed", [](MemIniFile&) {}, false},
        {"the value it holds written again",
         [](MemIniFile& ini) { ini.WriteInteger(u"memopanel"_s, u"WIDTH"_s, 300); }, false},
        {"a key deleted that is not there",
         [](MemIniFile& ini) { ini.DeleteKey(u"MemoPanel"_s, u"Height"_s); }, false},
        {"a section erased that is not there",
         [](MemIniFile& ini) { ini.EraseSection(u"Nowhere"_s); }, false},
        {"another value",
         [](MemIniFile& ini) { ini.WriteInteger(u"MemoPanel"_s, u"Width"_s, 301); }, true},
        {"a new key", [](MemIniFile& ini) { ini.WriteBool(u"Memo"_s, u"TabKeyInUse"_s, true); },
         true},
        {"a key deleted", [](MemIniFile& ini) { ini.DeleteKey(u"Memo"_s, u"Color"_s); }, true},
        {"a section erased", [](MemIniFile& ini) { ini.EraseSection(u"Memo"_s); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        putFile("[MemoPanel]\nWidth=300\n[Memo]\nColor=5\n");
        MemIniFile ini(path());
        step.change(ini);
        const IniFileTraffic before = iniFileTraffic();
        ASSERT_TRUE(ini.UpdateFile());
        EXPECT_EQ(iniFileTraffic().writes - before.writes, step.written ? 1 : 0);
        // Written once, the copy is what the file holds.
        ASSERT_TRUE(ini.UpdateFile());
        EXPECT_EQ(iniFileTraffic().writes - before.writes, step.written ? 1 : 0);
    }
    QFile::remove(path());
    MemIniFile missing(path());
    ASSERT_TRUE(missing.UpdateFile());
    EXPECT_TRUE(QFileInfo(path()).isFile());
}

// A hand-written pair of quotes with nothing between them is an empty text; a text of two
// quote characters is still written and read as one.
TEST_F(MemIniFileTest, APairOfQuotesAloneIsAnEmptyText)
{
    putFile("[InOutMacro]\nIN_EditText=\"\"\nQuoted=\"\"\"\"\n");
    MemIniFile ini(path());
    EXPECT_EQ(ini.ReadString(u"InOutMacro"_s, u"IN_EditText"_s, u"Vorkenta"_s), QString());
    EXPECT_EQ(ini.ReadString(u"InOutMacro"_s, u"Quoted"_s, {}), u"\"\""_s);
    // Written back as read, the file is left as it was.
    ini.WriteString(u"InOutMacro"_s, u"IN_EditText"_s, QString());
    ini.WriteString(u"InOutMacro"_s, u"Quoted"_s, u"\"\""_s);
    const IniFileTraffic before = iniFileTraffic();
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(iniFileTraffic().writes, before.writes);
}

// A line the reader cannot take (a NUL byte in it, or no key before an equals sign) is left
// out alone: every line after it is read. The file is written again only after a copy of it
// as it was is kept beside it, under a name of its own that no file there had.
TEST_F(MemIniFileTest, ALineThatCannotBeReadIsLeftOutAloneAndTheFileIsKeptBeforeAWrite)
{
    const QByteArray original = "[Last]\nFileName=/home/a/SRC/one.txt\nDate Time=1/2/24" +
                                QByteArray(1, '\0') +
                                "3:04 PM\n[InOutMacro]\nIN_EditText=Hello\n"
                                "a note without a key\n[Memo->Font]\nSize=20\n";
    ASSERT_EQ(original.count('\0'), 1);
    putFile(original);
    {
        QFile user(path() + u".bak"_s);
        ASSERT_TRUE(user.open(QIODevice::WriteOnly));
        user.write("the user's own");
    }
    MemIniFile ini(path());
    EXPECT_TRUE(ini.readError().isEmpty());
    EXPECT_EQ(ini.unreadLines(), (QList<int>{3, 6}));
    EXPECT_EQ(ini.ReadString(u"Last"_s, u"FileName"_s, {}), u"/home/a/SRC/one.txt"_s);
    EXPECT_FALSE(ini.ValueExists(u"Last"_s, u"Date Time"_s));
    EXPECT_EQ(ini.ReadString(u"InOutMacro"_s, u"IN_EditText"_s, u"Vorkenta"_s), u"Hello"_s);
    EXPECT_EQ(ini.ReadInteger(u"Memo->Font"_s, u"Size"_s, 14), 20);
    EXPECT_TRUE(ini.keptCopyPath().isEmpty());

    // Nothing changed, yet the file differs from what is read: it is written, after the copy.
    ASSERT_TRUE(ini.UpdateFile()) << ini.lastError().english.toStdString();
    EXPECT_EQ(ini.keptCopyPath(), path() + u".bak2"_s);
    QFile kept(ini.keptCopyPath());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), original);
    QFile user(path() + u".bak"_s);
    ASSERT_TRUE(user.open(QIODevice::ReadOnly));
    EXPECT_EQ(user.readAll(), "the user's own");
    EXPECT_EQ(fileText(),
              "[Last]\nFileName=/home/a/SRC/one.txt\n\n[InOutMacro]\nIN_EditText=Hello\n"
              "\n[Memo->Font]\nSize=20\n");
    // One copy is enough.
    ini.WriteInteger(u"Memo->Font"_s, u"Size"_s, 22);
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

namespace {

// A file with lines the reader cannot take, the lines it names and, per section, the value of
// its key k: an empty value for none.
struct UnreadLinesCase {
    const char* name;
    QByteArray text;
    QList<int> unread;
    QList<std::pair<QString, QString>> values;
};

} // namespace

// Where a damaged line or a line break of any kind may stand: the keys under a heading that
// cannot be read (text after its bracket included, which a write would drop) are left out
// with it up to the next heading that can, and never read as keys of another section, before
// or after writing; a comment is no heading; lines are numbered as CR, LF and CR LF each end
// one.
TEST_F(MemIniFileTest, KeysUnderAHeadingThatCannotBeReadLandInNoOtherSection)
{
    const QByteArray nul(1, '\0');
    const UnreadLinesCase cases[] = {
        {"NUL in a heading",
         "[A]\nk=1\n[B" + nul + "]\nk=2\n[C]\nk=3\n",
         {3, 4},
         {{u"A"_s, u"1"_s}, {u"B"_s, {}}, {u"C"_s, u"3"_s}}},
        {"first line", "[A\nk=2\n[C]\nk=3\n", {1, 2}, {{QString(), {}}, {u"C"_s, u"3"_s}}},
        {"last line, no break", "[A]\nk=1\n[B", {3}, {{u"A"_s, u"1"_s}}},
        {"two in a row",
         "[A]\nk=1\n[B\n" + nul + "[C]\nk=2\n[D]\nk=4",
         {3, 4, 5},
         {{u"A"_s, u"1"_s}, {u"D"_s, u"4"_s}}},
        {"blank and comment under it",
         "[A]\nk=1\n[B\n\n; note\nk=2\n[C]\nk=3\n",
         {3, 5, 6},
         {{u"A"_s, u"1"_s}, {u"C"_s, u"3"_s}}},
        {"comment ending in a bracket",
         "[A]\n; see [B]" + nul + "\nk=2\n",
         {2},
         {{u"A"_s, u"2"_s}}},
        {"mark before a heading",
         "[A]\nk=1\n \xEF\xBB\xBF[B]\nk=2\n",
         {},
         {{u"A"_s, u"1"_s}, {u"B"_s, u"2"_s}}},
        {"CR", "[A]\rk=1\rjunk\r[B\rk=2\r", {3, 4, 5}, {{u"A"_s, u"1"_s}}},
        {"CR CR LF",
         "[A]\r\r\nk=1\r\r\njunk\r\r\n[B]\r\nk=2",
         {5},
         {{u"A"_s, u"1"_s}, {u"B"_s, u"2"_s}}},
        {"text after the bracket",
         "[A]\nk=1\n[B]k=3\nk=2\n[C]\nk=4\n",
         {3, 4},
         {{u"A"_s, u"1"_s}, {u"B"_s, {}}, {u"C"_s, u"4"_s}}},
        {"comment after the bracket",
         "[A]\nk=1\n[B] ; note\nk=2\n",
         {3, 4},
         {{u"A"_s, u"1"_s}, {u"B"_s, {}}}},
        {"second bracket", "[A]]\nk=2\n[C]\nk=3\n", {1, 2}, {{u"A"_s, {}}, {u"C"_s, u"3"_s}}},
        {"blanks after the bracket",
         "[A]\nk=1\n[B] \t\nk=2\n",
         {},
         {{u"A"_s, u"1"_s}, {u"B"_s, u"2"_s}}},
    };
    for (const UnreadLinesCase& c : cases) {
        SCOPED_TRACE(c.name);
        putFile(c.text);
        QFile::remove(path() + u".bak"_s);
        MemIniFile ini(path());
        EXPECT_EQ(ini.unreadLines(), c.unread);
        for (int pass = 0; pass < 2; ++pass) {
            const MemIniFile read(path());
            const MemIniFile& in = pass == 0 ? ini : read;
            for (const auto& [section, value] : c.values)
                EXPECT_EQ(in.ReadString(section, u"k"_s, {}), value)
                    << pass << section.toStdString();
            if (pass == 0) {
                ini.WriteString(u"Z"_s, u"k"_s, u"9"_s);
                ASSERT_TRUE(ini.UpdateFile()) << ini.lastError().english.toStdString();
            }
        }
    }
}

// A file with a line the reader cannot take that then cannot be written (a full disk here) is
// kept beside it once: each later start finds that copy holding the file as it is and makes no
// other, and the file itself stays as it was.
TEST_F(MemIniFileTest, AFileThatCannotBeWrittenIsKeptBesideItOnceOverStarts)
{
    const QByteArray original = "[Memo]\na note without a key\nColor=5\n";
    putFile(original);
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        MemIniFile ini(path());
        ASSERT_EQ(ini.unreadLines(), QList<int>{2});
        ini.WriteString(u"InOutMacro"_s, u"IN_EditText"_s, QString(400, u'x'));
        bool written = true;
        {
            const FileSizeLimit full(200);
            written = ini.UpdateFile();
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(ini.keptCopyPath(), path() + u".bak"_s);
    }
    EXPECT_EQ(fileBytes(), original);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{u"vorkenta.ini"_s, u"vorkenta.ini.bak"_s}));
}

// A UTF-8 file with a stray byte, or a comment in Shift_JIS, is read as UTF-8: every value
// comes back byte for byte, and the bytes that are no UTF-8 stay where they are. A value that
// holds such a byte reads with U+FFFD in its place and, written back as read, keeps its bytes.
TEST_F(MemIniFileTest, StrayBytesInAUtf8FileStayWhereTheyAreAndTheValuesAreUtf8)
{
    const QByteArray sjisComment =
        "; " + encodeText(u"先生のメモ：図形テストを探す"_s, TextEncoding::ShiftJis) + "\n";
    const QByteArray original = "; \xFF stray\n" + sjisComment +
                                u"[FindInFiles]\nInputEditText=図形テスト\n"_s.toUtf8() +
                                "FractionFilenameEditText=Exam\xFF"
                                "2018\n" +
                                u"[InOutMacro]\nIN_EditText=あいう\n"_s.toUtf8();
    putFile(original);
    {
        MemIniFile ini(path());
        EXPECT_EQ(ini.ReadString(u"FindInFiles"_s, u"InputEditText"_s, {}), u"図形テスト"_s);
        EXPECT_EQ(ini.ReadString(u"InOutMacro"_s, u"IN_EditText"_s, {}), u"あいう"_s);
        const QString stray = ini.ReadString(u"FindInFiles"_s, u"FractionFilenameEditText"_s, {});
        EXPECT_EQ(stray, u"Exam\uFFFD2018"_s);
        ini.WriteString(u"FindInFiles"_s, u"FractionFilenameEditText"_s, stray);
        ini.WriteString(u"InOutMacro"_s, u"IN_EditText"_s, u"あいう"_s);
        ini.WriteInteger(u"Memo->Font"_s, u"Size"_s, 20);
        ASSERT_TRUE(ini.UpdateFile());
    }
    // Line for line as it was, in the layout of sections the file is written in.
    const QByteArray written = fileBytes();
    QByteArray expected = original;
    expected.replace("\n[", "\n\n[");
    EXPECT_EQ(written, expected + "\n[Memo->Font]\nSize=20\n");
    EXPECT_EQ(decodeText(written).encoding, TextEncoding::Utf8);
}

// A file in Shift_JIS throughout is read as Shift_JIS and written back in it.
// A character the file holds in a NEC-selected code (纊, ED 40) keeps that code.
TEST_F(MemIniFileTest, AShiftJisFileStaysShiftJis)
{
    const QByteArray original =
        encodeText(u"; 先生のメモ\r\n[FindInFiles]\r\nInputEditText=図形テスト\r\n"_s,
                   TextEncoding::ShiftJis) +
        "Note=\xED\x40\r\n";
    putFile(original);
    {
        MemIniFile ini(path());
        EXPECT_EQ(ini.ReadString(u"FindInFiles"_s, u"InputEditText"_s, {}), u"図形テスト"_s);
        ini.WriteString(u"InOutMacro"_s, u"IN_EditText"_s, u"あいう"_s);
        ASSERT_TRUE(ini.UpdateFile());
    }
    const DecodedText written = decodeText(fileBytes());
    EXPECT_EQ(written.encoding, TextEncoding::ShiftJis);
    EXPECT_FALSE(written.lossy());
    for (const QString& line :
         {u"; 先生のメモ\r\n"_s, u"[FindInFiles]\r\nInputEditText=図形テスト\r\n"_s,
          u"[InOutMacro]\r\nIN_EditText=あいう\r\n"_s})
        EXPECT_TRUE(fileBytes().contains(encodeText(line, TextEncoding::ShiftJis)))
            << line.toStdString();
    EXPECT_TRUE(fileBytes().contains("Note=\xED\x40\r\n"));
}

namespace {

QByteArray sjis(const QString& text)
{
    return encodeText(text, TextEncoding::ShiftJis);
}

QByteArray utf16le(const QString& text)
{
    return encodeText(text, TextEncoding::Utf16LEUnmarked);
}

// The encoding the next reading judges the file's bytes in.
TextEncoding judged(const QByteArray& bytes)
{
    qsizetype markSize = 0;
    return wholeTextEncoding(bytes, &markSize);
}

} // namespace

// A file read by decoding it (Shift_JIS, UTF-16) whose line holds bytes the text cannot stand
// for, which a write would change: bytes that are no character, a lead byte cut off by the line
// break, a surrogate without its pair, a byte left over, or a UTF-8 line in a Shift_JIS file,
// which Shift_JIS reads as other characters. Such a line is read as one that cannot be read,
// heading rule included: the file is kept beside it before the write, which is in the file's
// own encoding with no replacement character, and reads back as it was read. A character that
// Shift_JIS has two codes for reads as itself and is no such line.
TEST_F(MemIniFileTest, LinesWhoseBytesDoNotDecodeAreLinesThatCannotBeRead)
{
    const QByteArray sjisText = sjis(u"図形テスト"_s);
    const QByteArray sjisComment = "; " + sjis(u"先生のメモ"_s) + "\r\n";
    const UnreadLinesCase cases[] = {
        {"no character in Shift_JIS",
         "[A]\r\nk=" + sjisText + "\r\nNote=\x85\x40\xEB\x40x\r\n[B]\r\nk=2\r\n",
         {3},
         {{u"A"_s, u"図形テスト"_s}, {u"B"_s, u"2"_s}}},
        {"single bytes Shift_JIS has no character for",
         "[A]\nk=" + sjisText + "\nj=\x80\xA0x\n[B]\nk=2\n",
         {3},
         {{u"A"_s, u"図形テスト"_s}, {u"B"_s, u"2"_s}}},
        {"lead byte cut off by the line break",
         "[A]\nk=" + sjisText + "\nj=\x82\n[B]\nk=" + sjisText + "\x82",
         {3, 5},
         {{u"A"_s, u"図形テスト"_s}}},
        {"heading with no character in Shift_JIS",
         "[A]\nk=" + sjisText + "\n[B\x85\x40]\nk=2\n[C]\nk=" + sjisText + "\n",
         {3, 4},
         {{u"A"_s, u"図形テスト"_s}, {u"B\uFFFD"_s, {}}, {u"C"_s, u"図形テスト"_s}}},
        {"UTF-8 line in Shift_JIS",
         sjisComment + sjisComment + "[A]\r\nk=" + u"/home/a/図形.txt"_s.toUtf8() +
             "\r\n[B]\r\nk=2\r\n",
         {4},
         {{u"A"_s, {}}, {u"B"_s, u"2"_s}}},
        {"UTF-8 line in Shift_JIS with lone CR ends",
         "; " + sjis(u"先生のメモ"_s) + "\r; " + sjis(u"先生のメモ"_s) +
             "\r\r\n[A]\rk=" + u"/home/a/図形.txt"_s.toUtf8() + "\r[B]\rk=2\r",
         {5},
         {{u"A"_s, {}}, {u"B"_s, u"2"_s}}},
        {"two codes for one character",
         "[A]\nk=\xED\x40" + sjisText + "\n[B]\nk=\xFA\x5C\n",
         {},
         {{u"A"_s, u"纊図形テスト"_s}, {u"B"_s, u"纊"_s}}},
        {"surrogate without its pair",
         utf16le(u"[A]\r\nk=図形\r\n"_s) + QByteArray("j\0=\0\x00\xD8x\0\r\0\n\0", 12) +
             utf16le(u"[B]\r\nk=2\r\n"_s),
         {3},
         {{u"A"_s, u"図形"_s}, {u"B"_s, u"2"_s}}},
        {"byte left over in UTF-16",
         "\xFE\xFF" + encodeText(u"[A]\nk=図形\n[B]\nk=2"_s, TextEncoding::Utf16BEUnmarked) + "x",
         {4},
         {{u"A"_s, u"図形"_s}, {u"B"_s, {}}}},
    };
    for (const UnreadLinesCase& c : cases) {
        SCOPED_TRACE(c.name);
        putFile(c.text);
        QFile::remove(path() + u".bak"_s);
        const TextEncoding encoding = judged(c.text);
        ASSERT_NE(encoding, TextEncoding::Utf8);
        MemIniFile ini(path());
        EXPECT_TRUE(ini.readError().isEmpty()) << ini.readError().english.toStdString();
        EXPECT_EQ(ini.unreadLines(), c.unread);
        for (const auto& [section, value] : c.values)
            EXPECT_EQ(ini.ReadString(section, u"k"_s, {}), value) << section.toStdString();
        ini.WriteString(u"Z"_s, u"k"_s, u"9"_s);
        ASSERT_TRUE(ini.UpdateFile()) << ini.lastError().english.toStdString();
        if (!c.unread.isEmpty()) {
            EXPECT_EQ(ini.keptCopyPath(), path() + u".bak"_s);
            EXPECT_EQ(bytesOf(path() + u".bak"_s), c.text);
        }
        const QByteArray written = fileBytes();
        EXPECT_EQ(judged(written), encoding);
        const DecodedText decoded = decodeText(written);
        EXPECT_FALSE(decoded.text.contains(QChar::ReplacementCharacter))
            << decoded.text.toStdString();
        EXPECT_FALSE(decoded.text.contains(QChar(0x1A))) << decoded.text.toStdString();
        const MemIniFile read(path());
        EXPECT_TRUE(read.unreadLines().isEmpty());
        for (const auto& [section, value] : c.values)
            EXPECT_EQ(read.ReadString(section, u"k"_s, {}), value) << section.toStdString();
    }
}

// What the program writes is read back in the encoding it was written in, so every value reads
// as it did: a UTF-8 file that another write would leave looking like Shift_JIS (its only sign
// of UTF-8 a mark in front of a heading, or a line of UTF-8 deleted) takes the mark at its start;
// a Shift_JIS file with a new value whose bytes would look like UTF-8 turns into UTF-8; and a
// UTF-16 file without a mark whose new values would hide its NUL bytes takes its mark.
TEST_F(MemIniFileTest, WhatIsWrittenIsReadBackInTheEncodingItWasReadIn)
{
    // Bytes that look like Shift_JIS and are no UTF-8.
    const QByteArray sjisText = sjis(u"テスト"_s);
    // Two Shift_JIS characters whose bytes are UTF-8 as well.
    const QString looksUtf8 = decodeBody("\xE3\x81\xB1", TextEncoding::ShiftJis);
    ASSERT_EQ(looksUtf8.size(), 2);
    struct Case {
        const char* name;
        QByteArray text;
        std::function<void(MemIniFile&)> change;
        // The keys to read before and after, as section and key.
        QList<std::pair<QString, QString>> keys;
        TextEncoding read;
        TextEncoding written;
    };
    const Case cases[] = {
        {"mark in front of a heading",
         "[A]\nk=1\n\xEF\xBB\xBF[B]\nNote=" + sjisText + "\n",
         [](MemIniFile& ini) { ini.WriteString(u"A"_s, u"k"_s, u"2"_s); },
         {{u"A"_s, u"k"_s}, {u"B"_s, u"Note"_s}},
         TextEncoding::Utf8,
         TextEncoding::Utf8Bom},
        {"UTF-8 line deleted",
         "[A]\nNote=" + sjisText + "\n[B]\np=" + u"/home/a/図形.txt"_s.toUtf8() + "\n",
         [](MemIniFile& ini) { ini.DeleteKey(u"B"_s, u"p"_s); },
         {{u"A"_s, u"Note"_s}, {u"B"_s, u"p"_s}},
         TextEncoding::Utf8,
         TextEncoding::Utf8Bom},
        {"UTF-8 stays UTF-8 without a mark",
         "[A]\nNote=" + sjisText + "\n[B]\np=" + u"/home/a/図形.txt"_s.toUtf8() + "\n",
         [](MemIniFile& ini) { ini.WriteString(u"B"_s, u"q"_s, u"あ"_s); },
         {{u"A"_s, u"Note"_s}, {u"B"_s, u"p"_s}, {u"B"_s, u"q"_s}},
         TextEncoding::Utf8,
         TextEncoding::Utf8},
        {"Shift_JIS value that looks like UTF-8",
         sjis(u"; 先生のメモ\n; 図形\n[A]\nk=図形\n"_s),
         [&looksUtf8](MemIniFile& ini) { ini.WriteString(u"A"_s, u"j"_s, looksUtf8); },
         {{u"A"_s, u"k"_s}, {u"A"_s, u"j"_s}},
         TextEncoding::ShiftJis,
         TextEncoding::Utf8},
        {"UTF-16 without a mark",
         utf16le(u"[A]\r\nk=1\r\n"_s),
         [](MemIniFile& ini) { ini.WriteString(u"A"_s, u"j"_s, QString(1500, u'図')); },
         {{u"A"_s, u"k"_s}, {u"A"_s, u"j"_s}},
         TextEncoding::Utf16LEUnmarked,
         TextEncoding::Utf16LE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        putFile(c.text);
        ASSERT_EQ(judged(c.text), c.read);
        MemIniFile ini(path());
        c.change(ini);
        QStringList values;
        for (const auto& [section, key] : c.keys)
            values.append(ini.ReadString(section, key, u"none"_s));
        ASSERT_TRUE(ini.UpdateFile()) << ini.lastError().english.toStdString();
        EXPECT_EQ(judged(fileBytes()), c.written);
        const MemIniFile read(path());
        EXPECT_TRUE(read.unreadLines().isEmpty());
        for (qsizetype i = 0; i < c.keys.size(); ++i)
            EXPECT_EQ(read.ReadString(c.keys[i].first, c.keys[i].second, u"none"_s), values[i])
                << c.keys[i].second.toStdString();
    }
}

namespace {

// Random settings files: headings, keys, comments, blank lines and lines the reader cannot
// take, in one of the encodings it knows and with line breaks of every kind, among which lines
// with bytes of another encoding or of none. Seeded, so every run makes the same files.
class RandomSettingsFiles {
public:
    explicit RandomSettingsFiles(unsigned seed) : rng_(seed) {}

    struct File {
        QByteArray bytes;
        // Per line, numbered from 0: a heading or a key line, readable or not. Unless the
        // reader lists it as a line it could not read, a write keeps it as the reader took it.
        QList<bool> entries;
        // The section each heading names, empty for other lines.
        QStringList headings;
        // Every key name in the file, each used once.
        QStringList keys;
    };

    static QStringList sections() { return {u"A"_s, u"B"_s, u"MForm"_s, u"図形"_s}; }

    File next()
    {
        static const TextEncoding encodings[] = {
            TextEncoding::Utf8,    TextEncoding::Utf8Bom, TextEncoding::ShiftJis,
            TextEncoding::Utf16LE, TextEncoding::Utf16BE, TextEncoding::Utf16LEUnmarked,
        };
        encoding_ = encodings[pick(std::size(encodings))];
        static const char* const breaks[] = {"\n", "\r\n", "\r"};
        // LF, CR LF or CR throughout, or LF and CR LF mixed; CR before LF would make one break
        // of two.
        const int breakStyle = pick(4);
        File file;
        file.bytes = encodeText(QString(), encoding_);
        const int count = 1 + pick(12);
        for (int i = 0; i < count; ++i) {
            QString heading;
            bool entry = false;
            QByteArray line = randomLine(&file.keys, &heading, &entry);
            file.entries.append(entry);
            file.headings.append(heading);
            file.bytes += line;
            if (i + 1 < count || pick(2) == 0)
                file.bytes +=
                    inEncoding(QString::fromLatin1(breaks[breakStyle < 3 ? breakStyle : pick(2)]));
        }
        if (isUtf16() && pick(20) == 0)
            file.bytes += 'x';
        return file;
    }

private:
    int pick(std::size_t n) { return std::uniform_int_distribution<int>(0, int(n) - 1)(rng_); }

    bool isUtf16() const
    {
        return encoding_ != TextEncoding::Utf8 && encoding_ != TextEncoding::Utf8Bom &&
               encoding_ != TextEncoding::ShiftJis;
    }

    // Code units as they are, a surrogate without its pair included.
    QByteArray inEncoding(const QString& text) const
    {
        if (!isUtf16())
            return encoding_ == TextEncoding::ShiftJis ? encodeText(text, encoding_)
                                                       : text.toUtf8();
        const bool bigEndian =
            encoding_ == TextEncoding::Utf16BE || encoding_ == TextEncoding::Utf16BEUnmarked;
        QByteArray bytes;
        for (const QChar c : text) {
            const char high = char(c.unicode() >> 8);
            const char low = char(c.unicode() & 0xFF);
            bytes += bigEndian ? high : low;
            bytes += bigEndian ? low : high;
        }
        return bytes;
    }

    QString newKey(QStringList* keys, const QString& stem)
    {
        keys->append(stem + QString::number(keys->size()));
        return keys->back();
    }

    QByteArray randomLine(QStringList* keys, QString* heading, bool* entry)
    {
        static const QString values[] = {
            u"1"_s,           u"JPN"_s,  u"図形テスト"_s, u"/home/a/図形.txt"_s,
            u"Hello class"_s, u"a  b"_s, u"\"q\""_s,      u"0x1F"_s};
        static const QString comments[] = {u"; note"_s, u"; 先生のメモ"_s, u"# 図形"_s};
        const int kind = pick(100);
        if (kind < 25) {
            const QString section = sections().at(pick(sections().size()));
            const QString text = u'[' + section + u']';
            *entry = true;
            *heading = section;
            switch (pick(10)) {
            case 0:
                return inEncoding(u'[' + section);
            case 1:
                return inEncoding(text + u"x"_s);
            case 2:
                return inEncoding(text + u" ; note"_s);
            case 3:
                return isUtf16() ? inEncoding(u'\uFEFF' + text) : "\xEF\xBB\xBF" + inEncoding(text);
            default:
                return inEncoding(text);
            }
        }
        *entry = kind < 60 || kind >= 82;
        if (kind < 60)
            return inEncoding(newKey(keys, u"k"_s) + u'=' + values[pick(std::size(values))]);
        if (kind < 70)
            return inEncoding(comments[pick(std::size(comments))]);
        if (kind < 78)
            return inEncoding(pick(2) == 0 ? QString() : u"  "_s);
        if (kind < 82)
            return inEncoding(u"a note without a key"_s);
        if (kind < 86)
            return inEncoding(newKey(keys, u"z"_s) + u"=a"_s + QChar(0) + u'b');
        // Bytes the file's encoding does not read, or of another encoding.
        const QString key = newKey(keys, u"n"_s) + u'=';
        if (isUtf16())
            return inEncoding(key + QChar(0xD800) + u'x');
        if (encoding_ == TextEncoding::ShiftJis) {
            static const QByteArray foreign[] = {"\x85\x40\xEB\x40x", "\x80", "\x82",
                                                 u"/home/a/図形.txt"_s.toUtf8()};
            return pick(5) == 0 ? "[B\x85\x40]" : inEncoding(key) + foreign[pick(4)];
        }
        static const QByteArray foreign[] = {encodeText(u"テスト"_s, TextEncoding::ShiftJis),
                                             "Exam\xFF", "; \x83\x65"};
        return inEncoding(key) + foreign[pick(std::size(foreign))];
    }

    std::mt19937 rng_;
    TextEncoding encoding_ = TextEncoding::Utf8;
};

// The lines of a text as CR, LF and CR LF end them, without the marks in front of them and
// the blanks around them.
QStringList bareLines(const QString& text)
{
    QString lf = text;
    lf.replace(u"\r\n"_s, u"\n"_s);
    lf.replace(u'\r', u'\n');
    if (lf.endsWith(u'\n'))
        lf.chop(1);
    QStringList lines = lf.split(u'\n');
    for (QString& line : lines) {
        line.remove(QChar(0xFEFF));
        line = line.trimmed();
    }
    return lines;
}

} // namespace

// Whatever a file holds, what the program writes of it reads back as it was read: every value
// and key list, with no line left out at the next reading; every heading and key line the
// reader took stays in the file as the reader took it, and every other one is named among the
// lines it could not read; no byte is written as a replacement character; and a file with
// lines the reader could not take is kept beside it first.
TEST_F(MemIniFileTest, RandomFilesReadBackAsTheyWereReadAfterAWrite)
{
    RandomSettingsFiles files(20240611);
    const QString sameValue = u"\u0001"_s;
    for (int n = 0; n < 300; ++n) {
        SCOPED_TRACE(n);
        const RandomSettingsFiles::File file = files.next();
        SCOPED_TRACE(file.bytes.toHex(' ').toStdString());
        putFile(file.bytes);
        QFile::remove(path() + u".bak"_s);

        MemIniFile first(path());
        ASSERT_TRUE(first.readError().isEmpty()) << first.readError().english.toStdString();
        // A change of one kind or another, so that the file is written.
        QString changedKey;
        QString deletedFrom;
        switch (n % 4) {
        case 0:
            first.WriteString(u"Z"_s, u"w"_s, u"図形\u301C"_s);
            break;
        case 1:
            first.WriteString(u"Z"_s, u"w"_s, u"x"_s);
            break;
        default:
            if (file.keys.isEmpty()) {
                first.WriteString(u"A"_s, u"w"_s, u"図形"_s);
                break;
            }
            changedKey = file.keys.at(n % file.keys.size());
            for (const QString& section : RandomSettingsFiles::sections())
                if (first.ValueExists(section, changedKey)) {
                    if (n % 4 == 2) {
                        first.WriteString(section, changedKey, u"テスト"_s);
                    } else {
                        first.DeleteKey(section, changedKey);
                        deletedFrom = section;
                    }
                }
            first.WriteString(u"Z"_s, u"w"_s, u"1"_s);
        }
        ASSERT_TRUE(first.UpdateFile()) << first.lastError().english.toStdString();
        const QByteArray written = fileBytes();
        if (!first.unreadLines().isEmpty()) {
            EXPECT_EQ(first.keptCopyPath(), path() + u".bak"_s);
            EXPECT_EQ(bytesOf(path() + u".bak"_s), file.bytes);
        }

        const MemIniFile second(path());
        EXPECT_TRUE(second.readError().isEmpty()) << second.readError().english.toStdString();
        EXPECT_EQ(second.unreadLines(), QList<int>()) << written.toHex(' ').toStdString();
        QStringList sections = RandomSettingsFiles::sections();
        sections << QString() << u"Z"_s;
        for (const QString& section : sections) {
            EXPECT_EQ(second.ReadSection(section), first.ReadSection(section))
                << section.toStdString();
            for (const QString& key : file.keys + QStringList{u"w"_s})
                EXPECT_EQ(second.ReadString(section, key, sameValue),
                          first.ReadString(section, key, sameValue))
                    << section.toStdString() << " " << key.toStdString() << "\n"
                    << written.toHex(' ').toStdString();
        }

        const DecodedText writtenText = decodeText(written);
        if (writtenText.encoding == TextEncoding::Utf8 ||
            writtenText.encoding == TextEncoding::Utf8Bom) {
            EXPECT_FALSE(written.contains("\xEF\xBF\xBD")) << written.toHex(' ').toStdString();
        } else {
            EXPECT_FALSE(writtenText.lossy()) << written.toHex(' ').toStdString();
        }

        const QStringList before = bareLines(decodeText(file.bytes).text);
        const QStringList after = bareLines(writtenText.text);
        for (qsizetype i = 0; i < file.entries.size() && i < before.size(); ++i) {
            const bool changed =
                (!changedKey.isEmpty() && before[i].startsWith(changedKey + u'=')) ||
                (!deletedFrom.isEmpty() && file.headings[i] == deletedFrom);
            if (file.entries[i] && !changed && !first.unreadLines().contains(int(i) + 1)) {
                EXPECT_TRUE(after.contains(before[i]))
                    << i + 1 << ": " << before[i].toStdString() << "\n"
                    << written.toHex(' ').toStdString();
            }
        }
    }
}
