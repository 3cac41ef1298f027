// Reading, editing and safely writing back the in-memory ini file.
#include "platform/mem_ini_file.h"

#include "platform/file_read.h"
#include "platform/line_ends.h"
#include "platform/line_keeper.h"
#include "platform/safe_write.h"
#include "platform/text_codec.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <SimpleIni.h>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <optional>
#include <string_view>
#include <unistd.h>

using namespace Qt::StringLiterals;

struct MemIniFile::Impl {
    QString fileName;
    // The most bytes read, and written: what this writes, the next reading reads.
    qint64 maxFileBytes = kMaxSettingsFileBytes;
    // The size of the last write refused for passing maxFileBytes; 0 when none was.
    qint64 refusedFileBytes = 0;
    // Since the last write refused for its size, and until one is made, the file is not built
    // again while it is sure to be refused: a refusal is only undone by a change that takes
    // bytes off. The size that write had (0 when none was refused since the last write made),
    // whether it was in the file's own encoding, and the most bytes the changes since then can
    // take off it in any encoding; kUncounted after a change that takes off more than is
    // counted (a key or section deleted).
    qint64 refusedSize = 0;
    bool refusedInOwnEncoding = false;
    qint64 takenOffSinceRefusal = 0;
    bool changedSinceRefusal = false;
    // Whether this copy has written its file.
    bool wroteFile = false;
    // SimpleIni works on UTF-8 bytes; the file's own encoding is applied only
    // when reading and writing.
    CSimpleIniA ini{true, false, false};
    TextEncoding encoding = TextEncoding::Utf8;
    // How the file ends its lines: LF, CR LF or CR.
    QByteArray lineBreak = "\n";
    // Comment lines after the last entry, or all of a file without entries:
    // SimpleIni keeps a comment only in front of a section or key and would
    // drop these.
    QByteArray looseComments;
    // A file of comments alone keeps them in front of what is added.
    bool commentsOnly = false;
    Reason error;
    // Why an existing file could not be read. Such a file is never
    // overwritten, or its keys would be lost.
    Reason readError;
    // The file holds what the copy would write: it was read and nothing has changed since,
    // or it was written.
    bool inStep = false;
    // The file's bytes as last read or written, to tell a write that would change nothing
    // without reading the file again.
    QByteArray onDisk;
    bool onDiskKnown = false;
    // The lines of the file that the reader could not take, numbered from 1; the file is
    // written only after a copy of it as it was is kept at keptCopy.
    QList<int> unreadLines;
    QString keptCopy;
    // Why that copy could not be made; it is not tried again.
    Reason copyError;
};

