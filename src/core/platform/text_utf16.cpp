// UTF-16 without a byte-order mark: the share of NUL bytes, and the units read as characters.
#include "platform/text_utf16.h"

#include <QChar>
#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// The scripts in which living languages are written, and the characters common to scripts or
// inherited from the one before. Elsewhere stand historic scripts (runes, cuneiform, Linear B),
// where a binary file's bytes, or ASCII's read in pairs, fall as often as any text's.
bool isLivingScript(QChar::Script script)
{
    switch (script) {
    case QChar::Script_Common:
    case QChar::Script_Inherited:
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
    case QChar::Script_Armenian:
    case QChar::Script_Georgian:
    case QChar::Script_Hebrew:
    case QChar::Script_Arabic:
    case QChar::Script_Syriac:
    case QChar::Script_Thaana:
    case QChar::Script_Nko:
    case QChar::Script_Devanagari:
    case QChar::Script_Bengali:
    case QChar::Script_Gurmukhi:
    case QChar::Script_Gujarati:
    case QChar::Script_Oriya:
    case QChar::Script_Tamil:
    case QChar::Script_Telugu:
    case QChar::Script_Kannada:
    case QChar::Script_Malayalam:
    case QChar::Script_Sinhala:
    case QChar::Script_OlChiki:
    case QChar::Script_Thai:
    case QChar::Script_Lao:
    case QChar::Script_Tibetan:
    case QChar::Script_Myanmar:
    case QChar::Script_Khmer:
    case QChar::Script_TaiLe:
    case QChar::Script_NewTaiLue:
    case QChar::Script_TaiTham:
    case QChar::Script_TaiViet:
    case QChar::Script_Cham:
    case QChar::Script_Javanese:
    case QChar::Script_Sundanese:
    case QChar::Script_Balinese:
    case QChar::Script_Mongolian:
    case QChar::Script_Ethiopic:
    case QChar::Script_Tifinagh:
    case QChar::Script_Vai:
    case QChar::Script_Adlam:
    case QChar::Script_Cherokee:
    case QChar::Script_CanadianAboriginal:
    case QChar::Script_Lisu:
    case QChar::Script_MeeteiMayek:
    case QChar::Script_Yi:
    case QChar::Script_Hangul:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Bopomofo:
    case QChar::Script_Han:
    case QChar::Script_Braille:
        return true;
    default:
        return false;
    }
}

// Whether a code point is a character of a text: assigned (noncharacters are not), neither
// private use nor a control code but TAB, LF, VT, FF and CR, in a living script.
bool isTextCharacter(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_NotAssigned:
    case QChar::Other_PrivateUse:
    case QChar::Other_Surrogate:
        return false;
    case QChar::Other_Control:
        return c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
    default:
        return isLivingScript(QChar::script(c));
    }
}

// The characters below U+10000 that a text of Japanese and its usual company is made of: the
// layout codes and ASCII, Latin, Greek and Cyrillic, punctuation and the joiners, symbols,
// arrows, box drawing and dingbats, the CJK radicals, symbols, kana, compatibility squares and
// ideographs, Hangul, the full- and half-width forms, U+FEFF, which joined files hold where one
// began, and U+FFFD; past it, in surrogate pairs, symbols and emoji (U+1xxxx), the ideographs
// of U+2xxxx and U+3xxxx such as 𠮷, and the tags and variation selectors of U+E0000 to
// U+E03FF. Elsewhere stand the scripts where the pairs of bytes of Shift_JIS or UTF-8 with a
// stray NUL fall as well.
struct UnitRange {
    char32_t first;
    char32_t last;
};
constexpr UnitRange kJapaneseTextUnits[] = {
    {0x0009, 0x000D}, {0x0020, 0x007E}, {0x00A0, 0x04FF},   {0x1E00, 0x1FFF},
    {0x2000, 0x2BFF}, {0x2E80, 0x2FFF}, {0x3000, 0x9FFF},   {0xAC00, 0xD7A3},
    {0xF900, 0xFAFF}, {0xFE00, 0xFE1F}, {0xFE30, 0xFE6F},   {0xFEFF, 0xFEFF},
    {0xFF00, 0xFFEF}, {0xFFFC, 0xFFFD}, {0x10000, 0x3FFFF}, {0xE0000, 0xE03FF},
};

bool isJapaneseTextCharacter(char32_t c)
{
    return std::any_of(std::begin(kJapaneseTextUnits), std::end(kJapaneseTextUnits),
                       [c](const UnitRange& r) { return c >= r.first && c <= r.last; });
}

