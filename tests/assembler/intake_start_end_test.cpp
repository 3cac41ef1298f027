// Tests of finding the START and END of each program, their counts and text between programs.
#include "intake_fixture.h"

using namespace Qt::StringLiterals;

namespace {

// Selects the check under test: Loose runs CkStartEndAriNasi and Strict runs CkStartEndKazu. The
// two can disagree on the same source; a label such as RESTART passes the loose check, while the
// strict check reports that no START line exists.
enum class Check { Loose, Strict };

// One table row. The source lines are fed to intake. The result is the expected return of the
// chosen check, and errors and notes are the expected ErrorKazu and NoteKazu. The english and
// japanese lists must match the whole message list in order, so a missing, extra or reordered line
// fails the row.
struct StartEndRowCase {
    const char* name;
    Check check;
    QStringList source;
    int result;
    int errors;
    int notes;
    QStringList english;
    QStringList japanese;
};

// Builds n minimal programs of three lines each, so program i sits at 0-based indices 3i to 3i+2.
// For example, programs(2) gives "P0 START", " RET", " END", "P1 START", " RET", " END", and
// programs(12) puts the START of program 9 at index 27 and its END at 29.
QStringList programs(int n)
{
    QStringList lines;
    for (int i = 0; i < n; ++i)
        lines << u"P%1 START"_s.arg(i) << u" RET"_s << u" END"_s;
    return lines;
}

// Opening lines the strict check gives when it finds no START line. Rows append their own
// line-specific error or note after these lines.
const QStringList kStrictNoStartEn = {
    u"Error: START assembler instruction is not found anywhere."_s,
    u"    A space is expected at the both ends of the START statement."_s,
    u"    If an operator have operands, a space is expectedat the right side of the operator."_s,
    u"    (Spec. of CASL2: 2.1 (4))"_s};
const QStringList kStrictNoStartJa = {
    u"エラー： START アセンブラ命令 が どこにもない。"_s, u"    START の左と右に空白が必要です。"_s,
    u"    オペランドをとる命令の右には空白が必要"_s, u"    (CASL2 の仕様２．１の（４）)。"_s};
// Opening lines the strict check gives when it finds no END line. Rows append the line-specific
// detail after these.
const QStringList kStrictNoEndEn = {
    u"Error: END assembler instruction is not found anywhere."_s,
    u"    A space is expected at the left side of END."_s,
    u"    Otherwise, the END assembler instruction would not be effective."_s};
const QStringList kStrictNoEndJa = {u"エラー： END アセンブラ命令 が どこにもない。"_s,
                                    u"    END の左に空白が必要である。"_s};
// Explanation that follows the full-width blank note in the START and END rows. It comes after the
// note's own lines, not before them.
const QStringList kExplainEn = {
    u"    Multi-byte characters cannot be used in CASL2 (except for comments). "_s,
    u"    Your code should be described in half-width characters."_s,
    u"    They should be deleted or repalced with half-width spaces."_s};
const QStringList kExplainJa = {u"    CASL2 では全角文字は使えない（コメントを除く）。　"_s,
                                u"    ソースコードはすべて半角文字で記述すること。"_s,
                                u"    削除するあるいは半角の空白文字に書き換える必要がある。"_s};
// Summary the strict check gives when it counts exactly one program. The empty QString is a real
// expected entry of the message list. It comes after the errors in most rows, but before the error
// in the code-before-START row.
const QStringList kOneEn = {u"One program is found in the file."_s, QString()};
const QStringList kOneJa = {u"1 個のプログラムがある。"_s, QString()};
// Seven programs exceed the limit of six named in the text. The strict check reports START and END
// separately, which is why the row expects two errors. The row also expects the return value 0,
// not a count-mismatch code.
const QStringList kTooManyEn = {u"Error: There are 7 assembler instructions."_s,
                                u"    Please reduce the number of START insturctions."_s,
                                u"    The number of the programs is limited to "_s,
                                u"    6 in one file. "_s,
                                u"Error: 7 END assembler instructions are found."_s,
                                u"    Please reduce the number of the END instructions."_s,
                                u"    The number of the programs is limited to "_s,
                                u"    6 in one file. "_s};
const QStringList kTooManyJa = {u"エラー： 7 個の START アセンブラ命令 がある。"_s,
                                u"    START アセンブラ命令の数を減らす必要がある。"_s,
                                u"    このアセンブラでは、一つのファイルの中のプログラムの数は "_s,
                                u"    6 個までに制限しています。"_s,
                                u"エラー： 7 個の END アセンブラ命令がある。"_s,
                                u"    END アセンブラ命令の数を減らす必要がある。"_s,
                                u"    このアセンブラでは、一つのファイルの中のプログラムの数は "_s,
                                u"    6 個までに制限しています。"_s};
// Opening lines for unequal START and END counts. Rows append the two counts, using singular
// wording for one instruction and plural wording for two.
const QStringList kNotClosedEn = {
    u"Error: The program is not correctly closed. "_s,
    u"    The number of START is different from that of END in the file."_s,
    u"    Both of them should be the same in number."_s};
const QStringList kNotClosedJa = {u"エラー： プログラムが正しく閉じていない。"_s,
                                  u"    START 命令の個数と END 命令の個数が異なる。"_s,
                                  u"    START と END アセンブラ命令は同数のはずです。"_s};

// The return codes these rows expect: the loose check returns 1 for no START, 3 for no END, 4 for
// END before START and 0 for a pass. The strict check returns 1 for no START, 3 for no END and 2
// for unequal counts. It returns 0 for every other row, including rows that still raise label,
// order or surrounding-code errors. Line numbers in the messages are 1-based.
const StartEndRowCase kIntakeStartEndCases[] = {
    {"first check: no START anywhere",
     Check::Loose,
     {u"X DC 1"_s, u" END"_s},
     1,
     1,
     0,
     {u"Error: START assembler instruction is not found anywhere."_s,
      u"    START statement must be written in uppercase."_s,
      u"    A space is expected at the both ends of START assembler statement."_s,
      u"    (Spec. of CASL2: 2.1 (4) )"_s,
      u"    There must be one START assembler instruction in one programme."_s,
      u"START defines the top line of a program."_s},
     {u"エラー： START アセンブラ命令 が どこにもない。"_s,
      u"    英大文字で START アセンブラ命令を記述する。"_s,
      u"    START の文字の左右に一個以上の空白を置くこと。"_s,
      u"    （２．１　言語の仕様（４）オペランドなし　の場合）"_s,
      u"    ひとつのプログラムには一個の START アセンブラ命令が必要です。"_s,
      u"START 命令は、プログラムの先頭行を定義する。"_s}},
    {"first check: no END anywhere",
     Check::Loose,
     {u"P START"_s, u" RET"_s},
     3,
     1,
     0,
     {u"Error: END assembler instruction is not found anywhere."_s,
      u"    END assembler statement must be written in uppercase."_s,
      u"    A space is expected at the both ends of END directive."_s,
      u"END defines the last line of a program."_s},
     {u"エラー： END アセンブラ命令 が どこにもない。"_s,
      u"    英大文字で END アセンブラ命令を記述する。"_s,
      u"    END の文字の左右に一個以上の空白を置くこと。"_s,
      u"END 命令は、プログラムの最終行であることを定義する。"_s}},
    {"first check: END before START",
     Check::Loose,
     {u" END"_s, u"P START"_s},
     4,
     1,
     0,
     {u"Error: line=2"_s, u"    END is expected to follow START."_s},
     {u"エラー： 2 行目： "_s,
      u"    START アセンブラ命令 の後の行に END アセンブラ命令が必要です。"_s}},
    {"first check: a label ending in START passes",
     Check::Loose,
     {u"RESTART LD GR1,A"_s, u" RET"_s, u" END"_s},
     0,
     0,
     0,
     {},
     {}},
    {"a label ending in START is no START line",
     Check::Strict,
     {u"RESTART LD GR1,A"_s, u" RET"_s, u" END"_s},
     1,
     1,
     0,
     kStrictNoStartEn,
     kStrictNoStartJa},
    {"START glued to its label and to ';'",
     Check::Strict,
     {u"MAINSTART;"_s, u" RET"_s, u" END"_s},
     1,
     2,
     0,
     kStrictNoStartEn +
         QStringList{
             u"Error: line=1:  'MAINSTART;' "_s, u"     'START;'  is found in  'MAINSTART;' , "_s,
             u"    but an unknown character is also found at the right or left side of the  'START;' ."_s,
             u"    A half-width space is expected at the both ends of START; instruction."_s},
     kStrictNoStartJa +
         QStringList{u"エラー： 1 行目：  'MAINSTART;' "_s,
                     u"    START; の文字はあるがその前または後に不明の文字がある。"_s,
                     u"    START; の文字の前後に半角空白が１個以上必要です。"_s}},
    {"full-width blank before START",
     Check::Strict,
     {u"PRG\u3000START"_s, u" RET"_s, u" END"_s},
     1,
     1,
     1,
     kStrictNoStartEn +
         QStringList{
             u"NOTE: line=1: ＊START"_s,
             u"    A full-width space is found at the left side of the START statement.  "_s,
             u"    The mark * shows a position where there is the full-width space."_s} +
         kExplainEn,
     kStrictNoStartJa +
         QStringList{u"注意： 1 行目： ＊START"_s,
                     u"    START 命令の左に全角空白文字がある。 ＊ の位置にある。"_s} +
         kExplainJa},
    {"END glued to its label and to ';'",
     Check::Strict,
     {u"PRG START"_s, u" RET"_s, u"LBLEND;"_s},
     3,
     2,
     0,
     kStrictNoEndEn +
         QStringList{
             u"Error: line=3:  'LBLEND;' "_s, u"     'END;'  is found in  'LBLEND;' , "_s,
             u"    but an unknown character is also found at the right or left side of the  'END;' ."_s,
             u"    A half-width space is expected at the both ends of END; instruction."_s},
     kStrictNoEndJa + QStringList{u"エラー： 3 行目：  'LBLEND;' "_s,
                                  u"    END; の文字はあるがその前または後に不明の文字がある。"_s,
                                  u"    END; の文字の前後に半角空白が１個以上必要です。"_s}},
    {"full-width blank after END",
     Check::Strict,
     {u"PRG START"_s, u" RET"_s, u" END\u3000"_s},
     3,
     1,
     1,
     kStrictNoEndEn +
         QStringList{u"NOTE: line=3: END＊"_s,
                     u"    A full-width space is found at the right side of END instruction."_s,
                     u"    The mark * shows a position where there is the full-width space."_s} +
         kExplainEn,
     kStrictNoEndJa +
         QStringList{u"注意： 3 行目： END＊"_s,
                     u"    END 命令の右に全角空白文字がある。 ＊ の位置にある。"_s} +
         kExplainJa},
    {"START without a label",
     Check::Strict,
     {u" START"_s, u" RET"_s, u" END"_s},
     0,
     1,
     0,
     QStringList{u"Error: line=1"_s,
                 u"    A label is expected at the left side of the START asssembler instruction."_s,
                 u"    The label is called \"Programme Name.\""_s} +
         kOneEn,
     QStringList{u"エラー： 1 行目： "_s,
                 u"START アセンブラ命令の左にプログラム名（ラベル）が必要。"_s} +
         kOneJa},
    {"END with a label",
     Check::Strict,
     {u"PRG START"_s, u" RET"_s, u"LBL END"_s},
     0,
     1,
     0,
     QStringList{u"Error: line=3: LBL END"_s,
                 u"    A label is of no use at the left side of the END assembler instruction."_s} +
         kOneEn,
     QStringList{u"エラー： 3 行目： LBL END"_s,
                 u"    END アセンブラ命令の左のラベルは不要である。"_s} +
         kOneJa},
    {"END row opening with a full-width blank",
     Check::Strict,
     {u"PRG START"_s, u" RET"_s, u"\u3000X END"_s},
     0,
     2,
     0,
     QStringList{
         u"Error: line=3: \u3000X END"_s,
         u"    A label is of no use at the left side of the END assembler instruction."_s,
         u"Error: line=3: \u3000X END"_s,
         u"    A full-width space is found at the left side of END assembler instruction."_s,
         u"    A full-width space cannot be used in CASL2."_s,
         u"    It should be deleted or it should be replaced with a 1-byte space."_s} +
         kOneEn,
     QStringList{u"エラー： 3 行目： \u3000X END"_s,
                 u"    END アセンブラ命令の左のラベルは不要である。"_s,
                 u"エラー： 3 行目： \u3000X END"_s,
                 u"    END アセンブラ命令の左に全角の空白文字がある。"_s,
                 u"    全角の空白文字は使えないので削除する。"_s,
                 u"    あるいは、半角の空白文字に置き換えること。"_s} +
         kOneJa},
    {"seven programs are too many", Check::Strict, programs(7), 0, 2, 0, kTooManyEn, kTooManyJa},
    {"more START than END",
     Check::Strict,
     {u"A START"_s, u" RET"_s, u"B START"_s, u" RET"_s, u" END"_s},
     2,
     1,
     0,
     kNotClosedEn + QStringList{u"    There are 2 START assembler instructions in the file."_s,
                                u"    There is 1 END assembler instruction there."_s},
     kNotClosedJa +
         QStringList{u"    START アセンブラ命令 がソースコードの中に全部で 2 個ある。 "_s,
                     u"    END アセンブラ命令 がソースコードの中に全部で 1 個ある。 "_s}},
    {"more END than START",
     Check::Strict,
     {u"A START"_s, u" RET"_s, u" END"_s, u" END"_s},
     2,
     1,
     0,
     kNotClosedEn + QStringList{u"    There is 1 START assembler instruction in the file."_s,
                                u"    There are 2 END assembler instructions there."_s},
     kNotClosedJa +
         QStringList{u"    START アセンブラ命令 がソースコードの中に全部で 1 個ある。 "_s,
                     u"    END アセンブラ命令 がソースコードの中に全部で 2 個ある。 "_s}},
    {"START and END on one row",
     Check::Strict,
     {u"PRG START END"_s},
     0,
     2,
     0,
     QStringList{u"Error: line=1: PRG START END"_s,
                 u"    A label is of no use at the left side of the END assembler instruction."_s,
                 u"Error: line=1"_s, u"    START and END are out of order."_s} +
         kOneEn,
     QStringList{u"エラー： 1 行目： PRG START END"_s,
                 u"    END アセンブラ命令の左のラベルは不要である。"_s, u"エラー： 1 行目： "_s,
                 u"    START と END アセンブラ命令 が逆順です。"_s} +
         kOneJa},
    {"END after the next START",
     Check::Strict,
     {u"A START"_s, u" RET"_s, u"B START"_s, u" END"_s, u" RET"_s, u" END"_s},
     0,
     1,
     0,
     {u"Error: line=4"_s, u"    START and END are out of order."_s,
      u"There are 2 programes in the file."_s, QString()},
     {u"エラー： 4 行目： "_s, u"    START と END アセンブラ命令 が逆順です。"_s,
      u"2 個のプログラムがある。"_s, QString()}},
    {"code before START",
     Check::Strict,
     {QString(), u"   "_s, u";c"_s, u"X"_s, u"PRG START"_s, u" RET"_s, u" END"_s},
     0,
     1,
     0,
     kOneEn + QStringList{u"Error: line=4"_s,
                          u"    There are some source code before START assembler instruction."_s},
     kOneJa + QStringList{u"エラー： 4 行目： START アセンブラ開始命令 の前の行に"_s,
                          u"    ソースコードの記述がある。"_s}},
    {"code after END",
     Check::Strict,
     {u"PRG START"_s, u" RET"_s, u" END"_s, QString(), u"\t"_s, u" ;c"_s, u"X"_s},
     0,
     1,
     0,
     kOneEn + QStringList{u"Error: line=7"_s, u"    Premature of source file:"_s,
                          u"    There are some source code after END assembler instruction."_s},
     kOneJa + QStringList{u"エラー： 7 行目： END アセンブラ終了命令 の後の行に"_s,
                          u"    コメント以外の記述がある。"_s}},
    {"six programs are allowed",
     Check::Strict,
     programs(6),
     0,
     0,
     0,
     {u"There are 6 programes in the file."_s, QString()},
     {u"6 個のプログラムがある。"_s, QString()}},
};

} // namespace

