// The folders searched for the program's own data files, in order, and their test override.
#include "platform/data_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <utility>

namespace {

// A non-empty list here replaces the folders looked in; empty means none is set.
QStringList& foldersOverride()
{
    static QStringList folders;
    return folders;
}

QString& userDataFolderOverride()
{
    static QString folder;
    return folder;
}

// Room for two paths of the longest Linux takes (4096 bytes each), their keys and a comment.
constexpr qint64 kBuildTreeFileBound = 16 * 1024;

// The path of a shipped file relative to the data folder that holds it; empty for any other.
// The program's own folder is passed over: it may be any folder the user keeps files in (a
// copy unpacked into a folder of the user's), where the data folders below "share" are the
// program's alone.
QString shippedRelativePath(const QString& path, const DataPlaces& places)
{
    // Canonical paths resolve links and dots before the prefix test; a missing file gives an empty
    // path and so no relative path.
    const QString file = QFileInfo(path).canonicalFilePath();
    if (file.isEmpty() || isInSourceTree(file, places))
        return {};
    QStringList own;
    for (const QString& folder : places.own)
        own.append(QDir(folder).canonicalPath());
    for (const QString& folder : places.folders) {
        const QString dir = QDir(folder).canonicalPath();
        // Missing folders, and those that are the program's or the user's own, hold no shipped
        // file.
        if (dir.isEmpty() || own.contains(dir))
            continue;
        // The '/' keeps "/usr/share/vorkenta2" from matching "/usr/share/vorkenta"; the first
        // folder in order wins, and "/usr/share/vorkenta/help/a.html" gives "help/a.html".
        if (file.startsWith(dir + u'/'))
            return file.mid(dir.size() + 1);
    }
    return {};
}

} // namespace

QString buildTreeSource(const QString& programDir)
{
    // Only a plain file is read: a pipe or a device in its place could hold the start.
    const QString path = QDir(programDir).filePath(QString::fromUtf16(kBuildTreeFile));
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > kBuildTreeFileBound)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // One byte past the bound is read, so a file that grew after the size check is still refused;
    // a NUL byte refuses it too.
    const QByteArray text = file.read(kBuildTreeFileBound + 1);
    if (text.size() > kBuildTreeFileBound || text.contains('\0'))
        return {};
    QByteArray program;
    QByteArray source;
    // Blank lines and '#' lines are passed over; any other key, or a key met twice, refuses the
    // whole file.
    for (const QByteArray& line : text.split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        QByteArray* value = line.startsWith("program=")  ? &program
                            : line.startsWith("source=") ? &source
                                                         : nullptr;
        if (!value || !value->isEmpty())
            return {};
        *value = line.mid(line.indexOf('=') + 1);
    }
    const QString named = QFile::decodeName(program);
    const QString tree = QFile::decodeName(source);
    if (!QDir::isAbsolutePath(named) || !QDir::isAbsolutePath(tree))
        return {};
    const QString dir = QDir(programDir).canonicalPath();
    // Both sides are canonical, so a "program=" reached through a link still matches; the tree
    // must be an existing folder.
    if (dir.isEmpty() || QDir(named).canonicalPath() != dir || !QFileInfo(tree).isDir())
        return {};
    return QDir::cleanPath(tree);
}

QStringList dataFolderCandidates(const QString& programDir)
{
    // For "/opt/v/bin" the first two are "/opt/v/bin" and "/opt/v/share/vorkenta"; a valid source
    // tree comes third.
    QStringList folders{QDir::cleanPath(programDir),
                        QDir::cleanPath(programDir + QStringLiteral("/../share/vorkenta"))};
    if (const QString source = buildTreeSource(programDir); !source.isEmpty())
        folders.append(source);
    // Only the desktop's folders are checked for repeats, and by their text as given.
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::AppDataLocation))
        if (!folders.contains(folder))
            folders.append(folder);
    return folders;
}

QStringList dataFolders()
{
    if (!foldersOverride().isEmpty())
        return foldersOverride();
    return dataFolderCandidates(QCoreApplication::applicationDirPath());
}

QStringList setDataFolders(const QStringList& folders)
{
    // Returns the override before, empty when none was set, so passing it back restores the state
    // found.
    QStringList previous = foldersOverride();
    foldersOverride() = folders;
    return previous;
}

