// Tests of text encodings: detecting, decoding, round trips and line endings.
#include "platform/text_codec.h"
#include "platform/line_ends.h"
#include "platform/text_reader.h"

#include "support/kana_shift_jis.h"
#include "support/unread_place_print.h"

#include <gtest/gtest.h>
#include <initializer_list>

using namespace Qt::StringLiterals;

namespace {

QByteArray bytes(const char* data, qsizetype size)
{
    return QByteArray(data, size);
}

// "図形" in each encoding.
const QByteArray kZukeiUtf8 = QString(u"図形"_s).toUtf8();
const QByteArray kZukeiSjis = bytes("\x90\x7D\x8C\x60", 4);
// A source line whose comment holds U+3000, whose low byte is NUL.
const QString kCommentLine = u"\tLD\tGR1,A\t; 図\u3000形\r\n"_s;

// Bytes, the encoding they are read in and the text they read as.
struct DecodingCase {
    const char* name;
    QByteArray input;
    TextEncoding encoding;
    QString text;
};

} // namespace

TEST(TextCodec, DecodingTellsTheEncodingByMarkOrValidity)
{
    const DecodingCase cases[] = {
        {"UTF-8 mark", bytes("\xEF\xBB\xBF", 3) + kZukeiUtf8, TextEncoding::Utf8Bom, u"図形"_s},
        {"UTF-16LE mark", bytes("\xFF\xFE\xF3\x56\x62\x5F", 6), TextEncoding::Utf16LE, u"図形"_s},
        {"UTF-16BE mark", bytes("\xFE\xFF\x56\xF3\x5F\x62", 6), TextEncoding::Utf16BE, u"図形"_s},
        {"valid UTF-8 without a mark", kZukeiUtf8, TextEncoding::Utf8, u"図形"_s},
        {"plain ASCII is UTF-8", "[MForm]\nLang=JPN\n", TextEncoding::Utf8,
         u"[MForm]\nLang=JPN\n"_s},
        {"empty is UTF-8", QByteArray(), TextEncoding::Utf8, QString()},
        {"invalid UTF-8 is Shift_JIS", kZukeiSjis, TextEncoding::ShiftJis, u"図形"_s},
        {"Shift_JIS NEC special characters", bytes("\x87\x40\x81\x60", 4), TextEncoding::ShiftJis,
         u"①～"_s},
        {"a second mark after the first is text", bytes("\xEF\xBB\xBF\xEF\xBB\xBF", 6) + 'a',
         TextEncoding::Utf8Bom, u"\uFEFFa"_s},
        {"UTF-16LE without a mark", bytes("M\0A\0I\0N\0\r\0\n\0", 12),
         TextEncoding::Utf16LEUnmarked, u"MAIN\r\n"_s},
        {"UTF-16BE without a mark", bytes("\0M\0A\0I\0N\0\n", 10), TextEncoding::Utf16BEUnmarked,
         u"MAIN\n"_s},
        {"UTF-16LE without a mark, a comment with an ideographic space",
         encodeText(kCommentLine, TextEncoding::Utf16LE).sliced(2), TextEncoding::Utf16LEUnmarked,
         kCommentLine},
        {"UTF-16BE without a mark, a comment with an ideographic space",
         encodeText(kCommentLine, TextEncoding::Utf16BE).sliced(2), TextEncoding::Utf16BEUnmarked,
         kCommentLine},
        {"NULs at both places are no UTF-16", bytes("PK\x03\x04\x14\0\0\0\x08\0", 10),
         TextEncoding::Utf8, QString::fromLatin1(bytes("PK\x03\x04\x14\0\0\0\x08\0", 10))},
    };
    for (const DecodingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedText decoded = decodeText(c.input);
        EXPECT_EQ(decoded.encoding, c.encoding);
        EXPECT_EQ(decoded.text, c.text);
    }
}