// Reuses the IntakeTest fixture under its own name, so these tests are grouped separately in the
// report.
class IntakeStartEnd : public IntakeTest {};

// Runs every row twice, once per language, against the same expected counts and return value. Only
// the message list differs between the two runs.
TEST_F(IntakeStartEnd, ResultsCountsAndMessagesInBothLanguages)
{
    for (const StartEndRowCase& c : kIntakeStartEndCases) {
        for (bool english : {true, false}) {
            // Tags any failure with the row name and the language, since both runs share the same
            // assertions.
            SCOPED_TRACE(std::string(c.name) + (english ? " (English)" : " (Japanese)"));
            // The language must be set before the check runs, because the messages are produced in
            // whichever language is active at that point.
            setEnglish(english);
            // ASSERT_EQ returns from the whole test function. If intake fails for one row, none of
            // the remaining rows run.
            ASSERT_EQ(intake(c.source), 0);
            const int result = c.check == Check::Loose ? tpo().CkStartEndAriNasi(&bd())
                                                       : tpo().CkStartEndKazu(&bd());
            EXPECT_EQ(result, c.result);
            EXPECT_EQ(tpo().ErrorKazu, c.errors);
            EXPECT_EQ(tpo().NoteKazu, c.notes);
            // No row expects a warning; problems show up only as errors or notes.
            EXPECT_EQ(tpo().WarningKazu, 0);
            // The whole message list is compared, so the order in which the check emits errors,
            // notes and summaries is part of the contract.
            EXPECT_EQ(msg(), english ? c.english : c.japanese);
        }
    }
}

