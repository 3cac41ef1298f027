// Decoding and encoding UTF-8, UTF-16 and Shift_JIS text, and the check for binary files.
#include "platform/text_codec.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QSysInfo>
#include <algorithm>
#include <optional>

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

QString decodeBody(QByteArrayView body, TextEncoding encoding, bool* hadError)
{
    // UTF-8's decoder gives U+FFFD for each byte of a cut sequence; the others are given the
    // whole characters only, and the cut one stands as one U+FFFD, so that a save cannot drop
    // it unseen.
    const qsizetype cut = cutOffBytesAtEnd(body, encoding);
    const bool utf8 = encoding == TextEncoding::Utf8 || encoding == TextEncoding::Utf8Bom;
    QStringDecoder decoder = bodyDecoder(encoding);
    QString text = decoder.decode(utf8 ? body : body.first(body.size() - cut));
    if (cut > 0 && !utf8)
        text.append(QChar::ReplacementCharacter);
    if (hadError)
        *hadError = decoder.hasError() || cut > 0;
    return text;
}

qsizetype cutOffBytesAtEnd(QByteArrayView body, TextEncoding encoding)
{
    const qsizetype n = body.size();
    if (isUtf16(encoding))
        return n % 2;
    if (encoding == TextEncoding::ShiftJis) {
        // A byte below 0x40 ends a character, whether alone or after a lead byte; from there
        // a lead byte takes the byte after it, whatever that is.
        qsizetype i = n;
        while (i > 0 && uchar(body[i - 1]) >= 0x40)
            --i;
        while (i < n - 1)
            i += isShiftJisLead(uchar(body[i])) ? 2 : 1;
        return i == n - 1 && isShiftJisLead(uchar(body[i])) ? 1 : 0;
    }
    // A sequence has at most four bytes and begins with a byte that is not 10xxxxxx.
    for (qsizetype i = n - 1; i >= 0 && i >= n - 4; --i) {
        const uchar b = uchar(body[i]);
        if ((b & 0xC0) == 0x80)
            continue;
        qsizetype bad = 0;
        if (b < 0x80 || utf8SequenceAt(body, i, &bad) > 0)
            return 0;
        // Bytes that fit the lead byte up to the end, and no byte that breaks them.
        return b >= 0xC2 && b <= 0xF4 && i + bad == n ? bad : 0;
    }
    return 0;
}

namespace {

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
    // Units that are neither narrow nor characters of Japanese text.
    qsizetype other = 0;
};

Utf16Reading readAsUtf16(QByteArrayView probe, bool bigEndian, bool cut)
{
    Utf16Reading reading;
    reading.units = probe.size() / 2;
    // A file in UTF-16 holds whole units; a probe cut from a longer file may end inside a pair.
    if (probe.size() % 2 != 0)
        reading.whole = false;
    const qsizetype high = bigEndian ? 0 : 1;
    bool pairOpen = false;
    for (qsizetype i = 0; reading.whole && i + 1 < probe.size(); i += 2) {
        const uchar hi = uchar(probe[i + high]);
        const uchar lo = uchar(probe[i + 1 - high]);
        const char16_t u = char16_t(hi << 8 | lo);
        const bool low = QChar::isLowSurrogate(u);
        if (pairOpen != low || u == 0 || u == 0xFFFE || u == 0xFFFF || isStrayControl(QChar(u)) ||
            hi == '\r' || hi == '\n' || ((lo == '\r' || lo == '\n') && !takesBreakByteBelow(hi)) ||
            (lo == 0 && !takesNulBelow(hi)))
            reading.whole = false;
        pairOpen = QChar::isHighSurrogate(u);
        reading.narrow += hi == 0 ? 1 : 0;
        reading.breaks += u == u'\r' || u == u'\n' ? 1 : 0;
        reading.other += hi != 0 && !isJapaneseUnit(u) ? 1 : 0;
    }
    if (pairOpen && !cut)
        reading.whole = false;
    return reading;
}

// Whether a whole reading shows text: by a line break, which no text of one byte per
// character holds as a unit; or for a text of one line, by a third of ASCII at least, or by
// ASCII among nothing but Japanese characters. Text without a NUL byte (UTF-8, Shift_JIS)
// never is.
bool readsAsText(const Utf16Reading& reading)
{
    return reading.whole && reading.narrow > 0 &&
           (reading.breaks > 0 || reading.narrow * 3 >= reading.units || reading.other == 0);
}