// Bytes the encoding cannot read make the text lossy; a NUL, or mostly unreadable
// characters, make it no text at all.
TEST(TextCodec, DecodingTellsLostBytesAndFilesThatAreNotText)
{
    struct Case {
        const char* name;
        QByteArray input;
        bool lossy;
        bool text;
    };
    const Case cases[] = {
        {"plain Shift_JIS", kZukeiSjis, false, true},
        {"one byte Shift_JIS lacks", kZukeiSjis + bytes("\xFD", 1) + "ABCD", true, true},
        {"a bad byte after a UTF-8 mark", bytes("\xEF\xBB\xBF\xFF", 4) + "ABC", true, true},
        {"TAB, form feed and CR are layout", "A\tB\fC\r\nD", false, true},
        {"a NUL", bytes("ABC\0DEF", 7), false, false},
        {"mostly control codes", QByteArray(8, '\x02') + "ABC", false, false},
        {"mostly bytes Shift_JIS lacks", QByteArray(8, '\xFD') + "AB", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedText decoded = decodeText(c.input);
        EXPECT_EQ(decoded.lossy(), c.lossy);
        EXPECT_EQ(looksLikeText(decoded), c.text);
    }
}

// Text that comes from another program (a paste) has its stray control codes marked as
// U+FFFD, NUL first: a text of nothing but control codes then reads as text once saved, in
// every encoding that holds the mark.
TEST(TextCodec, MarkedStrayControlCodesLeaveATextThatReadsAsText)
{
    struct Case {
        const char* name;
        QString text;
        QString marked;
    };
    const Case cases[] = {
        {"a NUL", u"LD\0GR1"_s, u"LD\uFFFDGR1"_s},
        {"an escape sequence", u"\x1B[31mRET"_s, u"\uFFFD[31mRET"_s},
        {"DEL and the C1 codes", u"\x7F\x80\x85\x9F"_s, u"\uFFFD\uFFFD\uFFFD\uFFFD"_s},
        {"the layout codes stay", u"A\tB\nC\vD\fE\r\n"_s, u"A\tB\nC\vD\fE\r\n"_s},
        {"other characters stay", u"\u00A0図\uFFFF\uFEFF"_s, u"\u00A0図\uFFFF\uFEFF"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(withStrayControlsMarked(c.text), c.marked);
    }

    QString controls;
    for (char16_t u = 0; u < 0xA0; ++u)
        if (QChar(u).category() == QChar::Other_Control)
            controls.append(QChar(u));
    ASSERT_EQ(controls.size(), 65);
    const QString marked = withStrayControlsMarked(controls);
    for (const TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Utf8Bom,
                                        TextEncoding::Utf16LE, TextEncoding::Utf16BE}) {
        SCOPED_TRACE(int(encoding));
        EXPECT_FALSE(looksLikeText(decodeText(encodeText(controls, encoding))));
        const DecodedText back = decodeText(encodeText(marked, encoding));
        EXPECT_EQ(back.text, marked);
        EXPECT_TRUE(looksLikeText(back));
    }
}

namespace {

// The bytes with every LF a lone CR.
QByteArray lonelyCrs(QByteArray bytes)
{
    return bytes.replace('\n', '\r');
}

} // namespace

// A UTF-8 file with a stray byte, or a line of Shift_JIS pasted into it, stays UTF-8: only
// those bytes are lost (U+FFFD), not every Japanese character of the rest. A file that is
// Shift_JIS throughout stays Shift_JIS. Lines end at LF, CR LF and a lone CR alike.

TEST(TextCodec, UTF8WithAFewStrayBytesIsStillUTF8)
{
    const QByteArray utf8Comment = u"\tLD\tGR1,A\t; 図形テスト\n"_s.toUtf8();
    const QByteArray sjisComment =
        encodeText(u"; 先生のメモ：図形の面積\n"_s, TextEncoding::ShiftJis);
    struct Case {
        const char* name;
        QByteArray input;
        TextEncoding encoding;
        QString text;
        bool lossy;
    };
    const Case cases[] = {
        {"a stray byte in a comment", utf8Comment + "; \xFF\n" + utf8Comment, TextEncoding::Utf8,
         u"\tLD\tGR1,A\t; 図形テスト\n; \uFFFD\n\tLD\tGR1,A\t; 図形テスト\n"_s, true},
        {"a stray byte in an ASCII file", "MAIN\tSTART\n; \xFF\n\tEND\n", TextEncoding::Utf8,
         u"MAIN\tSTART\n; \uFFFD\n\tEND\n"_s, true},
        {"a line of Shift_JIS pasted", utf8Comment + sjisComment + utf8Comment, TextEncoding::Utf8,
         QString(), true},
        {"Shift_JIS throughout", sjisComment + "\tRET\n" + sjisComment, TextEncoding::ShiftJis,
         u"; 先生のメモ：図形の面積\n\tRET\n; 先生のメモ：図形の面積\n"_s, false},
        {"ASCII with one line of Shift_JIS", "MAIN\tSTART\n" + sjisComment, TextEncoding::ShiftJis,
         u"MAIN\tSTART\n; 先生のメモ：図形の面積\n"_s, false},
        // A lone CR ends a line as LF does.
        {"a stray byte in a comment, lone CR ends",
         lonelyCrs(utf8Comment + "; caf\xE9\n" + utf8Comment), TextEncoding::Utf8,
         u"\tLD\tGR1,A\t; 図形テスト\r; caf\uFFFD\r\tLD\tGR1,A\t; 図形テスト\r"_s, true},
        {"a line of Shift_JIS pasted, lone CR ends",
         lonelyCrs(utf8Comment + sjisComment + utf8Comment), TextEncoding::Utf8, QString(), true},
        {"a stray byte between a CR and its LF", utf8Comment + "; \xFF\r\n" + utf8Comment,
         TextEncoding::Utf8,
         u"\tLD\tGR1,A\t; 図形テスト\n; \uFFFD\r\n\tLD\tGR1,A\t; 図形テスト\n"_s, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedText decoded = decodeText(c.input);
        EXPECT_EQ(decoded.encoding, c.encoding);
        EXPECT_EQ(decoded.lossy(), c.lossy);
        if (!c.text.isEmpty()) {
            EXPECT_EQ(decoded.text, c.text);
        }
        EXPECT_EQ(decoded.text.count(u"図形テスト"_s), c.input.count(utf8Comment.chopped(1)));
        EXPECT_TRUE(looksLikeText(decoded));
    }
}

namespace {

// A line of Japanese in UTF-8 whose bytes read as Shift_JIS too, pair by pair.
QByteArray japaneseThatShiftJisReads(const QString& words)
{
    const QByteArray bytes = (u"; "_s + words + u'\n').toUtf8();
    EXPECT_EQ(decodeText(bytes.first(bytes.size() - 1) + "\x8A\xBF").encoding,
              TextEncoding::ShiftJis)
        << "not read as Shift_JIS: " << words.toStdString();
    return bytes;
}

} // namespace

// Lines that both UTF-8 and Shift_JIS read whole, and whose UTF-8 holds characters of two
// bytes only, tell neither: the other lines decide. UTF-8 whose characters are wider speaks for
// UTF-8 even where Shift_JIS reads it.
TEST(TextCodec, LinesThatBothEncodingsReadLeaveTheOthersToDecide)
{
    const QByteArray utf8Lines = japaneseThatShiftJisReads(u"表示"_s) +
                                 japaneseThatShiftJisReads(u"変数"_s) +
                                 japaneseThatShiftJisReads(u"結果"_s);
    // 命令 with the last byte of 命 lost: E5 91, then 令; Shift_JIS reads all five bytes.
    const QByteArray damaged = QByteArray("; \xE5\x91\xE4\xBB\xA4\n");
    const struct {
        const char* name;
        QByteArray input;
        TextEncoding encoding;
        QString text;
    } cases[] = {
        {"kana and a line of kanji in Shift_JIS", kKanaAndKanjiShiftJis, TextEncoding::ShiftJis,
         u"; ﾃｽ ﾏｲ\r\n; ﾒｲ ﾌｧ\r\nMAIN START\r\n; 漢字\r\n RET\r\n END\r\n"_s},
        {"more kana lines than kanji lines",
         QByteArray(kKanaAndKanjiShiftJis.first(18)).repeated(6) + kKanaAndKanjiShiftJis,
         TextEncoding::ShiftJis, QString()},
        {"two lines of Shift_JIS", "; \xC3\xBD\xC4\n; \x8A\xBF\x8E\x9A\n", TextEncoding::ShiftJis,
         u"; ﾃｽﾄ\n; 漢字\n"_s},
        {"kana alone tell nothing and stay UTF-8", "; \xC3\xBD\n", TextEncoding::Utf8, u"; ý\n"_s},
        {"Latin letters in UTF-8 beside a stray byte", "; caf\xC3\xA9 \xC3\xA0\n; \xFF\n",
         TextEncoding::Utf8, u"; café à\n; \uFFFD\n"_s},
        {"UTF-8 Japanese that Shift_JIS reads too", utf8Lines, TextEncoding::Utf8,
         u"; 表示\n; 変数\n; 結果\n"_s},
        {"UTF-8 Japanese with one damaged sequence", utf8Lines + damaged, TextEncoding::Utf8,
         u"; 表示\n; 変数\n; 結果\n; \uFFFD\uFFFD令\n"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedText decoded = decodeText(c.input);
        EXPECT_EQ(decoded.encoding, c.encoding);
        EXPECT_EQ(unmarkedEncoding(c.input), c.encoding);
        if (!c.text.isEmpty()) {
            EXPECT_EQ(decoded.text, c.text);
        }
    }
}

// A character that the end of a file cuts off stands as U+FFFD and makes the text lossy in
// every encoding, so it shows and is named before a save can change it.
TEST(TextCodec, ACharacterCutOffAtTheEndShowsAndMakesTheTextLossy)
{
    const QByteArray utf16 =
        encodeText(u"MAIN\tSTART\n\tRET\n\tEND\n"_s, TextEncoding::Utf16LEUnmarked);
    const QByteArray utf8Lines = u"; 表示\n; 変数\n"_s.toUtf8();
    const struct {
        const char* name;
        QByteArray input;
        TextEncoding encoding;
        QString text;
        qsizetype cut;
    } cases[] = {
        {"UTF-16LE less its last byte", utf16.chopped(1), TextEncoding::Utf16LEUnmarked,
         u"MAIN\tSTART\n\tRET\n\tEND\uFFFD"_s, 1},
        {"UTF-16BE with its mark, a byte past the last unit",
         encodeText(u"MAIN\n"_s, TextEncoding::Utf16BE) + 'x', TextEncoding::Utf16BE,
         u"MAIN\n\uFFFD"_s, 1},
        {"Shift_JIS ending in a lead byte", "MAIN\tSTART\r\n; \x8A\xBF\x83", TextEncoding::ShiftJis,
         u"MAIN\tSTART\r\n; 漢\uFFFD"_s, 1},
        {"Shift_JIS ending in a lead byte after a pair that ends in one", "; \x8A\xBF\x8A\x83\x83",
         TextEncoding::ShiftJis, u"; 漢潟\uFFFD"_s, 1},
        {"UTF-8 cut inside its last character", utf8Lines + "; \xE6\xBC\xA2\xE5\xAD",
         TextEncoding::Utf8, u"; 表示\n; 変数\n; 漢\uFFFD"_s, 2},
        {"mostly Japanese UTF-16 without a mark, a byte too many",
         encodeText(u"；合計を求める\n；ループ"_s, TextEncoding::Utf16LEUnmarked) + 'x',
         TextEncoding::Utf16LEUnmarked, u"；合計を求める\n；ループ\uFFFD"_s, 1},
        {"mostly Japanese UTF-16 without a mark, a pair cut after two bytes",
         encodeText(u"；合計\n；\U00020BB7"_s, TextEncoding::Utf16BEUnmarked).chopped(2),
         TextEncoding::Utf16BEUnmarked, u"；合計\n；\uFFFD"_s, 2},
        {"mostly Japanese UTF-16 without a mark, a pair cut after three bytes",
         encodeText(u"；合計\n；\U00020BB7"_s, TextEncoding::Utf16LEUnmarked).chopped(1),
         TextEncoding::Utf16LEUnmarked, u"；合計\n；\uFFFD"_s, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedText decoded = decodeText(c.input);
        EXPECT_EQ(decoded.encoding, c.encoding);
        EXPECT_EQ(decoded.text, c.text);
        EXPECT_TRUE(decoded.lossy());
        EXPECT_TRUE(looksLikeText(decoded));
        // One place, the last character, for all the bytes cut off.
        EXPECT_EQ(decoded.unread, (QList<UnreadPlace>{{c.text.size() - 1, c.input.size() - c.cut,
                                                       c.cut, UnreadableKind::CutOffAtEnd}}));
        // Whole characters at the end cut nothing off.
        EXPECT_TRUE(decodeText(encodeText(c.text.chopped(1), c.encoding)).unread.isEmpty());
    }
    // Bytes that no character begins with are not cut off, only unread.
    const auto lastPlace = [](QByteArrayView bytes, TextEncoding encoding) {
        TextReader reader(encoding);
        reader.add(bytes);
        reader.finish();
        return reader.places().value(0).kind;
    };
    EXPECT_EQ(lastPlace("a\xFF", TextEncoding::Utf8Bom), UnreadableKind::InNoEncoding);
    EXPECT_EQ(lastPlace("a\xE6\x41", TextEncoding::Utf8Bom), UnreadableKind::NotInItsEncoding);
    EXPECT_EQ(lastPlace("a\x83\x0A", TextEncoding::ShiftJis), UnreadableKind::InNoEncoding);
    // 0x85 is in the range of lead bytes, yet no pair of Shift_JIS begins with it.
    EXPECT_EQ(lastPlace("a\x85", TextEncoding::ShiftJis), UnreadableKind::InNoEncoding);
}

// A character cut off at the end tells neither encoding, whatever the other reads there.
TEST(TextCodec, UTF8CutOffAtTheEndStaysUTF8)
{
    EXPECT_EQ(decodeText(bytes("a\xE3\x81", 3)).encoding, TextEncoding::Utf8);
    EXPECT_EQ(decodeText(u"; caf\u00E9\n; na\u00EFve"_s.toUtf8().chopped(1)).encoding,
              TextEncoding::Utf8);
    // The same bytes with a line after them are Shift_JIS, which reads them whole.
    EXPECT_EQ(decodeText(bytes("a\xE3\x81\n", 4)).encoding, TextEncoding::ShiftJis);
}

TEST(TextCodec, EveryEncodingRoundTripsJapaneseTextWithItsMarkOrWithout)
{
    const QString text = u"[FindInFiles]\r\nInputEditText=図形①～\r\n"_s;
    const struct {
        TextEncoding encoding;
        QByteArray mark;
    } cases[] = {
        {TextEncoding::Utf8, {}},
        {TextEncoding::Utf8Bom, bytes("\xEF\xBB\xBF", 3)},
        {TextEncoding::Utf16LE, bytes("\xFF\xFE", 2)},
        {TextEncoding::Utf16BE, bytes("\xFE\xFF", 2)},
        {TextEncoding::Utf16LEUnmarked, bytes("[\0", 2)},
        {TextEncoding::Utf16BEUnmarked, bytes("\0[", 2)},
        {TextEncoding::ShiftJis, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.encoding));
        const QByteArray encoded = encodeText(text, c.encoding);
        EXPECT_TRUE(encoded.startsWith(c.mark));
        const DecodedText decoded = decodeText(encoded);
        EXPECT_EQ(decoded.encoding, c.encoding);
        EXPECT_EQ(decoded.text, text);
        EXPECT_TRUE(canEncode(text, c.encoding));
    }
}

namespace {

// A comment line a student writes, as mostly Japanese as a source gets.
const QString kJapaneseComment = u"; これは合計を求めるプログラムの説明です"_s;

QString japaneseSource(const QString& lineEnd)
{
    QString text = u"SUM\tSTART"_s + lineEnd;
    for (int i = 0; i < 60; ++i)
        text += kJapaneseComment + lineEnd;
    return text + u"\tRET\t; 戻る"_s + lineEnd + u"\tEND"_s + lineEnd;
}

QByteArray littleEndianUnits(std::initializer_list<char16_t> units)
{
    QByteArray bytes;
    for (const char16_t u : units)
        bytes.append(char(u & 0xFF)).append(char(u >> 8));
    return bytes;
}

} // namespace

// UTF-16 without a mark whose NUL bytes are too few for their share to tell it (a text of
// mostly Japanese characters) is told by its structure: whole units, each a character of a
// text, line breaks as units. A flaw in that structure makes the bytes no UTF-16, and bytes
// with a NUL that are no UTF-16 are no text.
TEST(TextCodec, UnmarkedUtf16IsToldByItsStructureAndFlawsMakeItNoText)
{
    const QString crlf = japaneseSource(u"\r\n"_s);
    const QString lf = japaneseSource(u"\n"_s);
    // Past the bytes that decide the encoding, a surrogate pair cut by that bound.
    const QString longText = kJapaneseComment + u"\r\n"_s +
                             QString(2048 - kJapaneseComment.size() - 3, u'合') +
                             u"\U00020BB7\r\n"_s + lf;
    ASSERT_EQ(encodeText(longText, TextEncoding::Utf16LEUnmarked).mid(4094, 2),
              littleEndianUnits({0xD842}));
    const QByteArray le = encodeText(crlf, TextEncoding::Utf16LEUnmarked);
    const QByteArray nulUnit = littleEndianUnits({0});
    const DecodingCase cases[] = {
        {"little-endian, CR LF", le, TextEncoding::Utf16LEUnmarked, crlf},
        {"big-endian, CR LF", encodeText(crlf, TextEncoding::Utf16BEUnmarked),
         TextEncoding::Utf16BEUnmarked, crlf},
        {"little-endian, LF", encodeText(lf, TextEncoding::Utf16LEUnmarked),
         TextEncoding::Utf16LEUnmarked, lf},
        {"big-endian, LF", encodeText(lf, TextEncoding::Utf16BEUnmarked),
         TextEncoding::Utf16BEUnmarked, lf},
        {"one line without a break, little-endian",
         encodeText(kJapaneseComment, TextEncoding::Utf16LEUnmarked), TextEncoding::Utf16LEUnmarked,
         kJapaneseComment},
        {"one line without a break, big-endian",
         encodeText(kJapaneseComment, TextEncoding::Utf16BEUnmarked), TextEncoding::Utf16BEUnmarked,
         kJapaneseComment},
        {"brackets and ideographs that end in a CR or LF byte",
         encodeText(u"「上」《丁》＊－上上\r\n"_s.repeated(8), TextEncoding::Utf16LEUnmarked),
         TextEncoding::Utf16LEUnmarked, u"「上」《丁》＊－上上\r\n"_s.repeated(8)},
        {"a surrogate pair cut where the encoding is decided",
         encodeText(longText, TextEncoding::Utf16LEUnmarked), TextEncoding::Utf16LEUnmarked,
         longText},
        // Bytes that are no text, given no text: their encoding is not looked at.
        {"a NUL unit", le.first(200) + nulUnit + le.sliced(200), TextEncoding::Utf8, {}},
        {"a NUL unit at the end", le + nulUnit, TextEncoding::Utf8, {}},
        {"a NUL low byte in a historic script",
         le.first(200) + littleEndianUnits({0x2C00}) + le.sliced(200),
         TextEncoding::Utf8,
         {}},
        {"a control code",
         le.first(200) + littleEndianUnits({0x0001}) + le.sliced(200),
         TextEncoding::Utf8,
         {}},
        {"a low surrogate with a NUL low byte",
         le.first(200) + littleEndianUnits({0xDC00}) + le.sliced(200),
         TextEncoding::Utf8,
         {}},
        {"a surrogate without its pair",
         le.first(200) + littleEndianUnits({0xDC42}) + le.sliced(200),
         TextEncoding::Utf8,
         {}},
        {"U+FFFF",
         le.first(200) + littleEndianUnits({0xFFFF}) + le.sliced(200),
         TextEncoding::Utf8,
         {}},
        {"an ELF header",
         bytes("\x7F"
               "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x02\0\x3E\0\x01\0\0\0",
               24) +
             le,
         TextEncoding::Utf8,
         {}},
        {"a PNG header", bytes("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16) + le, TextEncoding::Utf8, {}},
    };
    for (const DecodingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedText decoded = decodeText(c.input);
        EXPECT_EQ(looksLikeText(decoded), !c.text.isEmpty());
        if (!c.text.isEmpty()) {
            EXPECT_EQ(decoded.encoding, c.encoding);
            EXPECT_EQ(decoded.text, c.text);
            EXPECT_FALSE(decoded.lossy());
        }
    }
}

// Japanese text in UTF-16 without a mark opens whatever characters of its company it holds,
// among them those whose bytes are a NUL, a CR or an LF, emoji and variation selectors, on one
// line or several, in either byte order.
TEST(TextCodec, UnmarkedUtf16JapaneseOpensWhateverCharactersItHolds)
{
    const struct {
        const char* name;
        QString held;
    } held[] = {
        {"an emoji whose low surrogate ends in a NUL", u"\U0001F600"_s},
        {"emoji joined by zero-width joiners", u"\U0001F468\u200D\U0001F469\u200D\U0001F467"_s},
        {"a square that ends in a CR byte", u"\u330D"_s},
        {"a square that ends in an LF byte", u"\u330A"_s},
        {"box drawing that ends in a CR byte", u"\u250D"_s},
        {"Hangul that ends in a NUL", u"\uAC00"_s},
        {"Latin that ends in a NUL", u"\u0100"_s},
        {"an ideograph of the extension that ends in a NUL", u"\u3400"_s},
        {"an ideograph past U+FFFF", u"\U00020BB7"_s},
        {"an ideograph with a variation selector", u"\u845B\U000E0100"_s},
        {"brackets, a circled number and a full-width space", u"「①」\u3000"_s},
    };
    for (const auto& h : held) {
        const QString texts[] = {
            u"合計を求めるプログラム"_s + h.held + u"\n結果を表示する\n"_s,
            u"合計を求める"_s + h.held + u"プログラム\r\n"_s,
            u"; 合計"_s + h.held + u"を求めるプログラムの説明です"_s,
        };
        for (const QString& text : texts) {
            for (const TextEncoding encoding :
                 {TextEncoding::Utf16LEUnmarked, TextEncoding::Utf16BEUnmarked}) {
                SCOPED_TRACE(testing::Message()
                             << h.name << ", " << text.toStdString() << ", " << int(encoding));
                const QByteArray bytes = encodeText(text, encoding);
                ASSERT_FALSE(unmarkedUtf16ByNulShare(bytes).has_value());
                const DecodedText decoded = decodeText(bytes);
                EXPECT_EQ(decoded.encoding, encoding);
                EXPECT_EQ(decoded.text, text);
                EXPECT_TRUE(looksLikeText(decoded));
            }
        }
    }
}

// Japanese whose UTF-16 units are mostly two ASCII bytes, as ASCII with a NUL read in pairs
// makes them, is told by its other units, its hiragana, a second NUL or two line breaks; where
// both orders read whole, the one that shows ASCII and kana is taken, and a short line of
// ideographs of ASCII bytes is left as no text rather than taken in the other order.
TEST(TextCodec, UnmarkedUtf16WhoseBytesReadAsAsciiIsToldByItsCharacters)
{
    const TextEncoding le = TextEncoding::Utf16LEUnmarked;
    const TextEncoding be = TextEncoding::Utf16BEUnmarked;
    const struct {
        const char* name;
        QString text;
        TextEncoding encoding;
        bool opens;
    } cases[] = {
        // 中止 is 2D 4E 62 6B, 印刷 70 53 37 52.
        {"lines of ideographs whose bytes all read as ASCII", u"中止印刷\n印刷中止\n"_s, le, true},
        // ありが is 42 30 8A 30 4C 30.
        {"a line of hiragana", u"ありがとうございます\n"_s, le, true},
        {"a line of hiragana after an ideograph of the extension", u"くださいます\u3400値\n"_s, le,
         true},
        {"a line of hiragana and ideographs of ASCII bytes after two of ASCII",
         u"; に一求です変数変数ますはまで"_s, le, true},
        // The other order reads 가 and the selector's low surrogate as ¬ and Ý.
        {"a line whose other order reads two characters of Latin-1",
         u"; までスタック가。ｶﾅ葛\U000E0100が"_s, be, true},
        // The other order reads 一 and the ideographic space as N and 0.
        {"a line whose other order reads two characters of ASCII",
         u"; 値一ですが面積から\u3000から"_s, le, true},
        // The other order holds a hiragana (し for 地) and reads 一 as N.
        {"a short line of ideographs mostly of ASCII bytes", u"; 値番地二十一"_s, le, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedText decoded = decodeText(encodeText(c.text, c.encoding));
        EXPECT_EQ(looksLikeText(decoded), c.opens);
        if (c.opens) {
            EXPECT_EQ(decoded.encoding, c.encoding);
            EXPECT_EQ(decoded.text, c.text);
        }
    }
}

// Text in UTF-8 or Shift_JIS, whose pairs of bytes may well read as ideographs, is never taken
// for UTF-16: without a NUL byte never, and a stray NUL anywhere in a source of a few lines
// leaves it no text, as it was.
TEST(TextCodec, TextOfOneByteUnitsIsNeverTakenForUtf16)
{
    const QString source = u"SUM\tSTART\n\tLAD\tGR1,0\t; 合計\n; 説明です\n\tRET\n\tEND\n"_s;
    const QString kanji = u"合計説明図形面積"_s;
    const DecodingCase cases[] = {
        {"a source in UTF-8", source.toUtf8(), TextEncoding::Utf8, source},
        {"a source in Shift_JIS", encodeText(source, TextEncoding::ShiftJis),
         TextEncoding::ShiftJis, source},
        {"a source in Shift_JIS, CR LF",
         encodeText(convertLineEndings(source, LineEnding::CRLF), TextEncoding::ShiftJis),
         TextEncoding::ShiftJis, convertLineEndings(source, LineEnding::CRLF)},
        {"ideographs alone in Shift_JIS", encodeText(kanji, TextEncoding::ShiftJis),
         TextEncoding::ShiftJis, kanji},
        {"ideographs alone in UTF-8", kanji.toUtf8(), TextEncoding::Utf8, kanji},
        // A NUL in the empty line reads as a line break after units that hold LF bytes.
        {"lines of even length before an empty line", "\tLD\tGR1\n\tLD\tGR2\n\n",
         TextEncoding::Utf8, u"\tLD\tGR1\n\tLD\tGR2\n\n"_s},
        // Pairs of ASCII bytes read as ideographs, and a NUL beside a byte as ASCII or a break.
        {"a short line of ASCII", "\tEND\n", TextEncoding::Utf8, u"\tEND\n"_s},
        {"a word of ASCII", "the", TextEncoding::Utf8, u"the"_s},
        {"a source in ASCII", "MAIN\tSTART\n\tLD\tGR1,A\n\tRET\nA\tDC\t1\n\tEND\n",
         TextEncoding::Utf8, u"MAIN\tSTART\n\tLD\tGR1,A\n\tRET\nA\tDC\t1\n\tEND\n"_s},
        // Read in pairs, one character of UTF-8 among the ideographs.
        {"a line of ASCII and a word of UTF-8",
         u"; the sum of them is shown here for a café"_s.toUtf8(), TextEncoding::Utf8,
         u"; the sum of them is shown here for a café"_s},
    };
    for (const DecodingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedText decoded = decodeText(c.input);
        EXPECT_EQ(decoded.encoding, c.encoding);
        EXPECT_EQ(decoded.text, c.text);
        for (qsizetype at = 0; at <= c.input.size(); ++at) {
            QByteArray withNul = c.input;
            withNul.insert(at, '\0');
            const DecodedText read = decodeText(withNul);
            EXPECT_FALSE(looksLikeText(read))
                << "a NUL at " << at << " read as " << int(read.encoding);
        }
    }
}

// Every byte below 0x80 is its own ASCII character in Shift_JIS, read and written, as other
// programs take it: the system's converter alone swaps 0x1A, 0x1C and 0x7F.
TEST(TextCodec, ShiftJisControlCodesAreTheirOwnBytes)
{
    const QByteArray bytes("\x8A\xBF\x1A\x1C\x7F\x8E\x9A\x1B", 8);
    EXPECT_EQ(decodeBody(bytes, TextEncoding::ShiftJis), u"漢\u001A\u001C\u007F字\u001B"_s);
    EXPECT_EQ(encodeText(u"漢\u001A\u001C\u007F字\u001B"_s, TextEncoding::ShiftJis), bytes);
    EXPECT_EQ(encodeText(u"漢字"_s, TextEncoding::ShiftJis), QByteArray("\x8A\xBF\x8E\x9A"));
    EXPECT_TRUE(canEncode(u"\u001A\u001C\u007F"_s, TextEncoding::ShiftJis));
}

// 﨑, 髙 and ⅰ have a NEC-selected code (ED 95, EE E0, EE EF) and another, which the code
// page's converter writes (FA B1, FB FC, FA 40): a text keeps the codes of the bytes it was
// read from, character by character, and takes the usual one for a character they lack.
TEST(TextCodec, ShiftJisKeepsTheNecSelectedCodesOfTheBytesReadFrom)
{
    const QString text = u"; 﨑髙ⅰ 纊\r\n"_s;
    const QByteArray usual("; \xFA\xB1\xFB\xFC\xFA\x40 \xFA\x5C\r\n");
    ASSERT_EQ(decodeBody(usual, TextEncoding::ShiftJis), text);
    const struct {
        const char* name;
        QByteArray readFrom;
        QByteArray written;
    } cases[] = {
        {"read from nothing", QByteArray(), usual},
        {"read from the usual codes", usual, usual},
        {"read from NEC-selected codes", "\xED\x95\xEE\xE0\xEE\xEF\xED\x40",
         "; \xED\x95\xEE\xE0\xEE\xEF \xED\x40\r\n"},
        {"read from one of them, after a lone lead byte and a half-width kana",
         "\x81\r\xB1\xEE\xE0\r\n", "; \xFA\xB1\xEE\xE0\xFA\x40 \xFA\x5C\r\n"},
        {"ED and EE as trail bytes are no lead", "\x88\xED\x88\xEE", usual},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray written = encodeText(text, TextEncoding::ShiftJis, c.readFrom);
        EXPECT_EQ(written.toHex(' '), c.written.toHex(' '));
        EXPECT_EQ(decodeBody(written, TextEncoding::ShiftJis), text);
    }
    // Other encodings ignore the bytes read from.
    EXPECT_EQ(encodeText(text, TextEncoding::Utf8, "\xED\x95"), text.toUtf8());
}

TEST(TextCodec, ShiftJisCannotHoldCharactersItLacks)
{
    EXPECT_FALSE(canEncode(u"図形😀"_s, TextEncoding::ShiftJis));
    // The wave dash has a look-alike in the code page but is not it.
    EXPECT_FALSE(canEncode(u"\u301C"_s, TextEncoding::ShiftJis));
    EXPECT_TRUE(canEncode(u"図形😀\u301C"_s, TextEncoding::Utf8));
}

TEST(TextCodec, LineEndingIsTheStyleOfTheFirstBreak)
{
    EXPECT_EQ(detectLineEnding(u"a\r\nb\nc"_s), LineEnding::CRLF);
    EXPECT_EQ(detectLineEnding(u"a\nb\r\nc"_s), LineEnding::LF);
    EXPECT_EQ(detectLineEnding(u"no break"_s, LineEnding::CRLF), LineEnding::CRLF);
    EXPECT_EQ(detectLineEnding(u"\nfirst empty"_s, LineEnding::CRLF), LineEnding::LF);
}

TEST(TextCodec, ConvertingLineEndingsMakesEveryBreakAlike)
{
    const QString mixed = u"a\r\nb\nc\rd\n"_s;
    EXPECT_EQ(convertLineEndings(mixed, LineEnding::CRLF), u"a\r\nb\r\nc\rd\r\n"_s);
    EXPECT_EQ(convertLineEndings(mixed, LineEnding::LF), u"a\nb\nc\rd\n"_s);
}
