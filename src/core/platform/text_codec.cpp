// Telling encodings apart, decoding through the one reader, and encoding with the byte-order
// mark; the check for binary files.
#include "platform/text_codec.h"

#include "platform/line_ends.h"
#include "platform/text_reader.h"

#include <QHash>
#include <QStringEncoder>
#include <algorithm>
#include <optional>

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

// The code page's converter swaps a few control codes (0x1A, 0x1C, 0x7F) that every other
// program, and this one's reader, takes as ASCII: a text that holds one is written a run at a
// time, each of them as its own byte. The characters of kept are written in their codes.
QByteArray encodeShiftJis(QStringView text, const ShiftJisCodes& kept)
{
    QStringEncoder encoder(kShiftJisName);
    const auto swapped = [](QChar c) { return c == u'\u001A' || c == u'\u001C' || c == u'\u007F'; };
    const auto own = [&](QChar c) { return swapped(c) || kept.contains(c.unicode()); };
    if (kept.isEmpty() ? std::none_of(text.begin(), text.end(), swapped)
                       : std::none_of(text.begin(), text.end(), own))
        return encoder.encode(text);
    QByteArray bytes;
    qsizetype from = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !own(text[i]))
            continue;
        if (i > from)
            bytes += encoder.encode(text.sliced(from, i - from));
        if (i < text.size()) {
            if (swapped(text[i]))
                bytes.append(char(text[i].unicode()));
            else
                bytes += kept.value(text[i].unicode());
        }
        from = i + 1;
    }
    return bytes;
}

} // namespace

ShiftJisCodes shiftJisCodesOf(QByteArrayView bytes, bool everyShared)
{
    ShiftJisCodes codes;
    // Most files hold none, and a new text no bytes at all.
    if (!everyShared && std::none_of(bytes.begin(), bytes.end(), [](char b) {
            return shiftJisLeadsOtherCodes(uchar(b));
        }))
        return codes;
    for (qsizetype i = 0; i < bytes.size();) {
        const ShiftJisChar c = shiftJisCharAt(bytes, i);
        const uchar lead = uchar(bytes[i]);
        if (c.size == 2 && (everyShared ? shiftJisSharedCode(lead, uchar(bytes[i + 1]))
                                        : shiftJisOtherCode(lead, uchar(bytes[i + 1])))) {
            const auto held = codes.constFind(c.unit);
            // A NEC-selected code wins over another.
            const bool necSelected = lead == 0xED || lead == 0xEE;
            if (held == codes.cend() || (necSelected && uchar(held->front()) != 0xED &&
                                         uchar(held->front()) != 0xEE))
                codes.insert(c.unit, bytes.sliced(i, 2).toByteArray());
        }
        i += std::max<qsizetype>(c.size, 1);
    }
    return codes;
}

QByteArray encodeBody(const QString& text, TextEncoding encoding, const ShiftJisCodes& codes)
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
    return encodeShiftJis(text, codes);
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
    return unmarkedUtf16(head).value_or(TextEncoding::Utf8);
}

TextEncoding unmarkedEncoding(QByteArrayView bytes)
{
    TextReader reader(TextEncoding::Utf8, 0, TextReader::Keeps::Nothing);
    reader.add(bytes);
    reader.finish();
    return reader.vote();
}

TextEncoding wholeTextEncoding(QByteArrayView bytes, qsizetype* markSize)
{
    const TextEncoding leading = leadingEncoding(bytes, markSize);
    return leading == TextEncoding::Utf8 ? unmarkedEncoding(bytes) : leading;
}

DecodedText decodeText(QByteArrayView bytes)
{
    qsizetype markSize = 0;
    const TextEncoding leading = leadingEncoding(bytes, &markSize);
    const QByteArrayView body = bytes.sliced(markSize);
    const auto read = [&](TextEncoding encoding, TextReader::Keeps keeps) {
        TextReader reader(encoding, markSize, keeps);
        reader.add(body);
        reader.finish();
        return reader;
    };
    // Bytes without a mark are read as UTF-8 first, keeping no places, which most have none of;
    // they are read again, keeping the places, when some bytes were lost or their vote tells
    // Shift_JIS.
    const bool unmarked = leading == TextEncoding::Utf8;
    TextReader reader =
        read(leading, unmarked ? TextReader::Keeps::Text : TextReader::Keeps::TextAndPlaces);
    TextEncoding encoding = leading;
    if (unmarked && (reader.lossy() || reader.vote() == TextEncoding::ShiftJis)) {
        encoding = reader.vote();
        reader = read(encoding, TextReader::Keeps::TextAndPlaces);
    }
    return {reader.takeText(), encoding, reader.places()};
}

QString decodeBody(QByteArrayView body, TextEncoding encoding, bool* hadError)
{
    // Without a mark, UTF-8 is read as UTF-8 alone, as a marked file is.
    TextReader reader(encoding == TextEncoding::Utf8 ? TextEncoding::Utf8Bom : encoding, 0,
                      TextReader::Keeps::Text);
    reader.add(body);
    reader.finish();
    if (hadError)
        *hadError = reader.lossy();
    return reader.takeText();
}


DecodedLines decodeLines(QByteArrayView body, TextEncoding encoding)
{
    TextReader reader(encoding);
    reader.add(body);
    reader.finish();
    DecodedLines decoded{reader.takeText(), {}};
    const QList<UnreadPlace>& places = reader.places();
    const QString& text = decoded.text;
    qsizetype nextPlace = 0;
    QList<int> lines;
    int number = 0;
    forEachLine(QStringView(text), [&](qsizetype start, qsizetype end, qsizetype) {
        ++number;
        bool whole = QStringView(text).sliced(start, end - start).isValidUtf16();
        for (; nextPlace < places.size() && places[nextPlace].textIndex < end; ++nextPlace)
            whole = false;
        if (!whole)
            lines.append(number);
    });
    if (encoding == TextEncoding::ShiftJis) {
        lines.append(reader.linesHoldingUtf8());
        std::sort(lines.begin(), lines.end());
        lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    }
    decoded.undecodable = std::move(lines);
    return decoded;
}

bool looksLikeText(const DecodedText& decoded)
{
    qsizetype unreadable = 0;
    for (const QChar c : decoded.text) {
        if (c.isNull())
            return false;
        if (isStrayControl(c) || (decoded.lossy() && c == QChar::ReplacementCharacter))
            ++unreadable;
    }
    return unreadable * 2 <= decoded.text.size();
}

bool isStrayControl(QChar c)
{
    const char16_t u = c.unicode();
    const bool layout = u == u'\t' || u == u'\n' || u == u'\v' || u == u'\f' || u == u'\r';
    return (u < 0x20 && !layout) || (u >= 0x7F && u < 0xA0);
}

QString withStrayControlsMarked(QString text)
{
    // Read through at(), so a text without any shares its data and is not copied.
    for (qsizetype i = 0; i < text.size(); ++i)
        if (isStrayControl(text.at(i)))
            text[i] = QChar::ReplacementCharacter;
    return text;
}

QByteArray encodeText(const QString& text, TextEncoding encoding, QByteArrayView readFrom)
{
    return byteOrderMark(encoding) +
           encodeBody(text, encoding,
                      encoding == TextEncoding::ShiftJis ? shiftJisCodesOf(readFrom) : ShiftJisCodes());
}

bool canEncode(const QString& text, TextEncoding encoding)
{
    // A round trip also catches characters that the encoder maps to a
    // look-alike without reporting an error.
    bool hadError = false;
    const QString back = decodeBody(encodeBody(text, encoding), encoding, &hadError);
    return !hadError && back == text;
}