namespace {

// Changes that took off more bytes than are counted.
constexpr qint64 kUncounted = -1;

IniFileTraffic& traffic()
{
    static IniFileTraffic counts;
    return counts;
}

// The blanks that SimpleIni passes over around names, values and lines.
bool isIniSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

QByteArrayView trimmedLine(QByteArrayView line)
{
    while (!line.isEmpty() && isIniSpace(line.front()))
        line = line.sliced(1);
    while (!line.isEmpty() && isIniSpace(line.back()))
        line.chop(1);
    return line;
}

bool isEntryLine(QByteArrayView line)
{
    const QByteArrayView text = trimmedLine(line);
    return !text.isEmpty() && text.front() != ';' && text.front() != '#';
}

// Whether SimpleIni takes the line (one without its line break): blank, a comment, a section
// or a key with a value. It passes over anything else, and a NUL byte would end its reading of
// the whole file.
bool isReadableLine(QByteArrayView line)
{
    if (line.contains('\0'))
        return false;
    const QByteArrayView text = trimmedLine(line);
    if (text.isEmpty() || text.front() == ';' || text.front() == '#')
        return true;
    // SimpleIni passes over what follows the first ']' of a heading, and a write would drop it.
    if (text.front() == '[')
        return text.indexOf(']') == text.size() - 1;
    const qsizetype equals = text.indexOf('=');
    return equals >= 0 && !trimmedLine(text.first(equals)).isEmpty();
}

// The line without the blanks and UTF-8 byte-order marks in front of it and the blanks after
// it: a mark there (two files put together, or one written twice) does not stop a line from
// being the heading it reads as.
QByteArrayView unmarkedLine(QByteArrayView line)
{
    QByteArrayView text = trimmedLine(line);
    while (text.startsWith("\xEF\xBB\xBF"))
        text = trimmedLine(text.sliced(3));
    return text;
}

// Whether a line SimpleIni cannot take was meant as a section heading: it starts with '[',
// or, being no comment and with no equals sign, ends with ']', once NUL bytes and marks are
// passed over.
bool isDamagedHeading(QByteArrayView line)
{
    QByteArray bare = unmarkedLine(line).toByteArray();
    bare.replace('\0', QByteArrayView());
    const QByteArrayView text = unmarkedLine(bare);
    if (text.startsWith('['))
        return true;
    return !text.startsWith(';') && !text.startsWith('#') && !text.contains('=') &&
           text.endsWith(']');
}

// The line break the file is written back with: the one of its first LF, or CR in a file that
// ends its lines with CR alone.
QByteArray lineBreakOf(const QByteArray& text)
{
    const qsizetype lf = text.indexOf('\n');
    if (lf > 0 && text.at(lf - 1) == '\r')
        return "\r\n";
    return lf < 0 && text.contains('\r') ? "\r" : "\n";
}

// Where the text after the last entry line starts.
qsizetype endOfLastEntry(const QByteArray& text)
{
    qsizetype end = 0;
    forEachLine(QByteArrayView(text), [&](qsizetype start, qsizetype, qsizetype next) {
        if (isEntryLine(QByteArrayView(text).sliced(start, next - start)))
            end = next;
    });
    return end;
}

// The text of the file as SimpleIni takes it: UTF-8 (or the bytes of a UTF-8 file as they
// are, stray ones included), with LF line breaks, and without the lines it cannot take, whose
// numbers go to *unread: those it cannot parse and those numbered in undecodable, whose bytes
// were no text in the file's encoding. The keys under a heading that cannot be read go with it
// up to the next heading that can, or they would be read as keys of the section before it.
QByteArray readableLines(const QByteArray& text, const QList<int>& undecodable, QList<int>* unread)
{
    QByteArray kept;
    kept.reserve(text.size());
    bool inUnreadSection = false;
    auto nextUndecodable = undecodable.cbegin();
    int number = 0;
    forEachLine(QByteArrayView(text), [&](qsizetype start, qsizetype end, qsizetype) {
        ++number;
        const QByteArrayView line = QByteArrayView(text).sliced(start, end - start);
        const bool decoded = nextUndecodable == undecodable.cend() || *nextUndecodable != number;
        if (!decoded)
            ++nextUndecodable;
        const QByteArrayView unmarked = unmarkedLine(line);
        if (decoded && unmarked.startsWith('[') && isReadableLine(unmarked)) {
            inUnreadSection = false;
            kept += unmarked;
            if (end < text.size())
                kept += '\n';
        } else if (!decoded || !isReadableLine(line)) {
            inUnreadSection = inUnreadSection || isDamagedHeading(line);
            unread->append(number);
        } else if (inUnreadSection) {
            if (!trimmedLine(line).isEmpty())
                unread->append(number);
        } else {
            kept += line;
            if (end < text.size())
                kept += '\n';
        }
    });
    return kept;
}

// SimpleIni's text with one blank line where it puts two or more: one is the usual look
// between sections. One pass, as the text may hold a great many sections.
QByteArray withOneBlankLine(const std::string& saved)
{
    QByteArray text;
    text.reserve(qsizetype(saved.size()));
    const std::string_view rest(saved);
    std::size_t pos = 0;
    while (pos < rest.size()) {
        const std::size_t lf = rest.find('\n', pos);
        if (lf == std::string_view::npos) {
            text.append(rest.data() + pos, qsizetype(rest.size() - pos));
            break;
        }
        std::size_t end = lf + 1;
        while (end < rest.size() && rest[end] == '\n')
            ++end;
        // The line and its break, then one blank line at most.
        text.append(rest.data() + pos, qsizetype(std::min(end, lf + 2) - pos));
        pos = end;
    }
    return text;
}

// The text, whose lines LF ends, with each break made the file's line break, in one pass.
QByteArray withLineBreak(const QByteArray& text, const QByteArray& lineBreak)
{
    if (lineBreak == "\n")
        return text;
    QByteArray out;
    out.reserve(text.size() + text.count('\n') * (lineBreak.size() - 1));
    forEachLine(QByteArrayView(text), [&](qsizetype start, qsizetype end, qsizetype next) {
        out.append(text.constData() + start, end - start);
        if (next > end)
            out.append(lineBreak);
    });
    return out;
}

bool isUtf8(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf8 || encoding == TextEncoding::Utf8Bom;
}

// The bytes of the file for its UTF-8 text in the encoding, characters in the codes the bytes
// read from held them (encodeText()); none when the encoding lacks a character of it.
std::optional<QByteArray> encodedFile(const QByteArray& text, TextEncoding encoding,
                                      const QByteArray& readFrom)
{
    // Without a mark the text is the file: shared, not copied.
    if (encoding == TextEncoding::Utf8)
        return text;
    if (isUtf8(encoding))
        return encodeText(QString(), encoding) + text;
    const QString decoded = QString::fromUtf8(text);
    if (encoding == TextEncoding::ShiftJis && !canEncode(decoded, encoding))
        return std::nullopt;
    return encodeText(decoded, encoding, readFrom);
}

// Whether the next reading takes the bytes for the text they were written from: it judges
// them in the encoding they were written in, and every line of them decodes. UTF-16 without a
// mark must show by its share of NUL bytes, which a line edited by hand does not undo; its
// structure alone would not tell it any more after one unit that is no character.
bool readsBackAs(const QByteArray& bytes, TextEncoding encoding)
{
    qsizetype markSize = 0;
    if (wholeTextEncoding(bytes, &markSize) != encoding)
        return false;
    if (markSize == 0 && isUtf16(encoding) && unmarkedUtf16ByNulShare(bytes) != encoding)
        return false;
    if (isUtf8(encoding))
        return true;
    return decodeLines(QByteArrayView(bytes).sliced(markSize), encoding).undecodable.isEmpty();
}

// The blanks that the reader trims off the ends of a value.
bool isTrimmedBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isQuoted(const QByteArray& text)
{
    return text.size() >= 2 && text.startsWith('"') && text.endsWith('"');
}

// A value that keeps blanks at an end is stored in double quotes, or the reader would trim
// them; so is a value in double quotes already, or it would lose them. Only such quoted
// values lose their quotes on reading: a quoted text with no blank just inside its quotes,
// as earlier versions wrote it, reads as it stands.
bool needsQuotes(const QByteArray& value)
{
    return (!value.isEmpty() && (isTrimmedBlank(value.front()) || isTrimmedBlank(value.back()))) ||
           isQuoted(value);
}

// A pair of quotes with nothing between them is an empty text, as a person who writes it by
// hand means.
QByteArray storedValue(const char* stored)
{
    const QByteArray text(stored);
    if (isQuoted(text)) {
        const QByteArray inner = text.sliced(1, text.size() - 2);
        if (inner.isEmpty() || needsQuotes(inner))
            return inner;
    }
    return text;
}

// A line break inside a value would split it into lines that read back as
// other keys or sections.
QString oneLine(const QString& value)
{
    QString line = value;
    line.replace(u"\r\n"_s, u" "_s);
    line.replace(u'\r', u' ');
    line.replace(u'\n', u' ');
    return line;
}

QByteArray valueBytes(const QString& line)
{
    const QByteArray bytes = line.toUtf8();
    return needsQuotes(bytes) ? '"' + bytes + '"' : bytes;
}

std::optional<int> parseDecimal(QStringView text)
{
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text = text.sliced(1);
    }
    if (text.isEmpty())
        return std::nullopt;
    int64_t value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        if (value > int64_t(INT32_MAX) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > INT32_MAX)
        return std::nullopt;
    return int(value);
}

