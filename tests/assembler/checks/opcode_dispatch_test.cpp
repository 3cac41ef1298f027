// Tests of handing each line to the checks of its opcode, up to END and around the DC/DS area.
#include "assembler/encoders/encoder_fixture.h"

using namespace Qt::StringLiterals;

namespace {

// Adds to EncoderTest a way to set the single program's rows and the row where its DC/DS area
// begins.
class OpCkTest : public EncoderTest {
protected:
    // One program from `start` to `end` whose DC/DS area begins at `def`.
    void program(int start, int def, int end)
    {
        setPrograms({{start, end}});
        // DefLine[0] is the first DC/DS row of program 0. Tests with no DC/DS rows set it to the
        // END row.
        cs().DefLine[0] = def;
    }
};

TEST_F(OpCkTest, DcDsAreaIsLeftToItsOwnChecks)
{
    // Rows 2 and 3 are code, rows 4 and 5 are DC and DS, and row 6 is END. NOP and RET get one
    // word each, 0x0000 and 0x8100, while the DC row stays all zero and no message is written.
    program(1, 4, 6);
    setLine(2, u"A"_s, u"NOP"_s);
    setLine(3, QString(), u"RET"_s);
    setLine(4, u"D"_s, u"DC"_s, {u"1"_s});
    setLine(5, QString(), u"DS"_s, {u"2"_s});
    setLine(6, QString(), u"END"_s);
    cs().word_kazu[6] = 9;
    cs().OpCk(0);
    EXPECT_TRUE(cs().mslMsg.isEmpty()) << qPrintable(cs().mslMsg.join(u'\n'));
    EXPECT_EQ(wordsOf(2), (LineWords{0x0000, 0, 1, 0}));
    EXPECT_EQ(wordsOf(3), (LineWords{0x8100, 0, 1, 0}));
    EXPECT_EQ(wordsOf(4), (LineWords{0, 0, 0, 0}));
    EXPECT_EQ(wordsOf(6), (LineWords{0, 0, 0, 0}));
    EXPECT_EQ(counts(), (MsgCounts{0, 0, 0, 0}));
}

TEST_F(OpCkTest, ProgramWithoutDcDsDispatchesEveryLineUpToEnd)
{
    // def equals end, so there is no DC/DS area and END on row 2 is dispatched too; its operand X
    // raises the single error.
    program(0, 2, 2);
    setLine(0, QString(), u"NOP"_s);
    setLine(1, QString(), u"NOP"_s);
    setLine(2, QString(), u"END"_s, {u"X"_s});
    cs().OpCk(0);
    EXPECT_EQ(cs().word_kazu[1], 1);
    // END was dispatched: its operand is refused.
    EXPECT_EQ(counts(), (MsgCounts{1, 0, 0, 0}));
}

TEST_F(OpCkTest, EmptyLineGetsNoWordsAndNoMessage)
{
    program(0, 2, 2);
    setLine(0, QString(), u"NOP"_s);
    // A row with neither label nor opcode: its preset count of 5 is set back to 0 without a
    // message.
    setLine(1, QString(), QString());
    cs().word_kazu[1] = 5;
    setLine(2, QString(), u"END"_s);
    cs().OpCk(0);
    EXPECT_EQ(cs().word_kazu[1], 0);
    EXPECT_TRUE(cs().mslMsg.isEmpty());
}

TEST_F(OpCkTest, LabelWithoutOpcodeIsOneErrorNamingTheLabel)
{
    program(0, 2, 2);
    setLine(0, QString(), u"NOP"_s);
    setLine(1, u"LOOP"_s, QString());
    // Unlike an empty row, this row keeps its preset 5, as wordsOf(1) below shows.
    cs().word_kazu[1] = 5;
    setLine(2, QString(), u"END"_s);
    cs().OpCk(0);
    EXPECT_EQ(messages(),
              (QStringList{u"Error: line=2: LOOP"_s,
                           u"    An opcode is expected at the right side of the label."_s}));
    EXPECT_EQ(wordsOf(1), (LineWords{0, 0, 5, 0}));
    EXPECT_EQ(counts(), (MsgCounts{1, 0, 0, 0}));

    resetTables();
    setEnglish(false);
    program(0, 2, 2);
    // Rows are set in a different order than above. The Japanese text runs to three lines.
    setLine(1, u"LOOP"_s, QString());
    setLine(0, QString(), u"NOP"_s);
    setLine(2, QString(), u"END"_s);
    cs().OpCk(0);
    EXPECT_EQ(messages(),
              (QStringList{u"エラー： 2 行目： LOOP"_s, u"    ラベルはあるが命令語の記述がない。"_s,
                           u"    ラベルと共に命令語の記述が必要！ "_s}));
}

TEST_F(OpCkTest, ExitIsOneErrorFollowedByItsHistoryInEnglish)
{
    program(0, 1, 1);
    setLine(0, QString(), u"EXIT"_s);
    setLine(1, QString(), u"END"_s);
    cs().OpCk(0);
    // EXIT draws one error with six further lines, one of which is in Japanese even in the English
    // text.
    EXPECT_EQ(
        messages(),
        (QStringList{
            u"Error: line=1: EXIT"_s,
            u"    There does not exist any instruction of EXIT in CASL2."_s,
            u"    An exact instruction is expected. (5220FAF2)"_s,
            u"    EXIT is an obsolete opcode."_s,
            u"    EXIT は平成１２年６月以前の CASL には使われていた。"_s,
            u"    A new opcode is RET in place of EXIT."_s,
            u"    Note: There are some differences between an old EXIT and a new RET in function."_s}));
    EXPECT_EQ(counts(), (MsgCounts{1, 0, 0, 0}));
}

TEST_F(OpCkTest, ExitIsOneErrorFollowedByItsHistoryInJapanese)
{
    setEnglish(false);
    program(0, 1, 1);
    setLine(0, QString(), u"EXIT"_s);
    setLine(1, QString(), u"END"_s);
    cs().OpCk(0);
    EXPECT_EQ(messages(),
              (QStringList{u"エラー： 1 行目： EXIT"_s,
                           u"    EXIT に該当する命令は CASL2 には存在しない。"_s,
                           u"    正しい命令語の記述が必要。 (AA6860E4)"_s,
                           u"    EXIT は平成１２年６月以前の CASL には使われていた。"_s,
                           u"    新しい CASL2 には EXIT は無いので RET を用いる。"_s,
                           u"    古い EXIT と 新しい RET では機能が異なるので注意が必要。"_s}));
    EXPECT_EQ(counts(), (MsgCounts{1, 0, 0, 0}));
}

TEST_F(OpCkTest, OpcodesAreMatchedWholeAndWithCase)
{
    // "nop" and "NOPX" each raise one error, so neither lowercase nor a prefix matches NOP. The
    // lowercase row gets no words.
    program(0, 2, 2);
    setLine(0, QString(), u"nop"_s);
    setLine(1, QString(), u"NOPX"_s);
    setLine(2, QString(), u"END"_s);
    cs().OpCk(0);
    EXPECT_EQ(counts(), (MsgCounts{2, 0, 0, 0}));
    EXPECT_EQ(cs().mslMsg.filter(u"Error: line="_s),
              (QStringList{u"Error: line=1: nop"_s, u"Error: line=2: NOPX"_s}));
    EXPECT_EQ(cs().word_kazu[0], 0);
}

TEST_F(OpCkTest, FullWidthNoteFollowsTheUnhandledOpcodeError)
{
    program(0, 1, 1);
    setLine(0, QString(), u"ＬＤ"_s);
    setLine(1, QString(), u"END"_s);
    cs().OpCk(0);
    const QStringList m = messages();
    // The error takes three lines, so the full-width note's head is the fourth message. The size
    // check guards that index.
    ASSERT_GE(m.size(), 4);
    EXPECT_EQ(m[0], u"Error: line=1: ＬＤ"_s);
    EXPECT_EQ(m[3], u"NOTE: line=1:  'ＬＤ' "_s);
    EXPECT_EQ(counts(), (MsgCounts{1, 0, 1, 0}));
}

TEST_F(OpCkTest, StartAfterEndDispatchesNothing)
{
    // The start row 3 lies past the END row 1, so no row is dispatched and the unknown XYZ rows
    // write nothing.
    program(3, 1, 1);
    setLine(1, QString(), u"XYZ"_s);
    setLine(2, QString(), u"XYZ"_s);
    setLine(3, QString(), u"XYZ"_s);
    cs().OpCk(0);
    EXPECT_TRUE(cs().mslMsg.isEmpty());
}

TEST_F(OpCkTest, ProgramWithDcLinesHandsItsCodeLinesToTheirRoutines)
{
    program(0, 3, 5);
    setLine(0, u"PRG"_s, u"START"_s);
    setLine(1, QString(), u"LD"_s, {u"GR1,"_s, u"D1"_s});
    setLine(2, QString(), u"RET"_s);
    setLine(3, u"D1"_s, u"DC"_s, {u"1"_s});
    setLine(4, u"D2"_s, u"DC"_s, {u"2"_s});
    setLine(5, QString(), u"END"_s);
    cs().OpCk(0);
    EXPECT_TRUE(cs().mslMsg.isEmpty()) << qPrintable(cs().mslMsg.join(u'\n'));
    EXPECT_EQ(wordsOf(0), (LineWords{0, 0, 1, 0}));
    // LD GR1,D1 gets 0x1010 and two words. The DC rows get none, and row 3's operand is left as it
    // was set.
    EXPECT_EQ(wordsOf(1), (LineWords{0x1010, 0, 2, 2}));
    EXPECT_EQ(wordsOf(2), (LineWords{0x8100, 0, 1, 0}));
    EXPECT_EQ(wordsOf(3), (LineWords{0, 0, 0, 0}));
    EXPECT_EQ(cs().Oprnd[3][1], u"1"_s);
}

TEST_F(OpCkTest, MacrosReachTheirExpansionChecks)
{
    program(0, 6, 6);
    setLine(0, u"PRG"_s, u"START"_s);
    setLine(1, QString(), u"IN"_s, {u"BUF,"_s, u"LEN"_s});
    setLine(2, QString(), u"OUT"_s, {u"BUF,"_s, u"LEN"_s});
    setLine(3, QString(), u"RPUSH"_s);
    setLine(4, QString(), u"RPOP"_s);
    setLine(5, QString(), u"RET"_s);
    setLine(6, QString(), u"END"_s);
    cs().OpCk(0);
    EXPECT_TRUE(cs().mslMsg.isEmpty()) << qPrintable(cs().mslMsg.join(u'\n'));
    // IN and OUT each count 12 words, RPUSH 14 and RPOP 7.
    EXPECT_EQ(cs().word_kazu[1], 12);
    EXPECT_EQ(cs().word_kazu[2], 12);
    EXPECT_EQ(cs().word_kazu[3], 14);
    EXPECT_EQ(cs().word_kazu[4], 7);
}

TEST_F(OpCkTest, LinesAfterAnErrorAreStillDispatchedButStopAfterTheirFirstOperand)
{
    // Row 1 has a label and no opcode.
    program(0, 4, 4);
    setLine(0, u"PRG"_s, u"START"_s);
    setLine(1, u"X"_s, QString());
    setLine(2, QString(), u"LD"_s, {u"GR1,"_s, u"DATA"_s});
    setLine(3, QString(), u"NOP"_s, {u"Y"_s});
    setLine(4, QString(), u"END"_s);
    cs().OpCk(0);
    // The label without opcode, then NOP's operand: the LD line gets no words.
    EXPECT_EQ(counts(), (MsgCounts{2, 0, 0, 0}));
    EXPECT_EQ(wordsOf(2), (LineWords{0, 0, 0, 0}));
    EXPECT_EQ(cs().mslMsg.filter(u"Error: line="_s),
              (QStringList{u"Error: line=2: X"_s, u"Error: line=4: Y"_s}));
}

} // namespace
