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

namespace {

// The characters below U+10000 that a text of Japanese and its usual company is made of: the
// layout codes and ASCII, Latin, Greek and Cyrillic, punctuation and the joiners, symbols,
// arrows, box drawing and dingbats, the CJK radicals, symbols, kana, compatibility squares and
// ideographs, Hangul, the full- and half-width forms, U+FEFF, which joined files hold where one
// began, and U+FFFD. Elsewhere stand scripts that such a text does not hold, where a binary
// file's bytes or ASCII bytes read in pairs fall: a tab or a line break byte as a high byte
// reads as Indic letters.
struct UnitRange {
    char16_t first;
    char16_t last;
};
constexpr UnitRange kTextUnits[] = {
    {0x0009, 0x000D}, {0x0020, 0x007E}, {0x00A0, 0x04FF}, {0x1E00, 0x1FFF}, {0x2000, 0x2BFF},
    {0x2E80, 0x2FFF}, {0x3000, 0x9FFF}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF}, {0xFE00, 0xFE1F},
    {0xFE30, 0xFE6F}, {0xFEFF, 0xFEFF}, {0xFF00, 0xFFEF}, {0xFFFC, 0xFFFD},
};

bool isTextUnit(char16_t u)
{
    return std::any_of(std::begin(kTextUnits), std::end(kTextUnits),
                       [u](const UnitRange& r) { return u >= r.first && u <= r.last; });
}

// The high surrogate of a character of a text past U+FFFF: symbols and emoji (U+1xxxx), the
// ideographs of U+2xxxx and U+3xxxx such as 𠮷, and the tags and variation selectors of
// U+E0000 to U+E03FF, which follow an emoji or an ideograph.
bool isTextHighSurrogate(char16_t u)
{
    return (u >= 0xD800 && u <= 0xD8BF) || u == 0xDB40;
}

// A byte of ASCII text, NUL included: two such bytes read as one unit are far more likely two
// characters of ASCII than one of UTF-16.
bool isAsciiTextByte(uchar b)
{
    return b == 0 || b == '\t' || b == '\n' || b == '\r' || (b >= 0x20 && b < 0x7F);
}

// What the bytes look like read as UTF-16 in one byte order.
struct Utf16Reading {
    // Every unit is a character of a text: isTextUnit(), or a pair of surrogates whose high one
    // isTextHighSurrogate(). The probe may end inside a pair: the file is cut there, or its
    // last character is.
    bool whole = true;
    // Units below U+0100, whose high byte is NUL, and those of them that are ASCII, line breaks
    // included.
    qsizetype narrow = 0;
    qsizetype ascii = 0;
    qsizetype breaks = 0;
    // Other units both of whose bytes are isAsciiTextByte(): the hiragana of U+3041 to U+307E,
    // which ASCII makes only where a letter meets a zero, and the rest.
    qsizetype hiraganaPairs = 0;
    qsizetype asciiPairs = 0;
    // Units with a byte that is not isAsciiTextByte().
    qsizetype wide = 0;
    // Units of U+3000 to U+30FF: the ideographic space, Japanese punctuation and kana.
    qsizetype kana = 0;
};

Utf16Reading readAsUtf16(QByteArrayView probe, bool bigEndian)
{
    Utf16Reading reading;
    const qsizetype highAt = bigEndian ? 0 : 1;
    bool pairOpen = false;
    for (qsizetype i = 0; reading.whole && i + 1 < probe.size(); i += 2) {
        const uchar hi = uchar(probe[i + highAt]);
        const uchar lo = uchar(probe[i + 1 - highAt]);
        const char16_t u = char16_t(hi << 8 | lo);
        const bool low = QChar::isLowSurrogate(u);
        const bool high = QChar::isHighSurrogate(u);
        reading.whole = pairOpen == low && (low || (high ? isTextHighSurrogate(u) : isTextUnit(u)));
        pairOpen = high;
        reading.kana += hi == 0x30 ? 1 : 0;
        if (hi == 0) {
            ++reading.narrow;
            reading.ascii += lo < 0x80 ? 1 : 0;
            reading.breaks += u == u'\r' || u == u'\n' ? 1 : 0;
        } else if (hi == 0x30 && lo >= 0x41 && lo < 0x7F) {
            ++reading.hiraganaPairs;
        } else if (isAsciiTextByte(hi) && isAsciiTextByte(lo)) {
            ++reading.asciiPairs;
        } else {
            ++reading.wide;
        }
    }
    return reading;
}

