// Writing typed numbers in their notation, cleaning them of stray characters and reading them.
#include "settings/num_text.h"

#include "machine/word_text.h"

#include <cstdint>

using namespace Qt::StringLiterals;

QString NumText::Format(int v, int k)
{
    switch (k) {
    case kDecimal:
        return QString::number(v);
    case kHexHash:
        return u"#"_s + wordtext::hex4(v);
    case kHex0x:
        return u"0x"_s + wordtext::hex4(v);
    default:
        kind = kHex0x;
        text = wordtext::hex4(v);
        value = v;
        return text;
    }
}

namespace {

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool isHexLetter(char16_t c)
{
    return c >= u'A' && c <= u'F';
}

bool isLowerHexLetter(char16_t c)
{
    return c >= u'a' && c <= u'f';
}

QString withoutBlanks(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (c.unicode() > u' ')
            out.append(c);
    return out;
}

} // namespace

CleanedNumber cleanTypedNumber(const QString& trimmed)
{
    CleanedNumber result;
    // First pass: only the characters of the three notations stay.
    QString text = trimmed;
    for (QChar& ch : text) {
        const char16_t c = ch.unicode();
        if (isLowerHexLetter(c)) {
            ch = QChar(c - u'a' + u'A'); // a case change is no correction
        } else if (!(isDigit(c) || isHexLetter(c) || c == u'#' || c == u'X' || c == u'x')) {
            ch = u' ';
            result.corrected = true;
        }
    }
    text = withoutBlanks(text);

    qsizetype digitsFrom = 0;
    if (text.size() >= 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
        result.kind = NumText::kHex0x;
        digitsFrom = 2;
    } else if (text.startsWith(u'#')) {
        result.kind = NumText::kHexHash;
        digitsFrom = 1;
    }
    // Second pass over the digits: a second "#", an "x" after the prefix and the letters of
    // a decimal number go.
    const bool hex = result.kind != NumText::kDecimal;
    for (qsizetype i = digitsFrom; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (!(isDigit(c) || (hex && isHexLetter(c)))) {
            text[i] = u' ';
            result.corrected = true;
        }
    }
    result.text = withoutBlanks(text);
    return result;
}

bool readCleanedNumber(const QString& text, int& value)
{
    QString digits = text;
    int base = 10;
    if (digits.startsWith(u'#')) {
        digits = digits.mid(1);
        base = 16;
    } else if (digits.size() >= 2 && digits[0] == u'0' &&
               (digits[1] == u'x' || digits[1] == u'X')) {
        digits = digits.mid(2);
        base = 16;
    }
    if (digits.isEmpty())
        return false;
    uint64_t n = 0;
    const uint64_t limit = base == 16 ? 0xFFFFFFFFull : 0x7FFFFFFFull;
    for (QChar ch : digits) {
        const char16_t c = ch.unicode();
        int d = 0;
        if (isDigit(c))
            d = c - u'0';
        else if (base == 16 && isHexLetter(c))
            d = c - u'A' + 10;
        else if (base == 16 && isLowerHexLetter(c))
            d = c - u'a' + 10;
        else
            return false;
        n = n * base + d;
        if (n > limit)
            return false;
    }
    value = static_cast<int>(static_cast<uint32_t>(n));
    return true;
}

QString notANumberText(const QString& text, bool english)
{
    // Shown for a bare prefix or a number beyond 32 bits; nothing is stored.
    return english ? u"\""_s + text + u"\" is no number that can be read.\nPlease try again."_s
                   : u"「"_s + text + u"」は数値に変換できません。\n再試行願います。"_s;
}
