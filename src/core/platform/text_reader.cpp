// One walk over a file's bytes gives the vote between UTF-8 and Shift_JIS, the text and the
// places of bytes not read.
#include "platform/text_reader.h"

#include "platform/line_ends.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace {

bool isShiftJisLead(uchar b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

bool isShiftJisTrail(uchar b)
{
    return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

// The characters of the code page's pairs, by lead and trail byte; 0 where a pair is none.
class ShiftJisPairs {
public:
    ShiftJisPairs()
    {
        // The code page's table as the system's converter holds it, read once: each pair on
        // a line of its own, so that a pair it lacks keeps to its line. Its single bytes are
        // not asked: it swaps some control codes, which every other program reads as ASCII.
        QByteArray all;
        all.reserve(kLeads * kTrails * 3);
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (!isShiftJisLead(uchar(lead)))
                continue;
            for (int trail = 0x40; trail < 0x40 + kTrails; ++trail)
                all.append(char(lead)).append(char(trail)).append('\n');
        }
        QStringDecoder decoder("windows-31j", QStringConverter::Flag::Stateless);
        const QString text = decoder.decode(all);
        qsizetype at = 0;
        for (std::size_t pair = 0; pair < pairs_.size(); ++pair) {
            const qsizetype lf = text.indexOf(u'\n', at);
            if (lf < 0)
                break;
            const QStringView one = QStringView(text).sliced(at, lf - at);
            const char16_t u = one.size() == 1 ? one.front().unicode() : 0;
            const uchar trail = uchar(0x40 + pair % kTrails);
            pairs_[pair] = isShiftJisTrail(trail) && u != 0x1A && u != 0xFFFD ? u : 0;
            if (pairs_[pair] != 0)
                begins_[pair / kTrails] = true;
            at = lf + 1;
        }
        markOtherCodes();
    }

    // Whether the lead byte begins a character of the code page: some of its rows have none.
    bool begins(uchar lead) const { return begins_[std::size_t(row(lead))]; }

    // The character of the pair, 0 when it is none; lead is a lead byte.
    char16_t at(uchar lead, uchar trail) const
    {
        if (trail < 0x40 || trail >= 0x40 + kTrails)
            return 0;
        return pairs_[index(lead, trail)];
    }

    // Whether the pair (a character) holds one that the code page holds in several codes, in
    // one other than the code its converter writes it in.
    bool otherCode(uchar lead, uchar trail) const { return other_[index(lead, trail)]; }
    // Whether the pair holds a character that the code page holds in several codes.
    bool sharedCode(uchar lead, uchar trail) const
    {
        const char16_t u = at(lead, trail);
        return u != 0 && shared_[u];
    }
    // Whether some pair of the lead byte is such a code.
    bool leadsOtherCodes(uchar lead) const
    {
        return isShiftJisLead(lead) && leadsOther_[std::size_t(row(lead))];
    }

private:
    static std::size_t index(uchar lead, uchar trail)
    {
        return std::size_t(row(lead) * kTrails + (trail - 0x40));
    }

    // Of each character that several pairs hold, every pair but the one the converter writes.
    void markOtherCodes()
    {
        std::vector<unsigned char> codes(0x10000);
        for (const char16_t u : pairs_)
            if (u != 0 && codes[u] < 2)
                ++codes[u];
        QString shared;
        for (std::size_t u = 0; u < codes.size(); ++u) {
            shared_[u] = codes[u] > 1;
            if (shared_[u])
                shared.append(QChar(char16_t(u)));
        }
        QStringEncoder encoder("windows-31j", QStringConverter::Flag::Stateless);
        const QByteArray written = encoder.encode(shared);
        // Each written as a pair of its own.
        if (written.size() != 2 * shared.size())
            return;
        std::vector<std::size_t> usual(0x10000, other_.size());
        for (qsizetype k = 0; k < shared.size(); ++k)
            usual[shared[k].unicode()] = index(uchar(written[2 * k]), uchar(written[2 * k + 1]));
        for (std::size_t pair = 0; pair < pairs_.size(); ++pair) {
            const char16_t u = pairs_[pair];
            if (u != 0 && codes[u] > 1 && usual[u] != pair) {
                other_[pair] = true;
                leadsOther_[pair / kTrails] = true;
            }
        }
    }

    static int row(uchar lead)
    {
        return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + (0x9F - 0x81 + 1);
    }

    static constexpr int kLeads = (0x9F - 0x81 + 1) + (0xFC - 0xE0 + 1);
    static constexpr int kTrails = 0xFC - 0x40 + 1;
    std::array<char16_t, std::size_t(kLeads) * kTrails> pairs_{};
    std::array<bool, kLeads> begins_{};
    std::array<bool, std::size_t(kLeads) * kTrails> other_{};
    std::array<bool, kLeads> leadsOther_{};
    std::vector<bool> shared_ = std::vector<bool>(0x10000);
};

const ShiftJisPairs& shiftJisPairs()
{
    static const ShiftJisPairs pairs;
    return pairs;
}

// How many bytes from bytes[i] (not ASCII) make one character of valid UTF-8, its code point
// in *code; 0 when they make none, with *fitting set to the bytes that fit the sequence its
// first byte begins (that byte alone when it begins none) before it breaks or the bytes end.
qsizetype utf8CharAt(QByteArrayView bytes, qsizetype i, char32_t* code, qsizetype* fitting)
{
    const uchar lead = uchar(bytes[i]);
    int continuations = 0;
    // The second byte's range rules out overlong forms, surrogates and code points past
    // U+10FFFF.
    uchar low = 0x80;
    uchar high = 0xBF;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuations = 1;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuations = 2;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuations = 3;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
        value = lead & 0x07;
    } else {
        *fitting = 1;
        return 0;
    }
    qsizetype k = 1;
    for (; k <= continuations && i + k < bytes.size(); ++k) {
        const uchar next = uchar(bytes[i + k]);
        if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF))
            break;
        value = value << 6 | (next & 0x3F);
    }
    *fitting = k;
    if (k <= continuations)
        return 0;
    *code = value;
    return k;
}

