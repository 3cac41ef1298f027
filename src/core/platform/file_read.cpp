// Opening a regular file and reading it within a bound.
#include "platform/file_read.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

Reason notRegularFileReason()
{
    return {u"It is not a regular file (a folder, a FIFO or a device)."_s,
            u"通常のファイルではありません（フォルダ、FIFO またはデバイス）。"_s};
}

bool openRegularFile(const QString& path, QFile& file, Reason* error)
{
    const auto fail = [error](const Reason& reason) {
        if (error)
            *error = reason;
        return false;
    };
    // Without waiting: a FIFO opens at once, and is then refused as any other non-file.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(Reason::fromErrno(errno));
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return fail(notRegularFileReason());
    }
    file.setFileName(path);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(Reason::fromErrno(errno));
    }
    return true;
}

qsizetype BoundedReader::readMore(QByteArray& buffer, qsizetype n)
{
    // The piece is not cut to the bound: some files of the system's take reads of whole
    // records only.
    if (pastBound() || n <= 0)
        return 0;
    const qsizetype old = buffer.size();
    buffer.resize(old + n);
    ssize_t got = 0;
    do
        got = ::read(fd_, buffer.data() + old, size_t(n));
    while (got < 0 && errno == EINTR);
    buffer.resize(old + std::max<qsizetype>(got, 0));
    if (got > 0)
        read_ += got;
    return got;
}

bool BoundedReader::rewind()
{
    if (::lseek(fd_, 0, SEEK_SET) != 0)
        return false;
    read_ = 0;
    return true;
}

Reason fileTooLargeReason(qint64 size, qint64 maxBytes)
{
    Reason reason =
        size >= 0 ? Reason{u"The file is too large: %1 bytes."_s.arg(size),
                           u"ファイルが大きすぎます：%1 バイト。"_s.arg(size)}
                  : Reason{u"The file is too large: more than %1 bytes."_s.arg(maxBytes),
                           u"ファイルが大きすぎます：%1 バイトを超えています。"_s.arg(maxBytes)};
    reason.tooLarge = true;
    return reason;
}

namespace {

// The piece of a whole read: a file past its bound is left after this much more at most.
constexpr qsizetype kReadPieceBytes = qsizetype(64) << 10;

} // namespace

bool readFileBytes(const QString& path, QByteArray* bytes, Reason* error, qint64 maxBytes)
{
    QFile file;
    if (!openRegularFile(path, file, error))
        return false;
    const auto fail = [error](const Reason& reason) {
        if (error)
            *error = reason;
        return false;
    };
    const qint64 size = file.size();
    if (size > maxBytes)
        return fail(fileTooLargeReason(size, maxBytes));
    BoundedReader reader(file.handle(), maxBytes);
    QByteArray read;
    read.reserve(qsizetype(size) + 1);
    for (;;) {
        const qsizetype got = reader.readMore(read, kReadPieceBytes);
        if (got < 0)
            return fail(Reason::fromErrno(errno));
        if (got == 0)
            break;
    }
    // It tells a size it does not hold, or grew while it was read.
    if (reader.pastBound())
        return fail(fileTooLargeReason(-1, maxBytes));
    if (bytes)
        *bytes = std::move(read);
    return true;
}

QByteArray readFileHead(const QString& path, qsizetype maxBytes)
{
    QFile file;
    if (!openRegularFile(path, file, nullptr))
        return {};
    BoundedReader reader(file.handle(), maxBytes);
    QByteArray head;
    for (qsizetype got = 1; got > 0 && head.size() < maxBytes;)
        got = reader.readMore(head, maxBytes - head.size());
    return head;
}

bool readTextFile(const QString& path, DecodedText* out, Reason* error, qint64 maxBytes)
{
    QByteArray bytes;
    if (!readFileBytes(path, &bytes, error, maxBytes))
        return false;
    if (out)
        *out = decodeText(bytes);
    return true;
}
