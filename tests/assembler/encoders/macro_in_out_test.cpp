#include "assembler/checks/line_checks_fixture.h"

using namespace Qt::StringLiterals;

namespace {

class MacroInOutTest : public LineChecksTest {};

struct CommaCase {
    const char* name;
    QString first;
    QString second;
    QString third;
    QString firstAfter;
    QString secondAfter;
    QString thirdAfter;
    QStringList english;
    QStringList japanese;
    Counters counters;
};

TEST_F(MacroInOutTest, CkMacroInOutTakesTheCommasAndCountsTwelveWords)
{
    const CommaCase cases[] = {
        {"comma after operand 1",
         u"BUF,"_s,
         u"LEN"_s,
         QString(),
         u"BUF"_s,
         u"LEN"_s,
         QString(),
         {},
         {},
         {}},
        {"blank and comma after operand 1",
         u"BUF ,"_s,
         u"LEN"_s,
         QString(),
         u"BUF"_s,
         u"LEN"_s,
         QString(),
         {},
         {},
         {}},
        {"blank instead of the comma",
         u"BUF"_s,
         u"LEN"_s,
         QString(),
         u"BUF"_s,
         u"LEN"_s,
         QString(),
         {u"Error: line=4"_s, u"    A comma is expected at the right side of the 1st operand."_s},
         {u"エラー： 4 行目： "_s, u"    マクロ命令の１番目のオペランドの右にコンマが必要です。"_s},
         {1, 0, 0, 0}},
        {"nothing at all",
         QString(),
         QString(),
         QString(),
         QString(),
         QString(),
         QString(),
         {u"Error: line=4"_s, u"    A comma is expected at the right side of the 1st operand."_s},
         {u"エラー： 4 行目： "_s, u"    マクロ命令の１番目のオペランドの右にコンマが必要です。"_s},
         {1, 0, 0, 0}},
        {"comma after operand 2 is a warning",
         u"BUF,"_s,
         u"LEN,"_s,
         u"X"_s,
         u"BUF"_s,
         u"LEN"_s,
         u"X"_s,
         {u"Warning: line=4"_s, u"    A comma at the right of the 2nd operand is of no use."_s,
          u"    It should be deleted."_s},
         {u"警告： 4 行目： "_s, u"    二つ目のオペランドの右のコンマは不要。空白が適当。 "_s},
         {0, 1, 0, 0}},
        {"a blank after operand 2 empties slot 3",
         u"BUF,"_s,
         u"LEN "_s,
         u"REST"_s,
         u"BUF"_s,
         u"LEN"_s,
         QString(),
         {},
         {},
         {}},
        {"only one trailing character of each kind goes",
         u"BUF,,"_s,
         u"LEN ,"_s,
         u"REST"_s,
         u"BUF,"_s,
         u"LEN"_s,
         QString(),
         {u"Warning: line=4"_s, u"    A comma at the right of the 2nd operand is of no use."_s,
          u"    It should be deleted."_s},
         {u"警告： 4 行目： "_s, u"    二つ目のオペランドの右のコンマは不要。空白が適当。 "_s},
         {0, 1, 0, 0}},
    };
    for (const CommaCase& c : cases) {
        for (bool english : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (english ? " (English)" : " (Japanese)"));
            resetTables();
            setEnglish(english);
            setLine(3, u"IN"_s, {c.first, c.second, c.third});
            EXPECT_EQ(cs().CkMacroInOut(3), 0);
            EXPECT_EQ(cs().word_kazu[3], 12);
            EXPECT_EQ(cs().Oprnd[3][1], c.firstAfter);
            EXPECT_EQ(cs().Oprnd[3][2], c.secondAfter);
            EXPECT_EQ(cs().Oprnd[3][3], c.thirdAfter);
            EXPECT_EQ(takeMessages(), english ? c.english : c.japanese);
            EXPECT_EQ(counters(), c.counters);
        }
    }
}

} // namespace
