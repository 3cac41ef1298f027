// UTF-16 without a byte-order mark held against glibc's iconv: generated texts of mostly
// Japanese, with ASCII, symbols, squares, joiners and emoji, on one line or several, with LF or
// CR LF, texts of several lines in other living scripts, and emoji alone, written by iconv in
// either byte order, open as iconv reads them; ASCII with one NUL and binary files do not open
// as text; words without a NUL that no other encoding reads as text may be UTF-16.
//
// The sample is seeded and runs in seconds. For many more by hand:
//   VORKENTA_ICONV_FILES=200000 VORKENTA_ICONV_SEED=7 platform_tests
//   --gtest_filter='UnmarkedUtf16AgainstIconv.*'
#include "platform/text_codec.h"

#include "support/iconv_text.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

QString pick(QRandomGenerator& random, const QStringList& pool)
{
    return pool.at(int(random.bounded(int(pool.size()))));
}

// Lines of Japanese prose and of sources with Japanese comments, as students and teachers
// write them: kanji, kana, punctuation and symbols, with a few words of ASCII, characters whose
// bytes are a NUL, a CR or an LF, and emoji.
class JapaneseMaker {
public:
    explicit JapaneseMaker(QRandomGenerator& random) : random_(random) {}

    QString text(const QString& lineEnd)
    {
        const bool oneLine = random_.bounded(3) == 0;
        const int count = oneLine ? 1 : 2 + int(random_.bounded(11));
        QStringList lines;
        for (int n = 0; n < count; ++n)
            lines.append(random_.bounded(3) == 0 ? sourceLine() : prose());
        QString text = lines.join(lineEnd);
        // Japanese alone on one line shows nothing of its encoding: such a line holds ASCII.
        if (random_.bounded(4) != 0)
            text += lineEnd;
        else if (oneLine)
            text.prepend(u"; "_s);
        return text;
    }

    // One line without a break holding the character before, among or after its words.
    QString lineHolding(const QString& character)
    {
        const int where = int(random_.bounded(3));
        return (where != 0 ? prose() : QString()) + character + (where != 2 ? prose() : QString());
    }

private:
    QString word()
    {
        static const QStringList kanji = {
            u"合計"_s, u"結果"_s, u"表示"_s,   u"変数"_s, u"説明"_s, u"図形"_s, u"面積"_s,
            u"命令"_s, u"番地"_s, u"記憶"_s,   u"出力"_s, u"入力"_s, u"計算"_s, u"処理"_s,
            u"終了"_s, u"比較"_s, u"文字列"_s, u"配列"_s, u"領域"_s, u"値"_s,   u"求"_s,
            u"髙橋"_s, u"山﨑"_s, u"纊"_s,     u"上"_s,   u"丁目"_s, u"一"_s,   u"二十"_s};
        static const QStringList hiragana = {
            u"を"_s,   u"は"_s,   u"が"_s,   u"の"_s,   u"に"_s,       u"です"_s,   u"ます"_s,
            u"する"_s, u"した"_s, u"から"_s, u"まで"_s, u"ください"_s, u"これは"_s, u"める"_s};
        static const QStringList katakana = {u"プログラム"_s, u"ループ"_s,   u"レジスタ"_s,
                                             u"メモリ"_s,     u"スタック"_s, u"サブルーチン"_s,
                                             u"データ"_s,     u"アドレス"_s, u"フラグ"_s};
        static const QStringList symbols = {
            u"、"_s, u"。"_s, u"「"_s,     u"」"_s, u"（"_s, u"）"_s,    u"・"_s, u"ー"_s,
            u"～"_s, u"①"_s,  u"Ⅲ"_s,      u"ⅰ"_s,  u"※"_s,  u"→"_s,     u"∵"_s,  u"￢"_s,
            u"！"_s, u"？"_s, u"\u3000"_s, u"《"_s, u"》"_s, u"\u2015"_s};
        // Those the bytes of whose units are a NUL, a CR or an LF, and those past U+FFFF.
        static const QStringList held = {u"\U0001F600"_s,
                                         u"\U0001F468\u200D\U0001F469\u200D\U0001F467"_s,
                                         u"\u330D"_s,
                                         u"\u330A"_s,
                                         u"\u250D"_s,
                                         u"\uAC00"_s,
                                         u"\u0100"_s,
                                         u"\u3400"_s,
                                         u"\U0001F389"_s,
                                         u"\U0001F44D\U0001F3FB"_s,
                                         u"\u2764\uFE0F"_s,
                                         u"\U0001F1EF\U0001F1F5"_s,
                                         u"#\uFE0F\u20E3"_s,
                                         u"\U00020BB7"_s,
                                         u"\u845B\U000E0100"_s,
                                         u"ｶﾅ"_s,
                                         u"α"_s,
                                         u"Д"_s,
                                         u"é"_s,
                                         u"\uFF0A"_s};
        static const QStringList ascii = {u"CASL"_s, u"GR1"_s, u"LD"_s, u"a"_s,
                                          u"OK"_s,   u"100"_s, u" "_s,  u"COMET II"_s,
                                          u"(x)"_s,  u"x+1"_s, u"\t"_s, u"END"_s};
        const int which = int(random_.bounded(100));
        if (which < 40)
            return pick(random_, kanji);
        if (which < 62)
            return pick(random_, hiragana);
        if (which < 77)
            return pick(random_, katakana);
        if (which < 87)
            return pick(random_, symbols);
        if (which < 94)
            return pick(random_, held);
        return pick(random_, ascii);
    }

