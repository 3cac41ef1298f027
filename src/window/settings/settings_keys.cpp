// Reading and writing the settings keys, with their range checks and language names.
#include "settings/settings_keys.h"

#include "platform/data_files.h"
#include "platform/mem_ini_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace settings {

namespace {

// Latin-1 covers all of ASCII, so a key or section name converts unchanged.
QString name(const char* ascii)
{
    return QString::fromLatin1(ascii);
}

// The user language ID of Japanese.
constexpr int kJapaneseLangId = 1041;

} // namespace

// Any returns the value as read. Clamp pulls it to the nearer bound. Replace swaps any value
// outside lo..hi for the replacement. Example: SpeedTrackBar Position replaceOutside(0, 10, 4)
// reads 12 as 4, while MemoPanel Width clamp(100, 700) reads 750 as 700.
int applyRange(const IntRange& range, int value)
{
    switch (range.kind) {
    case IntRange::Kind::Any:
        break;
    case IntRange::Kind::Clamp:
        return std::clamp(value, range.lo, range.hi);
    case IntRange::Kind::Replace:
        return value < range.lo || value > range.hi ? range.replacement : value;
    }
    return value;
}

int readInt(const MemIniFile& ini, const IntKey& key)
{
    return readInt(ini, key, key.range);
}

// The key's default goes through the range as well, so a default outside the range would come back
// changed.
int readInt(const MemIniFile& ini, const IntKey& key, const IntRange& range)
{
    return applyRange(range, ini.ReadInteger(name(key.section), name(key.key), key.def));
}

bool readBool(const MemIniFile& ini, const BoolKey& key)
{
    return ini.ReadBool(name(key.section), name(key.key), key.def);
}

QString readString(const MemIniFile& ini, const StringKey& key)
{
    // The key's UTF-8 default is the fallback. Keys with a computed default, such as MForm Lang,
    // use the overload below instead.
    return readString(ini, key, QString::fromUtf8(key.def));
}

QString readString(const MemIniFile& ini, const StringKey& key, const QString& def)
{
    return ini.ReadString(name(key.section), name(key.key), def);
}

void writeInt(MemIniFile& ini, const IntKey& key, int value)
{
    ini.WriteInteger(name(key.section), name(key.key), value);
}

void writeBool(MemIniFile& ini, const BoolKey& key, bool value)
{
    ini.WriteBool(name(key.section), name(key.key), value);
}

void writeString(MemIniFile& ini, const StringKey& key, const QString& value)
{
    ini.WriteString(name(key.section), name(key.key), value);
}

void writeDateTime(MemIniFile& ini, const DateTimeKey& key, const QDateTime& value)
{
    ini.WriteDateTime(name(key.section), name(key.key), value);
}

// Every flag other than 0 is written as "ENU", for example 1 or -3.
QString langName(int langFlag)
{
    return langFlag == 0 ? u"JPN"_s : u"ENU"_s;
}

// Anything but exactly "JPN" gives 1, English, including "jpn" and an empty text.
int langFlagFromName(const QString& text)
{
    return text == u"JPN"_s ? 0 : 1;
}

// The two other spellings are accepted here too. langName only ever produces "JPN", so a stored
// "日本語" that goes back through writeLang is stored as "JPN".
int langFlagFromNameLenient(const QString& text)
{
    return text == u"JPN"_s || text == u"日本語"_s || text == u"Japanese"_s ? 0 : 1;
}

QString langNameForUserLangId(int userDefaultLangId)
{
    return langName(userDefaultLangId == kJapaneseLangId ? 0 : 1);
}

// The three readers differ in default and leniency. A stored "Japanese" is Japanese here but
// English in the two readers below.
int readLangAtWindowCreation(const MemIniFile& ini, const QString& defaultLangName)
{
    return langFlagFromNameLenient(readString(ini, MForm::Lang, defaultLangName));
}

int readLangAtControllerStart(const MemIniFile& ini)
{
    return langFlagFromName(readString(ini, MForm::Lang, u"JPN"_s));
}

