// Decoding and encoding UTF-8, UTF-16 and Shift_JIS text, and the check for binary files.
#include "platform/text_codec.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// ICU's name for the code page; "Shift_JIS" gives the same converter here.
const char kShiftJisName[] = "windows-31j";

QByteArray byteOrderMark(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8Bom:
        return QByteArray("\xEF\xBB\xBF", 3);
    case TextEncoding::Utf16LE:
        return QByteArray("\xFF\xFE", 2);
    case TextEncoding::Utf16BE:
        return QByteArray("\xFE\xFF", 2);
    case TextEncoding::Utf8:
    case TextEncoding::Utf16LEUnmarked:
    case TextEncoding::Utf16BEUnmarked:
    case TextEncoding::ShiftJis:
        break;
    }
    return {};
}

// Decodes text that carries no mark any more, so a leading U+FEFF is text.
// Stateless, so a sequence cut off at the end counts as an error.
QString decodeBody(QByteArrayView body, TextEncoding encoding, bool* hadError = nullptr)
{
    QStringDecoder decoder = bodyDecoder(encoding);
    QString text = decoder.decode(body);
    if (hadError)
        *hadError = decoder.hasError();
    return text;
}

QByteArray encodeBody(const QString& text, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
    case TextEncoding::Utf8Bom:
        return text.toUtf8();
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16LEUnmarked: {
        QStringEncoder encoder(QStringConverter::Utf16LE);
        return encoder.encode(text);
    }
    case TextEncoding::Utf16BE:
    case TextEncoding::Utf16BEUnmarked: {
        QStringEncoder encoder(QStringConverter::Utf16BE);
        return encoder.encode(text);
    }
    case TextEncoding::ShiftJis:
        break;
    }
    QStringEncoder encoder(kShiftJisName);
    return encoder.encode(text);
}

} // namespace

QStringDecoder bodyDecoder(TextEncoding encoding)
{
    constexpr auto flags =
        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;
    switch (encoding) {
    case TextEncoding::Utf8:
    case TextEncoding::Utf8Bom:
        return QStringDecoder(QStringConverter::Utf8, flags);
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16LEUnmarked:
        return QStringDecoder(QStringConverter::Utf16LE, flags);
    case TextEncoding::Utf16BE:
    case TextEncoding::Utf16BEUnmarked:
        return QStringDecoder(QStringConverter::Utf16BE, flags);
    case TextEncoding::ShiftJis:
        break;
    }
    return QStringDecoder(kShiftJisName, flags);
}

TextEncoding leadingEncoding(QByteArrayView head, qsizetype* markSize)
{
    for (TextEncoding marked :
         {TextEncoding::Utf8Bom, TextEncoding::Utf16LE, TextEncoding::Utf16BE}) {
        const QByteArray mark = byteOrderMark(marked);
        if (head.startsWith(mark)) {
            *markSize = mark.size();
            return marked;
        }
    }
    *markSize = 0;
    // Sources are mostly ASCII, whose characters and line breaks have a NUL high byte in
    // UTF-16: a third of the units at least, even in lines of Japanese comments. Text in
    // UTF-8 or Shift_JIS has no NUL at all, and binary files have NULs at both places; a
    // few at the other place are characters such as U+3000.
    head = head.first(std::min(head.size(), kEncodingProbeBytes));
    const qsizetype units = head.size() / 2;
    qsizetype evenNuls = 0;
    qsizetype oddNuls = 0;
    for (qsizetype i = 0; i + 1 < head.size(); i += 2) {
        evenNuls += head[i] == 0 ? 1 : 0;
        oddNuls += head[i + 1] == 0 ? 1 : 0;
    }
    const auto oneSided = [units](qsizetype many, qsizetype few) {
        return many >= 2 && many * 3 >= units && few * 8 <= many;
    };
    if (oneSided(oddNuls, evenNuls))
        return TextEncoding::Utf16LEUnmarked;
    if (oneSided(evenNuls, oddNuls))
        return TextEncoding::Utf16BEUnmarked;
    return TextEncoding::Utf8;
}

DecodedText decodeText(const QByteArray& bytes)
{
    qsizetype markSize = 0;
    const TextEncoding leading = leadingEncoding(bytes, &markSize);
    if (leading != TextEncoding::Utf8) {
        bool lossy = false;
        QString text = decodeBody(QByteArrayView(bytes).sliced(markSize), leading, &lossy);
        return {std::move(text), leading, lossy};
    }
    bool invalid = false;
    QString text = decodeBody(bytes, TextEncoding::Utf8, &invalid);
    if (!invalid)
        return {text, TextEncoding::Utf8};
    bool lossy = false;
    text = decodeBody(bytes, TextEncoding::ShiftJis, &lossy);
    return {std::move(text), TextEncoding::ShiftJis, lossy};
}

bool looksLikeText(const DecodedText& decoded)
{
    qsizetype unreadable = 0;
    for (const QChar c : decoded.text) {
        const char16_t u = c.unicode();
        if (u == 0)
            return false;
        const bool layout = u == u'\t' || u == u'\n' || u == u'\v' || u == u'\f' || u == u'\r';
        const bool control = (u < 0x20 && !layout) || (u >= 0x7F && u < 0xA0);
        if (control || (decoded.lossy && u == 0xFFFD))
            ++unreadable;
    }
    return unreadable * 2 <= decoded.text.size();
}

QByteArray encodeText(const QString& text, TextEncoding encoding)
{
    return byteOrderMark(encoding) + encodeBody(text, encoding);
}

bool canEncode(const QString& text, TextEncoding encoding)
{
    // A round trip also catches characters that the encoder maps to a
    // look-alike without reporting an error.
    bool hadError = false;
    const QString back = decodeBody(encodeBody(text, encoding), encoding, &hadError);
    return !hadError && back == text;
}

