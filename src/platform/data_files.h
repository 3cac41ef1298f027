// Where the help pages and sample sources that come with the program are looked for.
#pragma once

#include <QString>
#include <QStringList>

// The read-only files that come with the program, the help pages and the sample sources, are
// looked for where the program lives, never in the current folder: beside the executable, in
// the installed data folder "<prefix>/share/vorkenta" next to "<prefix>/bin", in the source
// tree while the executable is still in its build tree, and in the desktop's data folders of
// the program (QStandardPaths::AppDataLocation).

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

// Whether path lies in the source tree the program was built from, where a program that is not
// installed finds its data.
bool isInSourceTree(const QString& path);
