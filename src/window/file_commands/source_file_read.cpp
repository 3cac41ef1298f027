// Reading a source file as a load does, off the window thread when the start asks.
#include "file_commands/source_file_read.h"

#include "platform/file_read.h"
#include "platform/safe_write.h"

#include <QFileInfo>

namespace {

bool readWholeFile(const QString& path, QByteArray* bytes, Reason* error)
{
    return readFileBytes(path, bytes, error);
}

} // namespace

SourceFileIo defaultSourceFileIo()
{
    return {readWholeFile, writeFileSafely};
}

namespace {

// Reads a file known to be there and regular, or taken for one.
SourceFileRead readRegularFile(const QString& path, const SourceFileIo::Read& read)
{
    SourceFileRead found{path, SourceFileRead::Found::Read, QFileInfo(path).size(), {}};
    // A file larger than any source is judged by its size and its first bytes alone: read
    // whole, it could hold the program and gigabytes of memory for a long time.
    if (found.size > kMaxSourceFileBytes) {
        found.found = SourceFileRead::Found::TooLarge;
        found.bytes = readFileHead(path, kTextProbeBytes);
        return found;
    }
    Reason error;
    if (!read(path, &found.bytes, &error)) {
        found.found = SourceFileRead::Found::Unreadable;
        // One that holds more than it tells (a file of the system's, one that grows while it
        // is read) is cut off by the read at the same bound, and judged as one that tells it.
        if (error.tooLarge) {
            found.found = SourceFileRead::Found::TooLarge;
            found.size = -1;
            found.bytes = readFileHead(path, kTextProbeBytes);
        }
    }
    return found;
}

} // namespace

SourceFileRead readSourceFile(const QString& path, const SourceFileIo::Read& read)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {path, SourceFileRead::Found::Missing, 0, {}};
    if (!info.isFile())
        return {path, SourceFileRead::Found::NotRegular, 0, {}};
    return readRegularFile(path, read);
}