// Writes the code point at d as one or two units; the next place to write.
char16_t* writeCode(char16_t* d, char32_t code)
{
    if (code < 0x10000) {
        *d++ = char16_t(code);
    } else {
        *d++ = QChar::highSurrogate(code);
        *d++ = QChar::lowSurrogate(code);
    }
    return d;
}

// Room for n more units at the end of text, the size grown by n: where they go. Text read from
// bytes holds no more units than the bytes.
char16_t* roomFor(QString& text, qsizetype n)
{
    const qsizetype size = text.size();
    if (text.capacity() < size + n)
        text.reserve(std::max(size + n, 2 * text.capacity()));
    text.resize(size + n);
    return reinterpret_cast<char16_t*>(text.data()) + size;
}

bool isAscii(QByteArrayView bytes)
{
    for (const char c : bytes)
        if (uchar(c) >= 0x80)
            return false;
    return true;
}

// Whether every byte outside ASCII in the line stands alone between bytes of ASCII (or the
// line's ends): stray bytes, as a damaged line of ASCII holds.
bool onlyLoneBytes(QByteArrayView line)
{
    for (qsizetype i = 0; i + 1 < line.size(); ++i)
        if (uchar(line[i]) >= 0x80 && uchar(line[i + 1]) >= 0x80)
            return false;
    return true;
}

ShiftJisChar shiftJisCharIn(const ShiftJisPairs& pairs, QByteArrayView bytes, qsizetype i)
{
    const uchar b = uchar(bytes[i]);
    // ASCII, and the half-width katakana of U+FF61 to U+FF9F.
    if (b < 0x80)
        return {char16_t(b), 1};
    if (b >= 0xA1 && b <= 0xDF)
        return {char16_t(0xFF61 + (b - 0xA1)), 1};
    if (isShiftJisLead(b) && i + 1 < bytes.size())
        if (const char16_t u = pairs.at(b, uchar(bytes[i + 1])))
            return {u, 2};
    return {0, 0};
}

} // namespace

ShiftJisChar shiftJisCharAt(QByteArrayView bytes, qsizetype i)
{
    return shiftJisCharIn(shiftJisPairs(), bytes, i);
}

bool shiftJisOtherCode(uchar lead, uchar trail)
{
    return isShiftJisLead(lead) && shiftJisPairs().otherCode(lead, trail);
}

bool shiftJisSharedCode(uchar lead, uchar trail)
{
    return isShiftJisLead(lead) && shiftJisPairs().sharedCode(lead, trail);
}

bool shiftJisLeadsOtherCodes(uchar lead)
{
    return shiftJisPairs().leadsOtherCodes(lead);
}

TextReader::TextReader(TextEncoding encoding, qsizetype firstByte, Keeps keeps)
    : encoding_(encoding), lineStart_(firstByte), keeps_(keeps)
{
}

