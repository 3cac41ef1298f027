// Tests of the language helpers: numbers, date stamps, file name parts, templates and constants.
#include "foundation/lang_flag.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The result is the first run of digits: a sign is skipped, leading zeros vanish and "12a34" stops
// at 12. No digits, an empty text or a run too long for an int all give 1.
TEST(LangFlag, GetFirstNumber)
{
    struct Case {
        const char16_t* text;
        int expected;
    };
    const Case cases[] = {
        {u"Error: line=12: Label", 12},
        {u"エラー： 7 行目： ラベル", 7},
        {u"no digits here", 1},
        {u"", 1},
        {u"-5", 5},
        {u"#0010", 10},
        {u"12a34", 12},
        {u"x99999999999999", 1}, // does not fit an int
    };
    for (const Case& c : cases)
        EXPECT_EQ(LangFlag::GetFirstNumber(QString::fromUtf16(c.text)), c.expected)
            << QString::fromUtf16(c.text).toStdString();
}

// Any language value but 0 gives the ISO-like order without padding. 0 gives the Japanese form,
// and an empty suffix still leaves the trailing space.
TEST(LangFlag, DateTimeStampWithoutLeadingZeros)
{
    LangFlag lang;
    const QDateTime at(QDate(2024, 3, 5), QTime(9, 7, 2));
    lang.SetLang(1);
    EXPECT_EQ(lang.DateTimeStamp(u"X"_s, at), u"2024-3-5  9:7:2 X"_s);
    lang.SetLang(7); // any value but 0 is English
    EXPECT_EQ(lang.DateTimeStamp(QString(), at), u"2024-3-5  9:7:2 "_s);
    lang.SetLang(0);
    EXPECT_EQ(lang.DateTimeStamp(u"X"_s, at), u"2024年 3月 5日  9時7分2秒 X"_s);
}

// FileNameOnly keeps what follows the last slash, so a trailing slash gives an empty string.
// PathFromCurrentDir drops the cwd prefix but keeps its slash, and a path outside cwd gives an
// empty string.
TEST(LangFlag, FileNameParts)
{
    EXPECT_EQ(LangFlag::FileNameOnly(u"/home/a/SRC/x.txt"_s), u"x.txt"_s);
    EXPECT_EQ(LangFlag::FileNameOnly(u"plain.txt"_s), u"plain.txt"_s);
    EXPECT_EQ(LangFlag::FileNameOnly(u"/home/a/"_s), QString());
    EXPECT_EQ(LangFlag::FileNameOnly(QString()), QString());

    const QString cwd = u"/home/a"_s;
    EXPECT_EQ(LangFlag::PathFromCurrentDir(u"/home/a/SRC/x.txt"_s, cwd), u"/SRC/x.txt"_s);
    EXPECT_EQ(LangFlag::PathFromCurrentDir(u"/mnt/b/x.txt"_s, cwd), QString());
    EXPECT_EQ(LangFlag::PathFromCurrentDir(QString(), cwd), QString());
}

// The return value counts calls from 0, and calls 0, 3 and 6 add the 8-line comment block (21
// lines instead of 13). The second argument does not change the text. A fresh LangFlag writes the
// block in Japanese on its first call.
TEST(LangFlag, NewTemplateTextAddsTheCommentBlockOnEveryThirdCall)
{
    LangFlag lang;
    lang.SetLang(1);
    QStringList lines = {u"old text"_s};
    for (int call = 0; call < 7; ++call) {
        EXPECT_EQ(lang.NewTemplateText(lines, u"ignored"_s), call);
        const bool withComments = call % 3 == 0;
        ASSERT_EQ(lines.size(), withComments ? 21 : 13) << call;
        EXPECT_EQ(lines[0], u"MAIN\tSTART"_s);
        EXPECT_EQ(lines[1], u"\tLAD GR1,0"_s);
        EXPECT_EQ(lines[12], u";--------------"_s);
        if (withComments) {
            EXPECT_EQ(lines[13], u"; Type your source code in lowercase. "_s);
            EXPECT_EQ(lines[20], u";-----------------------"_s);
        }
    }
    LangFlag japanese;
    japanese.NewTemplateText(lines);
    EXPECT_EQ(lines[13], u"; 小文字でタイピングをする便利な方法があります。"_s);
}

// Tab stops are counted on positions in the input, not the output. In "\tLD\tGR1" with width 7,
// the first tab at 0 gives 7 spaces, and the second tab at input position 3 gives 4 spaces, up to
// 7. The tab at 9 in "123456789\tX" gives 5 spaces, up to 14.
TEST(LangFlag, TabToSpaceCountsTheTextAsGiven)
{
    struct Case {
        const char16_t* text;
        int width;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"LD GR1", 7, u"LD GR1"},
        {u"\tLD\tGR1", 7, u"       LD    GR1"},
        {u"1234567\tX", 7, u"1234567       X"},
        {u"123456789\tX", 7, u"123456789     X"},
        {u"\tA", 0, u" A"},  // widths below 1 count as 1
        {u"\tA", -3, u" A"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LangFlag::TabToSpace(QString::fromUtf16(c.text), c.width),
                  QString::fromUtf16(c.expected))
            << c.width;
}

// The result is the index just past the closing quote, and a doubled quote counts as one quote
// inside the constant. An unclosed constant gives the line's length, as "'AB" and "'''" show.
TEST(StrConv, ScanQuotedConst)
{
    struct Case {
        const char16_t* line;
        int start;
        int expected;
    };
    const Case cases[] = {
        {u"'AB'", 0, 4},
        {u"'A''B'", 0, 6},
        {u"'AB", 0, 3},
        {u"\tDC\t'A ,B'", 4, 10},
        {u"'''", 0, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrConv::ScanQuotedConst(c.line, c.start), c.expected)
            << QString::fromUtf16(c.line).toStdString();
}

// IsBlank accepts the ideographic space U+3000 but IsTabOrSpace does not. TrimRightBlank writes a
// terminating 0 in place and returns the new length, which is 0 for an all-blank or empty buffer.
TEST(StrConv, BlankTestsAndTrim)
{
    EXPECT_TRUE(StrConv::IsBlank(u'\u3000'));
    EXPECT_FALSE(StrConv::IsTabOrSpace(u'\u3000'));
    EXPECT_TRUE(StrConv::IsTabOrSpace(u'\t'));

    char16_t blanks[] = u" \t\u3000 ";
    EXPECT_EQ(StrConv::TrimRightBlank(blanks), 0);
    EXPECT_EQ(blanks[0], 0);

    char16_t line[] = u"\tRET \u3000";
    EXPECT_EQ(StrConv::TrimRightBlank(line), 4);
    EXPECT_EQ(QString::fromUtf16(line), u"\tRET"_s);

    char16_t empty[] = u"";
    EXPECT_EQ(StrConv::TrimRightBlank(empty), 0);
}

} // namespace
