// Telling encodings apart, decoding through the one reader, and encoding with the byte-order
// mark; the check for binary files.
#include "platform/text_codec.h"

#include "platform/text_reader.h"

#include <QHash>
#include <QSet>
#include <QStringDecoder>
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

// The characters that bytes of Shift_JIS hold in a NEC-selected code (lead byte ED or EE), each
// with that code. The code page's converter writes each of them in another code (the IBM rows
// FA to FC, or a JIS code): these keep a file's own bytes. A character held in both codes is
// kept in the NEC-selected one.
QHash<char16_t, QByteArray> necSelectedCodes(QByteArrayView bytes)
{
    QHash<char16_t, QByteArray> codes;
    // Most files hold none, and a new text no bytes at all: the converter is opened for those
    // that may.
    if (!bytes.contains('\xED') && !bytes.contains('\xEE'))
        return codes;
    QStringDecoder decoder(kShiftJisName, QStringConverter::Flag::Stateless);
    QSet<quint16> seen;
    for (qsizetype i = 0; i + 1 < bytes.size();) {
        const uchar lead = uchar(bytes[i]);
        const uchar trail = uchar(bytes[i + 1]);
        if (!((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) || trail < 0x40 ||
            trail == 0x7F || trail > 0xFC) {
            ++i;
            continue;
        }
        if ((lead == 0xED || lead == 0xEE) && !seen.contains(quint16(lead << 8 | trail))) {
            seen.insert(quint16(lead << 8 | trail));
            const QByteArray pair = bytes.sliced(i, 2).toByteArray();
            const QString character = decoder.decode(pair);
            if (character.size() == 1 && character.front() != QChar::ReplacementCharacter)
                codes.insert(character.front().unicode(), pair);
        }
        i += 2;
    }
    return codes;
}

// The code page's converter swaps a few control codes (0x1A, 0x1C, 0x7F) that every other
// program, and this one's reader, takes as ASCII: a text that holds one is written a run at a
// time, each of them as its own byte. The characters of kept are written in their codes.
QByteArray encodeShiftJis(QStringView text, const QHash<char16_t, QByteArray>& kept)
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

QByteArray encodeBody(const QString& text, TextEncoding encoding, QByteArrayView readFrom = {})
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
    return encodeShiftJis(text, necSelectedCodes(readFrom));
}

// Whether a CR or LF byte may stand below this high byte in a unit of text: as a line break
// (a NUL high byte), or as the low byte of the characters of Japanese text that end in one
// (U+300A, U+300D, the ideographs, U+FF0A, U+FF0D). In text of one byte per character read as
// UTF-16, a line break pairs with the first byte of the next line instead.
bool takesBreakByteBelow(uchar high)
{
    return high == 0 || high == 0x30 || (high >= 0x4E && high <= 0x9F) || high == 0xFF;
}

// Whether a NUL byte may stand below this high byte in a unit of text: in the punctuation,
// symbols, box drawing and kana of U+2000 to U+33FF (U+3000 the ideographic space), the
// ideographs and the full-width forms. Elsewhere a NUL on that side is one of binary bytes.
bool takesNulBelow(uchar high)
{
    return (high >= 0x20 && high <= 0x33) || (high >= 0x4E && high <= 0x9F) || high == 0xFF;
}

bool isJapaneseUnit(char16_t u)
{
    return (u >= 0x3000 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF) ||
           (u >= 0xFF00 && u <= 0xFFEF);
}

// The high surrogate of an ideograph past U+FFFF (U+20000 to U+3FFFF), such as 𠮷.
bool isIdeographHigh(char16_t u)
{
    return u >= 0xD840 && u <= 0xD8BF;
}

// What the bytes look like read as UTF-16 in one byte order.
struct Utf16Reading {
    // Every unit is a character of a text (no U+0000, no stray control code, no U+FFFE or
    // U+FFFF, every surrogate in a pair), no CR or LF byte stands where a line break's would
    // not, and a NUL low byte only in characters of Japanese text.
    bool whole = true;
    qsizetype units = 0;
    // Units below U+0100, whose high byte is NUL: ASCII, line breaks included.
    qsizetype narrow = 0;
    qsizetype breaks = 0;
    // Units that are neither narrow nor characters of Japanese text (ideographs past U+FFFF
    // included).
    qsizetype other = 0;
    // A whole file ends in a byte past its last unit, or in a pair left open: a character cut
    // off, which weakens what a line of ASCII alone shows.
    bool cutAtEnd = false;
};