void TextReader::add(QByteArrayView bytes)
{
    // Text read from bytes holds no more units than the bytes: room for it all at once.
    if (keeps_ != Keeps::Nothing)
        out_.text.reserve(out_.text.size() + waiting_.size() + bytes.size());
    if (isUtf16(encoding_)) {
        waiting_.append(bytes);
        readUtf16(false);
        return;
    }
    // Lines are read from the bytes given where they can be, and only a line's start that has
    // no break yet is kept for the next piece. The empty line between the CR and the LF of a
    // CR LF reads as nothing and tells no vote, so a CR needs no wait for the next piece.
    LineEnds<QByteArrayView> breaks(bytes);
    qsizetype start = 0;
    if (!waiting_.isEmpty()) {
        const qsizetype end = breaks.next(0);
        if (end == bytes.size()) {
            waiting_.append(bytes);
            return;
        }
        waiting_.append(bytes.first(end));
        readLine(waiting_, bytes[end]);
        waiting_.clear();
        start = end + 1;
    }
    for (;;) {
        const qsizetype end = breaks.next(start);
        if (end == bytes.size())
            break;
        readLine(bytes.sliced(start, end - start), bytes[end]);
        start = end + 1;
    }
    waiting_.append(bytes.sliced(start));
}

void TextReader::finish()
{
    if (isUtf16(encoding_)) {
        readUtf16(true);
        return;
    }
    readLine(waiting_, 0);
    waiting_.clear();
}

void TextReader::readLine(QByteArrayView line, char lineBreak)
{
    // Every line but the last ends in its break, which is read as itself.
    const bool atEnd = lineBreak == 0;
    const qsizetype breakSize = atEnd ? 0 : 1;
    const bool keep = keeps_ != Keeps::Nothing;
    // The editor's number of the line: the LF of a CR LF ends nothing the CR has not ended.
    const int number = lineNumber_;
    if (lineBreak == '\r' || (lineBreak == '\n' && !(line.isEmpty() && lastBreak_ == '\r')))
        ++lineNumber_;
    lastBreak_ = lineBreak;
    if (isAscii(line)) {
        if (keep) {
            out_.text.append(QLatin1StringView(line));
            if (!atEnd)
                out_.text.append(QLatin1Char(lineBreak));
        }
        lineStart_ += line.size() + breakSize;
        return;
    }
    const qsizetype firstPlace = out_.places.size();
    const bool shiftJis = encoding_ == TextEncoding::ShiftJis;
    readUtf8(line, atEnd, keep && !shiftJis);
    readShiftJis(line, atEnd, keep && shiftJis);
    // A line of ASCII with stray bytes that neither encoding reads as a character of several
    // bytes is weak evidence: it tells only where no line speaks for UTF-8.
    if (utf8_.telling && !utf8_.multi && !shiftJis_.multi && onlyLoneBytes(line))
        ++strayLines_;
    else if (utf8_.telling)
        ++shiftJisLines_;
    else if (utf8_.multi && (utf8_.wide || shiftJis_.lost))
        ++utf8Lines_;
    if (shiftJis && utf8_.multi && !utf8_.telling)
        linesHoldingUtf8_.append(number);
    lossy_ = lossy_ || (shiftJis ? shiftJis_ : utf8_).missed;
    tellReasons(firstPlace, shiftJis ? utf8_ : shiftJis_);
    if (keep && !atEnd)
        out_.text.append(QLatin1Char(lineBreak));
    lineStart_ += line.size() + breakSize;
}

void TextReader::tellReasons(qsizetype first, const LineReading& other)
{
    for (qsizetype p = first; p < out_.places.size(); ++p) {
        UnreadPlace& place = out_.places[p];
        if (place.kind == UnreadableKind::CutOffAtEnd)
            continue;
        bool readByOther = true;
        for (qsizetype i = 0; readByOther && i < place.byteCount; ++i)
            readByOther = other.bytes[std::size_t(place.byteOffset - lineStart_ + i)] == Read;
        place.kind = readByOther ? UnreadableKind::NotInItsEncoding : UnreadableKind::InNoEncoding;
    }
}

TextReader::LineText TextReader::startLine(LineReading& r, qsizetype n, bool keep)
{
    r.multi = r.wide = r.missed = r.lost = r.telling = false;
    r.bytes.assign(std::size_t(n), Read);
    if (!keep)
        return {};
    LineText t;
    t.begin = t.next = roomFor(out_.text, n);
    t.base = out_.taken + out_.text.size() - n;
    t.places = keeps_ == Keeps::TextAndPlaces;
    return t;
}