// Checks the per-program line tables after extract runs. The leading blank line pushes "A START"
// to index 1, so the recorded lines are 0-based indices: START at 1 and 4, END at 3 and 6. The
// trailing ";c" comment line is not counted as a program.
TEST_F(IntakeStartEnd, RecordsTheProgramsAndTheirLines)
{
    ASSERT_EQ(extract({QString(), u"A START"_s, u" RET"_s, u" END"_s, u"B START"_s, u" RET"_s,
                       u" END"_s, u";c"_s}),
              0);
    EXPECT_EQ(tpo().GetPrgKazu(), 2);
    EXPECT_EQ(tpo().GetFirstStartLine(), 1);
    EXPECT_EQ(tpo().GetLastEndLine(), 6);
    // StartLine and EndLine are indexed by program number in source order.
    EXPECT_EQ(bd().StartLine[0], 1);
    EXPECT_EQ(bd().StartLine[1], 4);
    // Slots with no program keep their sentinels: 65535 in StartLine and -1 in EndLine.
    EXPECT_EQ(bd().StartLine[2], 65535);
    EXPECT_EQ(bd().EndLine[1], 6);
    EXPECT_EQ(bd().EndLine[2], -1);
}

// With twelve programs the messages still report the exact count of 12. The line tables hold only
// the first ten programs, and GetPrgKazu stays 0 because the count check failed.
TEST_F(IntakeStartEnd, MoreThanTenProgramsKeepExactCountsWithinTheTables)
{
    ASSERT_EQ(intake(programs(12)), 0);
    // The strict check returns 0 for too many programs even though it records two errors, one each
    // for START and END.
    EXPECT_EQ(tpo().CkStartEndKazu(&bd()), 0);
    EXPECT_EQ(tpo().ErrorKazu, 2);
    // Message 0 opens the START block and message 4 opens the END block, since each too-many block
    // is four lines long.
    EXPECT_EQ(msg()[0], u"Error: There are 12 assembler instructions."_s);
    EXPECT_EQ(msg()[4], u"Error: 12 END assembler instructions are found."_s);
    EXPECT_EQ(tpo().GetPrgKazu(), 0);
    // The value follows from programs(): program 9 starts at index 3×9 = 27 and ends at 29.
    EXPECT_EQ(bd().StartLine[9], 27);
    // Program 10 exists in the source, yet slot 10 keeps its sentinel; only ten programs are
    // recorded in the tables.
    EXPECT_EQ(bd().StartLine[10], 65535);
    EXPECT_EQ(bd().EndLine[9], 29);
    EXPECT_EQ(bd().EndLine[10], -1);

    // Eleven START lines against twelve END lines: still the exact counts.
    QStringList lines = programs(12);
    // Replacing the first START line leaves 11 START lines against 12 END lines. This turns the
    // source from too-many into a count mismatch.
    lines[0] = u"P0 LD GR1,A"_s;
    ASSERT_EQ(intake(lines), 0);
    // Counters and messages are reset by hand here, so that leftovers from the twelve-program run
    // cannot satisfy the checks below.
    tpo().ErrorKazu = 0;
    tpo().mslMsg.clear();
    // Returns 2, the same code as the unequal-count rows in the table, even though both counts are
    // above the limit.
    EXPECT_EQ(tpo().CkStartEndKazu(&bd()), 2);
    EXPECT_TRUE(msg().contains(u"    There are 11 START assembler instructions in the file."_s));
    EXPECT_TRUE(msg().contains(u"    There are 12 END assembler instructions there."_s));
}