// The probe is the whole file, or the first bytes of a longer one (probeCut), which may end
// inside a pair.
Utf16Reading readAsUtf16(QByteArrayView probe, bool bigEndian, bool probeCut)
{
    Utf16Reading reading;
    reading.units = probe.size() / 2;
    const qsizetype high = bigEndian ? 0 : 1;
    bool pairOpen = false;
    bool ideographOpen = false;
    for (qsizetype i = 0; reading.whole && i + 1 < probe.size(); i += 2) {
        const uchar hi = uchar(probe[i + high]);
        const uchar lo = uchar(probe[i + 1 - high]);
        const char16_t u = char16_t(hi << 8 | lo);
        const bool low = QChar::isLowSurrogate(u);
        if (pairOpen != low || u == 0 || u == 0xFFFE || u == 0xFFFF || isStrayControl(QChar(u)) ||
            hi == '\r' || hi == '\n' || ((lo == '\r' || lo == '\n') && !takesBreakByteBelow(hi)) ||
            (lo == 0 && !takesNulBelow(hi)))
            reading.whole = false;
        const bool ideograph = isIdeographHigh(u) || (low && ideographOpen);
        pairOpen = QChar::isHighSurrogate(u);
        ideographOpen = isIdeographHigh(u);
        reading.narrow += hi == 0 ? 1 : 0;
        reading.breaks += u == u'\r' || u == u'\n' ? 1 : 0;
        reading.other += hi != 0 && !isJapaneseUnit(u) && !ideograph ? 1 : 0;
    }
    reading.cutAtEnd = !probeCut && (probe.size() % 2 != 0 || pairOpen);
    return reading;
}

// Whether a whole reading shows text: by a line break, which no text of one byte per
// character holds as a unit; or for a text of one line, by ASCII among nothing but Japanese
// characters, or, with no character cut off at its end, by a third of ASCII at least. Text
// without a NUL byte (UTF-8, Shift_JIS) never is.
bool readsAsText(const Utf16Reading& reading)
{
    const bool japanese = reading.other == 0 && reading.units > reading.narrow;
    return reading.whole && reading.narrow > 0 &&
           (reading.breaks > 0 || japanese ||
            (!reading.cutAtEnd && (reading.narrow * 3 >= reading.units || reading.other == 0)));
}

// UTF-16 without a mark told by its structure, when the share of NUL bytes does not tell it.
std::optional<TextEncoding> unmarkedUtf16ByStructure(QByteArrayView probe, bool probeCut)
{
    const Utf16Reading little = readAsUtf16(probe, false, probeCut);
    const Utf16Reading big = readAsUtf16(probe, true, probeCut);
    const bool asLittle = readsAsText(little);
    const bool asBig = readsAsText(big);
    // Both only for a line without a break: the order with more ASCII, and neither for a tie.
    if (asLittle && (!asBig || little.narrow > big.narrow))
        return TextEncoding::Utf16LEUnmarked;
    if (asBig && (!asLittle || big.narrow > little.narrow))
        return TextEncoding::Utf16BEUnmarked;
    return std::nullopt;
}

} // namespace

std::optional<TextEncoding> unmarkedUtf16ByNulShare(QByteArrayView head)
{
    // Text that is mostly ASCII has a NUL high byte in a third of its UTF-16 units at least,
    // which tells it even with a flawed unit or two (a settings line that is passed over).
    // Text in UTF-8 or Shift_JIS has no NUL at all, and binary files have NULs at both places;
    // a few at the other place are characters such as U+3000.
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
    return std::nullopt;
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
    if (const std::optional<TextEncoding> byShare = unmarkedUtf16ByNulShare(head))
        return *byShare;
    // Mostly Japanese text has a NUL byte in a few units only: its line breaks and its ASCII.
    const QByteArrayView probe = head.first(std::min(head.size(), kEncodingProbeBytes));
    return unmarkedUtf16ByStructure(probe, head.size() >= kEncodingProbeBytes)
        .value_or(TextEncoding::Utf8);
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

namespace {

// Calls lineAt with the number (from 1) and the start of each line of the text or bytes, as
// CR, LF and CR LF end them.
template <typename Units, typename Visit> void forEachLine(const Units& units, Visit lineAt)
{
    int number = 1;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= units.size(); ++i) {
        if (i < units.size() && units[i] != u'\r' && units[i] != u'\n')
            continue;
        lineAt(number++, start, i);
        if (i + 1 < units.size() && units[i] == u'\r' && units[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
}

} // namespace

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
    forEachLine(text, [&](int number, qsizetype start, qsizetype end) {
        bool whole = QStringView(text).sliced(start, end - start).isValidUtf16();
        for (; nextPlace < places.size() && places[nextPlace].textIndex < end; ++nextPlace)
            whole = false;
        if (!whole)
            lines.append(number);
    });
    if (encoding == TextEncoding::ShiftJis) {
        forEachLine(body, [&](int number, qsizetype start, qsizetype end) {
            if (TextReader::holdsUtf8(body.sliced(start, end - start)))
                lines.append(number);
        });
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
    return byteOrderMark(encoding) + encodeBody(text, encoding, readFrom);
}

bool canEncode(const QString& text, TextEncoding encoding)
{
    // A round trip also catches characters that the encoder maps to a
    // look-alike without reporting an error.
    bool hadError = false;
    const QString back = decodeBody(encodeBody(text, encoding), encoding, &hadError);
    return !hadError && back == text;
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
