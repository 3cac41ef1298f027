// Tests of reading signed and unsigned numbers from text.
#include "platform/number_reader.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One reading: the text, the base asked for, the value expected and the index where reading stops.
struct LongCase {
    const char16_t* text;
    int base;
    int32_t value;
    int end;
};

TEST(NumberReader, SignedReadsLikeTheCLibrary)
{
    // Base 0 chooses by prefix: "0x1F" is hex and gives 31, "010" is octal and gives 8, and
    // anything else is decimal.
    const LongCase cases[] = {
        {u"123", 0, 123, 3},
        {u"  -42xyz", 0, -42, 5},
        {u"0x1F", 0, 31, 4},
        {u"0X1f", 16, 31, 4},
        {u"010", 0, 8, 3},
        {u"09", 0, 0, 1},        // 9 is no octal digit
        {u"0x", 0, 0, 1},        // the x is not read without a digit after it
        {u"abc", 0, 0, 0},
        {u"", 0, 0, 0},
        {u"+7", 10, 7, 2},
        {u"2147483648", 0, INT32_MAX, 10},
        {u"-2147483649", 0, INT32_MIN, 11},
        {u"-2147483648", 0, INT32_MIN, 11},
        {u"99999999999999999999999", 0, INT32_MAX, 23},
        {u"ff", 16, 255, 2},
        {u"\t 12", 0, 12, 4},
    };
    for (const LongCase& c : cases) {
        // end starts at -1, so a call that never sets it fails the check.
        int end = -1;
        EXPECT_EQ(strToLong32(QString::fromUtf16(c.text), c.base, &end), c.value)
            << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(end, c.end) << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(NumberReader, UnsignedWrapsNegativesAndClampsOverflow)
{
    EXPECT_EQ(strToULong32(u"0xFFFFFFFF"_s, 0), 0xFFFFFFFFu);
    // A value too large for 32 bits clamps to 0xFFFFFFFF, and "-1" wraps to that same value.
    EXPECT_EQ(strToULong32(u"0x100000000"_s, 0), 0xFFFFFFFFu);
    EXPECT_EQ(strToULong32(u"-1"_s, 0), 0xFFFFFFFFu);
    EXPECT_EQ(strToULong32(u"4000000000"_s, 10), 4000000000u);
    int end = -1;
    // Reading stops at the g, so end is 4 and only 0x12 is taken.
    EXPECT_EQ(strToULong32(u"0x12g"_s, 0, &end), 0x12u);
    EXPECT_EQ(end, 4);
}

} // namespace