    QString prose(int least = 3)
    {
        QString line;
        const int words = least + int(random_.bounded(10));
        for (int w = 0; w < words; ++w)
            line += word();
        return line;
    }

    QString sourceLine()
    {
        static const QStringList code = {u"MAIN\tSTART"_s, u"\tLD\tGR1,DATA"_s, u"\tADDA\tGR1,=1"_s,
                                         u"\tRET"_s,       u"SUM\tDS\t1"_s,     u"\tEND"_s,
                                         QString()};
        return pick(random_, code) + u"\t; "_s + prose(2);
    }

    QRandomGenerator& random_;
};

struct Order {
    TextEncoding encoding;
    const char* iconvName;
};
const Order kOrders[] = {
    {TextEncoding::Utf16LEUnmarked, "UTF-16LE"},
    {TextEncoding::Utf16BEUnmarked, "UTF-16BE"},
};

// Lines of a source's comments and notes in a living script other than Japanese, as a student
// from abroad writes them, each script with its own words and punctuation.
struct ScriptWords {
    const char* name;
    QStringList words;
    QStringList stops;
};
const ScriptWords kScripts[] = {
    {"Arabic",
     {u"برنامج"_s, u"السجل"_s, u"الذاكرة"_s, u"القيمة"_s, u"المجموع"_s, u"اطبع"_s, u"النتيجة"_s,
      u"هذا"_s, u"في"_s, u"من"_s, u"إلى"_s, u"العنوان"_s, u"حلقة"_s, u"٣"_s},
     {u"."_s, u"،"_s, u"؟"_s, QString()}},
    {"Hebrew",
     {u"תוכנית"_s, u"אוגר"_s, u"זיכרון"_s, u"ערך"_s, u"סכום"_s, u"הדפס"_s, u"תוצאה"_s, u"זה"_s,
      u"של"_s, u"לולאה"_s, u"כתובת"_s, u"שָׁלוֹם"_s},
     {u"."_s, u","_s, u"?"_s, QString()}},
    {"Thai",
     {u"โปรแกรม"_s, u"รีจิสเตอร์"_s, u"หน่วยความจำ"_s, u"ค่า"_s, u"ผลรวม"_s, u"พิมพ์"_s, u"ผลลัพธ์"_s,
      u"นี่คือ"_s, u"วนซ้ำ"_s, u"ที่อยู่"_s, u"๑๒"_s},
     {QString(), u"ฯ"_s}},
    {"Devanagari",
     {u"प्रोग्राम"_s, u"रजिस्टर"_s, u"मेमोरी"_s, u"मान"_s, u"योग"_s, u"छापें"_s, u"परिणाम"_s, u"यह"_s,
      u"का"_s, u"लूप"_s, u"पता"_s, u"१०"_s},
     {u"।"_s, u","_s, QString()}},
    {"Armenian",
     {u"ծրագիր"_s, u"ռեգիստր"_s, u"հիշողություն"_s, u"արժեք"_s, u"գումար"_s, u"տպել"_s,
      u"արդյունք"_s, u"սա"_s, u"ցիկլ"_s, u"հասցե"_s, u"Երևան"_s},
     {u"։"_s, u","_s, QString()}},
    {"Cyrillic",
     {u"программа"_s, u"регистр"_s, u"память"_s, u"значение"_s, u"сумма"_s, u"вывести"_s,
      u"результат"_s, u"это"_s, u"цикл"_s, u"адрес"_s, u"Ёж"_s},
     {u"."_s, u","_s, u"?"_s, QString()}},
    {"Greek",
     {u"πρόγραμμα"_s, u"καταχωρητής"_s, u"μνήμη"_s, u"τιμή"_s, u"άθροισμα"_s, u"εκτύπωση"_s,
      u"αποτέλεσμα"_s, u"αυτό"_s, u"βρόχος"_s, u"διεύθυνση"_s},
     {u"."_s, u","_s, u";"_s, QString()}},
};