// UTF-16 without a mark told by its structure, when the share of NUL bytes does not tell it.
std::optional<TextEncoding> unmarkedUtf16ByStructure(QByteArrayView probe, bool cut)
{
    const Utf16Reading little = readAsUtf16(probe, false, cut);
    const Utf16Reading big = readAsUtf16(probe, true, cut);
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

qsizetype utf8SequenceAt(QByteArrayView bytes, qsizetype i, qsizetype* bad)
{
    const uchar lead = uchar(bytes[i]);
    int continuations = 0;
    // The second byte's range rules out overlong forms, surrogates and code points past
    // U+10FFFF.
    uchar low = 0x80;
    uchar high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuations = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuations = 2;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuations = 3;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        *bad = 1;
        return 0;
    }
    qsizetype k = 1;
    for (; k <= continuations && i + k < bytes.size(); ++k) {
        const uchar next = uchar(bytes[i + k]);
        if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF))
            break;
    }
    if (k > continuations)
        return k;
    *bad = k;
    return 0;
}

bool isShiftJisLead(uchar b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

bool isShiftJisTrail(uchar b)
{
    return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

bool isShiftJisSingle(uchar b)
{
    return b < 0x80 || (b >= 0xA1 && b <= 0xDF);
}

void Utf8Tally::add(QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const qsizetype lf = bytes.indexOf('\n');
        addLinePart(lf < 0 ? bytes : bytes.first(lf));
        if (lf < 0)
            break;
        endLine();
        bytes = bytes.sliced(lf + 1);
    }
}

void Utf8Tally::addLinePart(QByteArrayView part)
{
    qsizetype i = 0;
    while (i < part.size()) {
        const uchar c = uchar(part[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        qsizetype bad = 0;
        const qsizetype length = utf8SequenceAt(part, i, &bad);
        if (length > 0) {
            lineUtf8_ = true;
            lineWide_ = lineWide_ || length > 2;
            i += length;
            continue;
        }
        // 0xFD to 0xFF begin nothing in Shift_JIS either: they tell neither encoding.
        if (bad > 1 || c < 0xFD)
            lineOther_ = true;
        i += bad;
    }
    // A lead byte at the end of a piece takes the first byte of the next.
    for (const char ch : part) {
        const uchar b = uchar(ch);
        if (shiftJisLead_ && isShiftJisTrail(b)) {
            shiftJisLead_ = false;
            continue;
        }
        if (shiftJisLead_)
            lineNoShiftJis_ = true;
        shiftJisLead_ = isShiftJisLead(b);
        if (!shiftJisLead_ && !isShiftJisSingle(b))
            lineNoShiftJis_ = true;
    }
}

int Utf8Tally::lineVote() const
{
    if (lineOther_)
        return -1;
    if (!lineUtf8_)
        return 0;
    const bool readsAsShiftJis = !lineNoShiftJis_ && !shiftJisLead_;
    return lineWide_ || !readsAsShiftJis ? 1 : 0;
}

void Utf8Tally::endLine()
{
    const int vote = lineVote();
    otherLines_ += vote < 0 ? 1 : 0;
    utf8Lines_ += vote > 0 ? 1 : 0;
    lineUtf8_ = false;
    lineOther_ = false;
    lineWide_ = false;
    lineNoShiftJis_ = false;
    shiftJisLead_ = false;
}

TextEncoding Utf8Tally::encoding() const
{
    const int vote = lineVote();
    const qsizetype other = otherLines_ + (vote < 0 ? 1 : 0);
    const qsizetype utf8 = utf8Lines_ + (vote > 0 ? 1 : 0);
    return other > utf8 ? TextEncoding::ShiftJis : TextEncoding::Utf8;
}

TextEncoding unmarkedEncoding(QByteArrayView bytes)
{
    Utf8Tally tally;
    tally.add(bytes);
    return tally.encoding();
}

TextEncoding wholeTextEncoding(QByteArrayView bytes, qsizetype* markSize)
{
    const TextEncoding leading = leadingEncoding(bytes, markSize);
    return leading == TextEncoding::Utf8 ? unmarkedEncoding(bytes) : leading;
}

DecodedText decodeText(const QByteArray& bytes)
{
    qsizetype markSize = 0;
    const TextEncoding encoding = wholeTextEncoding(bytes, &markSize);
    bool lossy = false;
    QString text = decodeBody(QByteArrayView(bytes).sliced(markSize), encoding, &lossy);
    return {std::move(text), encoding, lossy};
}

namespace {

// The lines of bytes whose characters are units of one or two bytes, as CR, LF and CR LF end
// them; a byte left over after the last whole unit belongs to the last line.
class LineWalker {
public:
    LineWalker(QByteArrayView bytes, qsizetype unitBytes, bool bigEndian)
        : bytes_(bytes), unit_(unitBytes), low_(unitBytes == 2 && bigEndian ? 1 : 0)
    {
    }
    // The text bytes that stand for a string's units, in the machine's byte order.
    explicit LineWalker(QStringView text)
        : LineWalker(QByteArrayView(reinterpret_cast<const char*>(text.utf16()), text.size() * 2),
                     2, QSysInfo::ByteOrder == QSysInfo::BigEndian)
    {
    }

    // The next line without its line break; false after the last.
    bool next(QByteArrayView* line)
    {
        if (pos_ >= bytes_.size())
            return false;
        qsizetype end = pos_;
        while (end + unit_ <= bytes_.size() && !isUnit(end, '\n') && !isUnit(end, '\r'))
            end += unit_;
        if (end + unit_ > bytes_.size())
            end = bytes_.size();
        *line = bytes_.sliced(pos_, end - pos_);
        pos_ = end;
        if (end < bytes_.size()) {
            const bool crlf =
                isUnit(end, '\r') && end + 2 * unit_ <= bytes_.size() && isUnit(end + unit_, '\n');
            pos_ += crlf ? 2 * unit_ : unit_;
        }
        return true;
    }

private:
    bool isUnit(qsizetype i, char c) const
    {
        return bytes_[i + low_] == c && (unit_ == 1 || bytes_[i + 1 - low_] == 0);
    }

    QByteArrayView bytes_;
    qsizetype unit_;
    qsizetype low_;
    qsizetype pos_ = 0;
};

LineWalker bodyLines(QByteArrayView body, TextEncoding encoding)
{
    return LineWalker(body, isUtf16(encoding) ? 2 : 1,
                      encoding == TextEncoding::Utf16BE ||
                          encoding == TextEncoding::Utf16BEUnmarked);
}

bool speaksForUtf8(QByteArrayView line)
{
    Utf8Tally tally;
    tally.add(line);
    return tally.lineSpeaksForUtf8();
}

} // namespace

bool isUtf16(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE ||
           encoding == TextEncoding::Utf16LEUnmarked || encoding == TextEncoding::Utf16BEUnmarked;
}

TextEncoding markedEncoding(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf16LEUnmarked:
        return TextEncoding::Utf16LE;
    case TextEncoding::Utf16BEUnmarked:
        return TextEncoding::Utf16BE;
    case TextEncoding::Utf8:
    case TextEncoding::ShiftJis:
        return TextEncoding::Utf8Bom;
    case TextEncoding::Utf8Bom:
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
        break;
    }
    return encoding;
}

bool holdsUtf8Line(QByteArrayView bytes)
{
    LineWalker lines(bytes, 1, false);
    for (QByteArrayView line; lines.next(&line);)
        if (speaksForUtf8(line))
            return true;
    return false;
}

std::optional<DecodedLines> decodeLines(QByteArrayView body, TextEncoding encoding)
{
    const bool shiftJis = encoding == TextEncoding::ShiftJis;
    DecodedLines decoded{decodeBody(body, encoding), {}};
    // Bytes that are no character decode to one that encodes to other bytes, so the text
    // stands for every byte when it encodes back to them all; Shift_JIS alone encodes some
    // characters to other bytes than they were read from, and those lines are looked at
    // again below.
    const QByteArray encoded = encodeBody(decoded.text, encoding);
    if (encoded == body && decoded.text.isValidUtf16() && !(shiftJis && holdsUtf8Line(body)))
        return decoded;
    LineWalker bodyLine = bodyLines(body, encoding);
    LineWalker encodedLine = bodyLines(encoded, encoding);
    LineWalker textLine(decoded.text);
    QByteArrayView raw;
    QByteArrayView again;
    QByteArrayView text;
    int number = 1;
    for (; bodyLine.next(&raw); ++number) {
        if (!encodedLine.next(&again) || !textLine.next(&text))
            return std::nullopt;
        const QStringView line(reinterpret_cast<const char16_t*>(text.data()), text.size() / 2);
        bool whole = line.isValidUtf16() && !(shiftJis && speaksForUtf8(raw));
        if (whole && again != raw) {
            // Told by a decoder of its own, whose count of errors is this line's alone.
            bool hadError = false;
            decodeBody(raw, encoding, &hadError);
            whole = shiftJis && !hadError;
        }
        if (!whole)
            decoded.undecodable.append(number);
    }
    if (encodedLine.next(&again) || textLine.next(&text))
        return std::nullopt;
    return decoded;
}

bool looksLikeText(const DecodedText& decoded)
{
    qsizetype unreadable = 0;
    for (const QChar c : decoded.text) {
        if (c.isNull())
            return false;
        if (isStrayControl(c) || (decoded.lossy && c == QChar::ReplacementCharacter))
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
