// The reader held against a decoder that is not ours: glibc's iconv (strict UTF-8, CP932 and
// UTF-16), over generated files in every encoding the program reads, with LF, CR LF and lone CR
// line ends, whole, cut inside their last character, with a line in the other encoding and with
// damaged bytes.
//
// The sample is seeded and runs in seconds. For many more by hand:
//   VORKENTA_ICONV_FILES=200000 VORKENTA_ICONV_SEED=7 platform_tests
//   --gtest_filter='ReaderAgainstIconv.*'
#include "platform/text_codec.h"
#include "platform/text_reader.h"

#include "support/iconv_text.h"
#include "support/unread_place_print.h"

#include <QHash>
#include <QRandomGenerator>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iconv.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

enum class Fate { Read, Lost, Cut };

// What iconv makes of bytes, one character at a time: a byte it cannot read is passed over,
// as a decoder that skips one byte at a failure does; the start of a character that the end
// cuts off is one cut. Each lost byte and the cut stand as one U+FFFD.
struct IconvReading {
    // A byte not read, or the bytes cut off, and the index of their U+FFFD.
    struct Miss {
        qsizetype at;
        qsizetype count;
        Fate fate;
        qsizetype textIndex;
    };
    QString text;
    std::vector<Fate> fates;
    std::vector<Miss> misses;
    bool whole() const
    {
        for (const Fate fate : fates)
            if (fate != Fate::Read)
                return false;
        return true;
    }
};

class Iconv {
public:
    explicit Iconv(const char* from) : cd_(iconv_open("UTF-32LE", from))
    {
        EXPECT_NE(cd_, iconv_t(-1)) << from;
    }
    ~Iconv() { iconv_close(cd_); }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    // A surrogate without its pair, which iconv does not read as UTF-16, is kept by the
    // program as it stands: keepSurrogates reads it so.
    IconvReading read(QByteArrayView bytes, bool keepSurrogates = false, bool bigEndian = false)
    {
        IconvReading reading;
        reading.fates.assign(std::size_t(bytes.size()), Fate::Read);
        qsizetype i = 0;
        while (i < bytes.size()) {
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            char* in = const_cast<char*>(bytes.data() + i);
            std::size_t inLeft = std::size_t(bytes.size() - i);
            char32_t code = 0;
            char* out = reinterpret_cast<char*>(&code);
            std::size_t outLeft = sizeof code;
            const std::size_t done = iconv(cd_, &in, &inLeft, &out, &outLeft);
            const int error = done == std::size_t(-1) ? errno : 0;
            const qsizetype used = qsizetype(std::size_t(bytes.size() - i) - inLeft);
            if (outLeft == 0) {
                if (code < 0x10000) {
                    reading.text.append(QChar(char16_t(code)));
                } else {
                    reading.text.append(QChar(QChar::highSurrogate(code)));
                    reading.text.append(QChar(QChar::lowSurrogate(code)));
                }
                i += used;
                continue;
            }
            // glibc calls some bytes at the end incomplete that no byte after them could
            // complete (a lead byte of UTF-8 past U+10FFFF): only a start that some bytes
            // complete into one character is cut off.
            if (error == EINVAL && completes(bytes.sliced(i))) {
                for (qsizetype k = i; k < bytes.size(); ++k)
                    reading.fates[std::size_t(k)] = Fate::Cut;
                reading.misses.push_back({i, bytes.size() - i, Fate::Cut, reading.text.size()});
                reading.text.append(QChar::ReplacementCharacter);
                break;
            }
            if (keepSurrogates && i + 1 < bytes.size()) {
                const uchar first = uchar(bytes[i]);
                const uchar second = uchar(bytes[i + 1]);
                const char16_t unit =
                    char16_t(bigEndian ? first << 8 | second : second << 8 | first);
                if (QChar::isSurrogate(unit)) {
                    reading.text.append(QChar(unit));
                    i += 2;
                    continue;
                }
            }
            reading.fates[std::size_t(i)] = Fate::Lost;
            reading.misses.push_back({i, 1, Fate::Lost, reading.text.size()});
            reading.text.append(QChar::ReplacementCharacter);
            ++i;
        }
        return reading;
    }

private:
    // Whether up to three more bytes make the start one character that takes all its bytes.
    bool completes(QByteArrayView start)
    {
        static const char kMore[] = {'\x00', '\x40', '\x41', '\x7E', '\x80', '\x8F', '\x90',
                                     '\x9F', '\xA0', '\xBF', '\xDC', '\xDF', '\xFC'};
        for (const char a : kMore) {
            for (const char b : kMore) {
                for (const char c : kMore) {
                    const char more[] = {a, b, c};
                    for (qsizetype n = 1; n <= 3; ++n) {
                        QByteArray bytes = start.toByteArray() + QByteArray(more, n);
                        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
                        char* in = bytes.data();
                        std::size_t inLeft = std::size_t(bytes.size());
                        char32_t code = 0;
                        char* out = reinterpret_cast<char*>(&code);
                        std::size_t outLeft = sizeof code;
                        iconv(cd_, &in, &inLeft, &out, &outLeft);
                        if (outLeft == 0 && qsizetype(inLeft) == 0)
                            return true;
                    }
                }
            }
        }
        return false;
    }

