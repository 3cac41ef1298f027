// Reading, editing and safely writing back the in-memory ini file.
#include "platform/mem_ini_file.h"

#include "platform/text_codec.h"

#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <SimpleIni.h>
#include <cstdint>
#include <optional>

using namespace Qt::StringLiterals;

struct MemIniFile::Impl {
    QString fileName;
    // SimpleIni works on UTF-8 bytes; the file's own encoding is applied only
    // when reading and writing.
    CSimpleIniA ini{true, false, false};
    TextEncoding encoding = TextEncoding::Utf8;
    LineEnding lineEnding = LineEnding::LF;
    // Comment lines after the last entry, or all of a file without entries:
    // SimpleIni keeps a comment only in front of a section or key and would
    // drop these.
    QString looseComments;
    // A file of comments alone keeps them in front of what is added.
    bool commentsOnly = false;
    QString error;
    // Why an existing file could not be read. Such a file is never
    // overwritten, or its keys would be lost.
    QString readError;
    // The file holds what the copy would write: it was read and nothing has changed since,
    // or it was written.
    bool inStep = false;
    // The file's bytes as last read or written, to tell a write that would change nothing
    // without reading the file again.
    QByteArray onDisk;
    bool onDiskKnown = false;
};

namespace {

// No settings file comes near this; a larger one is taken for something else and not read.
constexpr qint64 kMaxSettingsFileBytes = qint64(64) << 20;

IniFileTraffic& traffic()
{
    static IniFileTraffic counts;
    return counts;
}

bool isEntryLine(QStringView line)
{
    const QStringView text = line.trimmed();
    return !text.isEmpty() && text.front() != u';' && text.front() != u'#';
}

// Where the text after the last entry line starts.
qsizetype endOfLastEntry(const QString& text)
{
    qsizetype end = 0;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype lf = text.indexOf(u'\n', pos);
        const qsizetype next = lf < 0 ? text.size() : lf + 1;
        if (isEntryLine(QStringView(text).sliced(pos, next - pos)))
            end = next;
        pos = next;
    }
    return end;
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

QByteArray storedValue(const char* stored)
{
    const QByteArray text(stored);
    if (isQuoted(text)) {
        const QByteArray inner = text.sliced(1, text.size() - 2);
        if (needsQuotes(inner))
            return inner;
    }
    return text;
}

// A line break inside a value would split it into lines that read back as
// other keys or sections.
QByteArray valueBytes(const QString& value)
{
    QString oneLine = value;
    oneLine.replace(u"\r\n"_s, u" "_s);
    oneLine.replace(u'\r', u' ');
    oneLine.replace(u'\n', u' ');
    const QByteArray bytes = oneLine.toUtf8();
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

} // namespace

MemIniFile::MemIniFile(const QString& fileName) : d(std::make_unique<Impl>())
{
    d->fileName = fileName;
    d->ini.SetUnicode(true);
    d->ini.SetSpaces(false);
    if (!QFileInfo::exists(fileName))
        return;

    ++traffic().reads;
    QByteArray bytes;
    if (!readFileBytes(fileName, &bytes, &d->readError, kMaxSettingsFileBytes)) {
        if (d->readError.isEmpty())
            d->readError = u"The file could not be read."_s;
        d->error = d->readError;
        return;
    }
    const DecodedText decoded = decodeText(bytes);
    d->onDisk = std::move(bytes);
    d->onDiskKnown = true;
    d->encoding = decoded.encoding;
    d->lineEnding = detectLineEnding(decoded.text);
    const QString text = convertLineEndings(decoded.text, LineEnding::LF);
    const qsizetype bodyEnd = endOfLastEntry(text);
    d->looseComments = text.sliced(bodyEnd);
    d->commentsOnly = bodyEnd == 0 && !d->looseComments.trimmed().isEmpty();
    if (d->commentsOnly && !d->looseComments.endsWith(u'\n'))
        d->looseComments += u'\n';
    const QByteArray body = text.first(bodyEnd).toUtf8();
    if (d->ini.LoadData(body.constData(), size_t(body.size())) < 0) {
        d->readError = u"The settings could not be parsed."_s;
        d->error = d->readError;
        return;
    }
    d->inStep = true;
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
    const QByteArray bytes = valueBytes(value);
    const char* old = d->ini.GetValue(sectionName.constData(), key.constData(), nullptr);
    if (old && bytes == old)
        return;
    d->ini.SetValue(sectionName.constData(), key.constData(), bytes.constData());
    markChanged();
}

void MemIniFile::markChanged()
{
    d->inStep = false;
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
        markChanged();
}

void MemIniFile::EraseSection(const QString& section)
{
    if (d->ini.Delete(section.toUtf8().constData(), nullptr))
        markChanged();
}

bool MemIniFile::UpdateFile()
{
    if (!d->readError.isEmpty()) {
        d->error = u"The file was not read, so it is not overwritten: "_s + d->readError;
        return false;
    }
    if (d->inStep) {
        d->error.clear();
        return true;
    }
    std::string body;
    if (d->ini.Save(body) < 0) {
        d->error = u"The settings could not be put into text."_s;
        return false;
    }
    // SimpleIni puts two blank lines between sections; one is the usual look.
    QString entries = QString::fromUtf8(body);
    static const QRegularExpression blankLines(u"\n{3,}"_s);
    entries.replace(blankLines, u"\n\n"_s);
    const QString text = convertLineEndings(
        d->commentsOnly ? d->looseComments + entries : entries + d->looseComments, d->lineEnding);
    // Shift_JIS lacks many characters; rather than lose them the file turns
    // into UTF-8, which is read back as such.
    TextEncoding encoding = d->encoding;
    if (encoding == TextEncoding::ShiftJis && !canEncode(text, encoding))
        encoding = TextEncoding::Utf8;
    QByteArray bytes = encodeText(text, encoding);
    if (d->onDiskKnown && bytes == d->onDisk) {
        d->error.clear();
        d->inStep = true;
        return true;
    }
    QString error;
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
    return true;
}

QString MemIniFile::lastError() const
{
    return d->error;
}

QString MemIniFile::readError() const
{
    return d->readError;
}

IniFileTraffic iniFileTraffic()
{
    return traffic();
}