// With no key stored, user language ID 1041 gives 0; any other ID gives 1.
int readLangInForce(const MemIniFile& ini, int userDefaultLangId)
{
    return langFlagFromName(readString(ini, MForm::Lang, langNameForUserLangId(userDefaultLangId)));
}

void writeLang(MemIniFile& ini, int langFlag)
{
    writeString(ini, MForm::Lang, langName(langFlag));
}

QString consoleLangName(int consoleLangFlag)
{
    // Flag 0 gives "JPN(Console)"; any other flag gives "ENU(Console)".
    return langName(consoleLangFlag) + u"(Console)"_s;
}

int consoleLangFlagFromName(const QString& text)
{
    return text == u"JPN(Console)"_s || text == u"日本語(Console)"_s ||
                   text == u"Japanese(Console)"_s
               ? 0
               : 1;
}

// The default follows the window language, read leniently. For example, "日本語" becomes
// "JPN(Console)", which reads as flag 0.
int readConsoleLang(const MemIniFile& ini, const QString& defaultLangName)
{
    return consoleLangFlagFromName(readString(
        ini, System::LangConsole, consoleLangName(langFlagFromNameLenient(defaultLangName))));
}

void writeConsoleLang(MemIniFile& ini, int consoleLangFlag)
{
    writeString(ini, System::LangConsole, consoleLangName(consoleLangFlag));
}

namespace {

QString sampleName(int langFlag)
{
    // A nonzero flag picks English, matching langName, where only 0 is Japanese.
    return langFlag != 0 ? u"SRC/CopyVorkentaENU.txt"_s : u"SRC/CopyVorkentaJPN.txt"_s;
}

} // namespace

QString sampleSourcePath(const QString& cwd, int langFlag)
{
    const QString sample = sampleName(langFlag);
    const QString shipped = locateData(sample);
    // When locateData finds nothing, the path below cwd is returned, and that file may not exist.
    return shipped.isEmpty() ? cwd + u'/' + sample : shipped;
}

QString sampleInStartFolder(const QString& cwd, int langFlag)
{
    return cwd + u'/' + sampleName(langFlag);
}

// The paths, data places and probe are taken now. Each call of the returned function checks the
// folders again and may copy a file.
std::function<QString()> userSampleSourceChoice(const QString& cwd, int langFlag)
{
    const QString relative = sampleName(langFlag);
    const QString ownFolder = sourceFolderInStartFolder(cwd);
    return [cwd, relative, ownFolder, own = sampleInStartFolder(cwd, langFlag),
            places = dataPlaces(), probe = sourceFolderProbe()] {
        // Asked first, as the choice of the source folder asks it: the folder may be on a share
        // that does not answer. A start folder that is gone is not made again.
        const bool ownFolderTakesCopies = QFileInfo(cwd).isDir() && probe(ownFolder);
        // An existing copy in the start folder wins, so the user's edits are kept and no copy is
        // made again.
        if (QFileInfo::exists(own))
            return own;
        const QString shipped = locateDataIn(places.folders, relative);
        // When nothing is shipped, the start-folder path is returned even though no file is there.
        if (shipped.isEmpty())
            return own;
        // A program built here and not installed works on the samples of its source tree.
        if (isInSourceTree(shipped, places))
            return shipped;
        // This uses the probe answer taken before any file was checked, so the share is asked only
        // once.
        if (ownFolderTakesCopies && copyAsUserFile(shipped, own))
            return own;
        // Started from a folder that cannot be written: the copy goes to the user's data
        // folder, and the installed file is used only when no copy can be made at all.
        const QString kept = userCopyOfShippedFile(shipped, places);
        return kept.isEmpty() ? shipped : kept;
    };
}

// The choice runs at once on the calling thread, including any copy it makes.
QString userSampleSource(const QString& cwd, int langFlag)
{
    return userSampleSourceChoice(cwd, langFlag)();
}