    iconv_t cd_;
};

struct Written {
    TextEncoding encoding;
    const char* iconvName;
    QByteArray mark;
};

const Written kWritten[] = {
    {TextEncoding::Utf8, "UTF-8", {}},
    {TextEncoding::Utf8Bom, "UTF-8", QByteArray("\xEF\xBB\xBF")},
    {TextEncoding::Utf16LE, "UTF-16LE", QByteArray("\xFF\xFE")},
    {TextEncoding::Utf16BE, "UTF-16BE", QByteArray("\xFE\xFF")},
    {TextEncoding::Utf16LEUnmarked, "UTF-16LE", {}},
    {TextEncoding::Utf16BEUnmarked, "UTF-16BE", {}},
    {TextEncoding::ShiftJis, "CP932", {}},
};

const char* iconvNameOf(TextEncoding encoding)
{
    for (const Written& w : kWritten)
        if (w.encoding == encoding)
            return w.iconvName;
    return "UTF-8";
}

const QString kLineEnds[] = {u"\n"_s, u"\r\n"_s, u"\r"_s};

bool isBigEndian(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf16BE || encoding == TextEncoding::Utf16BEUnmarked;
}

// Lines of a source with comments of kanji (the NEC-selected IBM characters among them),
// hiragana, katakana, half-width kana and accented Latin (which Shift_JIS lacks, and a
// character beyond U+FFFF, which it lacks too).
class SourceMaker {
public:
    explicit SourceMaker(QRandomGenerator& random) : random_(random) {}

    QString text(bool forShiftJis, const QString& lineEnd)
    {
        static const QStringList code = {
            u"MAIN\tSTART"_s,   u"\tLD\tGR1,DATA"_s,  u"\tADDA\tGR1,=1"_s,
            u"\tST\tGR1,SUM"_s, u"DATA\tDC\t'abc'"_s, u"\tRET"_s,
            u"SUM\tDS\t1"_s,    u"\tEND"_s,           QString()};
        static const QStringList japanese = {
            u"合計"_s,       u"を求める"_s, u"図形の面積"_s, u"変数"_s,   u"表示"_s,   u"結果"_s,
            u"プログラム"_s, u"ループ"_s,   u"これは"_s,     u"です。"_s, u"（値）"_s, u"ﾃｽﾄ"_s,
            u"ﾒﾓ"_s,         u"ｶﾅ"_s,       u"①～"_s,        u"　"_s,     u"漢字"_s,   u"説明"_s,
            u"﨑"_s,         u"髙"_s,       u"ⅰⅱ"_s,         u"纊"_s};
        static const QStringList latin = {u"café"_s, u"naïve"_s, u"über"_s, u"señor"_s,
                                          u"\U00020BB7"_s};
        QStringList lines;
        const int count = 2 + int(random_.bounded(10));
        for (int n = 0; n < count; ++n) {
            // The first line holds something, so that a text is more than its line breaks.
            QString line = code.at(int(random_.bounded(int(code.size() - (n == 0 ? 1 : 0)))));
            if (random_.bounded(3) != 0) {
                line += u"\t; "_s;
                const int words = 1 + int(random_.bounded(4));
                for (int w = 0; w < words; ++w) {
                    const bool useLatin = !forShiftJis && random_.bounded(4) == 0;
                    const QStringList& pool = useLatin ? latin : japanese;
                    line += pool.at(int(random_.bounded(int(pool.size()))));
                }
            }
            lines.append(line);
        }
        QString text = lines.join(lineEnd);
        if (random_.bounded(2) == 0)
            text += lineEnd;
        return text;
    }

private:
    QRandomGenerator& random_;
};