// Hexadecimal digits stand for a 32-bit pattern, so 0xFFFFFFFF is -1.
std::optional<int> parseHex(QStringView digits)
{
    if (digits.isEmpty())
        return std::nullopt;
    uint64_t value = 0;
    for (QChar c : digits) {
        const int digit = c >= u'0' && c <= u'9'   ? c.unicode() - u'0'
                          : c >= u'a' && c <= u'f' ? c.unicode() - u'a' + 10
                          : c >= u'A' && c <= u'F' ? c.unicode() - u'A' + 10
                                                   : -1;
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + uint64_t(digit);
        if (value > UINT32_MAX)
            return std::nullopt;
    }
    return int(int32_t(uint32_t(value)));
}

std::optional<int> parseInteger(const QString& text)
{
    if (text.size() > 2 && (text.startsWith(u"0x"_s) || text.startsWith(u"0X"_s)))
        return parseHex(QStringView(text).sliced(2));
    return parseDecimal(text);
}

// Whether the regular file at name (not a link) holds exactly these bytes.
bool holdsCopyOf(const QString& name, const QByteArray& bytes)
{
    QByteArray held;
    return !QFileInfo(name).isSymLink() && readFileBytes(name, &held, nullptr, bytes.size()) &&
           held == bytes;
}

