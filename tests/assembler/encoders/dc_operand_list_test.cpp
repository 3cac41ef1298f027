// Tests of splitting DC operand lists into entries, their findings and the table's limit.
#include "assembler/encoders/dc_ds_fixture.h"

using namespace Qt::StringLiterals;

namespace {

// Adds helpers for splitting the operand of a single DC row and reading back its constants.
class DcOperandListTest : public DcDsTest {
protected:
    // The DC line is line 1; its operand starts right after "L DC ".
    static int split(const QString& operand)
    {
        // "L DC " is five characters long, so the operand starts at index 5, which is the value
        // passed to SetOperandDc.
        setRow(1, u"L DC "_s + operand);
        return cs().SetOperandDc(0, 1, 5, &bd());
    }

    // Reads entry e's constants up to its first empty slot, or up to the slot count when no slot
    // is empty.
    static QStringList constantsOf(int e)
    {
        QStringList list;
        for (int k = 0; k < CorrectScode::kDcConstSlots && !cs().operand_dc[e][k].isEmpty(); ++k)
            list << cs().operand_dc[e][k];
        return list;
    }
};

// The field "rowAfter" is the row as the split leaves it. The field "recorded" says whether an
// entry was made for the row.
struct SplitCase {
    const char* name;
    QString operand;
    QString rowAfter;
    int result;
    bool recorded;
    QStringList constants;
    int errors;
    int notes;
};

// Accepted splits rewrite the row, for example "+ 5,- 5" into "+5,-5". Refused splits leave it as
// it was. "'AB'C,5" counts one error yet is still recorded, with "'AB'C" as one constant. "5, 'A
// B'" is refused, because once the blank after the comma is folded, the blank inside the string is
// read as a gap between constants. "# 12" draws two errors: one for the blank after #, then the
// gap.
const SplitCase kSplitCases[] = {
    {"plain list", u"1,2,3"_s, u"L DC 1,2,3"_s, 0, true, {u"1"_s, u"2"_s, u"3"_s}, 0, 0},
    {"strings keep their apostrophes and inner commas",
     u"'It''s','A,B'"_s,
     u"L DC 'It''s','A,B'"_s,
     0,
     true,
     {u"'It''s'"_s, u"'A,B'"_s},
     0,
     0},
    {"text after a closing apostrophe stays in the constant",
     u"'AB'C,5"_s,
     u"L DC 'AB'C,5"_s,
     1,
     true,
     {u"'AB'C"_s, u"5"_s},
     1,
     0},
    {"signs are closed up", u"+ 5,- 5"_s, u"L DC +5,-5"_s, 0, true, {u"+5"_s, u"-5"_s}, 0, 0},
    {"blanks around commas are folded",
     u"1 , 2, 3 ,4"_s,
     u"L DC 1,2,3,4"_s,
     0,
     true,
     {u"1"_s, u"2"_s, u"3"_s, u"4"_s},
     0,
     0},
    {"a last comma costs a note", u"1,2,"_s, u"L DC 1,2"_s, 0, true, {u"1"_s, u"2"_s}, 0, 1},
    {"a trailing blank is dropped", u"1 "_s, u"L DC 1"_s, 0, true, {u"1"_s}, 0, 0},
    {"a lone blank gives an entry without constants", u" "_s, u"L DC "_s, 0, true, {}, 0, 0},
    {"a string right after a comma may hold a blank",
     u"5,'A B'"_s,
     u"L DC 5,'A B'"_s,
     0,
     true,
     {u"5"_s, u"'A B'"_s},
     0,
     0},
    {"after a folded comma the string is plain text",
     u"5, 'A B'"_s,
     u"L DC 5, 'A B'"_s,
     1,
     false,
     {},
     1,
     0},
    {"two commas", u"1,,2"_s, u"L DC 1,,2"_s, 1, false, {}, 1, 0},
    {"comma, blank, comma", u"1, ,2"_s, u"L DC 1, ,2"_s, 1, false, {}, 1, 0},
    {"a leading comma is two commas", u",5"_s, u"L DC ,5"_s, 1, false, {}, 1, 0},
    {"a leading comma and a blank", u", 5"_s, u"L DC , 5"_s, 1, false, {}, 1, 0},
    {"a lone comma", u","_s, u"L DC ,"_s, 1, false, {}, 1, 0},
    {"a blank before two commas is two commas", u"5 ,,6"_s, u"L DC 5 ,,6"_s, 1, false, {}, 1, 0},
    {"a blank between constants", u"1 2"_s, u"L DC 1 2"_s, 1, false, {}, 1, 0},
    {"a blank after # and then the gap", u"# 12"_s, u"L DC # 12"_s, 1, false, {}, 2, 0},
};

TEST_F(DcOperandListTest, RewritesSplitsAndRecordsTheEntry)
{
    for (const SplitCase& c : kSplitCases) {
        SCOPED_TRACE(c.name);
        resetTables();
        setProgram({u"L DC"_s});
        // Entry 0's line is set to -1, so a refused split can be seen to leave it untouched.
        cs().DcLine[0] = -1;
        EXPECT_EQ(split(c.operand), c.result);
        EXPECT_EQ(row(1), c.rowAfter);
        EXPECT_EQ(cs().ErrorKazu, c.errors);
        EXPECT_EQ(cs().NoteKazu, c.notes);
        if (c.recorded) {
            EXPECT_EQ(cs().DcKazu, 1);
            EXPECT_EQ(cs().DcLine[0], 1);
            // The slot after the last entry holds -1 as its end mark.
            EXPECT_EQ(cs().DcLine[1], -1);
            // The entry's line number is reported as line plus one, the same as in the messages.
            EXPECT_EQ(cs().GetDcEntryLineNr(0), 2);
            EXPECT_EQ(constantsOf(0), c.constants);
        } else {
            EXPECT_EQ(cs().DcKazu, 0);
            EXPECT_EQ(cs().DcLine[0], -1);
        }
    }
}

struct RewriteMessageCase {
    const char* name;
    QString operand;
    QStringList english;
    QStringList japanese;
};

// Builds the report for a gap between constants, quoting the text found after the blank.
QStringList gapLines(const QString& rest, bool english)
{
    if (english)
        return {u"Error: line=2: "_s + rest,
                u"    "_s + rest + u": Is this a constant or a comment?"_s,
                u"    You should clarify your intention."_s,
                u"    If "_s + rest +
                    u" is a constant, a comma is needed at the left side of the constant."_s,
                u"    If this is a comment, a semicolon is needed before the comment."_s,
                u"    Each of the multiple operands of DC instruction should be separated by a "
                u"comma."_s,
                u"    Example:  LABEL DC 22, 55, 'abc', 88 ; Comments 1A7EC03A"_s};
    return {u"エラー： 2 行目： :  "_s + rest + u" が定数ならば、"_s,
            u"    定数の前にコンマが必要です。 定数でないならばセミコロン；を記述して"_s,
            u"    明示的に注釈にすること。（推奨） "_s,
            u"    定数 DC 命令の複数のオペランドはコンマで区切る。"_s,
            u"    例： LABEL DC 22, 55, 'abc', 88 ; コメント 1A7EC04B"_s};
}

// Doubled commas are errors, while a trailing comma only draws a note. The "# 12" case gives the
// hex report followed by the gap report for "12".
const RewriteMessageCase kMessageCases[] = {
    {"two commas",
     u"1,,2"_s,
     {u"Error: line=2"_s, u"    * Duplication of cmomma! "_s},
     {u"エラー： 2 行目： "_s, u"    *コンマの連続\u3000"_s}},
    {"comma, blank, comma",
     u"1, ,2"_s,
     {u"Error: line=2"_s, u"    ** Duplication of comma! "_s},
     {u"エラー： 2 行目： "_s, u"    **コンマの連続 "_s}},
    {"last comma",
     u"1,2,"_s,
     {u"NOTE: line=2: L DC 1,2,"_s,
      u"    The last comma is of no use because there is not any constant description "_s,
      u"    at the right side of the comma."_s},
     {u"注意： 2 行目： L DC 1,2,"_s,
      u"    コンマは不要： コンマの右に 定数 がないのだからコンマは不要！ "_s}},
    {"gap", u"1 2"_s, gapLines(u"2"_s, true), gapLines(u"2"_s, false)},
    {"blank after #, then the gap", u"# 12"_s,
     QStringList{u"Error: line=2: L DC # 12"_s,
                 u"    A hexadecimal number must be written in 4 digits in CASL2."_s,
                 u"    (Spec. of CASL2: 2.3 (4))"_s,
                 u"    A space is found just after #. The # is a prefix of hexadecimal number in "
                 u"CASL2."_s,
                 u"    Remove off the space at the right side of the #."_s} +
         gapLines(u"12"_s, true),
     QStringList{u"エラー： 2 行目： :  L DC # 12"_s,
                 u"    １６進数を表す記号 # の直後に空白がある。"_s,
                 u"    # と１６進数数字の間にある空白を取り除くこと。"_s} +
         gapLines(u"12"_s, false)},
};

TEST_F(DcOperandListTest, RewritingFindingsInBothLanguages)
{
    for (const RewriteMessageCase& c : kMessageCases) {
        inBothLanguages(c.name, [&](bool english) {
            setProgram({u"L DC"_s});
            split(c.operand);
            EXPECT_EQ(messages(), english ? c.english : c.japanese);
        });
    }
}

TEST_F(DcOperandListTest, AHundredConstantsFitAndOneMoreIsRefused)
{
    // Joins n copies of "1" with commas, giving n constants.
    const auto ones = [](int n) { return QStringList(n, u"1"_s).join(u','); };
    setProgram({u"L DC"_s});
    EXPECT_EQ(split(ones(100)), 0);
    EXPECT_EQ(constantsOf(0).size(), 100);
    EXPECT_EQ(cs().DcKazu, 1);

    inBothLanguages("", [&](bool english) {
        setProgram({u"L DC"_s});
        cs().DcLine[0] = -1;
        // A 101st constant refuses the whole line: no entry is made, the entry's line stays -1,
        // and one error is counted.
        EXPECT_EQ(split(ones(101)), 1);
        EXPECT_EQ(cs().DcKazu, 0);
        EXPECT_EQ(cs().DcLine[0], -1);
        EXPECT_EQ(cs().ErrorKazu, 1);
        EXPECT_EQ(
            messages(),
            english
                ? (QStringList{u"Error: line=2"_s,
                               u"    There are too many operands followed by the DC assembler "
                               u"instruction."_s,
                               u"    The number of the operands of DC instruction is limited "_s,
                               u"    to 100 in this assembler."_s,
                               u"    One character string constant is counted as one operand. "
                               u"(Spec. of CASL2 Vorkenta)"_s})
                : (QStringList{
                      u"エラー： 2 行目： "_s,
                      u"    DC アセンブラ命令のオペランドの個数が多すぎる。 このアセンブラでは "_s,
                      u"    100 個までに制限されている。 "_s,
                      u"    ただし、ここでは、一つの文字列を 1 個と数える。（独自仕様） "_s}));
    });
}

TEST_F(DcOperandListTest, EntriesFollowTheLinesAndStopAtTheTable)
{
    QStringList rows;
    // Sixty-two DC rows, each with a single constant equal to its index, so the entry holding a
    // given row can be checked.
    for (int i = 0; i < 62; ++i)
        rows << u"L DC "_s + QString::number(i);
    setProgram(rows);
    for (int line = 1; line <= 62; ++line)
        EXPECT_EQ(cs().SetOperandDc(0, line, 5, &bd()), 0) << line;
    // Sixty entries, the end mark after them; lines past the table are not recorded.
    EXPECT_EQ(cs().DcKazu, CorrectScode::kDcEntryMax);
    EXPECT_EQ(cs().DcLine[59], 60);
    EXPECT_EQ(cs().DcLine[60], -1);
    EXPECT_EQ(cs().operand_dc[59][0], u"59"_s);
    EXPECT_EQ(cs().GetDcLine(61), 60);
    EXPECT_TRUE(cs().operand_dc[60][0].isEmpty());
    EXPECT_TRUE(messages().isEmpty());
}

} // namespace