// A byte of ASCII text, NUL included: two such bytes read as one unit are far more likely two
// characters of ASCII than one of UTF-16.
bool isAsciiTextByte(uchar b)
{
    return b == 0 || b == '\t' || b == '\n' || b == '\r' || (b >= 0x20 && b < 0x7F);
}

// What the bytes look like read as UTF-16 in one byte order.
struct Utf16Reading {
    // Every unit is a character of the text read for, those past U+FFFF as pairs of
    // surrogates. The probe may end inside a pair: the file is cut there, or its last
    // character is.
    bool whole = true;
    qsizetype units = 0;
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
    // Units that hold a NUL byte: one where a stray NUL stands in text of single bytes.
    qsizetype withNul = 0;
    // The units of surrogate pairs.
    qsizetype paired = 0;
    // The most units outside Latin-1 and the surrogates that share one high byte, and that
    // byte: one script's block, where text in a script stands and the bytes of another order
    // scatter.
    qsizetype oneBlock = 0;
    uchar block = 0;
};

using IsCharacter = bool (*)(char32_t);

Utf16Reading readAsUtf16(QByteArrayView probe, bool bigEndian, IsCharacter isCharacter)
{
    Utf16Reading reading;
    std::array<qsizetype, 256> perBlock{};
    const qsizetype highAt = bigEndian ? 0 : 1;
    char16_t pairOpen = 0;
    for (qsizetype i = 0; reading.whole && i + 1 < probe.size(); i += 2) {
        const uchar hi = uchar(probe[i + highAt]);
        const uchar lo = uchar(probe[i + 1 - highAt]);
        const char16_t u = char16_t(hi << 8 | lo);
        ++reading.units;
        const bool low = QChar::isLowSurrogate(u);
        const bool high = QChar::isHighSurrogate(u);
        if (low)
            reading.whole = pairOpen != 0 && isCharacter(QChar::surrogateToUcs4(pairOpen, u));
        else
            reading.whole = pairOpen == 0 && (high || isCharacter(u));
        reading.paired += low ? 2 : 0;
        pairOpen = high ? u : 0;
        reading.withNul += hi == 0 || lo == 0 ? 1 : 0;
        reading.kana += hi == 0x30 ? 1 : 0;
        if (!high && !low && hi != 0 && ++perBlock[hi] > reading.oneBlock) {
            reading.oneBlock = perBlock[hi];
            reading.block = hi;
        }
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

// How much of a text a whole reading shows, to choose between two orders that both read whole:
// its ASCII, its kana and Japanese punctuation, the units of its most common block and its
// surrogate pairs.
qsizetype shownText(const Utf16Reading& reading)
{
    return reading.ascii + reading.kana + reading.oneBlock + reading.paired;
}

// How many units more of a text one byte order must show than the other, where both read
// whole, to be taken.
constexpr qsizetype kShownMargin = 2;

// Japanese text of more than a few characters holds, for every four units of two ASCII bytes
// at most (about a fifth of the kanji are such units), one with a byte outside ASCII (the kanji
// past U+7FFF, the katakana, 、 and 。, and the letters of most other scripts) or a hiragana.
constexpr qsizetype kAsciiPairsPerJapaneseUnit = 4;

// Whether a whole reading of bytes that hold a NUL shows Japanese text, not ASCII with a stray
// NUL. That reads as units of two ASCII bytes, many of them ideographs, with at most one NUL
// unit and one line break, and nothing else, or hardly else where a few characters of UTF-8
// stand among it: it needs a unit with another byte, a second NUL unit or a few hiragana, and
// the share of other units and hiragana tells it from text. Text of units of two ASCII bytes
// alone is told by two line breaks as units, which ASCII with one NUL cannot make. Japanese
// whose NULs are only the low bytes of characters such as 一 (no ASCII, no line break) is told
// by its kana or its punctuation, which a sentence holds, or its emoji; ideographs alone are
// not, as pairs of bytes of Shift_JIS with a stray NUL read.
bool readsAsJapanese(const Utf16Reading& reading)
{
    if (!reading.whole || (reading.narrow == 0 && reading.kana == 0 && reading.paired == 0))
        return false;
    if (reading.breaks >= 2)
        return true;
    const qsizetype unlikeAscii = reading.wide + reading.hiraganaPairs;
    return (reading.wide > 0 || reading.narrow >= 2 || reading.hiraganaPairs >= 2) &&
           unlikeAscii > 0 && reading.asciiPairs <= kAsciiPairsPerJapaneseUnit * unlikeAscii;
}

// Whether a whole reading of bytes that hold a NUL shows text in an alphabet of a living
// language: NUL bytes in two units at least (its line breaks and spaces), where a stray NUL in
// text of single bytes stands in one, and most units past Latin-1 in one block of the
// alphabets (U+0100 to U+1FFF), where the pairs of bytes of such text fall only beside a TAB,
// an LF or a CR.
bool readsAsAlphabet(const Utf16Reading& reading)
{
    const qsizetype letters = reading.units - reading.narrow - reading.paired;
    return reading.whole && reading.withNul >= 2 && reading.block < 0x20 &&
           reading.oneBlock * 2 > letters;
}

using ReadsAs = bool (*)(const Utf16Reading&);

// UTF-16 without a mark told by its characters and what they show; *even is set where both
// orders read whole and neither shows more.
std::optional<TextEncoding> toldByCharacters(QByteArrayView probe, IsCharacter isCharacter,
                                             ReadsAs readsAs, bool* even)
{
    const Utf16Reading little = readAsUtf16(probe, false, isCharacter);
    const Utf16Reading big = readAsUtf16(probe, true, isCharacter);
    // Both orders read whole mostly for a line without a break, whose other order reads the
    // characters that end in a NUL byte as Latin-1 or ASCII (一 as N) and scatters the rest
    // over blocks. One order is taken where it shows more by two units at least: one is what
    // such a character read as ASCII makes.
    if (little.whole && big.whole) {
        const qsizetype littleShows = shownText(little);
        const qsizetype bigShows = shownText(big);
        const bool asLittle = littleShows > bigShows;
        *even = *even || std::abs(littleShows - bigShows) < kShownMargin;
        if (*even || !readsAs(asLittle ? little : big))
            return std::nullopt;
        return asLittle ? TextEncoding::Utf16LEUnmarked : TextEncoding::Utf16BEUnmarked;
    }
    if (readsAs(little))
        return TextEncoding::Utf16LEUnmarked;
    if (readsAs(big))
        return TextEncoding::Utf16BEUnmarked;
    return std::nullopt;
}

// UTF-16 without a mark told by its structure: Japanese and its company, or an alphabet of a
// living language. *even is set where both orders read whole and neither shows more.
std::optional<TextEncoding> unmarkedUtf16ByStructure(QByteArrayView probe, bool* even)
{
    if (const auto japanese =
            toldByCharacters(probe, isJapaneseTextCharacter, readsAsJapanese, even))
        return japanese;
    return toldByCharacters(probe, isTextCharacter, readsAsAlphabet, even);
}

// Whether the units read in one byte order hold letters of two scripts besides those a text of
// any script may hold (Latin, Greek and Cyrillic, as symbols too, the ideographs and what is
// common to scripts), the kana counted as one: no text is written so, and text that is mostly
// ASCII read in the other order of a few units may read so.
bool mixesScripts(QByteArrayView probe, bool bigEndian)
{
    const qsizetype highAt = bigEndian ? 0 : 1;
    std::optional<QChar::Script> seen;
    for (qsizetype i = 0; i + 1 < probe.size(); i += 2) {
        const char16_t u = char16_t(uchar(probe[i + highAt]) << 8 | uchar(probe[i + 1 - highAt]));
        QChar::Script script = QChar::script(u);
        switch (script) {
        case QChar::Script_Unknown:
        case QChar::Script_Common:
        case QChar::Script_Inherited:
        case QChar::Script_Latin:
        case QChar::Script_Greek:
        case QChar::Script_Cyrillic:
        case QChar::Script_Han:
            continue;
        case QChar::Script_Katakana:
            script = QChar::Script_Hiragana;
            break;
        default:
            break;
        }
        if (seen && *seen != script)
            return true;
        seen = script;
    }
    return false;
}

// Whether bytes are ASCII but for their NULs: printable, TAB, LF and CR.
bool asciiBytes(QByteArrayView probe)
{
    return std::all_of(probe.begin(), probe.end(), [](char b) {
        const auto u = uchar(b);
        return u == 0 || (u >= 0x20 && u < 0x7F) || u == '\t' || u == '\n' || u == '\r';
    });
}

// Whether bytes of ASCII and NULs, read in the byte order, show a text that ASCII with a stray
// NUL does not: most units letters of one block below U+1F00, four at least (Thai, Arabic,
// Devanagari take its control code or TAB for one byte of each unit and ASCII for the other, as
// two ASCII characters never do unit after unit); or two ideographs or more, none with a blank,
// TAB or line break for a byte, beside units of ASCII alone, a line break among them, as Chinese
// whose bytes are all ASCII is. ASCII with one NUL reads so only where all its text but the
// line break before the NUL is one word.
bool showsScript(QByteArrayView probe, bool bigEndian)
{
    // A unit whose other byte is a NUL, a blank or a line break is no letter: blank lines of
    // ASCII (CR LF CR LF) make such units.
    std::array<qsizetype, 0x20> high{};
    qsizetype ideographs = 0;
    bool ideographsAlone = true;
    bool lineBreak = false;
    for (qsizetype i = 0; i + 1 < probe.size(); i += 2) {
        const auto first = uchar(probe[i]);
        const auto second = uchar(probe[i + 1]);
        const uchar hi = bigEndian ? first : second;
        const uchar lo = bigEndian ? second : first;
        const bool blankLow = lo == ' ' || lo == '\t' || lo == '\n' || lo == '\r';
        if (hi > 0 && hi < 0x1F && lo != 0 && !blankLow)
            ++high[hi];
        const char16_t unit = char16_t(hi << 8 | lo);
        // Words of ASCII pair into ideographs too, but their blanks and line breaks then fall
        // beside letters: an ideograph with one of them for a byte tells ASCII.
        if (unit >= 0x4E00 && unit <= 0x9FFF && !blankLow)
            ++ideographs;
        else
            ideographsAlone = ideographsAlone && unit > 0 && unit < 0x80;
        lineBreak = lineBreak || unit == u'\n' || unit == u'\r';
    }
    const qsizetype units = probe.size() / 2;
    const qsizetype most = *std::max_element(high.begin(), high.end());
    return (most >= 4 && most * 2 > units) || (ideographsAlone && lineBreak && ideographs >= 2);
}

QByteArrayView probeOf(QByteArrayView head)
{
    return head.first(std::min(head.size(), kEncodingProbeBytes));
}

} // namespace

std::optional<TextEncoding> unmarkedUtf16ByNulShare(QByteArrayView head)
{
    // Text that is mostly ASCII has units of a NUL and an ASCII byte in a third of its UTF-16
    // units at least, which tells it even with a flawed unit or two (a settings line that is
    // passed over). Text in UTF-8 or Shift_JIS has no NUL at all, and binary files have NULs at
    // both places; a few at the other place are characters such as U+3000. A NUL beside a byte
    // past ASCII, as in the low surrogate of 😀 (D83D DE00), tells no order.
    head = probeOf(head);
    const qsizetype units = head.size() / 2;
    qsizetype evenNuls = 0;
    qsizetype oddNuls = 0;
    qsizetype evenAscii = 0;
    qsizetype oddAscii = 0;
    for (qsizetype i = 0; i + 1 < head.size(); i += 2) {
        const bool evenNul = head[i] == 0;
        const bool oddNul = head[i + 1] == 0;
        evenNuls += evenNul ? 1 : 0;
        oddNuls += oddNul ? 1 : 0;
        evenAscii += evenNul && uchar(head[i + 1]) < 0x80 ? 1 : 0;
        oddAscii += oddNul && uchar(head[i]) < 0x80 ? 1 : 0;
    }
    const auto oneSided = [units](qsizetype many, qsizetype few) {
        return many >= 2 && many * 3 >= units && few * 8 <= many;
    };
    if (oneSided(oddAscii, evenNuls))
        return TextEncoding::Utf16LEUnmarked;
    if (oneSided(evenAscii, oddNuls))
        return TextEncoding::Utf16BEUnmarked;
    return std::nullopt;
}

std::optional<TextEncoding> unmarkedUtf16(QByteArrayView head)
{
    const QByteArrayView probe = probeOf(head);
    // Most files are text in UTF-8 or Shift_JIS, which holds no NUL.
    if (!probe.contains('\0'))
        return std::nullopt;
    // Characters that read whole and show a text tell it first: a line of a few characters has
    // the share of NUL bytes that ASCII has where its characters end in a NUL (一 read as N),
    // and where both orders show as much, the share does not tell them either.
    bool even = false;
    if (const std::optional<TextEncoding> byStructure = unmarkedUtf16ByStructure(probe, &even))
        return byStructure;
    if (even)
        return std::nullopt;
    const std::optional<TextEncoding> byShare = unmarkedUtf16ByNulShare(probe);
    if (byShare && mixesScripts(probe, *byShare == TextEncoding::Utf16BEUnmarked))
        return std::nullopt;
    return byShare;
}

bool mayBeUnmarkedUtf16(QByteArrayView head)
{
    const QByteArrayView probe = probeOf(head);
    // A line of Thai or two Hebrew letters holds no NUL without a blank or a line break; a NUL
    // first met past the probe is rather a stray one.
    if (!probe.contains('\0') && head.contains('\0'))
        return false;
    const bool ascii = asciiBytes(probe);
    for (const bool bigEndian : {false, true})
        if (readAsUtf16(probe, bigEndian, isTextCharacter).whole &&
            (!ascii || showsScript(probe, bigEndian)))
            return true;
    return false;
}