// Keeps the bytes in a new file beside the file at path, named after it with ".bak" and a
// number when that name is taken: a file already there is never overwritten. One there that
// holds these very bytes already (the copy of an earlier start whose write failed) is taken
// instead of a new one. The copy's path, or an empty text with the reason in *error.
QString keepCopyBeside(const QString& path, const QByteArray& bytes, Reason* error)
{
    // With the system's reason when it gives one.
    const auto noCopy = [](const Reason& systemReason) -> Reason {
        if (systemReason.isEmpty())
            return {u"No copy of the file could be kept beside it, so it is not overwritten."_s,
                    u"ファイルの写しを隣に残せないため、上書きしません。"_s};
        return {u"No copy of the file could be kept beside it, so it is not overwritten: "_s +
                    systemReason.english,
                u"ファイルの写しを隣に残せないため、上書きしません："_s + systemReason.japanese};
    };
    // Far more than any folder holds of these.
    constexpr int kMaxCopies = 1000;
    for (int n = 1; n <= kMaxCopies; ++n) {
        const QString name = path + (n == 1 ? u".bak"_s : u".bak%1"_s.arg(n));
        const QByteArray native = QFile::encodeName(name);
        // Made new only, never over a file or a link that is there.
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            const int openError = errno;
            if (holdsCopyOf(name, bytes))
                return name;
            if (QFileInfo::exists(name) || QFileInfo(name).isSymLink())
                continue;
            *error = noCopy(Reason::fromErrno(openError));
            return QString();
        }
        const bool written = writeAllBytes(fd, bytes) && ::fsync(fd) == 0;
        const int writeError = errno;
        if (::close(fd) != 0 || !written) {
            *error = noCopy(Reason::fromErrno(written ? errno : writeError));
            // Made here a moment ago, so it goes.
            ::unlink(native.constData());
            return QString();
        }
        return name;
    }
    *error = noCopy(Reason());
    return QString();
}

} // namespace

