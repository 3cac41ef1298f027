// Tests of encoding instructions that take no operand, and of refusing an operand for them.
#include "assembler/encoders/encoder_fixture.h"

using namespace Qt::StringLiterals;

namespace {

using NoOperandEncoder = int (CorrectScode::*)(int);

// Pairs a member pointer to one encoder with the words that encoder should leave on the line.
struct NoOperandCase {
    const char* name;
    NoOperandEncoder encoder;
    LineWords words;
};

// The first LineWords value is BinCode1 and the third is word_kazu; END leaves both at 0, while
// NOP and RET take one word each.
const NoOperandCase kAccepted[] = {
    {"NOP", &CorrectScode::nop1, {0x0000, 0, 1, 0}},
    {"RET", &CorrectScode::ret1, {0x8100, 0, 1, 0}},
    // END occupies no word.
    {"END", &CorrectScode::end1, {0, 0, 0, 0}},
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const NoOperandCase& c, std::ostream* os)
{
    *os << c.name;
}

class NoOperandTest : public EncoderTest, public ::testing::WithParamInterface<NoOperandCase> {};

TEST_P(NoOperandTest, WithoutOperandWritesTheWordsAndEmptiesTheSlots)
{
    const NoOperandCase& c = GetParam();
    setLine(3, QString(), u"X"_s);
    // Nonzero words, counts and slots are preset, so passing proves the encoder overwrites them
    // and does not just leave the fixture's zeros.
    cs().BinCode1[3] = 0x1234;
    cs().BinCode2[3] = 7;
    cs().word_kazu[3] = 2;
    cs().OprndKazu[3] = 2;
    // Slots 2 and 3 are emptied without being looked at.
    cs().Oprnd[3][2] = u"Y"_s;
    cs().Oprnd[3][3] = u"Z"_s;
    // Each encoder is called through its member pointer, so one body covers NOP, RET and END.
    EXPECT_EQ((cs().*c.encoder)(3), 0);
    EXPECT_EQ(wordsOf(3), c.words);
    EXPECT_TRUE(cs().Oprnd[3][2].isEmpty());
    EXPECT_TRUE(cs().Oprnd[3][3].isEmpty());
    EXPECT_TRUE(cs().mslMsg.isEmpty());
    // None of the four message counters move on an accepted line.
    EXPECT_EQ(counts(), (MsgCounts{0, 0, 0, 0}));
}

TEST_P(NoOperandTest, AnOperandIsAnErrorAndLeavesTheLineAlone)
{
    const NoOperandCase& c = GetParam();
    setLine(4, QString(), u"X"_s, {u"X"_s});
    cs().BinCode1[4] = 0x1234;
    cs().word_kazu[4] = 2;
    // A refused operand returns 1 and writes no word: BinCode1 and word_kazu keep the values set
    // just above.
    EXPECT_EQ((cs().*c.encoder)(4), 1);
    EXPECT_EQ(wordsOf(4), (LineWords{0x1234, 0, 2, 0}));
    EXPECT_EQ(cs().Oprnd[4][1], u"X"_s);
    // The first counter counts errors.
    EXPECT_EQ(counts(), (MsgCounts{1, 0, 0, 0}));
}

// The name generator uses each case's name, so the instances show as NOP, RET and END.
INSTANTIATE_TEST_SUITE_P(Encoders, NoOperandTest, ::testing::ValuesIn(kAccepted),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EncoderTest, OperandOfAnOperandLessInstructionIsExplainedInEnglish)
{
    setLine(9, QString(), u"END"_s, {u"X"_s});
    // The error cites line=10 for index 9, because messages number lines from 1.
    cs().end1(9);
    EXPECT_EQ(
        messages(),
        (QStringList{
            u"Error: line=10: X"_s, u"    X : Is this a comment?"_s,
            u"    (NOP, RPUSH, RPOP, RET, END): Each of these instructions needs no operand."_s,
            u"    When you write a comment, more than one space and a semicolon are expected"_s,
            u"    between the instruction code and the comment."_s,
            u"    (Spec. of CASL2: 2.1 (4) Table column 3)"_s}));
}

TEST_F(EncoderTest, OperandOfAnOperandLessInstructionIsExplainedInJapanese)
{
    setEnglish(false);
    setLine(0, QString(), u"NOP"_s, {u"XYZ"_s});
    // CkOpNoOperand judges the operand text it is handed, here slot 1, and returns 1 when that
    // text is not empty.
    EXPECT_EQ(cs().CkOpNoOperand(0, cs().Oprnd[0][1]), 1);
    EXPECT_EQ(
        messages(),
        (QStringList{u"エラー： 1 行目： XYZ"_s,
                     u"    オペランドをとらない命令（NOP, RPUSH, RPOP, RET, END）の右の"_s,
                     u"    コメントの前には\u3000必ず ひとつ以上の空白とセミコロン； が必要。"_s,
                     u"    CASL2 の仕様２．１の（４）表の３行目"_s}));
    EXPECT_EQ(counts(), (MsgCounts{1, 0, 0, 0}));
}

TEST_F(EncoderTest, FullWidthOperandOfAnOperandLessInstructionAddsTheNoteAfterTheError)
{
    setLine(2, QString(), u"RET"_s, {u"Ａ"_s});
    EXPECT_EQ(cs().ret1(2), 1);
    const QStringList m = messages();
    // A full-width operand gives the six-row error block first, so the note is the seventh row,
    // index 6.
    ASSERT_GE(m.size(), 7);
    EXPECT_EQ(m[0], u"Error: line=3: Ａ"_s);
    EXPECT_EQ(m[6], u"NOTE: line=3:  'Ａ' "_s);
    // One error and one note are counted; the third counter holds the note.
    EXPECT_EQ(counts(), (MsgCounts{1, 0, 1, 0}));
}

TEST_F(EncoderTest, EmptyOperandTextPassesTheOperandLessRuleSilently)
{
    setLine(1, QString(), u"NOP"_s, {u"X"_s});
    // Only the text handed in decides.
    EXPECT_EQ(cs().CkOpNoOperand(1, QString()), 0);
    EXPECT_TRUE(cs().mslMsg.isEmpty());
    EXPECT_EQ(cs().Oprnd[1][1], u"X"_s);
}

} // namespace
