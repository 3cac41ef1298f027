// Tests of finding the DC/DS area and walking its lines to their checks.
#include "assembler/encoders/dc_ds_fixture.h"

using namespace Qt::StringLiterals;

namespace {

// Adds nothing to the shared fixture; it only gives the def-line and area-walk tests their own
// name.
class DcDsAreaTest : public DcDsTest {};

struct DefLineCase {
    const char* name;
    QStringList rows; // lines 1 on; END follows
    int defLine;
};

const DefLineCase kDefCases[] = {
    {"no DC or DS: the END line", {u" NOP"_s, u" RET"_s}, 3},
    {"the first DC line", {u" NOP"_s, u"A DC 1"_s, u"B DS 2"_s}, 2},
    {"a DS named in a comment", {u" NOP ; DS area"_s, u"B DS 2"_s}, 1},
    {"three characters only: DCX counts", {u" NOP"_s, u"X DCX 1"_s}, 2},
    {"lower case never counts", {u" NOP"_s, u"X dc 1"_s, u"Y ds 1"_s}, 4},
    {"no blank before DC", {u" NOP ;DC"_s, u" RET"_s}, 3},
    {"rows ending in a blank and D", {u" NOP ; D"_s, u" NOP ;  D"_s, u" DS"_s}, 3},
    {"a row is read up to its NUL", {u" NOP"_s + QChar() + u" DC 1"_s, u" DC"_s + QChar()}, 2},
};

TEST_F(DcDsAreaTest, FindDefLineFromTheRawRows)
{
    for (const DefLineCase& c : kDefCases) {
        SCOPED_TRACE(c.name);
        // Fresh tables for each case keep one case's def line from being read by the next.
        resetTables();
        setProgram(c.rows, 0);
        EXPECT_EQ(cs().FindDefLine(0, &bd()), 0);
        // The found line must be stored on both objects, and they must agree.
        EXPECT_EQ(cs().GetDefLine(0), c.defLine);
        EXPECT_EQ(bd().GetDefLine(0), c.defLine);
    }
}

TEST_F(DcDsAreaTest, FindDefLineLooksAtTheStartLineAndAnEmptyProgram)
{
    setProgram({u" NOP"_s}, 0);
    // The START row is given a comment that holds " DC"; the def line then reads 0, the START
    // line.
    setRow(0, u"PRG START ; DC here"_s);
    cs().FindDefLine(0, &bd());
    EXPECT_EQ(cs().GetDefLine(0), 0);

    resetTables();
    setPrograms({{5, 5}});
    cs().FindDefLine(0, &bd());
    EXPECT_EQ(cs().GetDefLine(0), 5);
    EXPECT_EQ(bd().GetDefLine(0), 5);
}

struct WalkCase {
    const char* name;
    QStringList rows; // the area starts at line 1
    int result;
    int errors;
    QStringList english;
    QStringList japanese;
};

const WalkCase kWalkCases[] = {
    {"DC and DS lines are handed over", {u"A DC 1,2"_s, u"B\tDS\t3"_s, u" DS 1"_s}, 0, 0, {}, {}},
    {"DC without operand stops the walk",
     {u"A DC"_s, u"B DS 3,"_s},
     1,
     1,
     {u"Error: line=2"_s, u"    An operand(constant) is expected at the right side"_s,
      u"    of DC instruction."_s},
     {u"エラー： 2 行目： "_s, u"    DC 命令 の 右に オペランド(定数) の記述がない。"_s}},
    {"DS without operand stops the walk",
     {u"A DS"_s},
     1,
     1,
     {u"Error: line=2"_s, u"    An operand(decimal constant) is expected at the right"_s,
      u"    side of DS instruction."_s},
     {u"エラー： 2 行目： "_s, u"    DS 命令 の 右に オペランド（10 進定数）の記述がない。 "_s}},
    {"a line without DC or DS is reported and the walk goes on",
     {u"AB"_s, u"X DCX 1"_s, u"C DS 1"_s},
     0,
     2,
     {u"Error: line=2"_s, u"    Either DC or DS assembler instruction is expected."_s,
      u"Error: line=3"_s, u"    Either DC or DS assembler instruction is expected."_s},
     {u"エラー： 2 行目： "_s, u"    DC 又は DS の記述が必要。"_s, u"エラー： 3 行目： "_s,
      u"    DC 又は DS の記述が必要。"_s}},
    {"short, empty and blank-led lines pass", {u"A"_s, QString(), u" X"_s}, 0, 0, {}, {}},
};

TEST_F(DcDsAreaTest, CkDCDSWalksTheArea)
{
    for (const WalkCase& c : kWalkCases) {
        inBothLanguages(c.name, [&](bool english) {
            // The program is set inside the lambda because the language helper resets the tables
            // before each run.
            setProgram(c.rows, 1);
            EXPECT_EQ(cs().CkDCDS(0, &bd()), c.result);
            EXPECT_EQ(cs().ErrorKazu, c.errors);
            EXPECT_EQ(messages(), english ? c.english : c.japanese);
        });
    }
}

TEST_F(DcDsAreaTest, EachLineGoesToItsOwnCheckOnce)
{
    setProgram({u"A DC 1,2"_s, u"B\tDS\t3"_s, u"C DC ' DS '"_s}, 1);
    EXPECT_EQ(cs().CkDCDS(0, &bd()), 0);
    // Only the two DC lines make entries, 0 and 1; the DS line stores its operand by line number
    // instead.
    EXPECT_EQ(cs().DcKazu, 2);
    EXPECT_EQ(cs().DcLine[0], 1);
    EXPECT_EQ(cs().operand_dc[0][1], u"2"_s);
    EXPECT_EQ(cs().DsOprnd[2], u"3"_s);
    // The first blank-DC-blank decides: the string is the DC line's constant.
    EXPECT_EQ(cs().DcLine[1], 3);
    EXPECT_EQ(cs().operand_dc[1][0], u"' DS '"_s);
    EXPECT_TRUE(cs().DsOprnd[3].isEmpty());
}

TEST_F(DcDsAreaTest, AStoppingDcLineLeavesLaterLinesUnexamined)
{
    setProgram({u"A DC 1,,2"_s, u"B DS 5"_s}, 1);
    EXPECT_EQ(cs().CkDCDS(0, &bd()), 1);
    EXPECT_TRUE(cs().DsOprnd[2].isEmpty());
    EXPECT_EQ(cs().ErrorKazu, 1);
}

} // namespace
