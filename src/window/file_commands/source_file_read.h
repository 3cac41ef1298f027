// What a load of a source file finds, and the whole-file reads and writes of the file commands,
// asked of the file system alone so that the start can ask them off the window thread.
#pragma once

#include "platform/reason.h"

#include <QByteArray>
#include <QString>
#include <functional>

// Whole-file reads and writes; replaceable so tests can make them fail.
struct SourceFileIo {
    using Read = std::function<bool(const QString& path, QByteArray* bytes, Reason* error)>;
    // False with a reason when the file cannot be opened or read.
    Read read;
    // False with a reason when the file could not be written; the old file stays.
    std::function<bool(const QString& path, const QByteArray& bytes, Reason* error)> write;
};
SourceFileIo defaultSourceFileIo();

// What a load of a source file finds, asked of the file system alone, so that it can be asked
// off the window thread; the boxes are the window's.
struct SourceFileRead {
    enum class Found { Missing, NotRegular, TooLarge, Unreadable, Read };
    QString path;
    Found found = Found::Missing;
    qint64 size = 0;
    // Read: the file's bytes; TooLarge: its first bytes, which tell whether it is text.
    QByteArray bytes;
};
// Reads path as a load does. Both questions follow links: a link to nothing is missing, a link
// to a FIFO is a FIFO, which is never opened (it would wait for a writer).
SourceFileRead readSourceFile(const QString& path, const SourceFileIo::Read& read);