// CP932 writes the NEC-selected IBM characters (lead bytes ED and EE) in other codes (the IBM
// rows FA to FC, or JIS), while files of other programs may hold either: about half of those
// that the bytes hold are turned into their NEC-selected codes.
QByteArray withSomeNecSelectedCodes(QByteArray bytes, QRandomGenerator& random)
{
    static const QHash<QByteArray, QByteArray> necOf = [] {
        QHash<QByteArray, QByteArray> codes;
        Iconv cp932("CP932");
        for (const int lead : {0xED, 0xEE}) {
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                const QByteArray nec{char(lead), char(trail)};
                const IconvReading reading = cp932.read(nec);
                QByteArray usual;
                if (reading.whole() && reading.text.size() == 1 &&
                    iconvWrite(reading.text, "CP932", &usual) && usual != nec)
                    codes.insert(usual, nec);
            }
        }
        return codes;
    }();
    for (qsizetype i = 0; i + 1 < bytes.size();) {
        const uchar b = uchar(bytes[i]);
        if (!((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC))) {
            ++i;
            continue;
        }
        const auto nec = necOf.constFind(bytes.mid(i, 2));
        if (nec != necOf.cend() && random.bounded(2) == 0)
            bytes.replace(i, 2, *nec);
        i += 2;
    }
    return bytes;
}

// The line of bytes that holds the byte at, and where it starts: lines end where the editor
// ends them, at LF, CR LF and a lone CR.
QByteArrayView lineAround(QByteArrayView bytes, qsizetype at, qsizetype* start)
{
    const QByteArrayView before = bytes.first(at);
    const qsizetype from = std::max(before.lastIndexOf('\n'), before.lastIndexOf('\r')) + 1;
    qsizetype to = at;
    while (to < bytes.size() && bytes[to] != '\n' && bytes[to] != '\r')
        ++to;
    *start = from;
    return bytes.sliced(from, to - from);
}

// The start of the line of bytes that holds the byte at; a CR LF is one break.
qsizetype lineStartBefore(QByteArrayView bytes, qsizetype at)
{
    if (at > 0 && at < bytes.size() && bytes[at - 1] == '\r' && bytes[at] == '\n')
        ++at;
    qsizetype start = 0;
    lineAround(bytes, std::min(at, bytes.size()), &start);
    return start;
}

// Whether every byte outside ASCII in the line stands alone between bytes of ASCII, and CP932
// reads none of them as the first of a pair: stray bytes, which tell little.
bool strayBytesOnly(QByteArrayView line, const IconvReading& cp932)
{
    for (qsizetype i = 0; i + 1 < line.size(); ++i)
        if (uchar(line[i]) >= 0x80 && uchar(line[i + 1]) >= 0x80)
            return false;
    return cp932.text.size() == line.size();
}