void TextReader::markUnread(LineReading& r, LineText& t, qsizetype i, qsizetype count, bool cut)
{
    if (t.places)
        out_.places.append({t.base + (t.next - t.begin), lineStart_ + i, count,
                            cut ? UnreadableKind::CutOffAtEnd : UnreadableKind::InNoEncoding});
    if (t.next)
        *t.next++ = QChar::ReplacementCharacter;
    std::fill_n(r.bytes.begin() + i, count, cut ? Cut : Lost);
    r.missed = true;
    r.lost = r.lost || !cut;
}

void TextReader::endLine(const LineText& t, qsizetype n)
{
    if (t.begin)
        out_.text.chop(n - (t.next - t.begin));
}

void TextReader::readUtf8(QByteArrayView line, bool atEnd, bool keep)
{
    LineReading& r = utf8_;
    const qsizetype n = line.size();
    LineText t = startLine(r, n, keep);
    for (qsizetype i = 0; i < n;) {
        const uchar b = uchar(line[i]);
        if (b < 0x80) {
            if (t.next)
                *t.next++ = b;
            ++i;
            continue;
        }
        char32_t code = 0;
        qsizetype fitting = 0;
        const qsizetype length = utf8CharAt(line, i, &code, &fitting);
        if (length > 0) {
            r.multi = true;
            r.wide = r.wide || length > 2;
            if (t.next)
                t.next = writeCode(t.next, code);
            i += length;
            continue;
        }
        const bool cut = atEnd && i + fitting == n && b >= 0xC2 && b <= 0xF4;
        const qsizetype count = cut ? fitting : 1;
        markUnread(r, t, i, count, cut);
        // 0xFD to 0xFF begin nothing in Shift_JIS either: they tell neither encoding.
        r.telling = r.telling || (!cut && b < 0xFD);
        i += count;
    }
    endLine(t, n);
}

void TextReader::readShiftJis(QByteArrayView line, bool atEnd, bool keep)
{
    LineReading& r = shiftJis_;
    const ShiftJisPairs& pairs = shiftJisPairs();
    const qsizetype n = line.size();
    LineText t = startLine(r, n, keep);
    for (qsizetype i = 0; i < n;) {
        const ShiftJisChar c = shiftJisCharIn(pairs, line, i);
        if (c.size > 0) {
            r.multi = r.multi || c.size == 2;
            if (t.next)
                *t.next++ = c.unit;
            i += c.size;
            continue;
        }
        const uchar b = uchar(line[i]);
        const bool cut = atEnd && i + 1 == n && isShiftJisLead(b) && pairs.begins(b);
        markUnread(r, t, i, 1, cut);
        ++i;
    }
    endLine(t, n);
}

void TextReader::readUtf16(bool atEnd)
{
    const bool bigEndian =
        encoding_ == TextEncoding::Utf16BE || encoding_ == TextEncoding::Utf16BEUnmarked;
    const auto unitAt = [&](qsizetype u) {
        char16_t unit = 0;
        std::memcpy(&unit, waiting_.constData() + 2 * u, 2);
        return bigEndian ? qFromBigEndian(unit) : qFromLittleEndian(unit);
    };
    qsizetype units = waiting_.size() / 2;
    // A high surrogate at the end waits for its pair, which the end may cut off.
    if (units > 0 && QChar::isHighSurrogate(unitAt(units - 1)))
        --units;
    if (keeps_ != Keeps::Nothing) {
        char16_t* d = roomFor(out_.text, units);
        std::memcpy(d, waiting_.constData(), std::size_t(units) * 2);
        if (bigEndian)
            qFromBigEndian<char16_t>(d, units, d);
        else
            qFromLittleEndian<char16_t>(d, units, d);
    }
    lineStart_ += units * 2;
    waiting_.remove(0, units * 2);
    if (atEnd && !waiting_.isEmpty()) {
        lossy_ = true;
        if (keeps_ == Keeps::TextAndPlaces)
            out_.places.append({out_.taken + out_.text.size(), lineStart_, waiting_.size(),
                                UnreadableKind::CutOffAtEnd});
        if (keeps_ != Keeps::Nothing)
            out_.text.append(QChar::ReplacementCharacter);
        lineStart_ += waiting_.size();
        waiting_.clear();
    }
}

TextEncoding TextReader::vote() const
{
    const qsizetype shiftJis = shiftJisLines_ + (utf8Lines_ == 0 ? strayLines_ : 0);
    return shiftJis > utf8Lines_ ? TextEncoding::ShiftJis : TextEncoding::Utf8;
}

QString TextReader::takeText()
{
    out_.taken += out_.text.size();
    return std::exchange(out_.text, QString());
}
