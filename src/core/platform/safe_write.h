// Writing a file through a temporary one, so that a failed write keeps the old file.
#pragma once

#include "platform/reason.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// What a write puts in its file, which tells what its temporary file is when a write cut short
// leaves it: a text, of which it may be the only copy, or a print's PDF, which the program
// makes again from what it holds. A print's leftover is removed by the next print of its file
// and by a look into its folder (keptLeftoverSavesIn()): a regular file of this user, with the
// temporary name of a print, that no writer holds locked and that holds the start of a PDF as a
// print writes it ("%PDF-"), or nothing once unchanged for 10 minutes. A file of that name that
// holds anything else is left.
enum class WriteKind { Text, Print };

// Writes through a temporary file with a name of its own in the same folder
// (temporarySavePath()), which replaces the old file only when all was written: a failed write
// keeps the old file and returns false with a reason. The new file keeps the old one's
// permissions. A chain of symbolic links is followed to its end, whose file is replaced and
// every link kept; a file with several hard links becomes a file of its own under the name
// written. No file whose name has the form of the temporary names is written (keptNameReason()).
// The temporary file is locked while it is written; one that cannot be locked is made anew, a
// few times, then the write fails (notLockedReason()).
// After the write, what earlier writes of the same file left behind and that holds the bytes
// just written is removed (see leftoverSavesOf()); nothing else in the folder is touched. A file
// of the same size is read first and left alone when it holds the bytes already.
bool writeFileSafely(const QString& path, const QByteArray& bytes, Reason* error);
// Writes a print's PDF as writeFileSafely() writes a text, its temporary file named as a print's
// (WriteKind): what earlier prints of the same file left is removed first instead.
bool writePrintSafely(const QString& path, const QByteArray& bytes, Reason* error);
// Why a write failed when the system tells no reason: not all of the file was written.
Reason notAllWrittenReason();
// Why no file is written under a name of the form of the temporary names.
Reason keptNameReason();
// Why a write failed whose temporary file could not be locked, a few times anew: the look for
// leftovers would take a file that nobody holds for one.
Reason notLockedReason();
// Whether a write of path may be made, as far as the system tells before it: false, with the
// reason the write would fail with, where the name leads nowhere, has the form of a folder's
// name, names what is not a regular file or a name kept for the temporary files, or names a
// file that this user may not write, or one, there or not, in a folder this user may not write.
// exists tells whether a file stands at the end of the name's links.
bool mayWriteFile(const QString& path, Reason* why, bool* exists);
// Writes all the bytes to the file open as fd. False, with errno telling why, when the system
// takes fewer (a full disk may take some, then none without saying why: ENOSPC then).
bool writeAllBytes(int fd, QByteArrayView bytes);
// writeFileSafely() without reading the old file first, for a caller that knows it holds
// other bytes.
bool replaceFileSafely(const QString& path, const QByteArray& bytes, Reason* error);

// The file a write of path replaces: the end of its chain of links, or path itself where the
// chain does not end. A write cut short leaves what it leaves in that file's folder.
QString fileWrittenFor(const QString& path);

// The name of the temporary file a write of the file at path (at the end of its chain of
// links) uses, with the random part given: ".vorkenta-", 16 hex digits that stand for the
// file's name, "-", 16 random hex digits and ".unsaved" for a text's write, ".unprinted" for a
// print's, in the file's folder. Nobody types such a name, and no file is written under one, so
// a file of that form was made by a write of this program.
QString temporarySavePath(const QString& path, quint64 random, WriteKind kind = WriteKind::Text);
// Whether the last part of path has the form of those names, of either kind.
bool isTemporarySaveName(const QString& path);

// The temporary files that writes of the file at path (at the end of its chain of links) left
// behind when the program ended between their write and their rename: regular files of this
// user that no writer holds locked. Such a file may hold the only copy of a newer text, so it
// is kept and listed; only one unchanged for 10 minutes that holds what the file holds is
// removed instead.
QStringList leftoverSavesOf(const QString& path);
// A temporary file that a write cut short left in a folder, and the regular file of that
// folder it was written for; target is empty when the folder holds no file of the name the
// temporary name stands for (the file is gone, or the write was its first).
struct LeftoverSave {
    QString path;
    QString target;
};
// Every leftover of the writes in folder (regular files of this user with a temporary name,
// held locked by no writer) that leftoverSavesOf() of its file would keep, and every one of no
// file of the folder, in the order of their paths; the others are removed, as leftoverSavesOf()
// removes them, and so are the prints' (see WriteKind): no print's is listed, as none holds a
// text. The folder is read once, whatever it holds.
QList<LeftoverSave> keptLeftoverSavesIn(const QString& folder);
// Removes the leftovers of the writes of the file at path that are unchanged for 10 minutes
// and held locked by no writer, whatever they hold: for a file the program writes anew from
// its own state, as the settings file.
void removeLeftoverSavesOf(const QString& path);

// Makes a write past the process's file-size limit (ulimit -f) fail as any failed write
// does, instead of the signal it raises ending the program with the text unsaved. The
// program calls it once at start.
void ignoreFileSizeLimitSignal();
