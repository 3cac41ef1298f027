// Opening a regular file and reading it within a bound, whatever size it tells.
#pragma once

#include "platform/reason.h"
#include "platform/text_codec.h"

#include <QByteArray>
#include <QString>

class QFile;

// The largest file opened as a source. Sources of this program hold a few hundred short
// lines; a larger file is refused from its size and its first kTextProbeBytes bytes, and its
// bytes are never read whole.
inline constexpr qint64 kMaxSourceFileBytes = qint64(1) << 20;
inline constexpr qsizetype kTextProbeBytes = qsizetype(64) << 10;

// Why a path that names a folder, a FIFO or a device is neither read nor written.
Reason notRegularFileReason();

// Opens the file at path for reading when it is a regular file (or a link to one). Anything
// else is refused at once, never read: opening a FIFO would wait for a writer for good, and
// a device such as /dev/zero gives bytes without end. False, with a reason in *error when
// given, when the file is refused or cannot be opened.
bool openRegularFile(const QString& path, QFile& file, Reason* error);

// Reads an open file from where it stands and stops once it has read more than maxBytes
// bytes, whatever size the file tells: a file of the system's that tells none and never ends,
// one on a file system that tells a wrong one, or one that grows while it is read, is cut off
// there, so a read takes maxBytes and one piece at most.
class BoundedReader {
public:
    BoundedReader(int fd, qint64 maxBytes) : fd_(fd), maxBytes_(maxBytes) {}

    // Appends up to n more bytes to buffer: how many, 0 at the file's end or once past the
    // bound, -1 on a failure (errno tells why).
    qsizetype readMore(QByteArray& buffer, qsizetype n);
    // Whether the file holds more than maxBytes bytes: more were read.
    bool pastBound() const { return read_ > maxBytes_; }
    // Starts over at the file's start; false on a failure (errno tells why).
    bool rewind();

private:
    int fd_;
    qint64 maxBytes_;
    qint64 read_ = 0;
};

// Why a file of size bytes is not read, past a bound of maxBytes; a size of -1 for a file whose
// read found it past the bound, when the size it tells is within it or none.
Reason fileTooLargeReason(qint64 size, qint64 maxBytes);

// Reads the whole regular file at path, with BoundedReader. False, with a reason in *error
// when given, when it cannot be opened or read, is no regular file, or holds more than
// maxBytes bytes (fileTooLargeReason()).
bool readFileBytes(const QString& path, QByteArray* bytes, Reason* error,
                   qint64 maxBytes = kMaxSourceFileBytes);

// The first bytes of the regular file at path, at most maxBytes of them, whatever size it
// tells; empty when it cannot be read.
QByteArray readFileHead(const QString& path, qsizetype maxBytes);

// Reads and decodes a whole file as readFileBytes() reads it.
bool readTextFile(const QString& path, DecodedText* out, Reason* error,
                  qint64 maxBytes = kMaxSourceFileBytes);