// The vote between UTF-8 and Shift_JIS, judged line by line as the editor ends lines: a file
// written in one of them opens in it when the lines that it reads whole and the other does not
// outnumber the other lines outside ASCII (pasted, damaged, or read by both), whatever its line
// ends. Stray bytes in a line of ASCII speak for Shift_JIS only where no line speaks for UTF-8:
// a UTF-8 file with lines of its own whose only other lines outside ASCII are such lines or
// lines UTF-8 reads whole opens as UTF-8, and a Shift_JIS file's lines of stray bytes count for
// it only where no line outside ASCII reads whole as UTF-8. Each line is read with its break,
// after which no character goes on.
void expectOwnLinesDecide(QByteArrayView body, TextEncoding written, TextEncoding opened)
{
    const bool shiftJis = written == TextEncoding::ShiftJis;
    Iconv own(shiftJis ? "CP932" : "UTF-8");
    Iconv other(shiftJis ? "UTF-8" : "CP932");
    int ownLines = 0;
    int ownStrayLines = 0;
    int otherLines = 0;
    // Lines outside ASCII that neither UTF-8 reads whole nor are stray bytes alone.
    int shiftJisEvidence = 0;
    bool utf8Whole = false;
    for (qsizetype start = 0; start < body.size();) {
        qsizetype end = start;
        while (end < body.size() && body[end] != '\n' && body[end] != '\r')
            ++end;
        const qsizetype next =
            end + (end + 1 < body.size() && body[end] == '\r' && body[end + 1] == '\n' ? 2 : 1);
        const QByteArrayView line = body.sliced(start, std::min(next, body.size()) - start);
        start = next;
        if (std::all_of(line.begin(), line.end(), [](char c) { return uchar(c) < 0x80; }))
            continue;
        const IconvReading ownReading = own.read(line);
        const IconvReading otherReading = other.read(line);
        const IconvReading& utf8Reading = shiftJis ? otherReading : ownReading;
        const bool stray = strayBytesOnly(line, shiftJis ? ownReading : otherReading);
        utf8Whole = utf8Whole || utf8Reading.whole();
        if (!utf8Reading.whole() && !stray)
            ++shiftJisEvidence;
        const bool otherLoses =
            std::any_of(otherReading.misses.begin(), otherReading.misses.end(),
                        [](const IconvReading::Miss& miss) { return miss.fate == Fate::Lost; });
        if (ownReading.whole() && otherLoses)
            ++(stray ? ownStrayLines : ownLines);
        else
            ++otherLines;
    }
    if (!shiftJis && ownLines > 0 && shiftJisEvidence == 0) {
        EXPECT_EQ(int(opened), int(written)) << ownLines << " lines of its own, stray bytes else";
    }
    if (!utf8Whole)
        ownLines += ownStrayLines;
    else
        otherLines += ownStrayLines;
    if (ownLines > otherLines) {
        EXPECT_EQ(int(opened), int(written))
            << ownLines << " lines of its own, " << otherLines << " others";
    }
}

// Checks what the program made of a file against iconv in the encoding it chose.
void expectReadAsIconvReads(const QByteArray& file, const DecodedText& opened)
{
    const qsizetype mark = encodeText({}, opened.encoding).size();
    const QByteArrayView body = QByteArrayView(file).sliced(mark);
    const bool utf16 = isUtf16(opened.encoding);
    // The reason is the other encoding's only for the two the vote tells apart.
    ASSERT_TRUE(utf16 || opened.encoding == TextEncoding::Utf8 ||
                opened.encoding == TextEncoding::Utf8Bom ||
                opened.encoding == TextEncoding::ShiftJis);
    Iconv own(iconvNameOf(opened.encoding));
    const IconvReading reading = own.read(body, utf16, isBigEndian(opened.encoding));
    EXPECT_EQ(opened.text, reading.text);
    // Every byte iconv does not read is one place, the cut one more.
    QList<UnreadPlace> expected;
    for (const IconvReading::Miss& miss : reading.misses) {
        UnreadableKind kind = UnreadableKind::CutOffAtEnd;
        if (miss.fate == Fate::Lost) {
            // The reason: whether the other of UTF-8 and Shift_JIS reads those bytes, read
            // from the start of their line.
            Iconv other(opened.encoding == TextEncoding::ShiftJis ? "UTF-8" : "CP932");
            qsizetype lineStart = 0;
            const QByteArrayView line = lineAround(body, miss.at, &lineStart);
            const IconvReading otherReading = other.read(line);
            kind = otherReading.fates[std::size_t(miss.at - lineStart)] == Fate::Read
                       ? UnreadableKind::NotInItsEncoding
                       : UnreadableKind::InNoEncoding;
        }
        expected.append({miss.textIndex, mark + miss.at, miss.count, kind});
    }
    if (utf16) {
        // Only a cut end is lost in UTF-16: the program keeps a lone surrogate.
        for (const UnreadPlace& place : expected)
            EXPECT_EQ(place.kind, UnreadableKind::CutOffAtEnd);
    }
    EXPECT_EQ(opened.unread, expected);
    EXPECT_EQ(opened.lossy(), !expected.isEmpty());
}

