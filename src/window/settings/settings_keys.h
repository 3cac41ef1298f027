// Every section and key of the settings file, with its default and its check.
#pragma once

#include "foundation/limits.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class MemIniFile;

// Every section and key of the settings file, with the default its readers
// pass and the check they apply. Keys whose default depends on the running
// program have reader functions below instead of a fixed default.
namespace settings {

// What a reader does with a number outside the range it accepts.
struct IntRange {
    enum class Kind { Any, Clamp, Replace };
    Kind kind = Kind::Any;
    int lo = 0;
    int hi = 0;
    int replacement = 0; // for Replace

    static constexpr IntRange clamp(int lo, int hi) { return {Kind::Clamp, lo, hi, 0}; }
    static constexpr IntRange replaceOutside(int lo, int hi, int replacement)
    {
        return {Kind::Replace, lo, hi, replacement};
    }
};

int applyRange(const IntRange& range, int value);

// Names are ASCII; string defaults are UTF-8.
struct IntKey {
    const char* section;
    const char* key;
    int def;
    IntRange range = {};
};
struct BoolKey {
    const char* section;
    const char* key;
    bool def;
};
struct StringKey {
    const char* section;
    const char* key;
    const char* def;
};
struct DateTimeKey {
    const char* section;
    const char* key;
};

int readInt(const MemIniFile& ini, const IntKey& key);
// For a reader that checks the value differently from the key's own range.
int readInt(const MemIniFile& ini, const IntKey& key, const IntRange& range);
bool readBool(const MemIniFile& ini, const BoolKey& key);
QString readString(const MemIniFile& ini, const StringKey& key);
QString readString(const MemIniFile& ini, const StringKey& key, const QString& def);

void writeInt(MemIniFile& ini, const IntKey& key, int value);
void writeBool(MemIniFile& ini, const BoolKey& key, bool value);
void writeString(MemIniFile& ini, const StringKey& key, const QString& value);
void writeDateTime(MemIniFile& ini, const DateTimeKey& key, const QDateTime& value);

// Keys marked "written only" are never read back by the program; their
// default is there only to complete the descriptor.

namespace MForm {
// Default and meaning depend on the reader: see the language functions.
inline constexpr StringKey Lang{"MForm", "Lang", ""};
// true: Memo is the editor in use, false: RichEdit.
inline constexpr BoolKey Memo{"MForm", "Memo", true};
// 0 performance counter, 1 system clock, 2 processor clock.
inline constexpr IntKey TimeFunction{"MForm", "TimeFunction", 0, IntRange::replaceOutside(0, 2, 0)};
inline constexpr StringKey Note1{"MForm", "Note1:", ""}; // written only
inline constexpr StringKey Note2{"MForm", "Note2:", ""}; // written only
} // namespace MForm

namespace File {
// Default: see readFilenameAtPresent().
inline constexpr StringKey FilenameAtPresent{"File", "FilenameAtPresent", ""};
inline constexpr StringKey FileName{"File", "FileName", ""}; // written only
} // namespace File

namespace Last {
// Default: see readLastFileName().
inline constexpr StringKey FileName{"Last", "FileName", ""};
inline constexpr DateTimeKey DateTime{"Last", "Date Time"}; // written only
} // namespace Last

namespace OpenMenuItems {
inline constexpr char Section[] = "OpenMenuItems";
inline constexpr char Default[] = "1: Error at readFileNameAtIniFile().txt";
} // namespace OpenMenuItems

namespace OpenMenu2 {
inline constexpr IntKey MaxItemNr{"OpenMenu2", "MaxItemNr", 9, IntRange::replaceOutside(5, 9, 9)};
inline constexpr IntKey RecentMaxFileKazu{"OpenMenu2", "RecentMaxFileKazu", 0}; // written only
} // namespace OpenMenu2

namespace OpenMenu {
inline constexpr IntKey RecentMaxFileKazu{"OpenMenu", "RecentMaxFileKazu", 0}; // written only
} // namespace OpenMenu

namespace DropDownMenuItem {
inline constexpr char Section[] = "DropDownMenuItem";
inline constexpr int Count = 15; // keys "0" to "14"
} // namespace DropDownMenuItem

namespace Memo {
// The system window colour.
inline constexpr IntKey Color{"Memo", "Color", -16777211};
inline constexpr IntKey SelectedSelMode{"Memo", "SelectedSelMode", 1};
inline constexpr BoolKey TabKeyInUse{"Memo", "TabKeyInUse", false}; // written only
} // namespace Memo

namespace MemoFont {
inline constexpr IntKey Charset{"Memo->Font", "Charset", 1}; // read only
// The sizes the font dialog accepts.
inline constexpr int MinSize = 1;
inline constexpr int MaxSize = 512;
inline constexpr IntKey Size{"Memo->Font", "Size", 14, IntRange::clamp(MinSize, MaxSize)};
inline constexpr IntKey Color{"Memo->Font", "Color", 0};
inline constexpr BoolKey StyleBold{"Memo->Font", "StyleBold", false};
} // namespace MemoFont

namespace DspStyle {
inline constexpr IntKey MemoColorFlag{"DspStyle", "MemoColorFlag", 2};
inline constexpr IntKey StyleFlag{"DspStyle", "StyleFlag", 3};
} // namespace DspStyle

namespace MryDspStyleRadioGroup {
// 0 digits, 1 circles, 2 squares.
inline constexpr IntKey ItemIndex{"MryDspStyleRadioGroup", "ItemIndex", 0,
                                  IntRange::replaceOutside(0, 2, 0)};
} // namespace MryDspStyleRadioGroup

namespace SpeedTrackBar {
inline constexpr IntKey Position{"SpeedTrackBar", "Position", 5,
                                 IntRange::replaceOutside(0, 10, 4)};
} // namespace SpeedTrackBar

namespace InOutMacro {
inline constexpr StringKey IN_EditText{"InOutMacro", "IN_EditText", "Vorkenta"};
} // namespace InOutMacro

namespace TraceGroupBox {
inline constexpr BoolKey ScodeCheckBox{"TraceGroupBox", "ScodeCheckBox", true};
inline constexpr BoolKey MryCheckBox{"TraceGroupBox", "MryCheckBox", true};
inline constexpr BoolKey RegCheckBox{"TraceGroupBox", "RegCheckBox", true};
inline constexpr BoolKey StackCheckBox{"TraceGroupBox", "StackCheckBox", true};
} // namespace TraceGroupBox

namespace OffsetPoint {
inline constexpr IntKey BinCodeOffsetRadioGroupItemIndex{
    "OffsetPoint", "BinCodeOffsetRadioGroupItemIndex", 0, IntRange::replaceOutside(0, 2, 0)};
inline constexpr IntKey StackAreaOffsetRadioGroupItemIndex{
    "OffsetPoint", "StackAreaOffsetRadioGroupItemIndex", 0, IntRange::replaceOutside(0, 2, 0)};
inline constexpr IntKey BinCodeOffsetPoint{"OffsetPoint", "BinCodeOffsetPoint", 0}; // written only
inline constexpr IntKey StackAreaOffsetPoint{"OffsetPoint", "StackAreaOffsetPoint",
                                             0}; // written only
} // namespace OffsetPoint

namespace MemoPanel {
inline constexpr IntKey Width{"MemoPanel", "Width", 500, IntRange::clamp(100, 700)};
} // namespace MemoPanel

namespace TimeGoesBack {
inline constexpr BoolKey bRBonFlag{"TimeGoesBack", "bRBonFlag", true};
// The settings dialog offers 10, 100, 1000 and 10000 records; a number written in the file is
// used as it stands (0 keeps no record), but for a count below 0, read as 0, and one past what
// memory may be asked to hold, read as that most (kMaxRbRecords).
inline constexpr IntKey MaxRBKazu{"TimeGoesBack", "MaxRBKazu", 100,
                                  IntRange::clamp(0, kMaxRbRecords)};
} // namespace TimeGoesBack

namespace FindReplaceOption {
inline constexpr BoolKey MoziKazuOrientedFindFlag{"FindReplaceOption", "MoziKazuOrientedFindFlag",
                                                  false};
} // namespace FindReplaceOption

namespace Assembler {
inline constexpr BoolKey bGR1SpaceCommaErrorFlag{"Assembler", "bGR1SpaceCommaErrorFlag", false};
inline constexpr BoolKey bNoFreeLineDCDS_Flag{"Assembler", "bNoFreeLineDCDS_Flag", true};
inline constexpr BoolKey bCommentSemiColonNeededFlag{"Assembler", "bCommentSemiColonNeededFlag",
                                                     true};
inline constexpr BoolKey bCommentSemiColonFlag{"Assembler", "bCommentSemiColonFlag",
                                               true}; // written only
inline constexpr BoolKey CheckBoxMaxNoRefLabelWarnKazuAtDspChecked{
    "Assembler", "CheckBoxMaxNoRefLabelWarnKazuAtDsp->Checked", true};
inline constexpr BoolKey bCompactAssembleFlag{"Assembler", "bCompactAssembleFlag", false};
inline constexpr BoolKey bRetSemiColonErrorFlag{"Assembler", "bRetSemiColonErrorFlag", false};
inline constexpr BoolKey CheckBoxAutoAssembleAfterFileOpenChecked{
    "Assembler", "CheckBoxAutoAssembleAfterFileOpen->Checked", false};
} // namespace Assembler

namespace MenuItem {
inline constexpr BoolKey MemoRichEdit{"MenuItem", "MemoRichEdit", false};
inline constexpr BoolKey TimeAnalyst{"MenuItem", "TimeAnalyst", false};
inline constexpr BoolKey MenuItemJPN{"MenuItem", "MenuItemJPN", false};
inline constexpr BoolKey MenuItemENU{"MenuItem", "MenuItemENU", false};
inline constexpr BoolKey ReWriteMryValMenuItem{"MenuItem", "ReWriteMryValMenuItem", false};
inline constexpr BoolKey ReWriteRegValMenuItem{"MenuItem", "ReWriteRegValMenuItem", false};
} // namespace MenuItem

namespace System {
// Default and meaning: see the console language functions.
inline constexpr StringKey LangConsole{"System", "Lang(Console)", ""};
// Written only, and only through writeMenuItemLangVisible().
inline constexpr StringKey MenuItemLangVisible{"System", "MenuItemLang->Visible", ""};
// Written only, by the About command.
inline constexpr IntKey SystemDefaultLangID{"System", "SystemDefaultLangID", 0};
inline constexpr IntKey UserDefaultLangID{"System", "UserDefaultLangID", 0};
inline constexpr StringKey LcCtype{"System", "LC_CTYPE", ""};
inline constexpr StringKey LcCollate{"System", "LC_COLLATE", ""};
inline constexpr StringKey ComputerName{"System", "ComputerName", ""};
inline constexpr StringKey UserName{"System", "UserName", ""};
inline constexpr StringKey OS_Version{"System", "OS_Version", ""};
inline constexpr IntKey NumberOfProcessors{"System", "NumberOfProcessors", 0};
inline constexpr StringKey CPU_Architecture{"System", "CPU_Architecture", ""};
} // namespace System

namespace RegMryIniSetForm {
// The choices 0 zero, 1 random, 2 fixed pattern, 3 typed value, 4 none; the
// start-up and the dialog both take any other value as 0.
inline constexpr IntRange DialogChoiceRange = IntRange::replaceOutside(0, 4, 0);
inline constexpr IntKey MrySetRadioGroup{"RegMryIniSetForm", "MrySetRadioGroup", 0,
                                         DialogChoiceRange};
inline constexpr IntKey DSmSetRadioGroup{"RegMryIniSetForm", "DSmSetRadioGroup", 0,
                                         DialogChoiceRange};
inline constexpr IntKey RegSetRadioGroup{"RegMryIniSetForm", "RegSetRadioGroup", 0,
                                         DialogChoiceRange};
inline constexpr StringKey MryValEditText{"RegMryIniSetForm", "MryValEdit->Text", "0xAAAA"};
inline constexpr IntKey iVal_MryValEdit{"RegMryIniSetForm", "iVal_MryValEdit", 0};
inline constexpr StringKey DSmValEditText{"RegMryIniSetForm", "DSmValEdit->Text", "#BBBB"};
inline constexpr IntKey iVal_DSmValEdit{"RegMryIniSetForm", "iVal_DSmValEdit", 0};
inline constexpr StringKey RegValEditText{"RegMryIniSetForm", "RegValEdit->Text", "5555"};
inline constexpr IntKey iVal_RegValEdit{"RegMryIniSetForm", "iVal_RegValEdit", 0};
} // namespace RegMryIniSetForm

namespace DspEffAdrCntForm {
// Read only. Both 0: the window takes its designed position.
inline constexpr IntKey PosLeft{"DspEffAdrCntForm", "PosLeft", 0};
inline constexpr IntKey PosTop{"DspEffAdrCntForm", "PosTop", 0};
} // namespace DspEffAdrCntForm

namespace Search {
inline constexpr StringKey GoToLineForm_EditBoxText{"Search", "GoToLineForm_EditBoxText",
                                                    ""}; // written only
} // namespace Search

namespace MoveToMryAdrForm {
inline constexpr StringKey AdrEditText{"MoveToMryAdrForm", "AdrEditText", "0x0005"};
} // namespace MoveToMryAdrForm

namespace MoveToMryValForm {
inline constexpr StringKey MryValEditText{"MoveToMryValForm", "MryValEditText", "0x0064"};
} // namespace MoveToMryValForm

namespace FindInFiles {
inline constexpr StringKey FractionFilenameEditText{"FindInFiles", "FractionFilenameEditText",
                                                    "Exam2018"};
inline constexpr StringKey InputEditText{"FindInFiles", "InputEditText", "図形"};
inline constexpr BoolKey FNameRadioButtonChecked{"FindInFiles", "FNameRadioButtonChecked", true};
inline constexpr BoolKey StrRadioButtonChecked{"FindInFiles", "StrRadioButtonChecked", false};
// When neither folder button ends up checked, the dialog checks this one.
inline constexpr BoolKey SrcDirRadioButtonChecked{"FindInFiles", "SrcDirRadioButtonChecked", true};
inline constexpr BoolKey ProfileRadioButtonChecked{"FindInFiles", "ProfileRadioButtonChecked",
                                                   false};
} // namespace FindInFiles

// The language. A language flag is 0 for Japanese and anything else for
// English. Texts are compared exactly, case included.

// "JPN" or "ENU", as written.
QString langName(int langFlag);
// Only "JPN" is Japanese.
int langFlagFromName(const QString& text);
// "JPN", "日本語" and "Japanese" are Japanese: the first reader at start.
int langFlagFromNameLenient(const QString& text);
// "JPN" for the Japanese user language ID 1041, else "ENU".
QString langNameForUserLangId(int userDefaultLangId);

// MForm Lang as read when the main window is made; defaultLangName is the
// locale's ("JPN" or "ENU").
int readLangAtWindowCreation(const MemIniFile& ini, const QString& defaultLangName);
// MForm Lang as the controller reads it, default "JPN".
int readLangAtControllerStart(const MemIniFile& ini);
// MForm Lang as the main window's settings reader takes it: the language in
// force.
int readLangInForce(const MemIniFile& ini, int userDefaultLangId);
void writeLang(MemIniFile& ini, int langFlag);

// "JPN(Console)" or "ENU(Console)".
QString consoleLangName(int consoleLangFlag);
// "JPN(Console)", "日本語(Console)" and "Japanese(Console)" are Japanese.
int consoleLangFlagFromName(const QString& text);
// Default: defaultLangName followed by "(Console)".
int readConsoleLang(const MemIniFile& ini, const QString& defaultLangName);
void writeConsoleLang(MemIniFile& ini, int consoleLangFlag);

// The sample source shipped with the program, "SRC/CopyVorkentaENU.txt" for English and
// "SRC/CopyVorkentaJPN.txt" for Japanese, found among its data files (platform/data_files.h)
// wherever it was started; the same name below cwd when none is found.
QString sampleSourcePath(const QString& cwd, int langFlag);
// The user's own copy of the sample, "SRC/<name>" below cwd: an installed sample not yet there
// is copied there first (writable), so edits and saves never touch the installed one; when cwd
// cannot be written, the copy is the one in the user's data folder (userCopyOfShippedFile).
// The sample of the source tree (a program built and not installed), or one that cannot be
// copied anywhere, is used where it is.
QString userSampleSource(const QString& cwd, int langFlag);
// The same choice, to be made later and maybe on another thread: the places are taken now, the
// folders are read (and the copy made) when it is called. It asks the source folder's probe
// (setSourceFolderProbe) about "SRC" below cwd before it reads anything there.
std::function<QString()> userSampleSourceChoice(const QString& cwd, int langFlag);
// The sample's name in "SRC" below cwd, found without reading any folder.
QString sampleInStartFolder(const QString& cwd, int langFlag);
// The path a source key holds; none when the key is not stored.
std::optional<QString> readStoredSourcePath(const MemIniFile& ini, const StringKey& key);
// File FilenameAtPresent, default (only when not stored) the user's copy of the sample of the
// window's language.
QString readFilenameAtPresent(const MemIniFile& ini, const QString& cwd, int langFlag);
// Last FileName, default (only when not stored) the user's copy of the sample of the
// controller's language.
QString readLastFileName(const MemIniFile& ini, const QString& cwd, int langFlag);

// Whether a source's path can be kept in the settings file: a path holding a line break is
// not, as a value is one line. Such a file is left out of the recent-file list and the last
// file; those keys keep what they held.
bool isStorablePath(const QString& path);

// The two fixed notes next to MForm TimeFunction.
void writeTimeFunctionNotes(MemIniFile& ini);

// System MenuItemLang->Visible: "#A1890" when both language items are shown,
// else "0xA8250".
void writeMenuItemLangVisible(MemIniFile& ini, bool bothShown);

// The recent-file list, newest first. Keys "0" up to the number of keys in
// the section less one; a missing one reads as OpenMenuItems::Default.
QString openMenuItemKey(int index);
QStringList readOpenMenuItems(const MemIniFile& ini);
void writeOpenMenuItems(MemIniFile& ini, const QStringList& paths);
// Deletes "0", "1", ... as long as the next one exists; the number deleted.
int deleteOpenMenuItems(MemIniFile& ini);

// The non-empty values of keys "0" to "14", in key order.
QStringList readDropDownMenuItems(const MemIniFile& ini);

} // namespace settings
