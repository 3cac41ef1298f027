// Tests of the warning about programs that no other program references.
#include "assembler/operands/address_fixture.h"

using namespace Qt::StringLiterals;

namespace {

class ProgramReferencesTest : public AddressTest {
protected:
    // The references of every program, in file order, as the check pass follows them.
    static void followReferences()
    {
        for (int p = 0; p < cs().GetPrgKazuInFile(); ++p) {
            examine(p);
            EXPECT_EQ(cs().DetUnLinkedPrg(p), 0);
        }
    }

    static std::vector<int> refCounts()
    {
        std::vector<int> counts;
        for (int p = 0; p < bd().PrgKazuInFile; ++p)
            counts.push_back(bd().GetPrgRefKazu(p));
        return counts;
    }
};

TEST_F(ProgramReferencesTest, OneProgramIsNeverWarnedAbout)
{
    layOut({program(u"MAIN"_s, {}, 0)});
    EXPECT_EQ(bd().CkUnreferencedPrg(), 0);
    EXPECT_EQ(bd().GetPrgRefKazu(0), 1);
    EXPECT_TRUE(bd().mslMsgLimited.isEmpty());
    EXPECT_EQ(bd().WarningKazu, 0);
}

TEST_F(ProgramReferencesTest, ChainOfCallsReachesEveryProgram)
{
    // MAIN lines 0-3, SUB1 lines 4-7, SUB2 lines 8-10.
    layOut({program(u"MAIN"_s, {{u" CALL SUB1"_s, 2}}, 0),
            program(u"SUB1"_s, {{u" CALL SUB2"_s, 2}}, 4), program(u"SUB2"_s, {}, 8)});
    followReferences();
    EXPECT_EQ(refCounts(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(cs().BinCode2[1], 4);
    EXPECT_EQ(cs().BinCode2[5], 8);
    EXPECT_EQ(cs().RefKazu[4], 1);
    EXPECT_EQ(cs().RefKazu[8], 1);
    EXPECT_EQ(bd().CkUnreferencedPrg(), 0);
    EXPECT_TRUE(bd().mslMsgLimited.isEmpty());
    EXPECT_EQ(bd().WarningKazu, 0);
}

TEST_F(ProgramReferencesTest, ProgramNamedOnlyByAnUnreferencedOneIsWarnedAbout)
{
    // SUB2 calls SUB1, but nothing names SUB2: its CALL is never followed.
    layOut({program(u"MAIN"_s, {{u" CALL SUB1"_s, 2}}, 0), program(u"SUB1"_s, {}, 4),
            program(u"SUB2"_s, {{u" CALL SUB1"_s, 2}}, 7)});
    cs().BinCode2[9] = -7;
    followReferences();
    EXPECT_EQ(refCounts(), (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(cs().BinCode2[9], -7);
    EXPECT_EQ(cs().RefKazu[4], 1);

    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Japanese");
        bd().SetEnglishFlag(english ? 1 : 0);
        bd().mslMsgLimited.clear();
        bd().WarningKazu = 0;
        EXPECT_EQ(bd().CkUnreferencedPrg(), 0);
        const QString expected =
            english ? u"Warning: line=8    SUB2: Unreferenced Program Name      The program SUB2 "
                      u"is not executed.  Because it is not called by any other running program."_s
                    : u"警告： 8 行目： プログラム SUB2 は実行されない。 SUB2 は、先頭プログラムを"
                      u"含む「他の実行プログラム」から呼び出しがないので一度も実行されない。 "_s;
        EXPECT_EQ(bd().mslMsgLimited, QStringList{expected});
        EXPECT_EQ(bd().WarningKazu, 1);
        EXPECT_EQ(bd().ErrorKazu, 0);
        EXPECT_TRUE(bd().mslMsg.isEmpty());
    }
}

TEST_F(ProgramReferencesTest, LaterReferenceStillCountsAnEarlierProgram)
{
    // MAIN names B, B names A (after A's turn), A names C: only C is warned about.
    layOut({program(u"MAIN"_s, {{u" CALL B"_s, 2}}, 0), program(u"A"_s, {{u" CALL C"_s, 2}}, 4),
            program(u"B"_s, {{u" CALL A"_s, 2}}, 8), program(u"C"_s, {}, 12)});
    followReferences();
    EXPECT_EQ(refCounts(), (std::vector<int>{1, 1, 1, 0}));
    bd().CkUnreferencedPrg();
    ASSERT_EQ(bd().mslMsgLimited.size(), 1);
    EXPECT_TRUE(bd().mslMsgLimited[0].contains(u"The program C is"_s));
}

TEST_F(ProgramReferencesTest, OnlyAWholeFirstOperandInCodeLinesNamesAProgram)
{
    // Line 1 keeps its comma, line 2 names SUB1 as a second operand, line 4 is
    // in the DC area; line 3 names MAIN, which program 0 can't name itself.
    layOut({program(u"MAIN"_s,
                    {{u" CALL SUB1,GR2"_s, 2},
                     {u" LAD GR1,SUB1"_s, 2},
                     {u" JUMP MAIN"_s, 2},
                     {u"X DC SUB1"_s, 1}},
                    100),
            program(u"SUB1"_s, {{u" CALL MAIN"_s, 2}}, 200)});
    for (const int l : {1, 2, 3, 4, 8})
        cs().BinCode2[l] = -7;
    followReferences();
    EXPECT_EQ(refCounts(), (std::vector<int>{1, 0}));
    for (const int l : {1, 2, 3, 4, 8})
        EXPECT_EQ(cs().BinCode2[l], -7) << l;

    // Once named, SUB1's CALL MAIN counts MAIN and gets its load address.
    cs().Oprnd[1][1] = u"SUB1"_s;
    followReferences();
    EXPECT_EQ(refCounts(), (std::vector<int>{3, 1}));
    EXPECT_EQ(cs().BinCode2[1], 200);
    EXPECT_EQ(cs().BinCode2[8], 100);
    EXPECT_EQ(cs().RefKazu[0], 1);
}

TEST_F(ProgramReferencesTest, EveryUnreferencedProgramIsCountedInTheLimitedList)
{
    layOut({program(u"MAIN"_s, {}, 0), program(u"P1"_s, {}, 3), program(u"P2"_s, {}, 6),
            program(u"P3"_s, {}, 9), program(u"P4"_s, {}, 12), program(u"P5"_s, {}, 15)});
    followReferences();
    bd().CkUnreferencedPrg();
    EXPECT_EQ(bd().WarningKazu, 5);
    ASSERT_EQ(bd().mslMsgLimited.size(), 5);
    EXPECT_TRUE(bd().mslMsgLimited[0].startsWith(u"Warning: line=4    P1:"_s));
    EXPECT_TRUE(bd().mslMsgLimited[4].startsWith(u"Warning: line=16    P5:"_s));
}

TEST_F(ProgramReferencesTest, UnreferencedCheckWithoutProgramsOnlyNotesTheCount)
{
    EXPECT_EQ(bd().CkUnreferencedPrg(), 0);
    EXPECT_TRUE(bd().mslMsgLimited.isEmpty());
    EXPECT_EQ(bd().mslMsg,
              QStringList{u"Prg Error:  (PrgKazuInFile < 1) TBasicData::GetPrgKazuInFile()."_s});
}

} // namespace