std::optional<QString> readStoredSourcePath(const MemIniFile& ini, const StringKey& key)
{
    // An absent key gives nullopt, while a key stored with an empty value gives an empty string.
    if (!ini.ValueExists(name(key.section), name(key.key)))
        return std::nullopt;
    return readString(ini, key, QString());
}

namespace {

QString readSourcePath(const MemIniFile& ini, const StringKey& key, const QString& cwd,
                       int langFlag)
{
    // The default copies a file, so it is made only when nothing is stored.
    if (const auto stored = readStoredSourcePath(ini, key))
        return *stored;
    return userSampleSource(cwd, langFlag);
}

} // namespace

QString readFilenameAtPresent(const MemIniFile& ini, const QString& cwd, int langFlag)
{
    return readSourcePath(ini, File::FilenameAtPresent, cwd, langFlag);
}

QString readLastFileName(const MemIniFile& ini, const QString& cwd, int langFlag)
{
    return readSourcePath(ini, Last::FileName, cwd, langFlag);
}

bool isStorablePath(const QString& path)
{
    // Only LF and CR are checked; no other character stops a path from being stored.
    return !path.contains(u'\n') && !path.contains(u'\r');
}

void writeTimeFunctionNotes(MemIniFile& ini)
{
    writeString(ini, MForm::Note1,
                u"Select 0:QueryPerformanceCounter, 1:std::chrono 2:std::clock"_s);
    writeString(ini, MForm::Note2, u"0: QueryPerformanceCounter(MS SDK) (Recommended)"_s);
}

void writeMenuItemLangVisible(MemIniFile& ini, bool bothShown)
{
    writeString(ini, System::MenuItemLangVisible, bothShown ? u"#A1890"_s : u"0xA8250"_s);
}

// Keys are the decimal index: "0", "1", and so on.
QString openMenuItemKey(int index)
{
    return QString::number(index);
}

QStringList readOpenMenuItems(const MemIniFile& ini)
{
    // Counted by all keys of the section but read by number, so a key of
    // another name stands for a missing number.
    const QString section = name(OpenMenuItems::Section);
    // Example: with keys "0", "1" and "x" the count is 3. Keys "0", "1" and "2" are read, and the
    // missing "2" reads as OpenMenuItems::Default.
    const qsizetype count = ini.ReadSection(section).size();
    QStringList paths;
    for (qsizetype i = 0; i < count; ++i)
        paths.append(ini.ReadString(section, openMenuItemKey(int(i)),
                                    QString::fromUtf8(OpenMenuItems::Default)));
    return paths;
}

void writeOpenMenuItems(MemIniFile& ini, const QStringList& paths)
{
    const QString section = name(OpenMenuItems::Section);
    // Only keys 0 to size-1 are written. Keys beyond that from a longer earlier list stay in the
    // file unless deleteOpenMenuItems runs first.
    for (qsizetype i = 0; i < paths.size(); ++i)
        ini.WriteString(section, openMenuItemKey(int(i)), paths.at(i));
}

int deleteOpenMenuItems(MemIniFile& ini)
{
    const QString section = name(OpenMenuItems::Section);
    int count = 0;
    // Deleting stops at the first gap. With keys "0", "1" and "3", two are deleted and "3" is
    // left.
    while (ini.ValueExists(section, openMenuItemKey(count))) {
        ini.DeleteKey(section, openMenuItemKey(count));
        ++count;
    }
    return count;
}

QStringList readDropDownMenuItems(const MemIniFile& ini)
{
    const QString section = name(DropDownMenuItem::Section);
    QStringList captions;
    // Empty values are skipped, so list positions need not match key numbers. Example: "0" empty
    // and "1" = "a" give ["a"].
    for (int i = 0; i < DropDownMenuItem::Count; ++i) {
        const QString caption = ini.ReadString(section, QString::number(i), QString());
        if (!caption.isEmpty())
            captions.append(caption);
    }
    return captions;
}

} // namespace settings