// Whether the program may take the bytes of a file for another encoding than the one they
// were written in: Shift_JIS whose bytes UTF-8 reads too (half-width kana pairs can be, and the
// first byte of a pair at the end is a cut in either) may open as UTF-8, and ASCII alone is
// UTF-8.
bool mayOpenAs(TextEncoding opened, TextEncoding written, QByteArrayView body)
{
    if (opened == written)
        return true;
    Iconv utf8("UTF-8");
    const IconvReading reading = utf8.read(body);
    for (const IconvReading::Miss& miss : reading.misses)
        if (miss.fate == Fate::Lost)
            return false;
    return written == TextEncoding::ShiftJis && opened == TextEncoding::Utf8;
}

} // namespace

// A whole file opens as iconv reads it, in the encoding it was written in; cut inside its last
// character it opens in the same encoding, with the cut as one place; with a line in the other
// encoding or damaged bytes, every byte iconv does not read is a place of its own, named with
// the reason iconv gives it.
TEST(ReaderAgainstIconv, GeneratedFilesOpenAsIconvReadsThem)
{
    QRandomGenerator random(sampleSeed());
    SourceMaker maker(random);
    const int files = sampleCount(600);
    for (int n = 0; n < files; ++n) {
        const Written& written = kWritten[random.bounded(int(std::size(kWritten)))];
        const bool shiftJis = written.encoding == TextEncoding::ShiftJis;
        const QString lineEnd = kLineEnds[random.bounded(int(std::size(kLineEnds)))];
        const QString text = maker.text(shiftJis, lineEnd);
        QByteArray body;
        ASSERT_TRUE(iconvWrite(text, written.iconvName, &body)) << text.toStdString();
        if (shiftJis)
            body = withSomeNecSelectedCodes(body, random);
        // Without a mark, the vote tells UTF-8 from Shift_JIS.
        const bool voted = written.encoding == TextEncoding::Utf8 || shiftJis;
        const QByteArray whole = written.mark + body;
        SCOPED_TRACE(testing::Message() << "file " << n << ", " << written.iconvName
                                        << (written.mark.isEmpty() ? "" : " marked") << ": "
                                        << whole.toHex(' ').toStdString());

        const DecodedText opened = decodeText(whole);
        EXPECT_TRUE(mayOpenAs(opened.encoding, written.encoding, body)) << int(opened.encoding);
        expectReadAsIconvReads(whole, opened);
        EXPECT_TRUE(opened.unread.isEmpty() || opened.encoding != written.encoding);
        if (voted)
            expectOwnLinesDecide(body, written.encoding, opened.encoding);

        // Cut at each byte of its last character.
        QByteArray lessLast;
        ASSERT_TRUE(iconvWrite(text.chopped(text.back().isLowSurrogate() ? 2 : 1),
                               written.iconvName, &lessLast));
        for (qsizetype keep = lessLast.size() + 1; keep < body.size(); ++keep) {
            SCOPED_TRACE(testing::Message() << "cut to " << keep << " bytes");
            const QByteArray cut = written.mark + body.first(keep);
            const DecodedText cutOpened = decodeText(cut);
            EXPECT_TRUE(mayOpenAs(cutOpened.encoding, written.encoding, body.first(keep)))
                << int(cutOpened.encoding);
            expectReadAsIconvReads(cut, cutOpened);
            if (cutOpened.encoding != written.encoding)
                continue;
            ASSERT_EQ(cutOpened.unread.size(), 1);
            EXPECT_EQ(cutOpened.unread.front().kind, UnreadableKind::CutOffAtEnd);
            EXPECT_EQ(cutOpened.unread.front().byteCount, keep - lessLast.size());
        }

        // A line in the other encoding, for the two that have no mark to tell them.
        if (voted) {
            QByteArray line;
            const QString pasted = maker.text(true, u"\n"_s).section(u'\n', 0, 0) + lineEnd;
            ASSERT_TRUE(iconvWrite(pasted, shiftJis ? "UTF-8" : "CP932", &line));
            if (!shiftJis)
                line = withSomeNecSelectedCodes(line, random);
            const qsizetype at = random.bounded(int(body.size() + 1));
            QByteArray mixed = body;
            mixed.insert(lineStartBefore(body, at), line);
            SCOPED_TRACE(testing::Message() << "mixed: " << mixed.toHex(' ').toStdString());
            const DecodedText mixedOpened = decodeText(mixed);
            expectReadAsIconvReads(mixed, mixedOpened);
            expectOwnLinesDecide(mixed, written.encoding, mixedOpened.encoding);
        }

        // Damaged bytes.
        QByteArray damaged = whole;
        const int changes = 1 + int(random.bounded(3));
        for (int c = 0; c < changes && !damaged.isEmpty(); ++c)
            damaged[random.bounded(int(damaged.size()))] = char(random.bounded(256));
        SCOPED_TRACE(testing::Message() << "damaged: " << damaged.toHex(' ').toStdString());
        const DecodedText damagedOpened = decodeText(damaged);
        expectReadAsIconvReads(damaged, damagedOpened);
        qsizetype markSize = 0;
        if (voted && leadingEncoding(damaged, &markSize) == TextEncoding::Utf8)
            expectOwnLinesDecide(damaged, written.encoding, damagedOpened.encoding);
        if (HasFailure())
            return;
    }
}