// Japanese text of more than a few characters holds, for every four units of two ASCII bytes
// at most (about a fifth of the kanji are such units), one with a byte outside ASCII (the kanji
// past U+7FFF, the katakana, 、 and 。) or a hiragana.
constexpr qsizetype kAsciiPairsPerJapaneseUnit = 4;

// Whether a whole reading shows text. It needs a NUL high byte, an ASCII character or a line
// break: text without one (all of UTF-8 and Shift_JIS, and Japanese alone on one line) is never
// told as UTF-16. ASCII with a stray NUL reads as units of two ASCII bytes, many of them
// ideographs, with one NUL among them, and nothing else, or hardly else where a few characters
// of UTF-8 stand among it: it needs a unit with another byte, a second NUL or a few hiragana,
// and the share of other units and hiragana tells it from Japanese text. Japanese of units of
// two ASCII bytes alone is told by two line breaks as units, which ASCII with one NUL cannot
// make.
bool readsAsText(const Utf16Reading& reading)
{
    if (!reading.whole || reading.narrow == 0)
        return false;
    if (reading.breaks >= 2)
        return true;
    const qsizetype japanese = reading.wide + reading.hiraganaPairs;
    return (reading.wide > 0 || reading.narrow >= 2 || reading.hiraganaPairs >= 2) &&
           japanese > 0 && reading.asciiPairs <= kAsciiPairsPerJapaneseUnit * japanese;
}

// UTF-16 without a mark told by its structure, when the share of NUL bytes does not tell it.
std::optional<TextEncoding> unmarkedUtf16ByStructure(QByteArrayView probe)
{
    const Utf16Reading little = readAsUtf16(probe, false);
    const Utf16Reading big = readAsUtf16(probe, true);
    // Both orders read whole only for a line without a break: the one with more ASCII and kana
    // is taken, and neither for a tie. The other order reads the characters that end in a NUL
    // byte as Latin-1 or ASCII (一 as N), and kana as other characters.
    if (little.whole && big.whole) {
        const qsizetype littleShows = little.ascii + little.kana;
        const qsizetype bigShows = big.ascii + big.kana;
        const bool asLittle = littleShows > bigShows;
        if (littleShows == bigShows || !readsAsText(asLittle ? little : big))
            return std::nullopt;
        return asLittle ? TextEncoding::Utf16LEUnmarked : TextEncoding::Utf16BEUnmarked;
    }
    if (readsAsText(little))
        return TextEncoding::Utf16LEUnmarked;
    if (readsAsText(big))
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
    return unmarkedUtf16ByStructure(probe).value_or(TextEncoding::Utf8);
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

LineEnding detectLineEnding(const QString& text, LineEnding ifNone)
{
    const qsizetype lf = text.indexOf(u'\n');
    if (lf < 0)
        return ifNone;
    return lf > 0 && text.at(lf - 1) == u'\r' ? LineEnding::CRLF : LineEnding::LF;
}

QString lineBreakText(LineEnding ending)
{
    return ending == LineEnding::CRLF ? QStringLiteral("\r\n") : QStringLiteral("\n");
}

QString convertLineEndings(const QString& text, LineEnding ending)
{
    QString result = text;
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (ending == LineEnding::CRLF)
        result.replace(u'\n', lineBreakText(ending));
    return result;
}
