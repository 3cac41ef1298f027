// Tests of linking programs: CALL and LAD resolve to the callee, unreferenced ones are warned.
#include "assembler/operands/address_fixture.h"

#include "machine/comet2.h"

using namespace Qt::StringLiterals;

namespace {

// Whole files through the address checks in the order of an assembly: the
// check pass over the programs (labels appearing program by program, load
// addresses not yet known), the placement, the unreferenced-program check,
// a first load, the link runs over all programs, the settling of LAD
// constants, and a second load.
class ProgramLinksTest : public AddressTest {
protected:
    // The view holds the machine the checks write to.
    ProgramLinksTest()
    {
        view.RenewMachine();
        machine = view.CurrentMachine();
    }

    static int programs() { return cs().GetPrgKazuInFile(); }

    void checkProgram(int p)
    {
        examine(p);
        if (encode) {
            // The operand slots filled afresh and every code line encoded, as
            // each run of the checks does before the address pass.
            cs().SplitOprnds(p);
            cs().OpCk(p);
        }
        EXPECT_EQ(cs().AdrCkByOpcode(p, &bd()), 0);
        EXPECT_EQ(cs().DetUnLinkedPrg(p), 0);
    }

    // Programs one after another from address 0, each as long as its lines' words.
    std::vector<int> place()
    {
        std::vector<int> loads;
        int next = 0;
        for (int p = 0; p < programs(); ++p) {
            loads.push_back(next);
            setLoad(p, next);
            for (int l = cs().GetStartLine(p); l <= cs().GetEndLine(p); ++l)
                next += cs().word_kazu[l];
        }
        return loads;
    }

    // Each line's words at its placed address.
    void load()
    {
        for (int p = 0; p < programs(); ++p) {
            for (int l = cs().GetStartLine(p); l < cs().GetEndLine(p); ++l) {
                const int a = pt().GetLineAbAdr(l);
                if (cs().word_kazu[l] >= 1)
                    machine->SetMryVal(a, cs().BinCode1[l]);
                if (cs().word_kazu[l] == 2)
                    machine->SetMryVal(a + 1, cs().BinCode2[l]);
            }
        }
    }

    std::vector<int> assemble()
    {
        for (int p = 0; p < programs(); ++p) {
            showLabelsUpTo(p);
            checkProgram(p);
        }
        const std::vector<int> loads = place();
        bd().CkUnreferencedPrg();
        load();
        for (int run = 0; run < programs(); ++run)
            for (int p = 0; p < programs(); ++p)
                checkProgram(p);
        EXPECT_EQ(cs().CkUndefAdrConstOfLAD(QString()), 0);
        load();
        return loads;
    }

    static std::vector<int> refCounts()
    {
        std::vector<int> counts;
        for (int p = 0; p < programs(); ++p)
            counts.push_back(bd().GetPrgRefKazu(p));
        return counts;
    }

    // The second word of line, in the table and in memory.
    void expectSecondWord(int line, int address)
    {
        SCOPED_TRACE("line " + std::to_string(line));
        EXPECT_EQ(cs().BinCode2[line], address);
        EXPECT_EQ(machine->GetMryVal(pt().GetLineAbAdr(line) + 1), address);
    }

