// The folders searched for the program's own data files, in order, and their test override.
#include "platform/data_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// An empty list means there is no override, which is why passing an empty list to setDataFolders
// brings back the defaults.
QStringList& foldersOverride()
{
    static QStringList folders;
    return folders;
}

// A program built and not installed finds its data in the source tree it was built from; an
// installed copy never looks there.
bool isInBuildTree(const QString& programDir)
{
    const QString buildDir = QDir(QStringLiteral(VORKENTA_DATA_BUILD_DIR)).canonicalPath();
    const QString dir = QDir(programDir).canonicalPath();
    // Canonical paths resolve links and dots. A missing folder yields an empty path that never
    // matches, and the '/' suffix keeps /build2 from matching /build.
    return !buildDir.isEmpty() && (dir == buildDir || dir.startsWith(buildDir + u'/'));
}

} // namespace

QStringList dataFolderCandidates(const QString& programDir)
{
    QStringList folders{QDir::cleanPath(programDir),
                        QDir::cleanPath(programDir + QStringLiteral("/../share/vorkenta"))};
    if (isInBuildTree(programDir))
        folders.append(QDir::cleanPath(QStringLiteral(VORKENTA_DATA_SOURCE_DIR)));
    // Desktop data folders come last and are skipped when already listed, so no folder is searched
    // twice.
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
    // Returning the list that was replaced lets a test put it back afterwards.
    QStringList previous = foldersOverride();
    foldersOverride() = folders;
    return previous;
}

QString locateDataIn(const QStringList& folders, const QString& relativePath)
{
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(relativePath);
        // The first folder in list order that has the entry wins. QFileInfo::exists is also true
        // for a directory of that name.
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

QString locateData(const QString& relativePath)
{
    return locateDataIn(dataFolders(), relativePath);
}

bool isInSourceTree(const QString& path)
{
    const QString source = QDir(QStringLiteral(VORKENTA_DATA_SOURCE_DIR)).canonicalPath();
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // Unlike isInBuildTree, the source folder itself does not count, only paths under it. A path
    // that does not exist has an empty canonical path and is never inside.
    return !source.isEmpty() && canonical.startsWith(source + u'/');
}