bool openRegularFile(const QString& path, QFile& file, QString* error)
{
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    // Without waiting: a FIFO opens at once, and is then refused as any other non-file.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(qt_error_string(errno));
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return fail(u"It is not a regular file (a folder, a FIFO or a device)."_s);
    }
    file.setFileName(path);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(file.errorString());
    }
    return true;
}

bool readFileBytes(const QString& path, QByteArray* bytes, QString* error, qint64 maxBytes)
{
    QFile file;
    if (!openRegularFile(path, file, error))
        return false;
    const auto tooLarge = [&] {
        if (error)
            *error = u"The file is too large: %1 bytes."_s.arg(file.size());
        return false;
    };
    if (file.size() > maxBytes)
        return tooLarge();
    QByteArray read = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // It may have grown since its size was asked.
    if (read.size() > maxBytes)
        return tooLarge();
    if (bytes)
        *bytes = std::move(read);
    return true;
}

QByteArray readFileHead(const QString& path, qsizetype maxBytes)
{
    QFile file;
    if (!openRegularFile(path, file, nullptr))
        return {};
    return file.read(std::min<qint64>(maxBytes, file.size()));
}

bool readTextFile(const QString& path, DecodedText* out, QString* error, qint64 maxBytes)
{
    QByteArray bytes;
    if (!readFileBytes(path, &bytes, error, maxBytes))
        return false;
    if (out)
        *out = decodeText(bytes);
    return true;
}

namespace {

// The file written in place of another, in the same folder, until it is moved over it.
class ReplacementFile {
public:
    ReplacementFile(const QByteArray& folder, mode_t mode) : folder_(folder)
    {
        // Unnamed while it is written, so that a program killed meanwhile leaves nothing.
        fd_ = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (fd_ >= 0 && ::access("/proc/self/fd", X_OK) == 0) {
            unnamed_ = true;
            return;
        }
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
        for (int attempt = 0; fd_ < 0 && attempt < 100; ++attempt) {
            name_ = nextName();
            fd_ = ::open(name_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (fd_ < 0 && errno != EEXIST)
                break;
        }
        if (fd_ < 0)
            name_.clear();
    }
    ~ReplacementFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!name_.isEmpty())
            ::unlink(name_.constData());
    }
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    int fd() const { return fd_; }

    // Closes the written file and moves it over target; false with errno set.
    bool replace(const QByteArray& target)
    {
        if (unnamed_ && !giveName())
            return false;
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0 || ::rename(name_.constData(), target.constData()) != 0)
            return false;
        name_.clear();
        return true;
    }

private:
    // A short name: the old file's own name may be as long as the folder allows, and the
    // old name with an ending added would pass that.
    QByteArray nextName() const
    {
        return folder_ + "/.vorkenta-" +
               QByteArray::number(QRandomGenerator::global()->generate(), 36);
    }

    bool giveName()
    {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd_);
        for (int attempt = 0; attempt < 100; ++attempt) {
            name_ = nextName();
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name_.constData(),
                         AT_SYMLINK_FOLLOW) == 0)
                return true;
            if (errno != EEXIST)
                break;
        }
        name_.clear();
        return false;
    }

    QByteArray folder_;
    QByteArray name_;
    int fd_ = -1;
    bool unnamed_ = false;
};

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A full disk may take some bytes, then none without saying why.
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

} // namespace

bool writeFileSafely(const QString& path, const QByteArray& bytes, QString* error)
{
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason.isEmpty() ? u"Not all of the file could be written."_s : reason;
        return false;
    };
    // A link stays a link: the file it names is the one replaced.
    const QFileInfo link(path);
    const QString target = link.isSymLink() ? link.symLinkTarget() : path;
    const QByteArray native = QFile::encodeName(target);
    struct stat old {};
    const bool exists = ::stat(native.constData(), &old) == 0;
    if (exists) {
        if (!S_ISREG(old.st_mode))
            return fail(u"It is not a regular file (a folder, a FIFO or a device)."_s);
        // A file that may not be written is not replaced behind its back.
        if (::access(native.constData(), W_OK) != 0)
            return fail(qt_error_string(errno));
        // A file that already holds these very bytes is left as it is: writing it again
        // would change nothing but its time, at the cost of a sync to the disk.
        if (qint64(old.st_size) == bytes.size()) {
            QFile existing;
            if (openRegularFile(target, existing, nullptr) && existing.readAll() == bytes)
                return true;
        }
    }
    const mode_t mode = exists ? (old.st_mode & 07777) : 0666;
    ReplacementFile replacement(QFile::encodeName(QFileInfo(target).absolutePath()), mode);
    if (replacement.fd() < 0)
        return fail(qt_error_string(errno));
    // The folder's mask may have narrowed an old file's permissions at the making.
    const bool ok = writeAll(replacement.fd(), bytes) &&
                    (!exists || ::fchmod(replacement.fd(), mode) == 0) &&
                    ::fsync(replacement.fd()) == 0 && replacement.replace(native);
    return ok || fail(qt_error_string(errno));
}

void ignoreFileSizeLimitSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

LineEnding detectLineEnding(const QString& text, LineEnding ifNone)
{
    const qsizetype lf = text.indexOf(u'\n');
    if (lf < 0)
        return ifNone;
    return lf > 0 && text.at(lf - 1) == u'\r' ? LineEnding::CRLF : LineEnding::LF;
}

QString convertLineEndings(const QString& text, LineEnding ending)
{
    QString result = text;
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (ending == LineEnding::CRLF)
        result.replace(u'\n', QStringLiteral("\r\n"));
    return result;
}