// Lines of words of the script, some of them comments of a source line, two or more of them.
QString scriptText(QRandomGenerator& random, const ScriptWords& script, const QString& lineEnd)
{
    static const QStringList code = {u"MAIN\tSTART"_s, u"\tLD\tGR1,DATA"_s, u"\tADDA\tGR1,=1"_s,
                                     u"\tRET"_s, u"\tEND"_s};
    const int count = 2 + int(random.bounded(11));
    QStringList lines;
    for (int n = 0; n < count; ++n) {
        QStringList words;
        const int size = 1 + int(random.bounded(8));
        for (int w = 0; w < size; ++w)
            words.append(pick(random, script.words));
        const QString prose = words.join(u' ') + pick(random, script.stops);
        lines.append(random.bounded(3) == 0 ? pick(random, code) + u"\t; "_s + prose : prose);
    }
    QString text = lines.join(lineEnd);
    if (random.bounded(2) == 0)
        text += lineEnd;
    return text;
}

// The text as iconv writes it in the order, and as iconv reads those bytes back.
void writeByIconv(const QString& text, const Order& order, QByteArray* bytes, QString* read)
{
    ASSERT_TRUE(iconvWrite(text, order.iconvName, bytes));
    QByteArray back;
    ASSERT_TRUE(iconvConvert(*bytes, order.iconvName, "UTF-16LE", &back));
    *read =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(back.constData()), back.size() / 2);
}

// Lines of an ASCII source and its comments, from one to many more than the bytes that decide
// an encoding.
QByteArray asciiSource(QRandomGenerator& random)
{
    static const QList<QByteArray> lines = {"MAIN\tSTART",
                                            "\tLD\tGR1,DATA",
                                            "\tADDA\tGR1,=1",
                                            "\tST\tGR1,SUM",
                                            "DATA\tDC\t'abc'",
                                            "\tRET",
                                            "SUM\tDS\t1",
                                            "\tEND",
                                            "; the sum of them",
                                            "\tCALL\tSUB ; a call",
                                            "LOOP\tJZE\tFIN",
                                            "",
                                            "the",
                                            "\tOUT\tBUF,LEN",
                                            "x",
                                            "; 0123456789"};
    const qsizetype sizes[] = {1, 3, 12, 400};
    const qsizetype count = 1 + random.bounded(int(sizes[random.bounded(int(std::size(sizes)))]));
    const QByteArray lineEnd = random.bounded(2) == 0 ? "\n" : "\r\n";
    QByteArray source;
    for (qsizetype n = 0; n < count; ++n) {
        source += lines.at(random.bounded(int(lines.size())));
        if (n + 1 < count || random.bounded(2) == 0)
            source += lineEnd;
    }
    return source;
}

QByteArray randomBytes(QRandomGenerator& random, qsizetype size)
{
    QByteArray bytes(size, '\0');
    for (char& b : bytes)
        b = char(random.bounded(256));
    return bytes;
}

