// Tests of the RPUSH and RPOP macros and the words they add.
#include "assembler/checks/line_checks_fixture.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Every test gets its own copy of the macro buffer and tables from LineChecksTest, so the indexes
// below are counted from where each test puts them.
class MacroWordsTest : public LineChecksTest {
protected:
    // Reads `count` consecutive words from the macro buffer, starting at index `from`; for
    // example, macroWords(3, 14) reads indexes 3 to 16.
    static std::vector<int> macroWords(int from, int count)
    {
        std::vector<int> words;
        for (int i = from; i < from + count; ++i)
            words.push_back(cs().GetMacroMryVal(i));
        return words;
    }
};

// RPUSH adds fourteen words: seven pairs, each a 0x700n word followed by 0, with n running from 1
// to 7.
const std::vector<int> kRpush = {0x7001, 0,      0x7002, 0,      0x7003, 0,      0x7004,
                                 0,      0x7005, 0,      0x7006, 0,      0x7007, 0};
// RPOP adds seven one-word entries, falling from 0x7170 to 0x7110 in steps of 0x10.
const std::vector<int> kRpop = {0x7170, 0x7160, 0x7150, 0x7140, 0x7130, 0x7120, 0x7110};

struct MacroRCase {
    const char* name;
    QString opcode;
    QString operand;
    int words;
    bool slotsEmptied;
    int errors;
};

TEST_F(MacroWordsTest, CkMacroRCountsItsWordsWithOrWithoutAnOperandError)
{
    const MacroRCase cases[] = {
        {"RPUSH alone", u"RPUSH"_s, QString(), 14, true, 0},
        {"RPOP alone", u"RPOP"_s, QString(), 7, true, 0},
        {"RPUSH with an operand", u"RPUSH"_s, u"GR1"_s, 14, false, 1},
        {"RPOP with an operand", u"RPOP"_s, u"X"_s, 7, false, 1},
    };
    for (const MacroRCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Tables and counters are reset for each case, so one case's error count cannot leak into
        // the next.
        resetTables();
        setLine(2, c.opcode, {c.operand, u"B"_s, u"C"_s});
        // CkMacroR returns 0 even when it refuses the operand; only the counters and messages show
        // the error.
        EXPECT_EQ(cs().CkMacroR(2), 0);
        EXPECT_EQ(cs().word_kazu[2], c.words);
        // Slots 1 to 3 are emptied, and OprndKazu set to 0, only when there is no operand; with an
        // error, all three slots stay and OprndKazu is 3.
        EXPECT_EQ(cs().Oprnd[2][1].isEmpty() && cs().Oprnd[2][2].isEmpty() &&
                      cs().Oprnd[2][3].isEmpty(),
                  c.slotsEmptied);
        EXPECT_EQ(cs().OprndKazu[2], c.slotsEmptied ? 0 : 3);
        EXPECT_EQ(counters().errors, c.errors);
        EXPECT_EQ(cs().mslMsg.isEmpty(), c.errors == 0);
    }
}

TEST_F(MacroWordsTest, RpushThenRpopAppendTwentyOneWordsInOrder)
{
    cs().SetMacroMryIndex(3);
    EXPECT_EQ(cs().RpushToMry(), 0);
    EXPECT_EQ(cs().RpopToMry(), 0);
    // The index ends past both macros: 3 + 14 + 7 = 24.
    EXPECT_EQ(cs().GetMacroMryIndex(), 3 + 21);
    EXPECT_EQ(macroWords(3, 14), kRpush);
    // The RPOP words begin right after the RPUSH block, at 3 + 14 = 17.
    EXPECT_EQ(macroWords(17, 7), kRpop);
    EXPECT_TRUE(cs().mslMsg.isEmpty());
}

TEST_F(MacroWordsTest, TheMacroBufferGrowsPastItsStartSize)
{
    // 238 words, more than the buffer held at the start.
    for (int i = 0; i < 17; ++i)
        cs().RpushToMry();
    EXPECT_EQ(cs().GetMacroMryIndex(), 17 * 14);
    // The last of the seventeen RPUSH blocks starts at 16 * 14 = 224, and it must match even after
    // the buffer has grown.
    EXPECT_EQ(macroWords(16 * 14, 14), kRpush);
}

} // namespace
