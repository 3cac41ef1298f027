// Tests of the check that an address constant names a label of its own program.
#include "assembler/operands/address_fixture.h"

using namespace Qt::StringLiterals;

namespace {

// MAIN at 100: LOOP on line 2. SUB at 200: the line under test on line 7
// (line number 8 in the texts), INNER on line 8, SAME on lines 3 and 9.
class SameProgramTest : public AddressTest {
protected:
    // Lays out the same two programs for every case, MAIN at 100 and SUB at 200, with the line
    // under test as SUB's second line taking two words. With laterLabelsShown false, labels are
    // shown only up to program 0, so SUB's own labels are hidden from the check.
    void setUpFile(const QString& testLine, bool laterLabelsShown = true)
    {
        // Each call starts from reset tables, so the reference and error counts a loop case
        // compares belong to that case alone.
        resetTables();
        layOut({{{{u"MAIN START"_s, 1},
                  {u" RET"_s, 1},
                  {u"LOOP NOP"_s, 1},
                  {u"SAME NOP"_s, 1},
                  {u" RET"_s, 1},
                  {u" END"_s, 0}},
                 100},
                {{{u"SUB START"_s, 1},
                  {testLine, 2},
                  {u"INNER NOP"_s, 1},
                  {u"SAME NOP"_s, 1},
                  {u" RET"_s, 1},
                  {u" END"_s, 0}},
                 200}});
        examine(1);
        if (!laterLabelsShown)
            showLabelsUpTo(0);
        cs().BinCode2[7] = -7;
    }

    // The two checks the address pass runs for a jump: the ladder, then this rule.
    static int runJump()
    {
        cs().AdrCkGeneOp(7, 1, &bd());
        return cs().CkAdrConstSamePrg(1, 7, 1, &bd());
    }
};

struct SameCase {
    const char* name;
    QString op;
    int result;
    int bin2;
    int errors;
    std::vector<std::pair<int, int>> refs; // line, LabelRefKazu
};

TEST_F(SameProgramTest, OutcomesTogetherWithTheLadder)
{
    const SameCase cases[] = {
        {"label of the own program is counted twice", u"INNER"_s, 0, 203, 0, {{8, 2}}},
        {"own label after an equal label of an earlier program",
         u"SAME"_s,
         0,
         204,
         0,
         {{3, 1}, {9, 1}}},
        {"label only in another program", u"LOOP"_s, -1, 200, 1, {{2, 1}}},
        {"name of another program found as its START label", u"MAIN"_s, -1, 200, 1, {{0, 1}}},
        {"name of the own program", u"SUB"_s, 0, 200, 0, {{6, 2}}},
        {"undefined label", u"NOWHERE"_s, -1, -7, 2, {}},
        {"label-like constant of nine characters", u"ABCDEFGHI"_s, -1, -7, 2, {}},
        {"hexadecimal constant is left alone", u"#0010"_s, 0, 16, 0, {}},
        {"decimal constant is left alone", u"12"_s, 0, 12, 0, {}},
    };
    // Every case lays out the file afresh, so one case's counts and words do not carry into the
    // next.
    for (const SameCase& c : cases) {
        SCOPED_TRACE(c.name);
        setUpFile(u" JUMP "_s + c.op);
        EXPECT_EQ(runJump(), c.result);
        EXPECT_EQ(cs().BinCode2[7], c.bin2);
        EXPECT_EQ(cs().ErrorKazu, c.errors);
        // Only the listed lines are compared; other lines' counts are not checked.
        for (const auto& [line, count] : c.refs)
            EXPECT_EQ(cs().RefKazu[line], count) << "line " << line;
    }
}

TEST_F(SameProgramTest, NameOfAnotherProgramKeepsTheCountsTheLadderRaised)
{
    // From MAIN's side in the first run SUB has no labels: the name table resolves it.
    resetTables();
    layOut({{{{u"MAIN START"_s, 1}, {u" LD GR1,SUB"_s, 2}, {u" RET"_s, 1}, {u" END"_s, 0}}, 100},
            {{{u"SUB START"_s, 1}, {u" RET"_s, 1}, {u" END"_s, 0}}, 200}});
    examine(0);
    showLabelsUpTo(0);
    cs().AdrCkGeneOp(1, 2, &bd());
    EXPECT_EQ(cs().CkAdrConstSamePrg(0, 1, 2, &bd()), -1);
    EXPECT_EQ(cs().ErrorKazu, 1);
    EXPECT_EQ(cs().BinCode2[1], 200);
    EXPECT_EQ(cs().RefKazu[4], 1);
    EXPECT_EQ(pt().Record(1).InUse, 1);
    EXPECT_EQ(bd().GetPrgRefKazu(1), 1);
}

// The same undefined label runs through the rule twice, first with English texts and then with
// Japanese ones; the counters compared at the end cover both runs.
TEST_F(SameProgramTest, FindingTextsInBothLanguages)
{
    setUpFile(u" JUMP LOOP"_s);
    cs().CkAdrConstSamePrg(1, 7, 1, &bd());
    EXPECT_EQ(takeMessages(),
              (QStringList{u"Error: line=8: LOOP    Undefined address constant:"_s,
                           u"    The address constant LOOP does not match any label inside the "
                           u"program."_s,
                           u"    Labels outside the program can not be used as an address "
                           u"constant."_s,
                           u"    Program names outside the program can not be used as an address "
                           u"constant."_s,
                           u"Note: Each of the CALL and LAD instructions can specify any program "
                           u"name outside the program as an address constant."_s}));
    // The second run differs only in language, so any change in the texts comes from the language
    // switch.
    setEnglish(false);
    cs().CkAdrConstSamePrg(1, 7, 1, &bd());
    EXPECT_EQ(
        takeMessages(),
        (QStringList{u"エラー： 8 行目： LOOP    アドレス定数 LOOP と一致するラベル又はプログラム名"
                     u"が存在しない。"_s,
                     u"    アドレス定数として使えるのは、同じプログラムの中のラベルに限る。"_s,
                     u"    外部のプログラム名はアドレス定数として使えない。"_s,
                     u"ただし、CALL 命令 と LAD 命令 は、外部のプログラム名をアドレス定数と"
                     u"して指定できる。"_s}));
    EXPECT_EQ(counters(), (Counters{2, 0, 0, 0}));
}

// None of these operands, an empty one included, has the form of a label here (lower case, a
// literal, signed and hexadecimal numbers). The rule returns 0, writes no word and adds no
// message.
TEST_F(SameProgramTest, NonLabelConstantsAreNotLookedAt)
{
    for (const QString& op : {u"#0010"_s, u"12"_s, u"=5"_s, u"-1"_s, u"loop"_s, QString()}) {
        SCOPED_TRACE(op.toStdString());
        setUpFile(u" JUMP "_s + op);
        // Operand 1 is set directly so the rule reads exactly op, whatever the layout made of the
        // line.
        cs().Oprnd[7][1] = op;
        EXPECT_EQ(cs().CkAdrConstSamePrg(1, 7, 1, &bd()), 0);
        EXPECT_EQ(cs().BinCode2[7], -7);
        EXPECT_TRUE(cs().mslMsg.isEmpty());
    }
}

} // namespace