// Bytes that are no text: random ones, and random ones after the header of an executable, an
// image or an archive.
QByteArray binaryBytes(QRandomGenerator& random)
{
    static const QList<QByteArray> headers = {
        {},
        QByteArray("\x7F"
                   "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x02\0\x3E\0\x01\0\0\0",
                   24),
        QByteArray("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0", 29),
        QByteArray("PK\x03\x04\x14\0\0\0\x08\0", 10),
    };
    const QByteArray& header = headers.at(random.bounded(int(headers.size())));
    // Past a few hundred bytes, random bytes read as characters of a text by chance no more.
    QByteArray bytes = header + randomBytes(random, 256 + random.bounded(8000));
    // Without a header, they begin with no byte-order mark, which would tell a text.
    if (header.isEmpty() && uchar(bytes[0]) >= 0xEF)
        bytes[0] = '\x01';
    // Binary files hold NULs, which no text holds; without one, bytes that no encoding reads
    // well are a matter of their share.
    bytes[header.size() + random.bounded(256)] = '\0';
    return bytes;
}

// Fewer characters than this on a line may read as ASCII with a NUL (中止 is 2D 4E 62 6B in
// UTF-16LE, "-Nbk"), and so may more without a line break.
constexpr qsizetype kFewCharacters = 8;

void expectNoText(const QByteArray& bytes)
{
    const DecodedText decoded = decodeText(bytes);
    EXPECT_FALSE(isUtf16(decoded.encoding)) << int(decoded.encoding);
    EXPECT_FALSE(looksLikeText(decoded));
}

} // namespace

// A text of mostly Japanese written by iconv in UTF-16 without a mark opens in that encoding as
// iconv reads it, every character whole; most are told by their characters, not by the share
// of their NUL bytes. A line without a break, or of a few characters, may read as ASCII with a
// NUL, and is then refused as no text, never opened as other characters.
TEST(UnmarkedUtf16AgainstIconv, JapaneseTextOpensAsIconvReadsIt)
{
    QRandomGenerator random(sampleSeed() + 2);
    JapaneseMaker maker(random);
    const int files = sampleCount(600);
    int toldByShare = 0;
    int fewRefused = 0;
    for (int n = 0; n < files; ++n) {
        const Order& order = kOrders[random.bounded(int(std::size(kOrders)))];
        const QString lineEnd = random.bounded(2) == 0 ? u"\n"_s : u"\r\n"_s;
        const QString text = maker.text(lineEnd);
        QByteArray bytes;
        ASSERT_TRUE(iconvWrite(text, order.iconvName, &bytes));
        QByteArray back;
        ASSERT_TRUE(iconvConvert(bytes, order.iconvName, "UTF-16LE", &back));
        const QString iconvRead = QString::fromUtf16(
            reinterpret_cast<const char16_t*>(back.constData()), back.size() / 2);
        toldByShare += unmarkedUtf16ByNulShare(bytes).has_value() ? 1 : 0;
        SCOPED_TRACE(testing::Message()
                     << "file " << n << ", " << order.iconvName << ": " << text.toStdString());

        const DecodedText opened = decodeText(bytes);
        const auto nonAscii =
            std::count_if(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x80; });
        const qsizetype breaks = text.count(u'\n');
        const bool mayReadAsAscii = breaks == 0 || (breaks == 1 && nonAscii < kFewCharacters);
        if (mayReadAsAscii && !looksLikeText(opened)) {
            ++fewRefused;
            continue;
        }
        EXPECT_EQ(opened.encoding, order.encoding);
        EXPECT_EQ(opened.text, iconvRead);
        EXPECT_FALSE(opened.lossy());
        EXPECT_TRUE(looksLikeText(opened));
        if (HasFailure())
            return;
    }
    EXPECT_LE(toldByShare * 2, files);
    EXPECT_LE(fewRefused * 100, files);
}

