// Tests of the number text record: its notations, formatting and reading 32-bit values.
#include "settings/num_text.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Checks NumText, a record of a number's text, value and notation. The tests cover its starting
// state, Format writing a value as decimal, #-hex or 0x-hex, and readCleanedNumber reading such a
// text into a 32-bit int. Format with a known notation only returns text, while an unknown
// notation rewrites the record itself.
TEST(NumText, StartsAsDecimalZero)
{
    const NumText record;
    EXPECT_EQ(record.text, u"0"_s);
    EXPECT_EQ(record.value, 0);
    EXPECT_EQ(record.kind, NumText::kDecimal);
}

TEST(NumText, FormatWritesTheValueInTheNotationAsked)
{
    struct Case {
        int value;
        int kind;
        const char16_t* text;
    };
    // Hex is padded to at least four digits and wider values keep all of theirs, so 65536 is
    // #10000 and -1 is shown as its 32-bit pattern #FFFFFFFF.
    const Case cases[] = {
        {43981, NumText::kHexHash, u"#ABCD"},  {5, NumText::kHex0x, u"0x0005"},
        {-3, NumText::kDecimal, u"-3"},        {255, NumText::kHexHash, u"#00FF"},
        {65535, NumText::kHex0x, u"0xFFFF"},   {65536, NumText::kHexHash, u"#10000"},
        {-1, NumText::kHexHash, u"#FFFFFFFF"},
    };
    for (const Case& c : cases) {
        NumText record;
        EXPECT_EQ(record.Format(c.value, c.kind), QString::fromUtf16(c.text)) << c.value;
        // A known kind leaves the record as it was.
        EXPECT_EQ(record.kind, NumText::kDecimal);
        EXPECT_EQ(record.text, u"0"_s);
    }
}

TEST(NumText, FormatOfAnUnknownKindTurnsTheRecordIntoBareDigits)
{
    NumText record;
    // Kind 7 gives four hex digits with no prefix, and stores them, the value 10 and the kind
    // kHex0x into the record.
    EXPECT_EQ(record.Format(10, 7), u"000A"_s);
    EXPECT_EQ(record.kind, NumText::kHex0x);
    EXPECT_EQ(record.value, 10);
    EXPECT_EQ(record.text, u"000A"_s);
}

TEST(NumText, ReadsCleanedTextsWithin32Bits)
{
    struct Case {
        const char16_t* text;
        bool ok;
        int value;
    };
    // A prefix alone fails, and 0123 reads as decimal 123. Decimal stops at 2147483647, while hex
    // up to eight digits is taken as a 32-bit pattern, so 0xFFFFFFFF is -1. Leading zeros do not
    // count towards the limit, so #0000000012 reads as 18.
    const Case cases[] = {
        {u"0x", false, 0},          {u"#", false, 0},          {u"0X1F", true, 31},
        {u"#1A2B", true, 6699},     {u"0123", true, 123},      {u"2147483647", true, 2147483647},
        {u"2147483648", false, 0},  {u"0xFFFFFFFF", true, -1}, {u"0x100000000", false, 0},
        {u"#0000000012", true, 18},
    };
    for (const Case& c : cases) {
        // 777 shows that a failed read leaves the output untouched.
        int value = 777;
        EXPECT_EQ(readCleanedNumber(QString::fromUtf16(c.text), value), c.ok)
            << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(value, c.ok ? c.value : 777) << QString::fromUtf16(c.text).toStdString();
    }
}

} // namespace