MemIniFile::MemIniFile(const QString& fileName, qint64 maxFileBytes) : d(std::make_unique<Impl>())
{
    d->fileName = fileName;
    d->maxFileBytes = maxFileBytes;
    d->ini.SetUnicode(true);
    d->ini.SetSpaces(false);
    if (!QFileInfo::exists(fileName))
        return;

    ++traffic().reads;
    QByteArray bytes;
    if (!readFileBytes(fileName, &bytes, &d->readError, d->maxFileBytes)) {
        if (d->readError.isEmpty())
            d->readError = {u"The file could not be read."_s,
                            u"ファイルを読み込めませんでした。"_s};
        d->error = d->readError;
        return;
    }
    qsizetype markSize = 0;
    d->encoding = wholeTextEncoding(bytes, &markSize);
    const QByteArrayView body = QByteArrayView(bytes).sliced(markSize);
    QByteArray text;
    QList<int> undecodable;
    if (d->encoding == TextEncoding::Utf8 || d->encoding == TextEncoding::Utf8Bom) {
        // Taken as bytes: a stray byte that is no UTF-8 stays where it is, and only a value
        // read shows it, as U+FFFD.
        text = body.toByteArray();
    } else {
        // Decoded, and written back encoded: a line whose bytes the text does not stand for
        // would come back changed, so it is read as a line that cannot be read.
        DecodedLines decoded = decodeLines(body, d->encoding);
        text = decoded.text.toUtf8();
        undecodable = std::move(decoded.undecodable);
    }
    d->onDisk = std::move(bytes);
    d->onDiskKnown = true;
    d->lineBreak = lineBreakOf(text);
    text = readableLines(text, undecodable, &d->unreadLines);
    const qsizetype bodyEnd = endOfLastEntry(text);
    d->looseComments = text.sliced(bodyEnd);
    d->commentsOnly = bodyEnd == 0 && !trimmedLine(d->looseComments).isEmpty();
    if (d->commentsOnly && !d->looseComments.endsWith('\n'))
        d->looseComments += '\n';
    const QByteArrayView entries = QByteArrayView(text).first(bodyEnd);
    if (d->ini.LoadData(entries.data(), size_t(entries.size())) < 0) {
        d->readError = {u"The settings could not be parsed."_s, u"設定を解析できませんでした。"_s};
        d->error = d->readError;
        return;
    }
    // A file with lines left out is not what the copy would write.
    d->inStep = d->unreadLines.isEmpty();
}

MemIniFile::~MemIniFile() = default;

QString MemIniFile::FileName() const
{
    return d->fileName;
}

QString MemIniFile::ReadString(const QString& section, const QString& ident,
                               const QString& def) const
{
    const char* value =
        d->ini.GetValue(section.toUtf8().constData(), ident.toUtf8().constData(), nullptr);
    return value ? QString::fromUtf8(storedValue(value)) : def;
}

int MemIniFile::ReadInteger(const QString& section, const QString& ident, int def) const
{
    return parseInteger(ReadString(section, ident, QString())).value_or(def);
}

