// Tests of the DS operand checks: findings, counters and the recorded operand.
#include "assembler/encoders/dc_ds_fixture.h"

using namespace Qt::StringLiterals;

namespace {

// Adds nothing to DcDsTest. It only gives these tests their own suite name and reaches setProgram,
// cs, bd, row, messages and inBothLanguages through the base.
class DsOperandTest : public DcDsTest {};

// The operand starts right after "L DS ".
constexpr int kCol = 5;

// The four counters expected after CkDS, in the order errors, warnings, notes, memos. The "leading
// zeros" row gives it as {}, so all four are zero there.
struct Counts {
    int errors;
    int warnings;
    int notes;
    int memos;
};

// One DS line and what CkDS must leave. `row` is given to setProgram. `rowAfter` is what row(1)
// must read afterwards, since the check can rewrite the line: "L DS 10 20" becomes "L DS 10" and
// "L DS - 5" becomes "L DS -5". `recorded` is DsOprnd[1]. The two lists are the whole message
// list, in order, for each language.
struct DsCase {
    const char* name;
    QString row;
    QString rowAfter;
    QString recorded;
    Counts counts;
    QStringList english;
    QStringList japanese;
};

// Expected lines of the hexadecimal error for `row`. English takes three lines and Japanese two,
// so callers can't share a count across languages.
QStringList hexLines(const QString& row, bool english)
{
    return english ? QStringList{u"Error: line=2: "_s + row,
                                 u"    The operand of DS instruction must be specified in "
                                 u"decimal."_s,
                                 u"    It cannot be specified in hexadecimal."_s}
                   : QStringList{u"エラー： 2 行目： "_s + row,
                                 u"    DS 命令は 10 進数で指定する。 16 進数は使えない。"_s};
}

// Expected lines of the non-numeric error with its DS explanation: eight in English, seven in
// Japanese. The lowercase test relies on the English eight to find the lines that follow.
QStringList nonNumericLines(const QString& row, bool english)
{
    return english
               ? QStringList{u"Error: line=2: "_s + row,
                             u"    A non-numeric character is found in an operand of DS "
                             u"assembler instruction."_s,
                             u"    "_s,
                             u"    The DS instruction allocates an area of the specified word "
                             u"length."_s,
                             u"    The word length is specified by a decimal constant (>= 0). *"_s,
                             u"    If \"0\" is specified for the word length of an area, "_s,
                             u"    the area is not allocated, but the label is valid. "_s,
                             u"    (Spec. of CASL2,  2.3 Assembler Instructions (3))"_s}
               : QStringList{
                     u"エラー： 2 行目： "_s + row,
                     u"    DS 命令のオペランドに数字以外の文字がある。 "_s,
                     u"    "_s,
                     u"    DS 命令は、指定した語数の領域を確保する。"_s,
                     u"    語数は、１０進定数(>= 0)\u3000で指定する。 *"_s,
                     u"    語数をゼロとした場合、領域は確保しないが、ラベルは有効である。"_s,
                     u"    （CASL2の仕様： 2.3 アセンブラ命令 (3)）"_s};
}

// Expected lines of the trailing-comma finding. Its head reads NOTE, yet the table counts each use
// of it under warnings: one comma gives {1, 1, 0, 0} and two give {1, 2, 0, 0}.
QStringList commaLines(const QString& row, bool english)
{
    return english ? QStringList{u"NOTE: line=2: "_s + row,
                                 u"    A comma is of no use at the right side of the operand of "
                                 u"DS instruction."_s,
                                 u"    It could be deleted. "_s}
                   : QStringList{u"注意： 2 行目： "_s + row,
                                 u"    DS 命令の場合数字の右にコンマ ',' は不要！"_s,
                                 u"    空白のままでよい。"_s};
}

// Every row calls CkDS at the same column. A row that expects several findings joins their line
// lists in the order CkDS must report them, e.g. non-numeric first, then one comma finding per
// comma.
const DsCase kDsOperandCases[] = {
    {"zero passes", u"L DS 0"_s, u"L DS 0"_s, u"0"_s, {0, 0, 0, 0}, {}, {}},
    {"leading zeros pass as written", u"L DS 007"_s, u"L DS 007"_s, u"007"_s, {}, {}, {}},
    {"text after a blank is cut with a memo",
     u"L DS 10 20"_s,
     u"L DS 10"_s,
     u"10"_s,
     {0, 0, 0, 1},
     {u"NOTE: line=2"_s, u"    If a space appears after the operand of a DS instruction,"_s,
      u"    the remainder of the line is treated as a comment."_s},
     {u"Note： 2 行目： "_s,
      u"    DS 命令のオペランド（数字）の右に空白があればそれ以降はコメントとみなされる。 "_s}},
    {"a trailing comma: non-numeric, then the comma",
     u"L DS 10,"_s,
     u"L DS 10,"_s,
     u"10"_s,
     {1, 1, 0, 0},
     nonNumericLines(u"L DS 10,"_s, true) + commaLines(u"L DS 10,"_s, true),
     nonNumericLines(u"L DS 10,"_s, false) + commaLines(u"L DS 10,"_s, false)},
    {"two commas give the comma finding twice",
     u"L DS 1,,"_s,
     u"L DS 1,,"_s,
     u"1"_s,
     {1, 2, 0, 0},
     nonNumericLines(u"L DS 1,,"_s, true) + commaLines(u"L DS 1,,"_s, true) +
         commaLines(u"L DS 1,,"_s, true),
     nonNumericLines(u"L DS 1,,"_s, false) + commaLines(u"L DS 1,,"_s, false) +
         commaLines(u"L DS 1,,"_s, false)},
    {"hexadecimal, and a comma after it",
     u"L DS #00FF,"_s,
     u"L DS #00FF,"_s,
     u"#00FF"_s,
     {1, 1, 0, 0},
     hexLines(u"L DS #00FF,"_s, true) + commaLines(u"L DS #00FF,"_s, true),
     hexLines(u"L DS #00FF,"_s, false) + commaLines(u"L DS #00FF,"_s, false)},
    {"a minus and a blank are closed up first",
     u"L DS - 5"_s,
     u"L DS -5"_s,
     u"-5"_s,
     {1, 0, 0, 0},
     {u"Error: line=2: L DS -5"_s, u"    A minus sign cannot be used."_s,
      u"    An operand of DS instruction is specified in decimal number."_s},
     {u"エラー： 2 行目： L DS -5"_s, u"    負の符号 は使えない。"_s,
      u"    DS 命令は 語数を ０ 以上の 10 進定数で指定する。"_s}},
    {"a plus sign",
     u"L DS +5"_s,
     u"L DS +5"_s,
     u"+5"_s,
     {1, 0, 0, 0},
     {u"Error: line=2: L DS +5"_s,
      u"    A sign character of '+' cannot be used as a part of the operand."_s,
      u"    An operand of the DS instruction is specified in a decimal number."_s,
      u"    When it is zero, the assembler does not reserve any memory domain."_s,
      u"    Nevertheless, a label of the DS is effective. (Spec.2 2.3(3)))"_s},
     {u"エラー： 2 行目： L DS +5"_s, u"    ＋の符号 は使えない。"_s,
      u"    DS 命令は 語数を ０以上の 10 進定数で指定する。"_s,
      u"    語数が ０ のとき  領域は確保しないが、ラベルは有効。"_s}},
    {"a letter O after digits: the further checks add their note",
     u"L DS 1O"_s,
     u"L DS 1O"_s,
     u"1O"_s,
     {1, 0, 1, 0},
     nonNumericLines(u"L DS 1O"_s, true) +
         QStringList{u"NOTE: line=2: L DS 1O"_s,
                     u"    A uppercase alphabetical letter O(Oh) is found in the decimal number."_s,
                     u"    The 'O' is for Orange."_s},
     nonNumericLines(u"L DS 1O"_s, false) +
         QStringList{u"注意： 2 行目： L DS 1O"_s,
                     u"    十進数の英数字の中に英大文字の O(Oh) が混じっている。"_s}},
};

// Runs each table row in both languages and checks the return value, the rewritten row, the
// recorded operand, all four counters and the exact message list.
TEST_F(DsOperandTest, FindingsCountersRowAndRecordedOperand)
{
    for (const DsCase& c : kDsOperandCases) {
        inBothLanguages(c.name, [&](bool english) {
            setProgram({c.row});
            // CkDS is expected to return 0 even for rows that raise errors, so a finding shows
            // only in the counters and messages. kCol 5 is the length of "L DS ", the index where
            // the operand begins.
            EXPECT_EQ(cs().CkDS(1, kCol, &bd()), 0);
            EXPECT_EQ(row(1), c.rowAfter);
            // The recorded operand is the text up to the first comma or blank, as written: "007"
            // keeps its zeros and "#00FF," records "#00FF".
            EXPECT_EQ(cs().DsOprnd[1], c.recorded);
            EXPECT_EQ(cs().ErrorKazu, c.counts.errors);
            EXPECT_EQ(cs().WarningKazu, c.counts.warnings);
            EXPECT_EQ(cs().NoteKazu, c.counts.notes);
            EXPECT_EQ(cs().MemoKazu, c.counts.memos);
            // The whole list is compared, so an extra, missing or reordered line fails the row.
            EXPECT_EQ(messages(), english ? c.english : c.japanese);
        });
    }
}

// Only the lines after the non-numeric finding are checked here, so the table does not have to
// spell out the lowercase message in full.
TEST_F(DsOperandTest, LowercaseLettersAreNamedAfterTheNonNumericFinding)
{
    setProgram({u"L DS 1a"_s});
    cs().CkDS(1, kCol, &bd());
    const QStringList m = messages();
    // Eight lines of the English non-numeric finding plus four of the lowercase one. ASSERT stops
    // the test before m[8] and m[9] could be read out of range.
    ASSERT_EQ(m.size(), 8 + 4);
    EXPECT_EQ(m[8], u"Error: line=2: L DS 1a"_s);
    EXPECT_EQ(m[9], u"    A lowercase letter is found in 'L DS 1a'."_s);
    // Two "Error" heads appear, but the count stays at 1, so the lowercase lines add no error of
    // their own.
    EXPECT_EQ(cs().ErrorKazu, 1);
}

} // namespace