    comet2* machine = nullptr;
    bool encode = false;
};

TEST_F(ProgramLinksTest, MainCallsSub1WhichCallsSub2)
{
    // MAIN lines 0-3 (4 words), SUB1 lines 4-7 (4 words), SUB2 lines 8-10.
    layOut({program(u"MAIN"_s, {{u" CALL SUB1"_s, 2}}), program(u"SUB1"_s, {{u" CALL SUB2"_s, 2}}),
            program(u"SUB2"_s, {})});
    const std::vector<int> loads = assemble();
    EXPECT_EQ(loads, (std::vector<int>{0, 4, 8}));
    expectSecondWord(1, 4);
    expectSecondWord(5, 8);
    for (const int count : refCounts())
        EXPECT_GT(count, 0);
    EXPECT_TRUE(bd().mslMsgLimited.isEmpty());
    EXPECT_EQ(bd().WarningKazu, 0);
    EXPECT_EQ(counters(), Counters{});
}

TEST_F(ProgramLinksTest, Sub2NamedByNothingIsWarnedAbout)
{
    layOut({program(u"MAIN"_s, {{u" CALL SUB1"_s, 2}}), program(u"SUB1"_s, {}),
            program(u"SUB2"_s, {{u" CALL SUB1"_s, 2}})});
    assemble();
    EXPECT_EQ(bd().mslMsgLimited,
              QStringList{u"Warning: line=8    SUB2: Unreferenced Program Name      The program "
                          u"SUB2 is not executed.  Because it is not called by any other running "
                          u"program."_s});
    EXPECT_EQ(bd().WarningKazu, 1);
    expectSecondWord(1, 4);
    // SUB2's own call still gets SUB1's address from its CALL check.
    EXPECT_EQ(cs().BinCode2[8], 4);
    EXPECT_EQ(counters(), Counters{});
}

TEST_F(ProgramLinksTest, TwoProgramsResolveCallAndLadToTheCallee)
{
    // MAIN lines 0-6 (1 + 2 + 2 + 2 + 1 + 1 words = 9), SUB at 9.
    layOut(
        {program(u"MAIN"_s, {{u" CALL SUB"_s, 2},
                             {u" LAD GR1,SUB"_s, 2},
                             {u" LAD GR2,BUF"_s, 2},
                             {u"BUF DS 1"_s, 1}}),
         program(u"SUB"_s, {{u" LAD GR1,MAIN"_s, 2}, {u" JUMP BACK"_s, 2}, {u"BACK NOP"_s, 1}})});
    const std::vector<int> loads = assemble();
    EXPECT_EQ(loads, (std::vector<int>{0, 9}));
    expectSecondWord(1, 9);
    expectSecondWord(2, 9);
    expectSecondWord(3, 7);
    expectSecondWord(8, 0);
    expectSecondWord(9, 14);
    EXPECT_GT(refCounts()[1], 0);
    EXPECT_TRUE(bd().mslMsgLimited.isEmpty());
    EXPECT_EQ(counters(), Counters{});
}

TEST_F(ProgramLinksTest, SixProgramsResolveEveryCallAndLad)
{
    // MAIN calls P1 and names P2 by LAD; P1 calls P3; P2 calls P4 and names
    // P5; P5 calls P1 back; P4 names MAIN. Every program is four or five
    // lines: START, its calls, RET, END.
    layOut({program(u"MAIN"_s, {{u" CALL P1"_s, 2}, {u" LAD GR1,P2"_s, 2}}),
            program(u"P1"_s, {{u" CALL P3"_s, 2}}),
            program(u"P2"_s, {{u" CALL P4"_s, 2}, {u" LAD GR2,P5"_s, 2}}), program(u"P3"_s, {}),
            program(u"P4"_s, {{u" LAD GR3,MAIN"_s, 2}}), program(u"P5"_s, {{u" CALL P1"_s, 2}})});
    const std::vector<int> loads = assemble();
    // Sizes 6, 4, 6, 2, 4, 4.
    ASSERT_EQ(loads, (std::vector<int>{0, 6, 10, 16, 18, 22}));
    struct Expected {
        int line;
        int address;
    };
    const Expected words[] = {
        {1, loads[1]},  // MAIN: CALL P1
        {2, loads[2]},  // MAIN: LAD GR1,P2
        {6, loads[3]},  // P1: CALL P3
        {10, loads[4]}, // P2: CALL P4
        {11, loads[5]}, // P2: LAD GR2,P5
        {18, loads[0]}, // P4: LAD GR3,MAIN
        {22, loads[1]}, // P5: CALL P1
    };
    for (const Expected& w : words)
        expectSecondWord(w.line, w.address);
    for (const int count : refCounts())
        EXPECT_GT(count, 0);
    EXPECT_TRUE(bd().mslMsgLimited.isEmpty());
    EXPECT_EQ(counters(), Counters{});
}

TEST_F(ProgramLinksTest, SixProgramsWithUnreferencedOnesWarnAboutEach)
{
    layOut({program(u"MAIN"_s, {{u" CALL P3"_s, 2}}), program(u"P1"_s, {}), program(u"P2"_s, {}),
            program(u"P3"_s, {}), program(u"P4"_s, {{u" CALL P3"_s, 2}}), program(u"P5"_s, {})});
    setEnglish(false);
    assemble();
    ASSERT_EQ(bd().mslMsgLimited.size(), 4);
    EXPECT_EQ(bd().mslMsgLimited[0],
              u"警告： 5 行目： プログラム P1 は実行されない。 P1 は、先頭プログラムを含む"
              u"「他の実行プログラム」から呼び出しがないので一度も実行されない。 "_s);
    EXPECT_TRUE(bd().mslMsgLimited[3].startsWith(u"警告： 18 行目： プログラム P5 "_s));
    EXPECT_EQ(bd().WarningKazu, 4);
    EXPECT_EQ(bd().ErrorKazu, 0);
}

TEST_F(ProgramLinksTest, EncodedLinesResolveThroughTheWholeCheckOrder)
{
    // The word counts and first words come from the dispatcher here. MAIN
    // lines 0-6 (1 + 2 + 2 + 2 + 1 + 1 = 9 words), SUB1 at 9 (lines 7-10,
    // 4 words), SUB2 at 13. The encoder cuts the comma before GR3, so SUB1's
    // call names SUB2 for the references between programs as well.
    encode = true;
    layOut({program(u"MAIN"_s, {{u" LAD GR1,SUB2"_s, 0},
                                {u" CALL SUB1"_s, 0},
                                {u" LD GR2,X,GR1"_s, 0},
                                {u"X NOP"_s, 0}}),
            program(u"SUB1"_s, {{u" CALL SUB2,GR3"_s, 0}}), program(u"SUB2"_s, {})});
    const std::vector<int> loads = assemble();
    EXPECT_EQ(loads, (std::vector<int>{0, 9, 13}));
    EXPECT_EQ(cs().BinCode1[1], 0x1210);
    expectSecondWord(1, 13);
    EXPECT_EQ(cs().BinCode1[2], 0x8000);
    expectSecondWord(2, 9);
    EXPECT_EQ(cs().BinCode1[3], 0x1021);
    expectSecondWord(3, 7);
    EXPECT_EQ(cs().BinCode1[8], 0x8003);
    expectSecondWord(8, 13);
    EXPECT_EQ(counters(), Counters{}) << cs().mslMsg.join(u'\n').toStdString();
    EXPECT_TRUE(bd().mslMsgLimited.isEmpty());
}

} // namespace