// One case of text placed between the END of program A and the START of program B. The result is
// the expected return of CkCodeBetweenPrgs: 0 when nothing is found and -1 otherwise. Notes counts
// only the extra full-width note.
struct BetweenCase {
    const char* name;
    QStringList between;
    int result;
    int notes;
    QStringList english;
    QStringList japanese;
};

TEST_F(IntakeStartEnd, TextBetweenProgramsIsOneErrorForTheFirstLine)
{
    const BetweenCase cases[] = {
        {"blank lines pass", {QString(), u" "_s}, 0, 0, {}, {}},
        {"only the first line is reported",
         {QString(), u"X"_s, u"Y"_s},
         -1,
         0,
         {u"Error: line=5: X"_s,
          u"    Some unexpected source code appears between END and START instructions."_s,
          u"    It should be commented out using a semicolon (;) at the beginning of the line."_s},
         {u"エラー： 5 行目： X"_s, u"    プログラムとプログラムの間にソースコードがある。"_s,
          u"    END 命令と次のプログラムの STRAT 命令の間に不明の文字がある。"_s,
          u"    コメント記号(;)を前置する、あるいは、削除する。"_s}},
        {"a full-width blank is text",
         {u"\u3000"_s},
         -1,
         1,
         {u"Error: line=4: \u3000"_s,
          u"    Some unexpected source code appears between END and START instructions."_s,
          u"    It should be commented out using a semicolon (;) at the beginning of the line."_s,
          u"NOTE: line=4:  '\u3000' "_s, u"    A full-width space is found at column of 1."_s,
          u"    A full-width space cannot be used in CASL2."_s,
          u"    A full-width space should be deleted or replaced with a half-width space."_s},
         {u"エラー： 4 行目： \u3000"_s, u"    プログラムとプログラムの間にソースコードがある。"_s,
          u"    END 命令と次のプログラムの STRAT 命令の間に不明の文字がある。"_s,
          u"    コメント記号(;)を前置する、あるいは、削除する。"_s, u"注意： 4 行目：  '\u3000' "_s,
          u"    1 文字目に全角の空白文字がある。　"_s,
          u"    CASL2 では全角の空白文字は使えない（コメントを除く）。　"_s,
          u"    ソースコードはすべて半角文字で記述すること。"_s,
          u"    削除するあるいは半角の空白文字に書き換える必要がある。"_s}},
    };
    for (const BetweenCase& c : cases) {
        for (bool english : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (english ? " (English)" : " (Japanese)"));
            setEnglish(english);
            // Each case's lines are placed between two valid three-line programs, so anything
            // reported must come from the inserted lines.
            QStringList lines = {u"A START"_s, u" RET"_s, u" END"_s};
            lines += c.between;
            lines += {u"B START"_s, u" RET"_s, u" END"_s};
            ASSERT_EQ(extract(lines), 0);
            EXPECT_EQ(cs().CkCodeBetweenPrgs(&bd()), c.result);
            // Exactly one error is expected whenever anything is found, however many offending
            // lines there are.
            EXPECT_EQ(cs().ErrorKazu, c.result == 0 ? 0 : 1);
            EXPECT_EQ(cs().NoteKazu, c.notes);
            EXPECT_EQ(cs().mslMsg, english ? c.english : c.japanese);
        }
    }
}

// With a single program there is no gap to inspect: the check returns 0 and adds no message.
TEST_F(IntakeStartEnd, OneProgramHasNothingBetween)
{
    ASSERT_EQ(extract({u"A START"_s, u" RET"_s, u" END"_s}), 0);
    EXPECT_EQ(cs().CkCodeBetweenPrgs(&bd()), 0);
    EXPECT_TRUE(cs().mslMsg.isEmpty());
}