QString locateDataIn(const QStringList& folders, const QString& relativePath)
{
    // The first folder in order wins; anything at the path counts, a folder included, and an empty
    // list gives an empty path.
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(relativePath);
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

QString locateData(const QString& relativePath)
{
    return locateDataIn(dataFolders(), relativePath);
}

bool isInSourceTree(const QString& path, const DataPlaces& places)
{
    const QString& tree = places.sourceTree;
    // An empty tree, or a path with no canonical form because it does not exist, is never in the
    // tree.
    const QString source = tree.isEmpty() ? QString() : QDir(tree).canonicalPath();
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return !source.isEmpty() && canonical.startsWith(source + u'/');
}

QString userDataFolder()
{
    if (!userDataFolderOverride().isEmpty())
        return userDataFolderOverride();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString setUserDataFolder(const QString& folder)
{
    QString previous = userDataFolderOverride();
    userDataFolderOverride() = folder;
    return previous;
}

bool folderCanHoldFiles(const QString& path)
{
    const QFileInfo folder(path);
    // An existing entry answers for itself: it must be a folder that can be written.
    if (folder.exists())
        return folder.isDir() && folder.isWritable();
    // A missing entry that is still a link points nowhere and is refused, not followed.
    if (folder.isSymLink())
        return false;
    // Otherwise the parent answers: for a missing "/home/u/a/b" with "/home/u" writable,
    // "/home/u/a" and then "/home/u" are asked, giving true; at the root the parent is itself and
    // the climb ends false.
    const QString above = folder.absolutePath();
    return above != folder.absoluteFilePath() && folderCanHoldFiles(above);
}

namespace {

FolderProbe& folderProbeOverride()
{
    static FolderProbe probe;
    return probe;
}

} // namespace

FolderProbe setSourceFolderProbe(FolderProbe probe)
{
    return std::exchange(folderProbeOverride(), std::move(probe));
}

FolderProbe sourceFolderProbe()
{
    // Returned by value, so a later replacement does not change a probe already taken.
    return folderProbeOverride() ? folderProbeOverride() : FolderProbe(folderCanHoldFiles);
}

QString sourceFolderInStartFolder(const QString& cwd)
{
    return cwd + QStringLiteral("/SRC");
}

namespace {

// The source folder of the user's data folder; empty when there is no such folder.
QString usersSourceFolder()
{
    const QString user = userDataFolder();
    return user.isEmpty() ? QString() : QDir(user).filePath(QStringLiteral("SRC"));
}

} // namespace

std::function<QString()> userSourceFolderChoice(const QString& cwd, FolderAsking asking)
{
    // The places and the probe are captured now, so a later call reads no setting the window
    // thread may change.
    return [cwd, own = sourceFolderInStartFolder(cwd), users = usersSourceFolder(),
            home = QDir::homePath(), probe = sourceFolderProbe(), asking = std::move(asking)] {
        const auto ask = [&asking](const QString& folder) {
            if (asking)
                asking(folder);
        };
        // Asking comes before any read of that folder, even the check that the start folder
        // exists.
        ask(own);
        // A start folder that is gone is not made again.
        if (QFileInfo(cwd).isDir() && probe(own))
            return own;
        if (!users.isEmpty()) {
            ask(users);
            if (probe(users))
                return users;
        }
        // The home folder is returned without being probed.
        return home;
    };
}

bool mayBeUserSourceFolder(const QString& folder, const QString& cwd)
{
    // Plain text comparisons: another spelling of the same path does not match.
    return folder == sourceFolderInStartFolder(cwd) || folder == QDir::homePath() ||
           (!usersSourceFolder().isEmpty() && folder == usersSourceFolder());
}

QString userSourceFolder(const QString& cwd)
{
    return userSourceFolderChoice(cwd)();
}

DataPlaces dataPlaces()
{
    // Both the user's folder in force and the desktop's writable one count as own, so a test
    // override still keeps the real user folder out of the shipped places.
    return {dataFolders(),
            {QCoreApplication::applicationDirPath(), userDataFolder(),
             QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)},
            userDataFolder(),
            buildTreeSource(QCoreApplication::applicationDirPath())};
}

bool isShippedFile(const QString& path)
{
    return isShippedFile(path, dataPlaces());
}

bool isShippedFile(const QString& path, const DataPlaces& places)
{
    return !shippedRelativePath(path, places).isEmpty();
}

QString userCopyOfShippedFile(const QString& path)
{
    return userCopyOfShippedFile(path, dataPlaces());
}

QString userCopyOfShippedFile(const QString& path, const DataPlaces& places)
{
    const QString relative = shippedRelativePath(path, places);
    const QString& folder = places.userFolder;
    if (relative.isEmpty() || folder.isEmpty())
        return {};
    const QString copy = QDir(folder).filePath(relative);
    // An existing copy is returned as it is, keeping the user's edits, without comparing it with
    // the shipped file.
    if (QFileInfo(copy).isFile())
        return copy;
    return copyAsUserFile(path, copy) ? copy : QString();
}

bool copyAsUserFile(const QString& from, const QString& to)
{
    // QFile::copy refuses an existing target, so no file there is overwritten.
    if (!QDir().mkpath(QFileInfo(to).path()) || !QFile::copy(from, to))
        return false;
    // A copy of a read-only installed file is read-only too.
    QFile written(to);
    // The owner's read and write bits are added to those copied, not put in their place.
    written.setPermissions(written.permissions() | QFileDevice::ReadOwner |
                           QFileDevice::WriteOwner);
    return true;
}