// Stray bytes in lines of ASCII are weak evidence: a UTF-8 file with Japanese in a line and
// stray bytes on more lines than that opens as UTF-8, each stray byte a place of its own as
// iconv reads it. Lines of such bytes alone still open as Shift_JIS, and a pair of Shift_JIS
// still tells it.
TEST(ReaderAgainstIconv, StrayBytesDoNotOutvoteUtf8)
{
    const QByteArray japanese = u"MAIN\tSTART\t; 値を表示する\n"_s.toUtf8();
    const struct {
        const char* name;
        QByteArray file;
        TextEncoding opened;
    } cases[] = {
        {"stray bytes on two lines", japanese + "\tLD\tGR1,A\x9b\n\tRET\t; \xa9\n\tEND\n",
         TextEncoding::Utf8},
        {"lone CR ends", japanese.chopped(1) + "\r\tLD\tGR1,A\x9b\r\x80\r\tRET\t; \xa9 \xfc\r",
         TextEncoding::Utf8},
        {"Japanese last", "\x81 A\r\n\xe0\r\nB\xa1\r\n" + japanese, TextEncoding::Utf8},
        {"stray bytes alone", "\tLD\tGR1,A\x9b\n\tRET\t; \xa9\n", TextEncoding::ShiftJis},
        {"pairs of Shift_JIS on two lines",
         japanese + "; \x83\x41\n; \x95\x5c\n", TextEncoding::ShiftJis},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedText opened = decodeText(c.file);
        EXPECT_EQ(int(opened.encoding), int(c.opened));
        expectReadAsIconvReads(c.file, opened);
        expectOwnLinesDecide(c.file, c.opened, opened.encoding);
    }
}

// The same in pieces: a read in pieces cut anywhere gives what a whole read gives, places
// included.
TEST(ReaderAgainstIconv, PiecesGiveWhatTheWholeGives)
{
    QRandomGenerator random(sampleSeed() + 1);
    SourceMaker maker(random);
    for (int n = 0; n < sampleCount(600) / 4; ++n) {
        const Written& written = kWritten[random.bounded(int(std::size(kWritten)))];
        QByteArray body;
        const QString lineEnd = kLineEnds[random.bounded(int(std::size(kLineEnds)))];
        ASSERT_TRUE(iconvWrite(maker.text(written.encoding == TextEncoding::ShiftJis, lineEnd),
                               written.iconvName, &body));
        QByteArray file = written.mark + body;
        file[random.bounded(int(file.size()))] = char(random.bounded(256));
        file.chop(random.bounded(3));
        const DecodedText whole = decodeText(file);
        qsizetype markSize = 0;
        const TextEncoding leading = leadingEncoding(file, &markSize);
        // Bytes without a mark are read as UTF-8 first: their text is Shift_JIS's only when
        // read as Shift_JIS.
        TextReader reader(whole.encoding == TextEncoding::ShiftJis ? whole.encoding : leading,
                          markSize);
        for (qsizetype at = markSize; at < file.size();) {
            const qsizetype piece = 1 + random.bounded(7);
            reader.add(QByteArrayView(file).sliced(at, std::min(piece, file.size() - at)));
            at += piece;
        }
        reader.finish();
        SCOPED_TRACE(file.toHex(' ').toStdString());
        EXPECT_EQ(reader.takeText(), whole.text);
        EXPECT_EQ(reader.places(), whole.unread);
        if (leading == TextEncoding::Utf8) {
            EXPECT_EQ(reader.vote(), unmarkedEncoding(file));
        }
    }
}
