// The number scan behind the 32-bit readers: blanks, sign, base prefix, digits, clamping.
#include "platform/number_reader.h"

namespace {

// Letters count from 10 in either case; 99 lies above every base up to 36, so any other character
// ends the digits.
int digitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'z')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'Z')
        return u - u'A' + 10;
    return 99;
}

// Only space and tab through carriage return (0x09 to 0x0D) are skipped, as in the C locale; other
// Unicode blanks end the scan before any digit.
bool isCSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || (u >= 0x09 && u <= 0x0D);
}

struct Scan {
    bool negative = false;
    bool any = false;
    bool overflow = false; // magnitude beyond 32 bits
    uint64_t magnitude = 0;
    int end = 0;
};

Scan scan(const QString& text, int base)
{
    Scan s;
    const int n = text.size();
    int i = 0;
    while (i < n && isCSpace(text[i]))
        ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        s.negative = text[i] == u'-';
        ++i;
    }
    // "0x" counts as a prefix only when a hexadecimal digit follows it.
    const bool hexPrefix = i + 2 < n && text[i] == u'0' &&
                           (text[i + 1] == u'x' || text[i + 1] == u'X') &&
                           digitValue(text[i + 2]) < 16;
    // With base 0, "0x1F" reads as 31 and "012" as octal 10, while "0x" with no hex digit after it
    // reads only its "0", in base 8.
    if (base == 0)
        base = hexPrefix ? 16 : (i < n && text[i] == u'0') ? 8 : 10;
    if (base == 16 && hexPrefix)
        i += 2;
    if (base < 2 || base > 36)
        return s;
    for (; i < n; ++i) {
        const int d = digitValue(text[i]);
        if (d >= base)
            break;
        s.any = true;
        // Past 32 bits the magnitude stops growing, so it never wraps 64 bits, yet the remaining
        // digits are still taken and end lands after them.
        if (!s.overflow) {
            s.magnitude = s.magnitude * base + d;
            if (s.magnitude > 0xFFFFFFFFull)
                s.overflow = true;
        }
    }
    s.end = s.any ? i : 0;
    return s;
}

} // namespace

int32_t strToLong32(const QString& text, int base, int* end)
{
    const Scan s = scan(text, base);
    if (end)
        *end = s.end;
    if (!s.any)
        return 0;
    // 0x80000000 is still allowed because -2147483648 is INT32_MIN itself; the negation goes
    // through 64 bits so that it cannot overflow.
    if (s.negative) {
        if (s.overflow || s.magnitude > 0x80000000ull)
            return INT32_MIN;
        return static_cast<int32_t>(-static_cast<int64_t>(s.magnitude));
    }
    if (s.overflow || s.magnitude > 0x7FFFFFFFull)
        return INT32_MAX;
    return static_cast<int32_t>(s.magnitude);
}

uint32_t strToULong32(const QString& text, int base, int* end)
{
    const Scan s = scan(text, base);
    if (end)
        *end = s.end;
    if (!s.any)
        return 0;
    if (s.overflow)
        return 0xFFFFFFFFu;
    const uint32_t v = static_cast<uint32_t>(s.magnitude);
    // Negation wraps modulo 2^32: "-1" gives 0u - 1, which is 0xFFFFFFFF.
    return s.negative ? static_cast<uint32_t>(0u - v) : v;
}