// One line of Japanese holding 一 or 最, whose UTF-16 has a NUL low byte, or an ideographic
// variation selector, whose low surrogate has one, is no UTF-8 or Shift_JIS: it opens as iconv
// reads it. A line that shows no more of a text in its order than in the other, or ideographs
// alone, is refused as bytes that may be UTF-16 without a mark, never opened as other
// characters.
TEST(UnmarkedUtf16AgainstIconv, JapaneseOnOneLineWithANulByteOpens)
{
    QRandomGenerator random(sampleSeed() + 4);
    JapaneseMaker maker(random);
    const QStringList nulHolding = {u"一"_s, u"最"_s, u"葛\U000E0100"_s, u"辻\U000E0100"_s};
    const int files = sampleCount(600);
    int refused = 0;
    for (int n = 0; n < files; ++n) {
        const Order& order = kOrders[random.bounded(int(std::size(kOrders)))];
        const QString text = maker.lineHolding(pick(random, nulHolding));
        QByteArray bytes;
        QString iconvRead;
        writeByIconv(text, order, &bytes, &iconvRead);
        SCOPED_TRACE(testing::Message()
                     << "file " << n << ", " << order.iconvName << ": " << text.toStdString());
        ASSERT_TRUE(bytes.contains('\0'));

        const DecodedText opened = decodeText(bytes);
        if (!looksLikeText(opened)) {
            ++refused;
            // Bytes that are ASCII but for their NULs are told as ASCII with stray NULs.
            const bool asciiWithNuls =
                std::all_of(bytes.begin(), bytes.end(), [](char b) { return uchar(b) < 0x80; });
            EXPECT_TRUE(asciiWithNuls || mayBeUnmarkedUtf16(bytes));
        } else {
            EXPECT_EQ(opened.encoding, order.encoding);
            EXPECT_EQ(opened.text, iconvRead);
        }
        if (HasFailure())
            return;
    }
    // Ideographs alone, as Shift_JIS with a stray NUL reads in pairs, or a line that reads as
    // much in either order.
    EXPECT_LE(refused * 100, files * 2);
}

// Text of several lines in a living script other than Japanese, whose only NUL bytes are its
// line breaks, spaces, digits and ASCII punctuation, opens as iconv reads it.
TEST(UnmarkedUtf16AgainstIconv, TextInOtherLivingScriptsOpensAsIconvReadsIt)
{
    QRandomGenerator random(sampleSeed() + 5);
    const int files = sampleCount(600);
    for (int n = 0; n < files; ++n) {
        const ScriptWords& script = kScripts[random.bounded(int(std::size(kScripts)))];
        const Order& order = kOrders[random.bounded(int(std::size(kOrders)))];
        const QString lineEnd = random.bounded(2) == 0 ? u"\n"_s : u"\r\n"_s;
        const QString text = scriptText(random, script, lineEnd);
        QByteArray bytes;
        QString iconvRead;
        writeByIconv(text, order, &bytes, &iconvRead);
        SCOPED_TRACE(testing::Message() << "file " << n << ", " << script.name << ", "
                                        << order.iconvName << ": " << text.toStdString());

        const DecodedText opened = decodeText(bytes);
        EXPECT_EQ(opened.encoding, order.encoding);
        EXPECT_EQ(opened.text, iconvRead);
        EXPECT_TRUE(looksLikeText(opened));
        if (HasFailure())
            return;
    }
}

// Emoji alone, whose NUL bytes are those of the low surrogates that end in 00 (😀 is D83D
// DE00), stand at one place of their units, as in text that is mostly ASCII read in the other
// order; the surrogates pair in one order only, and that order opens.
TEST(UnmarkedUtf16AgainstIconv, EmojiOpenInTheOrderTheirSurrogatesPairIn)
{
    QRandomGenerator random(sampleSeed() + 6);
    const QStringList nulHolding = {u"\U0001F600"_s, u"\U0001F400"_s, u"\U0001F500"_s,
                                    u"\U0001F300"_s};
    const QStringList others = {
        u"\U0001F603"_s,           u"\U0001F44D\U0001F3FB"_s,
        u"\U0001F389"_s,           u"\u2764\uFE0F"_s,
        u"\U0001F1EF\U0001F1F5"_s, u"\U0001F468\u200D\U0001F469\u200D\U0001F467"_s};
    const int files = sampleCount(600);
    for (int n = 0; n < files; ++n) {
        const Order& order = kOrders[n % std::size(kOrders)];
        QString text;
        if (n < 2) {
            text = u"\U0001F600\U0001F600\U0001F600"_s;
        } else {
            const int count = 1 + int(random.bounded(6));
            for (int e = 0; e < count; ++e)
                text += pick(random, random.bounded(2) == 0 ? nulHolding : others);
            // One with a NUL byte at least, first or last.
            const QString nul = pick(random, nulHolding);
            text = random.bounded(2) == 0 ? nul + text : text + nul;
        }
        QByteArray bytes;
        QString iconvRead;
        writeByIconv(text, order, &bytes, &iconvRead);
        SCOPED_TRACE(testing::Message() << "file " << n << ", " << order.iconvName << ": "
                                        << bytes.toHex(' ').toStdString());

        const DecodedText opened = decodeText(bytes);
        EXPECT_EQ(opened.encoding, order.encoding);
        EXPECT_EQ(opened.text, iconvRead);
        if (HasFailure())
            return;
    }
}

