// Tests of the program table: duplicate names, records, resets and word copies.
#include "asm_tables_fixture.h"

using namespace Qt::StringLiterals;

namespace {

// Helpers on top of the shared table fixture.
class PrgTableTest : public AsmTablesTest {
protected:
    // Name p goes to program p, so the list's order is the programs' order in the file.
    void setNames(const QStringList& names)
    {
        for (int p = 0; p < names.size(); ++p)
            pt().SetPrgName(p, names[p]);
    }
};

struct PrgDoubleNameCase {
    const char* name;
    bool english;
    QStringList lines;
};

TEST_F(PrgTableTest, CkPrgNameDoubleReportsTheFirstPairAsAnErrorOfTheChecker)
{
    const PrgDoubleNameCase cases[] = {
        {"English",
         true,
         {u"Error: line=1: Program Nr.1: MAIN"_s,
          u"Error: line=11: Program Nr.3: MAIN   Dupulication of program name! "_s,
          u"    Each of them must be unique in a file."_s}},
        {"Japanese",
         false,
         {u"エラー： 1 行目： 1 番目のプログラム名： MAIN"_s,
          u"エラー： 11 行目： 3 番目のプログラム名： MAIN   プログラム名の重複  "_s}},
    };
    for (const PrgDoubleNameCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetTables();
        pt().mslMsg.clear();
        setEnglish(c.english);
        setPrograms({{0, 5}, {6, 9}, {10, 14}, {15, 18}});
        setNames({u"MAIN"_s, u"SUB"_s, u"MAIN"_s, u"SUB"_s});
        // The error is counted on the source checker, not on the program table, whose own count
        // stays 0.
        EXPECT_EQ(pt().CkPrgNameDouble(), 1);
        EXPECT_EQ(pt().mslMsg, c.lines);
        EXPECT_EQ(cs().ErrorKazu, 1);
        EXPECT_EQ(pt().ErrorKazu, 0);
    }
    // The messages are emptied so the last case's lines do not stay in the table after the test.
    pt().mslMsg.clear();
}

// Two empty names are taken for a duplicate pair, so the check fails with three message lines.
// Three distinct names pass with no message.
TEST_F(PrgTableTest, CkPrgNameDoubleTakesTwoEmptyNamesForEqual)
{
    setPrograms({{0, 5}, {6, 9}, {10, 14}});
    setNames({u"MAIN"_s, QString(), QString()});
    EXPECT_EQ(pt().CkPrgNameDouble(), 1);
    EXPECT_EQ(pt().mslMsg.size(), 3);
    pt().mslMsg.clear();

    setNames({u"MAIN"_s, u"SUB"_s, u"SUB2"_s});
    EXPECT_EQ(pt().CkPrgNameDouble(), 0);
    EXPECT_TRUE(pt().mslMsg.isEmpty());
}

// An index outside the file's programs lands on record 0. -1 is written last, so record 0 holds
// MAIN, while record 5 stays empty.
TEST_F(PrgTableTest, SetPrgNameOutsideTheFileWritesRecordZero)
{
    setPrograms({{0, 5}, {6, 9}});
    pt().SetPrgName(1, u"SUB"_s);
    pt().SetPrgName(5, u"OTHER"_s);
    pt().SetPrgName(-1, u"MAIN"_s);
    EXPECT_EQ(pt().Record(0).PrgNameH, u"MAIN"_s);
    EXPECT_EQ(pt().Record(1).PrgNameH, u"SUB"_s);
    EXPECT_TRUE(pt().Record(5).PrgNameH.isEmpty());
}

// After a reset only program 0 stays in use, with InUse 1 whatever it held. Line addresses read 0,
// including at 350.
TEST_F(PrgTableTest, ResetKeepsProgramZeroInUse)
{
    pt().Record(0).InUse = 5;
    pt().Record(1).InUse = 2;
    pt().SetLineAbAdr(40, 3);
    pt().ResetPrgTable();
    EXPECT_EQ(pt().Record(0).InUse, 1);
    EXPECT_EQ(pt().Record(1).InUse, 0);
    EXPECT_EQ(pt().GetLineAbAdr(3), 0);
    EXPECT_EQ(pt().GetLineAbAdr(350), 0);
}

// There are 7000 data words; i & 0xFFFF keeps 16 bits, and every i below 65536 keeps its value, so
// the last word reads back as 6999. A copy for program 20, outside the two, returns 0.
TEST_F(PrgTableTest, WordCopiesHoldEveryWordOfTheProgram)
{
    setPrograms({{0, 5}, {6, 9}});
    // More data words than memory holds: all are copied and read back.
    const int dcWords = 7000;
    for (int i = 0; i < dcWords; ++i)
        cs().SetDcMryVal(i, i & 0xFFFF);
    cs().DcWordKazu = dcWords;
    for (int i = 0; i < 250; ++i)
        cs().SetLiteMryVal(i, 0x100 + i);
    cs().LiteWordKazu = 250;
    pt().CopyDcMryVal(1);
    pt().CopyLiteMryVal(1);
    EXPECT_EQ(pt().GetDcMryVal(dcWords - 1, 1), dcWords - 1);
    EXPECT_EQ(pt().GetLiteMryVal(249, 1), 0x100 + 249);
    EXPECT_EQ(pt().CopyDcMryVal(20), 0);
}

// Each pair is an (index, program) read outside what was copied: a negative index, index 2 past
// program 1's two words, and programs 6, 2 and -3. Every such read gives program 0's first word,
// 0x1234 or 0x4321.
TEST_F(PrgTableTest, OutOfRangeReadsOfTheCopiesYieldTheFirstWordOfProgramZero)
{
    setPrograms({{0, 5}, {6, 9}});
    cs().SetDcMryVal(0, 0x1234);
    cs().SetDcMryVal(1, 0x5678);
    cs().DcWordKazu = 2;
    cs().SetLiteMryVal(0, 0x4321);
    cs().LiteWordKazu = 1;
    pt().CopyDcMryVal(0);
    pt().CopyDcMryVal(1);
    pt().CopyLiteMryVal(0);
    const std::pair<int, int> outside[] = {{-1, 0}, {2, 1}, {0, 6}, {0, 2}, {0, -3}};
    for (const auto& [i, p] : outside) {
        EXPECT_EQ(pt().GetDcMryVal(i, p), 0x1234) << i << "," << p;
        EXPECT_EQ(pt().GetLiteMryVal(i, p), 0x4321) << i << "," << p;
    }
    EXPECT_EQ(pt().GetDcMryVal(1, 1), 0x5678);
}

} // namespace
