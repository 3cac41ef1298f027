// Where the help pages and sample sources that come with the program are looked for.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The read-only files that come with the program, the help pages and the sample sources, are
// looked for where the program lives, never in the current folder: beside the executable, in
// the installed data folder "<prefix>/share/vorkenta" next to "<prefix>/bin", in the source
// tree while the executable is still in its build tree, and in the desktop's data folders of
// the program (QStandardPaths::AppDataLocation).

// The file the build writes beside a program in its build tree, and never installs, which names
// that folder ("program=") and the source tree ("source="), one to a line: the program holds no
// folder of the machine that built it. The file counts only in the folder it names, so a copy
// of the program taken elsewhere with it does not look into the source tree.
inline constexpr char16_t kBuildTreeFile[] = u"vorkenta-build-tree.txt";

// The folders to look in, in order, for a program in programDir.
QStringList dataFolderCandidates(const QString& programDir);
// The folders the program looks in: the candidates of its own folder, unless replaced.
QStringList dataFolders();
// Replaces the folders looked in (tests) and returns the replacement before; an empty list
// restores the program's own.
QStringList setDataFolders(const QStringList& folders);

// The path of relativePath in the first folder that holds it; empty when none does.
QString locateDataIn(const QStringList& folders, const QString& relativePath);
QString locateData(const QString& relativePath);

// The source tree that the file beside a program in programDir names; empty when there is no
// such file, when it names another folder or a missing tree, or when it is not as the build
// writes it (a plain file of a few kilobytes at most, each of the two lines once).
QString buildTreeSource(const QString& programDir);

// The user's own folder of the program's data, where the copies of shipped files are kept for
// editing: the writable place of QStandardPaths::AppDataLocation, unless replaced.
QString userDataFolder();
// Replaces the user's data folder (tests) and returns the replacement before; an empty path
// restores the program's own.
QString setUserDataFolder(const QString& folder);

// The folder where new sources go and find in files looks, for a program started in cwd: "SRC"
// below cwd when it can be written there (or made), else "SRC" in the user's data folder, where
// the copy of the sample goes then too (userCopyOfShippedFile), and the home folder when
// neither can. A link to a missing folder is a folder that cannot be made.
QString userSourceFolder(const QString& cwd);
// The same choice, to be made later and maybe on another thread: the places and the probe are
// taken now, the folders are read when it is called. Choosing reads folders, and a folder on a
// share that does not answer holds whoever chooses. Asking, when given, is called with each
// folder before it is read, on the thread that chooses.
using FolderAsking = std::function<void(const QString& folder)>;
std::function<QString()> userSourceFolderChoice(const QString& cwd, FolderAsking asking = {});
// "SRC" below cwd, the first place of that choice, named without reading any folder.
QString sourceFolderInStartFolder(const QString& cwd);
// Whether folder is one of the places that choice chooses among, told without reading any
// folder: a folder that is none of them is not the source folder, whatever the folders hold.
bool mayBeUserSourceFolder(const QString& folder, const QString& cwd);

// Whether files can be saved in the folder at path, as userSourceFolder asks it of each place:
// a folder that can be written, or a missing one whose nearest existing folder above can be.
// Anything else in the way, a link to nowhere included, stops its making.
bool folderCanHoldFiles(const QString& path);
using FolderProbe = std::function<bool(const QString& path)>;
// Replaces that question (tests hold a folder with it as a share that does not answer holds
// it) and returns the one before; an empty probe restores folderCanHoldFiles.
FolderProbe setSourceFolderProbe(FolderProbe probe);
// The question in force: the replacement, else folderCanHoldFiles.
FolderProbe sourceFolderProbe();

// The places a look for the program's data reads, taken at once: a look made later, maybe on
// another thread, then reads none of the settings the window thread may change meanwhile.
struct DataPlaces {
    QStringList folders; // dataFolders()
    QStringList own;     // the program's own folder and the user's data folders
    QString userFolder;  // userDataFolder()
    // buildTreeSource() of the program's folder; empty for an installed program. Taken with the
    // rest: a look that runs late may find the program ending, its folder no longer to be asked,
    // and would take a sample of the source tree for a shipped one to copy.
    QString sourceTree;
};
DataPlaces dataPlaces();
// Whether path lies in the source tree places names, where a program that is not installed
// finds its data.
bool isInSourceTree(const QString& path, const DataPlaces& places);

// Whether path is a file that came with the program: one below a data folder other than the
// program's own folder and the user's own data folder, and not in the source tree of a
// program that is not installed.
bool isShippedFile(const QString& path);
// The same, judged by the data folders places names.
bool isShippedFile(const QString& path, const DataPlaces& places);

// The user's own copy of a shipped file, at the same place below the user's data folder: the
// copy made before when there is one (it holds the user's edits), else a new, writable copy.
// Empty when path is no shipped file or no copy can be made.
QString userCopyOfShippedFile(const QString& path);
QString userCopyOfShippedFile(const QString& path, const DataPlaces& places);

// Copies from to a new file to, making its folder, and lets its owner read and write it.
bool copyAsUserFile(const QString& from, const QString& to);
