// Decoding and encoding UTF-8, UTF-16 and Shift_JIS text, and the check for binary files.
#include "platform/text_codec.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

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
    case TextEncoding::Utf16LE: {
        QStringEncoder encoder(QStringConverter::Utf16LE);
        return encoder.encode(text);
    }
    case TextEncoding::Utf16BE: {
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
        return QStringDecoder(QStringConverter::Utf16LE, flags);
    case TextEncoding::Utf16BE:
        return QStringDecoder(QStringConverter::Utf16BE, flags);
    case TextEncoding::ShiftJis:
        break;
    }
    return QStringDecoder(kShiftJisName, flags);
}

TextEncoding markedEncoding(QByteArrayView bytes, qsizetype* markSize)
{
    for (TextEncoding marked :
         {TextEncoding::Utf8Bom, TextEncoding::Utf16LE, TextEncoding::Utf16BE}) {
        const QByteArray mark = byteOrderMark(marked);
        if (bytes.startsWith(mark)) {
            *markSize = mark.size();
            return marked;
        }
    }
    *markSize = 0;
    return TextEncoding::Utf8;
}

DecodedText decodeText(const QByteArray& bytes)
{
    qsizetype markSize = 0;
    const TextEncoding marked = markedEncoding(bytes, &markSize);
    if (markSize > 0) {
        bool lossy = false;
        QString text = decodeBody(QByteArrayView(bytes).sliced(markSize), marked, &lossy);
        return {std::move(text), marked, lossy};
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

bool readTextFile(const QString& path, DecodedText* out, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (out)
        *out = decodeText(bytes);
    return true;
}

bool writeFileSafely(const QString& path, const QByteArray& bytes, QString* error)
{
    // A file that already holds these very bytes is left as it is: writing it again
    // would change nothing but its time, at the cost of a sync to the disk.
    const QFileInfo info(path);
    if (info.isFile() && info.size() == bytes.size()) {
        QFile existing(path);
        if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes)
            return true;
    }
    QSaveFile file(path);
    // Unbuffered: a write that fails while commit() flushes a buffer goes
    // unnoticed there (Qt 6.4), and a cut-off file would replace the old one.
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
              file.write(bytes) == bytes.size();
    if (ok)
        ok = file.commit();
    if (!ok) {
        if (error) {
            *error = file.errorString();
            if (error->isEmpty() || file.error() == QFileDevice::NoError)
                *error = QStringLiteral("Not all of the file could be written.");
        }
        file.cancelWriting();
    }
    return ok;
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
