// Tests of reading and writing the settings keys: defaults, ranges, texts, paths and recent lists.
#include "settings/settings_keys.h"

#include "foundation/limits.h"
#include "platform/mem_ini_file.h"

#include "support/data_folders.h"
#include "support/temp_ini.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace settings;

namespace {

// Checks the typed readers and writers of settings keys on a MemIniFile. The tests cover each
// key's default when it is missing or malformed, the range each number is held to, and the
// language readers that each accept their own texts. They also cover fixed texts written exactly,
// default source paths made as the user's copies of shipped samples, and the numbered recent and
// drop-down lists. putFile here takes text and stores it as UTF-8, and each test reads a
// MemIniFile made from the fixture's path.
class SettingsKeysTest : public TempIniTest {
protected:
    void putFile(const QString& text) const { TempIniTest::putFile(text.toUtf8()); }
};

TEST_F(SettingsKeysTest, MissingFileGivesEveryDefault)
{
    // Nothing was put at the path, so every read below falls back to its key's default.
    const MemIniFile ini(path());

    // Each row holds a reference to the key and its default; SCOPED_TRACE names the section and
    // key when a row fails.
    const struct {
        const IntKey& key;
        int expected;
    } ints[] = {
        {MForm::TimeFunction, 0},
        {OpenMenu2::MaxItemNr, 9},
        {Memo::Color, -16777211},
        {Memo::SelectedSelMode, 1},
        {MemoFont::Charset, 1},
        {MemoFont::Size, 14},
        {MemoFont::Color, 0},
        {DspStyle::MemoColorFlag, 2},
        {DspStyle::StyleFlag, 3},
        {MryDspStyleRadioGroup::ItemIndex, 0},
        {SpeedTrackBar::Position, 5},
        {OffsetPoint::BinCodeOffsetRadioGroupItemIndex, 0},
        {OffsetPoint::StackAreaOffsetRadioGroupItemIndex, 0},
        {MemoPanel::Width, 500},
        {TimeGoesBack::MaxRBKazu, 100},
        {RegMryIniSetForm::MrySetRadioGroup, 0},
        {RegMryIniSetForm::iVal_MryValEdit, 0},
        {RegMryIniSetForm::DSmSetRadioGroup, 0},
        {RegMryIniSetForm::iVal_DSmValEdit, 0},
        {RegMryIniSetForm::RegSetRadioGroup, 0},
        {RegMryIniSetForm::iVal_RegValEdit, 0},
        {DspEffAdrCntForm::PosLeft, 0},
        {DspEffAdrCntForm::PosTop, 0},
    };
    for (const auto& c : ints) {
        SCOPED_TRACE(std::string(c.key.section) + "/" + c.key.key);
        EXPECT_EQ(readInt(ini, c.key), c.expected);
    }

    const struct {
        const BoolKey& key;
        bool expected;
    } bools[] = {
        {MForm::Memo, true},
        {MemoFont::StyleBold, false},
        {TraceGroupBox::ScodeCheckBox, true},
        {TraceGroupBox::MryCheckBox, true},
        {TraceGroupBox::RegCheckBox, true},
        {TraceGroupBox::StackCheckBox, true},
        {TimeGoesBack::bRBonFlag, true},
        {FindReplaceOption::MoziKazuOrientedFindFlag, false},
        {Assembler::bGR1SpaceCommaErrorFlag, false},
        {Assembler::bNoFreeLineDCDS_Flag, true},
        {Assembler::bCommentSemiColonNeededFlag, true},
        {Assembler::CheckBoxMaxNoRefLabelWarnKazuAtDspChecked, true},
        {Assembler::bCompactAssembleFlag, false},
        {Assembler::bRetSemiColonErrorFlag, false},
        {Assembler::CheckBoxAutoAssembleAfterFileOpenChecked, false},
        {MenuItem::MemoRichEdit, false},
        {MenuItem::TimeAnalyst, false},
        {MenuItem::MenuItemJPN, false},
        {MenuItem::MenuItemENU, false},
        {MenuItem::ReWriteMryValMenuItem, false},
        {MenuItem::ReWriteRegValMenuItem, false},
        {FindInFiles::FNameRadioButtonChecked, true},
        {FindInFiles::StrRadioButtonChecked, false},
        {FindInFiles::SrcDirRadioButtonChecked, true},
        {FindInFiles::ProfileRadioButtonChecked, false},
    };
    for (const auto& c : bools) {
        SCOPED_TRACE(std::string(c.key.section) + "/" + c.key.key);
        EXPECT_EQ(readBool(ini, c.key), c.expected);
    }

    const struct {
        const StringKey& key;
        QString expected;
    } strings[] = {
        {InOutMacro::IN_EditText, u"Vorkenta"_s},
        {RegMryIniSetForm::MryValEditText, u"0xAAAA"_s},
        {RegMryIniSetForm::DSmValEditText, u"#BBBB"_s},
        {RegMryIniSetForm::RegValEditText, u"5555"_s},
        {MoveToMryAdrForm::AdrEditText, u"0x0005"_s},
        {MoveToMryValForm::MryValEditText, u"0x0064"_s},
        {FindInFiles::FractionFilenameEditText, u"Exam2018"_s},
        {FindInFiles::InputEditText, u"図形"_s},
    };
    for (const auto& c : strings) {
        SCOPED_TRACE(std::string(c.key.section) + "/" + c.key.key);
        EXPECT_EQ(readString(ini, c.key), c.expected);
    }

    EXPECT_TRUE(readOpenMenuItems(ini).isEmpty());
    EXPECT_TRUE(readDropDownMenuItems(ini).isEmpty());
}

TEST_F(SettingsKeysTest, NumbersOutsideTheAcceptedRangeAreReplaced)
{
    struct Case {
        const char* name;
        const IntKey& key;
        const char* stored;
        int expected;
    };
    // The rules differ by key. Recent-list size outside 5 to 9 becomes 9, panel width is clamped
    // to 100 to 700, and speed outside 0 to 10 becomes 4 rather than the missing-key default 5.
    // Roll-back counts below 0 become 0 and are capped at kMaxRbRecords, font size is clamped to
    // MinSize and MaxSize, and the selection mode is taken without any check.
    const Case cases[] = {
        {"recent list size above 9 is 9", OpenMenu2::MaxItemNr, "12", 9},
        {"recent list size below 5 is 9", OpenMenu2::MaxItemNr, "4", 9},
        {"recent list size 5 stays", OpenMenu2::MaxItemNr, "5", 5},
        {"panel width below 100 is 100", MemoPanel::Width, "50", 100},
        {"panel width above 700 is 700", MemoPanel::Width, "701", 700},
        {"panel width inside stays", MemoPanel::Width, "450", 450},
        {"speed above 10 is 4", SpeedTrackBar::Position, "11", 4},
        {"speed below 0 is 4", SpeedTrackBar::Position, "-1", 4},
        {"speed 0 stays", SpeedTrackBar::Position, "0", 0},
        {"speed 10 stays", SpeedTrackBar::Position, "10", 10},
        {"bit style 3 is 0", MryDspStyleRadioGroup::ItemIndex, "3", 0},
        {"bit style -1 is 0", MryDspStyleRadioGroup::ItemIndex, "-1", 0},
        {"bit style 2 stays", MryDspStyleRadioGroup::ItemIndex, "2", 2},
        {"code offset 3 is 0", OffsetPoint::BinCodeOffsetRadioGroupItemIndex, "3", 0},
        {"code offset 2 stays", OffsetPoint::BinCodeOffsetRadioGroupItemIndex, "2", 2},
        {"initial SP -1 is 0", OffsetPoint::StackAreaOffsetRadioGroupItemIndex, "-1", 0},
        {"clock 3 is 0", MForm::TimeFunction, "3", 0},
        {"clock 2 stays", MForm::TimeFunction, "2", 2},
        {"initial values choice 7 is 0", RegMryIniSetForm::MrySetRadioGroup, "7", 0},
        {"DS choice 5 is 0", RegMryIniSetForm::DSmSetRadioGroup, "5", 0},
        {"register choice 4 stays", RegMryIniSetForm::RegSetRadioGroup, "4", 4},
        {"roll-back count 3 stays", TimeGoesBack::MaxRBKazu, "3", 3},
        {"roll-back count 0 stays", TimeGoesBack::MaxRBKazu, "0", 0},
        {"roll-back count below 0 is 0", TimeGoesBack::MaxRBKazu, "-5", 0},
        {"roll-back count 10001 stays", TimeGoesBack::MaxRBKazu, "10001", 10001},
        {"roll-back count 500 stays", TimeGoesBack::MaxRBKazu, "500", 500},
        {"roll-back count past memory is the most kept", TimeGoesBack::MaxRBKazu, "2147483647",
         kMaxRbRecords},
        {"font size 0 is the smallest", MemoFont::Size, "0", MemoFont::MinSize},
        {"font size above the largest is the largest", MemoFont::Size, "100000", MemoFont::MaxSize},
        {"font size 14 stays", MemoFont::Size, "14", 14},
        {"selection mode is taken unchanged", Memo::SelectedSelMode, "-3", -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Writes a file holding only that key, such as [MemoPanel] with Width=50.
        putFile(u"[%1]\n%2=%3\n"_s.arg(QLatin1StringView(c.key.section),
                                       QLatin1StringView(c.key.key), QLatin1StringView(c.stored)));
        // A fresh MemIniFile in each case reads the file just written.
        EXPECT_EQ(readInt(MemIniFile(path()), c.key), c.expected);
    }
}

TEST_F(SettingsKeysTest, InitialValuesDialogTakesAChoiceOutsideItsItemsAsZero)
{
    putFile(u"[RegMryIniSetForm]\nMrySetRadioGroup=5\nDSmSetRadioGroup=4\n"
            "RegSetRadioGroup=-1\n"_s);
    const MemIniFile ini(path());
    // The dialog's own range, passed explicitly, turns 5 and -1 into 0 and keeps 4.
    const IntRange& range = RegMryIniSetForm::DialogChoiceRange;
    EXPECT_EQ(readInt(ini, RegMryIniSetForm::MrySetRadioGroup, range), 0);
    EXPECT_EQ(readInt(ini, RegMryIniSetForm::DSmSetRadioGroup, range), 4);
    EXPECT_EQ(readInt(ini, RegMryIniSetForm::RegSetRadioGroup, range), 0);
}

TEST_F(SettingsKeysTest, MalformedValueGivesTheDefault)
{
    // A word, an empty value, yes for a bool, and a hex number wider than 32 bits are all
    // malformed.
    putFile(u"[MemoPanel]\nWidth=wide\n[OpenMenu2]\nMaxItemNr=\n"
            "[TraceGroupBox]\nMryCheckBox=yes\n[Memo]\nColor=0xFFFFFFFFF\n"_s);
    const MemIniFile ini(path());
    EXPECT_EQ(readInt(ini, MemoPanel::Width), 500);
    EXPECT_EQ(readInt(ini, OpenMenu2::MaxItemNr), 9);
    EXPECT_TRUE(readBool(ini, TraceGroupBox::MryCheckBox));
    EXPECT_EQ(readInt(ini, Memo::Color), -16777211);
}

TEST_F(SettingsKeysTest, EachLanguageReaderHasItsOwnDefaultAndTexts)
{
    struct Case {
        const char* stored;   // nullptr: no key
        int atWindowCreation; // default "ENU"
        int atControllerStart;
        int inForceJapaneseUser;
        int inForceEnglishUser;
    };
    // The readers disagree. At window creation, JPN, 日本語 and Japanese give 0, and a missing key
    // follows the default name passed in. At controller start and in force, only JPN gives 0. A
    // missing key gives 0 at controller start, while in force it follows the argument: 1041 gives
    // 0 and 1033 gives 1. Lowercase jpn gives 1 everywhere.
    const Case cases[] = {
        {nullptr, 1, 0, 0, 1},  {"JPN", 0, 0, 0, 0},      {"ENU", 1, 1, 1, 1},
        {"日本語", 0, 1, 1, 1}, {"Japanese", 0, 1, 1, 1}, {"jpn", 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "no key");
        putFile(c.stored ? u"[MForm]\nLang="_s + QString::fromUtf8(c.stored) + u'\n' : QString());
        const MemIniFile ini(path());
        EXPECT_EQ(readLangAtWindowCreation(ini, u"ENU"_s), c.atWindowCreation);
        EXPECT_EQ(readLangAtControllerStart(ini), c.atControllerStart);
        EXPECT_EQ(readLangInForce(ini, 1041), c.inForceJapaneseUser);
        EXPECT_EQ(readLangInForce(ini, 1033), c.inForceEnglishUser);
    }
    // A missing file with the default name JPN gives 0.
    EXPECT_EQ(readLangAtWindowCreation(MemIniFile(dir.filePath(u"none.ini"_s)), u"JPN"_s), 0);
}

TEST_F(SettingsKeysTest, ConsoleLanguageIsJapaneseOnlyForItsThreeTexts)
{
    struct Case {
        const char* stored; // nullptr: no key
        const char* defaultLangName;
        int expected;
    };
    // A missing key follows the default name; only the three texts ending in (Console) give 0, so
    // plain JPN gives 1.
    const Case cases[] = {
        {nullptr, "JPN", 0},
        {nullptr, "ENU", 1},
        {"JPN(Console)", "ENU", 0},
        {"日本語(Console)", "ENU", 0},
        {"Japanese(Console)", "ENU", 0},
        {"JPN", "JPN", 1},
        {"ENU(Console)", "JPN", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "no key");
        putFile(c.stored ? u"[System]\nLang(Console)="_s + QString::fromUtf8(c.stored) + u'\n'
                         : QString());
        EXPECT_EQ(readConsoleLang(MemIniFile(path()), QString::fromLatin1(c.defaultLangName)),
                  c.expected);
    }
}

TEST_F(SettingsKeysTest, FixedTextsAreWrittenExactly)
{
    {
        MemIniFile ini(path());
        // Lang 1 is stored as ENU and console 0 as JPN(Console); the two visibility flags are
        // stored as different fixed texts that read back unchanged.
        writeLang(ini, 1);
        writeTimeFunctionNotes(ini);
        writeConsoleLang(ini, 0);
        writeMenuItemLangVisible(ini, false);
        // UpdateFile puts the copy on disk and must succeed before the text below can be checked.
        ASSERT_TRUE(ini.UpdateFile());
    }
    EXPECT_EQ(fileText(), "[MForm]\nLang=ENU\n"
                          "Note1:=Select 0:QueryPerformanceCounter, 1:std::chrono 2:std::clock\n"
                          "Note2:=0: QueryPerformanceCounter(MS SDK) (Recommended)\n\n"
                          "[System]\nLang(Console)=JPN(Console)\n"
                          "MenuItemLang->Visible=0xA8250\n");
    MemIniFile ini(path());
    writeMenuItemLangVisible(ini, true);
    // The raw read shows the text stored for true.
    EXPECT_EQ(ini.ReadString(u"System"_s, u"MenuItemLang->Visible"_s, {}), u"#A1890"_s);
}

// Without stored paths the first start takes the user's own copy of the sample shipped with
// the program, below the folder it was started in, made from the shipped one (which is never
// opened for editing); only when the program has no samples does the same name stand in.
TEST_F(SettingsKeysTest, DefaultFilesAreTheUsersCopiesOfTheShippedSamples)
{
    const MemIniFile ini(path());
    QTemporaryDir data;
    QTemporaryDir home;
    const QString own = home.path() + u"/SRC/"_s;
    {
        // With no samples in the data folder, the paths still name the user's copies under
        // home/SRC, JPN for 0 and ENU for 1, and that folder is not made.
        DataFolders nothingShipped({data.path()});
        EXPECT_EQ(readLastFileName(ini, home.path(), 0), own + u"CopyVorkentaJPN.txt"_s);
        EXPECT_EQ(readFilenameAtPresent(ini, home.path(), 1), own + u"CopyVorkentaENU.txt"_s);
        EXPECT_FALSE(QDir(own).exists());
    }
    QDir(data.path()).mkpath(u"SRC"_s);
    for (const QString& name : {u"SRC/CopyVorkentaENU.txt"_s, u"SRC/CopyVorkentaJPN.txt"_s}) {
        QFile file(QDir(data.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name.toUtf8());
        file.close();
        // Installed for everyone: read-only.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadOther);
    }
    // The first data folder does not exist, so the search moves on and finds the samples in the
    // second.
    DataFolders shipped({data.path() + u"/missing"_s, data.path()});
    EXPECT_EQ(sampleSourcePath(home.path(), 0), data.path() + u"/SRC/CopyVorkentaJPN.txt"_s);
    // Reading the default path copies the shipped sample into the user's SRC folder.
    EXPECT_EQ(readLastFileName(ini, home.path(), 0), own + u"CopyVorkentaJPN.txt"_s);
    EXPECT_EQ(readFilenameAtPresent(ini, home.path(), 1), own + u"CopyVorkentaENU.txt"_s);
    for (const QString& name : {u"CopyVorkentaENU.txt"_s, u"CopyVorkentaJPN.txt"_s}) {
        QFile copy(own + name);
        // The copy opens for writing though its source is read-only, and it holds the source's
        // bytes.
        ASSERT_TRUE(copy.open(QIODevice::ReadWrite)) << name.toStdString();
        EXPECT_EQ(copy.readAll(), (u"SRC/"_s + name).toUtf8());
        // The student's edit goes into the copy; the next start keeps it.
        copy.resize(0);
        copy.write("edited");
    }
    // Reading again does not replace the edited copy, and the shipped file stays unchanged.
    EXPECT_EQ(readLastFileName(ini, home.path(), 0), own + u"CopyVorkentaJPN.txt"_s);
    QFile kept(own + u"CopyVorkentaJPN.txt"_s);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("edited"));
    QFile untouched(data.path() + u"/SRC/CopyVorkentaJPN.txt"_s);
    ASSERT_TRUE(untouched.open(QIODevice::ReadOnly));
    EXPECT_EQ(untouched.readAll(), QByteArray("SRC/CopyVorkentaJPN.txt"));
}

// A stored path is read as it is, and no sample is copied for it.
TEST_F(SettingsKeysTest, StoredPathsWinOverTheSampleSource)
{
    putFile(u"[File]\nFilenameAtPresent=/src/a.txt\n[Last]\nFileName=/src/b.txt\n"_s);
    const MemIniFile ini(path());
    // Stored paths are returned as written, whatever the language.
    EXPECT_EQ(readFilenameAtPresent(ini, u"/cwd"_s, 0), u"/src/a.txt"_s);
    EXPECT_EQ(readLastFileName(ini, u"/cwd"_s, 1), u"/src/b.txt"_s);
    // /cwd is never made, which shows no copy was attempted.
    EXPECT_FALSE(QDir(u"/cwd"_s).exists());
}

TEST_F(SettingsKeysTest, RecentListCountsEveryKeyButReadsByNumber)
{
    putFile(u"[OpenMenuItems]\n0=/a\n1=/b\nstray=/x\n2=/c\n3=/d\n"_s);
    const MemIniFile ini(path());
    // Five keys give a count of five, but reading goes by the numbers 0 to 4: stray is skipped,
    // and the absent key 4 gives an error text in its place.
    EXPECT_EQ(readOpenMenuItems(ini), (QStringList{u"/a"_s, u"/b"_s, u"/c"_s, u"/d"_s,
                                                   u"1: Error at readFileNameAtIniFile().txt"_s}));
}

TEST_F(SettingsKeysTest, RecentListIsDeletedUpToTheFirstGapAndRewritten)
{
    putFile(u"[OpenMenuItems]\n0=/a\n1=/b\n2=/c\n4=/e\n"_s);
    MemIniFile ini(path());
    // Keys 0, 1 and 2 are deleted; the gap at 3 stops the deletion, so 4 stays and the count
    // returned is 3.
    EXPECT_EQ(deleteOpenMenuItems(ini), 3);
    writeOpenMenuItems(ini, {u"/b"_s, u"/c"_s});
    // The rewritten keys 0 and 1 come after the surviving 4 in the section's order.
    EXPECT_EQ(ini.ReadSection(u"OpenMenuItems"_s), (QStringList{u"4"_s, u"0"_s, u"1"_s}));
    EXPECT_EQ(ini.ReadString(u"OpenMenuItems"_s, u"1"_s, {}), u"/c"_s);
}

TEST_F(SettingsKeysTest, DropDownItemsAreTheNonEmptyOnesOfTheFifteenKeys)
{
    putFile(u"[DropDownMenuItem]\n0=a\n1=\n3=b\n14=c\n15=d\n"_s);
    // Only keys 0 to 14 are read and empty ones are dropped, so the empty key 1 and key 15 are
    // left out.
    EXPECT_EQ(readDropDownMenuItems(MemIniFile(path())), (QStringList{u"a"_s, u"b"_s, u"c"_s}));
}

} // namespace
