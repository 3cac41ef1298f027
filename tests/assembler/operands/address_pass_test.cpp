// Tests of the address pass: code words, each instruction group's checks, macros and findings.
#include "assembler/operands/address_fixture.h"

using namespace Qt::StringLiterals;

namespace {

class AddressPassTest : public AddressTest {
protected:
    // One program MAIN at 100 of the given code lines, RET and END.
    void setUpMain(const std::vector<Src>& code)
    {
        std::vector<Src> lines{{u"MAIN START"_s, 1}};
        lines.insert(lines.end(), code.begin(), code.end());
        lines.push_back({u" RET"_s, 1});
        lines.push_back({u" END"_s, 0});
        // The tables are cleared before each layout, so a test can call this once per loop round
        // without keeping state from the round before.
        resetTables();
        layOut({{lines, 100}});
        examine(0);
        // What an earlier program left behind.
        cs().LiteMryIndex = 5;
        // Stale values that the pass must reset or overwrite; a BinCode2 entry still at -7
        // afterwards marks a line the pass never settled.
        cs().CodeWordKazu = 99;
        for (int l = 0; l < static_cast<int>(lines.size()); ++l)
            cs().BinCode2[l] = -7;
    }
};

// A program with only START and END: the code words are the START word alone, and the leftover
// LiteMryIndex of 5 goes back to 0.
TEST_F(AddressPassTest, StartAloneSetsTheCodeWordsAndCallsNothing)
{
    resetTables();
    layOut({{{{u"MAIN START"_s, 1}, {u" END"_s, 0}}, 100}});
    examine(0);
    cs().LiteMryIndex = 5;
    EXPECT_EQ(cs().AdrCkByOpcode(0, &bd()), 0);
    EXPECT_EQ(cs().CodeWordKazu, 1);
    EXPECT_EQ(cs().LiteMryIndex, 0);
    EXPECT_TRUE(cs().mslMsg.isEmpty());
}

TEST_F(AddressPassTest, CodeWordsEndBeforeTheDcDsArea)
{
    setUpMain({{u" LD GR1,X"_s, 2}, {u"X DC 5"_s, 1}, {u"Y DS 3"_s, 3}});
    EXPECT_EQ(cs().AdrCkByOpcode(0, &bd()), 0);
    EXPECT_EQ(cs().CodeWordKazu, 3);
    EXPECT_EQ(cs().BinCode2[1], 103);
}

TEST_F(AddressPassTest, EachInstructionGroupGetsItsChecksWithItsSlot)
{
    setUpMain({{u" LD GR1,GR2"_s, 1},
               {u" LD GR1,LOOP"_s, 2},
               {u" JUMP LOOP"_s, 2},
               {u" LAD GR1,LOOP"_s, 2},
               {u" CALL LOOP"_s, 2},
               {u" SVC #0002"_s, 2},
               {u"LOOP NOP"_s, 1}});
    EXPECT_EQ(cs().AdrCkByOpcode(0, &bd()), 0);
    // No DC or DS here, so every line's words count: 1 + 1 + 2 × 5 + 1 + 1 = 14.
    EXPECT_EQ(cs().CodeWordKazu, 14);
    // LOOP is line 7 at 100 + 12.
    EXPECT_EQ(cs().BinCode2[1], -7);
    for (const int l : {2, 3, 4, 5})
        EXPECT_EQ(cs().BinCode2[l], 112) << l;
    // SVC's number operand is written as its value, 2, not as an address.
    EXPECT_EQ(cs().BinCode2[6], 2);
    // LD and JUMP run the ladder and the same-program rule, LAD and CALL one check each.
    EXPECT_EQ(cs().RefKazu[7], 6);
    EXPECT_EQ(counters(), Counters{});
}

TEST_F(AddressPassTest, LadLabelOfAnotherProgramWaitsForTheLinkStep)
{
    resetTables();
    layOut({{{{u"MAIN START"_s, 1},
              {u" LAD GR1,INNER"_s, 2},
              {u" JUMP INNER"_s, 2},
              {u" RET"_s, 1},
              {u" END"_s, 0}},
             100},
            {{{u"SUB START"_s, 1}, {u"INNER NOP"_s, 1}, {u" RET"_s, 1}, {u" END"_s, 0}}, 200}});
    examine(0);
    EXPECT_EQ(cs().AdrCkByOpcode(0, &bd()), 0);
    // Only the jump is held to its own program.
    EXPECT_EQ(cs().ErrorKazu, 1);
    EXPECT_TRUE(cs().mslMsg[0].startsWith(u"Error: line=3: INNER"_s));
}

TEST_F(AddressPassTest, StartWithAnEntryBecomesAJump)
{
    resetTables();
    layOut({{{{u"MAIN START BEGIN"_s, 2},
              {u" NOP"_s, 1},
              {u"BEGIN NOP"_s, 1},
              {u" RET"_s, 1},
              {u" END"_s, 0}},
             100}});
    examine(0);
    EXPECT_EQ(cs().AdrCkByOpcode(0, &bd()), 0);
    EXPECT_EQ(cs().BinCode1[0], 0x6400);
    EXPECT_EQ(cs().BinCode2[0], 103);
}

TEST_F(AddressPassTest, MacroWordsFollowTheLineOrder)
{
    setUpMain({{u" RPOP"_s, 7},
               {u" RPUSH"_s, 14},
               {u" IN BUF,LEN"_s, 12},
               {u"BUF DS 2"_s, 2},
               {u"LEN DS 1"_s, 1}});
    // The operands as the dispatcher leaves them, without their commas.
    cs().Oprnd[3][1] = u"BUF"_s;
    cs().Oprnd[3][2] = u"LEN"_s;
    cs().MacroMryIndex = 0;
    EXPECT_EQ(cs().AdrCkByOpcode(0, &bd()), 0);
    // Each macro line adds its word count to the macro memory index in line order: 7 + 14 + 12 =
    // 33.
    EXPECT_EQ(cs().MacroMryIndex, 7 + 14 + 12);
    EXPECT_EQ(cs().GetMacroMryVal(0), 0x7170); // POP GR7 first
    EXPECT_EQ(cs().GetMacroMryVal(7), 0x7001); // then PUSH 0,GR1
    EXPECT_EQ(cs().CodeWordKazu, 1 + 7 + 14 + 12);
    EXPECT_EQ(counters(), Counters{});
}

TEST_F(AddressPassTest, LineWithoutOpcodeLosesItsWords)
{
    setUpMain({{u"EMPTY"_s, 3}, {u" LD GR1,LOOP"_s, 2}, {u"LOOP NOP"_s, 1}});
    EXPECT_EQ(cs().AdrCkByOpcode(0, &bd()), 0);
    // EMPTY has no opcode, so the pass sets its word count to 0 even though it was laid out with 3
    // words.
    EXPECT_EQ(cs().word_kazu[1], 0);
    // The code words were summed before the line lost its words.
    EXPECT_EQ(cs().CodeWordKazu, 8);
    // LOOP is addressed without EMPTY's words, 100 + 1 + 0 + 2 = 103, while the code-word total of
    // 1 + 3 + 2 + 1 + 1 = 8 still includes them.
    EXPECT_EQ(cs().BinCode2[2], 103);
}

TEST_F(AddressPassTest, UnknownPairOfOpcodeAndWordCountEndsThePass)
{
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Japanese");
        setEnglish(english);
        setUpMain({{u" LD GR1,LOOP"_s, 2},
                   {u" IN BUF,LEN"_s, 2},
                   {u" JUMP LOOP"_s, 2},
                   {u"LOOP NOP"_s, 1}});
        EXPECT_EQ(cs().AdrCkByOpcode(0, &bd()), 1);
        const QStringList expected =
            english ? QStringList{u"Error: line=3"_s, u"    IN is not an opcode of CASL2."_s,
                                  u"return 1 from AdrCkByOpcode."_s}
                    : QStringList{u"エラー： 3 行目： "_s, u"    IN に該当する命令がない。 "_s,
                                  u"return 1 from AdrCkByOpcode."_s};
        EXPECT_EQ(takeMessages(), expected);
        EXPECT_EQ(counters(), (Counters{1, 0, 0, 0}));
        EXPECT_EQ(cs().BinCode2[1], 107);
        EXPECT_EQ(cs().BinCode2[3], -7);
        // The code-word total of 9 is summed before any line is checked, so it still holds after
        // the early return.
        EXPECT_EQ(cs().CodeWordKazu, 9);
        EXPECT_EQ(cs().LiteMryIndex, 0);
    }
}

TEST_F(AddressPassTest, FindingsComeInLineOrderAndDoNotStopThePass)
{
    setUpMain(
        {{u" JUMP NOWHERE"_s, 2}, {u" LD GR1,#12"_s, 2}, {u" JUMP LOOP"_s, 2}, {u"LOOP NOP"_s, 1}});
    EXPECT_EQ(cs().AdrCkByOpcode(0, &bd()), 0);
    const QStringList m = cs().mslMsg;
    const qsizetype first = m.indexOf(u"Error: line=2: NOWHERE    Undefined address constant:"_s);
    const qsizetype second = m.indexOf(u"Error: line=3: #12"_s);
    EXPECT_GE(first, 0);
    EXPECT_GT(second, first);
    EXPECT_EQ(cs().BinCode2[3], 107);
    EXPECT_EQ(cs().ErrorKazu, 3);
}

} // namespace