// ASCII with one NUL, anywhere in a word, a line or a long source, is not UTF-16: its bytes read
// in pairs make ideographs, and a NUL beside one of its bytes ASCII or a line break. Nor are
// binary files, made or found on the system.
TEST(UnmarkedUtf16AgainstIconv, AsciiWithANulAndBinaryFilesAreNoText)
{
    QRandomGenerator random(sampleSeed() + 3);
    const int files = sampleCount(600);
    for (int n = 0; n < files; ++n) {
        QByteArray ascii = asciiSource(random);
        ascii.insert(random.bounded(int(ascii.size() + 1)), '\0');
        SCOPED_TRACE(testing::Message() << "ASCII " << n << ": " << ascii.toHex(' ').toStdString());
        expectNoText(ascii);
        EXPECT_FALSE(mayBeUnmarkedUtf16(ascii));

        const QByteArray binary = binaryBytes(random);
        SCOPED_TRACE(testing::Message()
                     << "binary " << n << ": " << binary.first(64).toHex(' ').toStdString());
        expectNoText(binary);
        // No encoding reads them, UTF-16 neither.
        EXPECT_FALSE(mayBeUnmarkedUtf16(binary));
        if (HasFailure())
            return;
    }

    // The system's executables, read as far as the bytes that decide an encoding and a little
    // beyond.
    const QDir bin(u"/usr/bin"_s);
    const QStringList names = bin.entryList(QDir::Files, QDir::Name);
    const int wanted = std::max(4, files / 20);
    int executables = 0;
    for (const QString& name : names) {
        if (random.bounded(int(names.size())) >= wanted)
            continue;
        QFile file(bin.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray head = file.read(2 * kEncodingProbeBytes);
        if (!head.startsWith("\x7F"
                             "ELF"))
            continue;
        ++executables;
        SCOPED_TRACE(name.toStdString());
        expectNoText(head);
        EXPECT_FALSE(mayBeUnmarkedUtf16(head));
    }
    EXPECT_GT(executables, 0);
}

// A line of a script whose letters lie below U+2000, or of ideographs whose bytes are ASCII,
// holds one NUL, in its line break, and no byte past ASCII: its units hold a control code or a
// TAB beside an ASCII byte, or are ideographs alone, which ASCII with a stray NUL never is unit
// after unit. It opens as iconv reads it, or is refused as bytes that may be UTF-16 without a
// mark, never as bytes that are no text.
TEST(UnmarkedUtf16AgainstIconv, OneLineWithoutBytesPastAsciiMayBeUtf16)
{
    const QString lines[] = {
        u"โปรแกรมนี้บวกตัวเลขตั้งแต่หนึ่งถึงสิบ\n"_s,
        u"اطبع النتيجة\n"_s,
        u"यह प्रोग्राम एक से दस तक की संख्याएँ जोड़ता है\n"_s,
        u"Программа складывает числа\n"_s,
        // Ideographs whose bytes are all ASCII.
        u"你好是大学在中天地山水\n"_s,
        u"你好\n"_s,
    };
    for (const QString& text : lines)
        for (const Order& order : kOrders) {
            QByteArray bytes;
            QString iconvRead;
            writeByIconv(text, order, &bytes, &iconvRead);
            SCOPED_TRACE(testing::Message() << order.iconvName << ": " << text.toStdString());
            ASSERT_TRUE(bytes.contains('\0'));
            const DecodedText opened = decodeText(bytes);
            if (looksLikeText(opened)) {
                EXPECT_EQ(opened.encoding, order.encoding);
                EXPECT_EQ(opened.text, iconvRead);
            } else {
                EXPECT_TRUE(mayBeUnmarkedUtf16(bytes));
            }
        }
}

// Words of a living script without a blank or a line break hold no NUL in UTF-16 without a mark
// (the Thai line ภาษาไทยเป็นภาษาที่สวยงาม, two Hebrew or Greek letters, whose bytes go past
// ASCII). Where they are no text in UTF-8 or Shift_JIS, they may be UTF-16 as the same words
// with a line break may. Bytes that UTF-16 reads as no text are not, nor bytes whose one NUL
// stands past those that decide an encoding; text in Shift_JIS or UTF-8, whose pairs of bytes
// UTF-16 often reads as ideographs, still opens as it did.
TEST(UnmarkedUtf16AgainstIconv, WordsWithoutANulThatAreNoOtherTextMayBeUtf16)
{
    QRandomGenerator random(sampleSeed() + 7);
    QStringList texts = {u"ภาษาไทยเป็นภาษาที่สวยงาม"_s, u"של"_s, u"μν"_s};
    // Every two letters of the Hebrew and the small Greek alphabet.
    for (const auto& [first, last] : {std::pair{u'\u05D0', u'\u05EA'}, {u'\u03B1', u'\u03C9'}})
        for (char16_t a = first; a <= last; ++a)
            for (char16_t b = first; b <= last; ++b)
                texts.append(QString(QChar(a)) + QChar(b));
    const int files = sampleCount(600);
    for (int n = 0; n < files; ++n) {
        const ScriptWords& script = kScripts[random.bounded(int(std::size(kScripts)))];
        QString words;
        for (int w = 2 + int(random.bounded(5)); w > 0; --w)
            words += pick(random, script.words);
        texts.append(words);
    }
    int refused = 0;
    for (const QString& text : texts)
        for (const Order& order : kOrders) {
            QByteArray bytes;
            QString iconvRead;
            writeByIconv(text, order, &bytes, &iconvRead);
            SCOPED_TRACE(testing::Message() << order.iconvName << ": " << text.toStdString());
            ASSERT_FALSE(bytes.contains('\0'));
            if (looksLikeText(decodeText(bytes)))
                continue;
            ++refused;
            EXPECT_TRUE(mayBeUnmarkedUtf16(bytes));
            if (HasFailure())
                return;
        }
    EXPECT_GE(refused * 4, texts.size());

    QByteArray pastTheProbe;
    while (pastTheProbe.size() <= kEncodingProbeBytes)
        pastTheProbe += encodeText(texts.front(), TextEncoding::Utf16LEUnmarked);
    const QByteArray noText[] = {
        // U+0808 is Samaritan, U+FFFF no character.
        QByteArray(64, '\x08') + "MAIN START",
        QByteArray(40, '\xFF') + "A\xFD\xFE",
        pastTheProbe + encodeText(u"\n"_s, TextEncoding::Utf16LEUnmarked),
    };
    for (const QByteArray& bytes : noText) {
        SCOPED_TRACE(bytes.first(16).toHex(' ').toStdString());
        expectNoText(bytes);
        EXPECT_FALSE(mayBeUnmarkedUtf16(bytes));
    }

    struct Opened {
        const char* name;
        QByteArray bytes;
        TextEncoding encoding;
    };
    const Opened opened[] = {
        {"ASCII of even length", "LD", TextEncoding::Utf8},
        {"a line of ASCII of even length", "\tRET\r\n", TextEncoding::Utf8},
        {"Japanese in Shift_JIS", encodeText(u"; 合計を表示する\r\n"_s, TextEncoding::ShiftJis),
         TextEncoding::ShiftJis},
        {"Japanese in UTF-8", u"; 合計を表示する\n"_s.toUtf8(), TextEncoding::Utf8},
        {"half-width kana", encodeText(u"ｺﾒﾝﾄ"_s, TextEncoding::ShiftJis), TextEncoding::ShiftJis},
        {"ASCII with a stray byte", "\tLD\tGR1,A\t; \x80\n\tRET\n", TextEncoding::ShiftJis},
        {"UTF-8 with a stray byte", "; \xE5\x80\xA4 \xFF\n", TextEncoding::Utf8},
    };
    for (const Opened& file : opened) {
        SCOPED_TRACE(file.name);
        const DecodedText decoded = decodeText(file.bytes);
        EXPECT_TRUE(looksLikeText(decoded));
        EXPECT_EQ(decoded.encoding, file.encoding);
    }
}