bool MemIniFile::ReadBool(const QString& section, const QString& ident, bool def) const
{
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

void MemIniFile::WriteString(const QString& section, const QString& ident, const QString& value)
{
    const QByteArray sectionName = section.toUtf8();
    const QByteArray key = ident.toUtf8();
    const QString line = oneLine(value);
    const char* old = d->ini.GetValue(sectionName.constData(), key.constData(), nullptr);
    // A value that reads as the text already keeps its bytes, stray ones included.
    if (old && QString::fromUtf8(storedValue(old)) == line)
        return;
    const QByteArray bytes = valueBytes(line);
    // The old value goes, quotes and all, and nothing else: in UTF-16 at most two bytes for
    // each of its bytes of UTF-8, in Shift_JIS and UTF-8 at most one.
    const qint64 takenOff = old ? (isUtf16(d->encoding) ? 2 : 1) * (qint64(qstrlen(old)) + 2) : 0;
    d->ini.SetValue(sectionName.constData(), key.constData(), bytes.constData());
    markChanged(takenOff);
}

void MemIniFile::markChanged(qint64 takenOff)
{
    d->inStep = false;
    d->changedSinceRefusal = true;
    if (d->takenOffSinceRefusal != kUncounted)
        d->takenOffSinceRefusal =
            takenOff == kUncounted ? kUncounted : d->takenOffSinceRefusal + takenOff;
}

void MemIniFile::WriteInteger(const QString& section, const QString& ident, int value)
{
    WriteString(section, ident, QString::number(value));
}

void MemIniFile::WriteBool(const QString& section, const QString& ident, bool value)
{
    WriteString(section, ident, value ? u"1"_s : u"0"_s);
}

void MemIniFile::WriteDateTime(const QString& section, const QString& ident, const QDateTime& value)
{
    WriteString(section, ident, QLocale().toString(value, QLocale::ShortFormat));
}

bool MemIniFile::SectionExists(const QString& section) const
{
    return d->ini.GetSectionSize(section.toUtf8().constData()) > 0;
}

bool MemIniFile::ValueExists(const QString& section, const QString& ident) const
{
    return d->ini.KeyExists(section.toUtf8().constData(), ident.toUtf8().constData());
}

QStringList MemIniFile::ReadSection(const QString& section) const
{
    CSimpleIniA::TNamesDepend keys;
    d->ini.GetAllKeys(section.toUtf8().constData(), keys);
    keys.sort(CSimpleIniA::Entry::LoadOrder());
    QStringList names;
    for (const CSimpleIniA::Entry& key : keys)
        names.append(QString::fromUtf8(key.pItem));
    return names;
}

void MemIniFile::DeleteKey(const QString& section, const QString& ident)
{
    if (d->ini.Delete(section.toUtf8().constData(), ident.toUtf8().constData()))
        markChanged(kUncounted);
}

void MemIniFile::EraseSection(const QString& section)
{
    if (d->ini.Delete(section.toUtf8().constData(), nullptr))
        markChanged(kUncounted);
}

bool MemIniFile::UpdateFile()
{
    d->refusedFileBytes = 0;
    if (!d->readError.isEmpty()) {
        d->error = {u"The file was not read, so it is not overwritten: "_s + d->readError.english,
                    u"ファイルを読み込めなかったため、上書きしません："_s + d->readError.japanese};
        return false;
    }
    if (d->inStep) {
        d->error.clear();
        return true;
    }
    if (const qint64 least = leastSizeAfterRefusal(); least > d->maxFileBytes)
        return refuseForSize(least);
    ++traffic().builds;
    std::string body;
    // Room for a file the size of the one there, so a large one is not copied as it grows.
    body.reserve(std::size_t(d->onDisk.size()) + 4096);
    if (d->ini.Save(body) < 0) {
        d->error = {u"The settings could not be put into text."_s,
                    u"設定をテキストにできませんでした。"_s};
        return false;
    }
    const QByteArray entries = withOneBlankLine(body);
    const QByteArray lfText =
        d->commentsOnly ? d->looseComments + entries : entries + d->looseComments;
    const QByteArray text = withLineBreak(lfText, d->lineBreak);
    TextEncoding encoding = d->encoding;
    QByteArray bytes;
    // Each other encoding is tried once at most; UTF-8 with its mark holds any text and is
    // read as nothing else.
    for (;;) {
        std::optional<QByteArray> encoded;
        // The file keeps the bytes of the lines that the write does not change, their line
        // ends included; a UTF-8 one is its text, stray bytes and all.
        if (encoding == d->encoding && d->onDiskKnown) {
            if (isUtf8(encoding)) {
                const qsizetype markSize = encodeText(QString(), encoding).size();
                encoded = d->onDisk.first(markSize) +
                          keepingLineEnds(lfText, QByteArrayView(d->onDisk).sliced(markSize),
                                          d->lineBreak);
            } else if (std::optional<KeptBytes> kept = bytesKeepingLines(
                           QString::fromUtf8(lfText), d->onDisk, encoding,
                           QString::fromLatin1(d->lineBreak));
                       kept && readsBackAs(kept->bytes, kept->encoding)) {
                bytes = std::move(kept->bytes);
                encoding = kept->encoding;
                break;
            }
        }
        if (!encoded)
            encoded = encodedFile(text, encoding, d->onDisk);
        if (encoded && (encoding == TextEncoding::Utf8Bom || readsBackAs(*encoded, encoding))) {
            bytes = std::move(*encoded);
            break;
        }
        encoding = fallbackEncoding(encoding);
    }
    if (d->onDiskKnown && bytes == d->onDisk) {
        d->error.clear();
        d->inStep = true;
        return true;
    }
    // The next reading would refuse such a file and start with the defaults, so the one
    // there stays; the copy keeps the change, and a later write that fits makes it.
    if (bytes.size() > d->maxFileBytes) {
        d->refusedSize = bytes.size();
        d->refusedInOwnEncoding = encoding == d->encoding;
        d->takenOffSinceRefusal = 0;
        d->changedSinceRefusal = false;
        return refuseForSize(bytes.size());
    }
    if (!d->unreadLines.isEmpty() && d->keptCopy.isEmpty()) {
        // Tried once: a later write in the same run fails for the same reason.
        if (d->copyError.isEmpty())
            d->keptCopy = keepCopyBeside(d->fileName, d->onDisk, &d->copyError);
        if (d->keptCopy.isEmpty()) {
            d->error = d->copyError;
            return false;
        }
    }
    Reason error;
    ++traffic().writes;
    // Compared with the bytes known above, so the file is not read again.
    const bool written = d->onDiskKnown ? replaceFileSafely(d->fileName, bytes, &error)
                                        : writeFileSafely(d->fileName, bytes, &error);
    if (!written) {
        d->error = error;
        return false;
    }
    d->onDisk = std::move(bytes);
    d->onDiskKnown = true;
    d->encoding = encoding;
    d->error.clear();
    d->inStep = true;
    d->wroteFile = true;
    d->refusedSize = 0;
    return true;
}

qint64 MemIniFile::leastSizeAfterRefusal() const
{
    if (d->refusedSize == 0)
        return 0;
    // The file built again would be the one refused, byte for byte.
    if (!d->changedSinceRefusal)
        return d->refusedSize;
    // Every other encoding the text may turn into takes at least as many bytes for each
    // character as the file's own (Shift_JIS into UTF-8, a mark added), and marked UTF-16
    // always reads back; so the text, less what the changes took off, takes no fewer bytes
    // than the refused write less that.
    if (!d->refusedInOwnEncoding || d->takenOffSinceRefusal == kUncounted)
        return 0;
    return d->refusedSize - d->takenOffSinceRefusal;
}

bool MemIniFile::refuseForSize(qint64 bytes)
{
    d->refusedFileBytes = bytes;
    d->error = {u"The file would grow to %1 bytes, more than the %2 bytes it is read with, "
                u"so it is not written."_s.arg(bytes)
                    .arg(d->maxFileBytes),
                u"ファイルが %1 バイトになり、読み込める %2 バイトを超えるため、"
                u"書き込みません。"_s.arg(bytes)
                    .arg(d->maxFileBytes)};
    return false;
}

qint64 MemIniFile::maxFileBytes() const
{
    return d->maxFileBytes;
}

qint64 MemIniFile::refusedFileBytes() const
{
    return d->refusedFileBytes;
}

Reason MemIniFile::lastError() const
{
    return d->error;
}

Reason MemIniFile::readError() const
{
    return d->readError;
}

QList<int> MemIniFile::unreadLines() const
{
    return d->unreadLines;
}

QString MemIniFile::keptCopyPath() const
{
    return d->keptCopy;
}

bool MemIniFile::wroteFile() const
{
    return d->wroteFile;
}

IniFileTraffic iniFileTraffic()
{
    return traffic();
}
