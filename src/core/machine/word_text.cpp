// Building the texts of a machine word: hexadecimal, signed and unsigned, character, grid column.
#include "machine/word_text.h"

#include "machine/comet2.h"

#include <cstdint>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Indexed by a nibble, 0..15, so each hexadecimal place is one lookup.
constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";

// Appends value right-aligned in width, with a '+' before positive values when signed.
void appendNumber(QString& out, int value, int width, bool plus)
{
    // Ten digits cover any 32-bit unsigned value and one more place takes the sign; digits are
    // gathered lowest first.
    char16_t digits[12];
    int n = 0;
    // Negating as unsigned gives even the most negative int its magnitude without overflow.
    unsigned magnitude =
        value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    // The do-while writes one digit for zero, and zero gets no '+': with width 6, -5 gives "
    // -5" and 0 gives "     0".
    do {
        digits[n++] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        digits[n++] = u'-';
    else if (plus && value > 0)
        digits[n++] = u'+';
    // The padding and the digits go in at once, not one character at a time.
    if (n < width)
        out.resize(out.size() + (width - n), u' ');
    // A number longer than width is appended whole, never cut.
    char16_t text[12];
    for (int i = 0; i < n; ++i)
        text[i] = digits[n - 1 - i];
    out.append(reinterpret_cast<const QChar*>(text), n);
}

// Always five characters (a space, the quoted character or three spaces, and a colon), so the
// columns after it line up; only 32..126 show a character.
void appendMozi(QString& out, int word)
{
    out.append(u' ');
    if (word >= 32 && word <= 126) {
        out.append(u'\'');
        out.append(QChar(static_cast<char16_t>(word)));
        out.append(u'\'');
    } else {
        out.append(u"   "_s);
    }
    out.append(u':');
}

// 0xFFFF becomes -1 and 0x8000 becomes -32768.
int low16Signed(int word)
{
    return static_cast<int16_t>(static_cast<uint16_t>(word & 0xFFFF));
}

} // namespace

namespace wordtext {

// Digits of the low 16 bits, highest first: -1 gives "FFFF", 0x1A2B gives "1A2B".
void appendHex16(QString& out, int word)
{
    const unsigned v = static_cast<unsigned>(word) & 0xFFFFu;
    const char16_t digits[4] = {kHexDigits[v >> 12], kHexDigits[(v >> 8) & 0xFu],
                                kHexDigits[(v >> 4) & 0xFu], kHexDigits[v & 0xFu]};
    out.append(reinterpret_cast<const QChar*>(digits), 4);
}

void appendUnsignedText(QString& out, int word, int width)
{
    appendNumber(out, word & 0xFFFF, width, false);
}

void appendSignedText(QString& out, int word, int width)
{
    appendNumber(out, low16Signed(word), width, true);
}

void appendMoziText(QString& out, int word)
{
    appendMozi(out, word);
}

// Unlike hex16, the value is not cut to 16 bits: 0x2A gives "002A", but -1 gives eight digits.
QString hex4(int value)
{
    QString text = QString::number(static_cast<unsigned>(value), 16).toUpper();
    if (text.size() < 4)
        text.prepend(QString(4 - text.size(), u'0'));
    return text;
}

QString hex16(int word)
{
    QString out;
    out.reserve(4);
    appendHex16(out, word);
    return out;
}

QString unsignedText(int word, int width)
{
    QString out;
    out.reserve(width);
    appendNumber(out, word & 0xFFFF, width, false);
    return out;
}

QString signedText(int word, int width)
{
    QString out;
    out.reserve(width);
    appendNumber(out, low16Signed(word), width, true);
    return out;
}

namespace {

// Twenty-eight characters, as reserved; 65 gives " 'A' #0041:    65:    +65: ".
QString buildWordColumnText(int word)
{
    QString out;
    out.reserve(28);
    appendMozi(out, word);
    out.append(u" #"_s);
    appendHex16(out, word);
    out.append(u": "_s);
    appendNumber(out, word & 0xFFFF, 5, false);
    out.append(u": "_s);
    appendNumber(out, low16Signed(word), 6, true);
    out.append(u": "_s);
    return out;
}

} // namespace

// The table is sized once and never resized, so a returned entry stays in place; a sign-extended
// word such as -1 goes to scratch.
const QString& wordColumnTextRef(int word)
{
    static std::vector<QString> table;
    static QString scratch;
    return keptText(table, 0x10000, word, scratch, buildWordColumnText);
}

QString wordColumnText(int word)
{
    return wordColumnTextRef(word);
}

} // namespace wordtext

QString comet2::WordToMoziStr(int word)
{
    QString out;
    out.reserve(5);
    appendMozi(out, word);
    return out;
}

// Width 5 holds 65535, the widest unsigned value.
QString comet2::WordToUnsignedStr(int word)
{
    return wordtext::unsignedText(word, 5);
}

// Width 6 holds -32768 with its sign.
QString comet2::WordToSignedStr(int word)
{
    return wordtext::signedText(word, 6);
}
