// Tests of splitting source rows into fields: opcodes, the def line and the operand field.
#include "line_fields_fixture.h"

using namespace Qt::StringLiterals;

namespace {

// Uses the LineFieldsTest helpers seen here: source() fills the rows and program spans, and cs()
// and bd() give the tables. takeMessages() drains the findings, counters() reads the counts, and
// resetTables() and setEnglish() start a case afresh.
class FieldSplitTest : public LineFieldsTest {};

const QString kUnknownEn2 =
    u" does not match any machine code instruction such as LD, LAD, ADDA."_s;
const QString kUnknownEn3 =
    u" is not either assembler instruction or macro instruction such as RPUSH, IN."_s;
const QString kUnknownEn4 = u"    An exact description of op-code is required."_s;

// Builds the four English lines of one unknown-opcode report. For example, unknownEn(2, "LDX")
// starts with "Error: line=2: LDX" and follows with three indented explanation lines, the last one
// shared by every opcode.
QStringList unknownEn(int n, const QString& op)
{
    return {u"Error: line=%1: "_s.arg(n) + op, u"    "_s + op + kUnknownEn2,
            u"    "_s + op + kUnknownEn3, kUnknownEn4};
}

// The rows hold two programs, spanning rows 0–6 and 7–9. Opcode[3] and word_kazu[2] are preset so
// the expectations show which rows the split rewrites. Slot 10, one past the last row, must read
// U+FFFF.
TEST_F(FieldSplitTest, OpcodeFieldOfEveryRow)
{
    source({u"P START"_s, u"L LD GR1,A"_s, u" "_s, u"ALONE"_s, u"X "_s, u" RET"_s, u" END"_s,
            u"Q START"_s, u" NOP"_s, u" END"_s},
           {{0, 6}, {7, 9}});
    cs().Opcode[3] = u"NOP"_s;
    cs().word_kazu[2] = 5;
    EXPECT_EQ(cs().CkOpcodeField(0, &bd()), 0);
    EXPECT_EQ(cs().Opcode[0], u"START"_s);
    EXPECT_EQ(cs().Opcode[1], u"LD"_s);
    EXPECT_EQ(cs().Opcode[2], QString());
    EXPECT_EQ(cs().word_kazu[2], 0) << "a row of one blank has no words";
    EXPECT_EQ(cs().Opcode[3], u"NOP"_s) << "a row without a blank is passed over";
    EXPECT_EQ(cs().Opcode[4], QString());
    EXPECT_EQ(cs().Opcode[8], u"NOP"_s) << "every program's rows, not only program 0's";
    EXPECT_EQ(cs().Opcode[10], QString(QChar(0xFFFF))) << "the end mark";
    EXPECT_TRUE(takeMessages().isEmpty());
}

// An 18-letter field counts as an ordinary unknown opcode, so only the first message line is
// checked. In each language, a 22-letter field keeps its first 19 letters in Opcode[1], gets the
// "more than 18" message and makes the check return at once, so the unknown LDX on the next row
// adds neither a message nor a count.
TEST_F(FieldSplitTest, AnOpcodeFieldLongerThanEighteenStopsTheCheck)
{
    const QString op18(18, u'A');
    const QString op19 = op18 + u'B';
    resetTables();
    source({u"P START"_s, u" "_s + op18 + u" X"_s, u" RET"_s, u" END"_s}, {{0, 3}});
    EXPECT_EQ(cs().CkOpcodeField(0, &bd()), 1);
    EXPECT_EQ(takeMessages().value(0), u"Error: line=2: "_s + op18) << "18 is refused as unknown";

    for (bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Japanese");
        resetTables();
        setEnglish(english);
        source({u"P START"_s, u" "_s + op19 + u"CDE X"_s, u" LDX"_s, u" END"_s}, {{0, 3}});
        EXPECT_EQ(cs().CkOpcodeField(0, &bd()), 1);
        EXPECT_EQ(cs().Opcode[1], op19);
        EXPECT_EQ(
            takeMessages(),
            english
                ? (QStringList{
                      u"Error: line=2: "_s + op19,
                      u"    There does not exist any opcode of which the length is more than 18."_s})
                : (QStringList{u"エラー： 2 行目： "_s + op19,
                               u"    18 文字を超える演算子は存在しない。"_s}));
        EXPECT_EQ(counters(), (Counters{1, 0, 0, 0})) << "the unknown LDX is not reached";
    }
}

// One unknown-opcode case: the row placed second in a program, the messages expected in each
// language, and the counters expected after the check.
struct UnknownCase {
    const char* name;
    QString row;
    QStringList english;
    QStringList japanese;
    Counters counters;
};

// Every case runs in both languages after resetTables, so messages and counters start empty. Rows
// with a stuck comma, semicolon, lowercase letter or full-width digit add explanations after the
// plain report. Only the comma adds a second error count ({2,0,0,0}). The full-width digit adds
// one to the third counter with a NOTE, and the Japanese note places it at the third character of
// "LD１".
TEST_F(FieldSplitTest, UnknownOpcodesAreErrorsWithTheirExplanations)
{
    const QString jpAsm = u" は、アセンブラ命令でもマクロ命令でもない。"_s;
    const QString jpExact = u"     正しい 命令語 の記述が必要です。 "_s;
    const UnknownCase cases[] = {
        {"a plain unknown word",
         u" LDX GR1"_s,
         unknownEn(2, u"LDX"_s),
         {u"エラー： 2 行目： LDX は、機械語命令 ではない。 "_s, u"エラー： 2 行目： LDX"_s + jpAsm,
          jpExact},
         {1, 0, 0, 0}},
        {"START between START and END",
         u" START"_s,
         unknownEn(2, u"START"_s),
         {u"エラー： 2 行目： START は、機械語命令 ではない。 "_s,
          u"エラー： 2 行目： START"_s + jpAsm, jpExact},
         {1, 0, 0, 0}},
        {"a comma stuck to the opcode counts once more",
         u" LD, GR1"_s,
         unknownEn(2, u"LD,"_s) +
             QStringList{u"Error: line=2 'LD,' "_s,
                         u"    A space is needed at the right side of the op-code."_s,
                         u"    A comma is of no use."_s},
         {u"エラー： 2 行目： LD, は、機械語命令 ではない。 "_s, u"エラー： 2 行目： LD,"_s + jpAsm,
          jpExact, u"エラー： 2 行目：  'LD,' "_s, u"    演算子の右は空白にする。コンマは不要。"_s},
         {2, 0, 0, 0}},
        {"a semicolon stuck to an operand-less instruction is explained",
         u" RET;"_s,
         unknownEn(2, u"RET;"_s) +
             QStringList{
                 u"The opcode of RET; does not take any operand at the right side."_s,
                 u"More than one space are expected between the opcode and a comment(;)."_s,
                 u"Spec. 2.1(4)Table line 3"_s,
                 u"Example 1:  RPUSH ;To store the content of GR1-GR7 into a stack area.(Right)"_s,
                 u"Example 2:  RPUSH; To store the content of GR1-GR7 into a stack area.(Wrong)"_s},
         {u"エラー： 2 行目： RET; は、機械語命令 ではない。 "_s,
          u"エラー： 2 行目： RET;"_s + jpAsm, jpExact,
          u"オペランドをとらない命令（NOP, RPUSH, RPOP, RET, END）の右に記述する"_s,
          u"コメントには、命令の直後にひとつ以上の空白と セミコロン; が必要。"_s,
          u"仕様２．１（４）表の３行目"_s,
          u"例：  RPUSH ;GR1-GR7\u3000の内容をスタックへ格納 (正）"_s,
          u"例：  RPUSH; GR1-GR7\u3000の内容をスタックへ格納 (誤）"_s},
         {1, 0, 0, 0}},
        {"a lowercase opcode is explained without a second count",
         u" ld GR1"_s,
         unknownEn(2, u"ld"_s) +
             QStringList{u"Error: line=2: ld"_s, u"    A lowercase letter is found in 'ld'."_s,
                         u"    A lowercase character cannot be used in CASL2.  "_s,
                         u"    (Spec. of CASL2:  2.1 (Note))"_s},
         {u"エラー： 2 行目： ld は、機械語命令 ではない。 "_s, u"エラー： 2 行目： ld"_s + jpAsm,
          jpExact, u"エラー： 2 行目： ld の中に小文字がある。"_s, u"    小文字 l は使えない。  "_s,
          u"    (CASL2 の仕様: 2.1 言語の仕様, 2.2 命令の種類)"_s},
         {1, 0, 0, 0}},
        {"a full-width digit is named in a note",
         u" LD１ GR1"_s,
         unknownEn(2, u"LD１"_s) +
             QStringList{
                 u"NOTE: line=2:  'LD１' "_s,
                 u"    A full-width numeral of '１' is found in the line."_s,
                 u"    A full-width numeral cannot be used in CASL2 (except for comments)."_s,
                 u"    It should be deleted or replaced with a half-width numeral."_s},
         {u"エラー： 2 行目： LD１ は、機械語命令 ではない。 "_s,
          u"エラー： 2 行目： LD１"_s + jpAsm, jpExact, u"注意： 2 行目：  'LD１'  の中の １"_s,
          u"    3 文字目に全角の数字がある。　"_s,
          u"    CASL2 では全角数字は使えない（コメントを除く）。　"_s,
          u"    ソースコードはすべて半角数字で記述すること。"_s,
          u"    削除するあるいは半角の数字に書き換える必要がある。"_s},
         {1, 0, 1, 0}},
    };
    for (const UnknownCase& c : cases) {
        for (bool english : {true, false}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(english ? "English" : "Japanese");
            resetTables();
            setEnglish(english);
            source({u"P START"_s, c.row, u" RET"_s, u" END"_s}, {{0, 3}});
            EXPECT_EQ(cs().CkOpcodeField(0, &bd()), 1);
            EXPECT_EQ(takeMessages(), english ? c.english : c.japanese);
            EXPECT_EQ(counters(), c.counters);
        }
    }
}

TEST_F(FieldSplitTest, FourUnknownOpcodesAreReportedThenTheCheckStops)
{
    source({u"P START"_s, u" A1"_s, u" A2"_s, u" EXIT"_s, u" A3"_s, u" A4"_s, u" A5"_s, u" END"_s},
           {{0, 7}});
    EXPECT_EQ(cs().CkOpcodeField(0, &bd()), 1);
    const QStringList m = takeMessages();
    EXPECT_EQ(m.size(), 16);
    EXPECT_EQ(m.value(12), u"Error: line=6: A4"_s);
    EXPECT_EQ(counters(), (Counters{4, 0, 0, 0}));
}

TEST_F(FieldSplitTest, AnEarlierErrorStopsTheCheckBeforeTheDefLine)
{
    // The third argument presets the def line to 3. A search would give 2 for the DC row, so
    // DefLine[0] still being 3 shows the preset ErrorKazu made the check return before the def
    // line was set.
    source({u"P START"_s, u" RET"_s, u"D DC 1"_s, u" END"_s}, {{0, 3}}, {3});
    cs().ErrorKazu = 1;
    EXPECT_EQ(cs().CkOpcodeField(0, &bd()), 1);
    EXPECT_EQ(cs().DefLine[0], 3);
}

// The DS on row 3 comes before the DC on row 4, so the first data row is 3. The CorrectScode table
// and TBasicData must agree on it.
TEST_F(FieldSplitTest, TheDefLineIsTheFirstDcOrDsLine)
{
    source({u"P START"_s, u" LD GR1,A"_s, u" RET"_s, u"A DS 1"_s, u"B DC 1"_s, u" END"_s},
           {{0, 5}});
    EXPECT_EQ(cs().CkOpcodeField(0, &bd()), 0);
    EXPECT_EQ(cs().DefLine[0], 3);
    EXPECT_EQ(bd().GetDefLine(0), 3);
}

TEST_F(FieldSplitTest, WithoutDcOrDsBothTablesGetTheEndLine)
{
    // The earlier search took the " DC" inside the literal for data.
    source({u"P START"_s, u" LD GR1,=' DC 1'"_s, u" RET"_s, u" END"_s}, {{0, 3}}, {1});
    // The preset def lines (1 here and 0 below) are both replaced by the END row: 3 here, and 1
    // for a program of only START and END.
    EXPECT_EQ(cs().CkOpcodeField(0, &bd()), 0);
    EXPECT_EQ(cs().DefLine[0], 3);
    EXPECT_EQ(bd().GetDefLine(0), 3);

    resetTables();
    source({u"P START"_s, u" END"_s}, {{0, 1}}, {0});
    EXPECT_EQ(cs().CkOpcodeField(0, &bd()), 0);
    EXPECT_EQ(cs().DefLine[0], 1);
    EXPECT_EQ(bd().GetDefLine(0), 1);
}

TEST_F(FieldSplitTest, ACodeLineAfterDcIsAnErrorNamingIt)
{
    const QStringList cLines = {
        u"In C, all variables must be declared before they are used, usually"_s,
        u"at the beginning of the function before any executable statements."_s,
        u"(The C Programming Language, Second Edition, page 9)"_s};
    for (bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Japanese");
        resetTables();
        setEnglish(english);
        source({u"P START"_s, u" RET"_s, u"D DC 1"_s, u" "_s, u" LD GR1,D"_s, u" LD GR2,D"_s,
                u" END"_s},
               {{0, 6}});
        // The blank row 3 between DC and LD is not taken as code. Only one report and one error
        // count appear, so the LD on row 5 adds nothing.
        EXPECT_EQ(cs().CkOpcodeField(0, &bd()), 1);
        EXPECT_EQ(cs().DefLine[0], 2);
        const QStringList expected =
            english
                ? QStringList{u"Error: line=5"_s,
                              u"    All of the DC and DS instructions should be declared"_s,
                              u"    between a sequence of machine instructions"_s,
                              u"    and END assembler instruction in a programme."_s,
                              u"    This is not Spec. of CASL2, but Spec. of CASL2 Vorkenta. "_s,
                              u"    I believe this Specification makes you improve the readablity"_s,
                              u"    of your source code."_s,
                              u"//-----------------------------"_s,
                              u"    Ｃ言語でも同様の理由で関数の前半に定義文をまとめる。"_s} +
                      cLines
                : QStringList{u"エラー： 5 行目： "_s,
                              u"    DC と DS の 非実行文は、ソースコードを読みやすくするために、"_s,
                              u"    END アセンブラ命令の直前にまとめて記述する。（独自仕様）"_s,
                              u"    Ｃ言語でも同様の理由で関数の前半に定義文をまとめる。"_s} +
                      cLines;
        EXPECT_EQ(takeMessages(), expected);
        EXPECT_EQ(counters(), (Counters{1, 0, 0, 0}));
    }
}

// One operand-field case: the text after " LD ", the expected operand slots 1 to 4, and the
// expected OprndKazu.
struct FieldSplitCase {
    const char* name;
    QString field;
    QStringList operands; // slots 1 to 4
    int count;
};

// Slot 0 holds the whole field, and a comma stays stuck to the operand before it. Blanks around a
// comma vanish, and a blank alone also separates. In "GR1,A,GR2,X" the fourth slot takes X but the
// count stays 3. A comma or doubled apostrophe inside a literal does not split it. The STALE
// presets show that slots the split does not fill are cleared.
TEST_F(FieldSplitTest, TheOperandFieldIsCutIntoOperandsWithTheirCommas)
{
    const FieldSplitCase cases[] = {
        {"two operands", u"GR1,A"_s, {u"GR1,"_s, u"A"_s, QString(), QString()}, 2},
        {"a blank after the comma", u"GR1, A"_s, {u"GR1,"_s, u"A"_s, QString(), QString()}, 2},
        {"a blank before the comma", u"GR1 ,A"_s, {u"GR1,"_s, u"A"_s, QString(), QString()}, 2},
        {"a blank without comma", u"GR1 A"_s, {u"GR1"_s, u"A"_s, QString(), QString()}, 2},
        {"a rest after three operands",
         u"GR1,A,GR2,X"_s,
         {u"GR1,"_s, u"A,"_s, u"GR2,"_s, u"X"_s},
         3},
        {"a comma inside a string literal",
         u"GR1,='A,B'"_s,
         {u"GR1,"_s, u"='A,B'"_s, QString(), QString()},
         2},
        {"a doubled apostrophe is kept",
         u"GR1,='IT''S',X"_s,
         {u"GR1,"_s, u"='IT''S',"_s, u"X"_s, QString()},
         3},
        {"a trailing comma", u"GR1,"_s, {u"GR1,"_s, QString(), QString(), QString()}, 1},
        {"no operand", QString(), {QString(), QString(), QString(), QString()}, 0},
    };
    for (const FieldSplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetTables();
        source({u"P START"_s, u" LD "_s + c.field, u" END"_s}, {{0, 2}});
        for (int k = 1; k <= 4; ++k)
            cs().Oprnd[1][k] = u"STALE"_s;
        // SetOprndField must run before SplitOprnds, which reads slot 0 of each row.
        cs().SetOprndField(0, &bd());
        cs().SplitOprnds(0);
        EXPECT_EQ(cs().Oprnd[1][0], c.field);
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(cs().Oprnd[1][k], c.operands[k - 1]) << "slot " << k;
        EXPECT_EQ(cs().OprndKazu[1], c.count);
        EXPECT_TRUE(takeMessages().isEmpty());
    }
}

TEST_F(FieldSplitTest, TheEndRowIsSplitButDataRowsAreNot)
{
    // The def line is set to 2, the DC row. START's operand X and END's operand A land in slot 1,
    // while the DC row's "1,2" is left unsplit.
    source({u"P START X"_s, u" RET"_s, u"D DC 1,2"_s, u" END A"_s}, {{0, 3}}, {2});
    cs().SetOprndField(0, &bd());
    cs().SplitOprnds(0);
    EXPECT_EQ(cs().Oprnd[0][1], u"X"_s);
    EXPECT_EQ(cs().Oprnd[1][0], QString()) << "fewer than two blanks: no operand field";
    EXPECT_EQ(cs().Oprnd[2][0], QString());
    EXPECT_EQ(cs().Oprnd[3][1], u"A"_s);
}

// In both cases slot 2 keeps "='AB" without a closing apostrophe or the trailing X. One error is
// counted in each language. The letter after the closing apostrophe draws extra explanation lines,
// and its Japanese message starts with "*".
TEST_F(FieldSplitTest, AStringLiteralNotClosedInAnOperandIsAnError)
{
    struct Case {
        const char* name;
        QString field;
        QString slot2;
        QStringList english;
        QStringList japanese;
    };
    const Case cases[] = {
        {"the row ends inside the literal",
         u"GR1,='AB"_s,
         u"='AB"_s,
         {u"Error: line=2"_s,
          u"    The literal character string constant is not correctly closed."_s},
         {u"エラー： 2 行目： "_s, u"    リテラル文字定数が正しく閉じていない。"_s}},
        {"a letter after the closing apostrophe",
         u"GR1,='AB'X"_s,
         u"='AB"_s,
         {u"Error: line=2"_s,
          u"    The literal character string constant is not correctly closed."_s,
          u"    A character string constant starts with an apostrophe and ends with one more apostrophe."_s,
          u"    A character string constant is enclosed with a pair of apostorphe marks('') showing the begininng and end."_s},
         {u"エラー： 2 行目： "_s, u"    *リテラル文字定数が正しく閉じていない。"_s,
          u"    文字定数はアポストロフィで前後を囲む。"_s}},
    };
    for (const Case& c : cases) {
        for (bool english : {true, false}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(english ? "English" : "Japanese");
            resetTables();
            setEnglish(english);
            source({u"P START"_s, u" LD "_s + c.field, u" END"_s}, {{0, 2}});
            cs().SetOprndField(0, &bd());
            cs().SplitOprnds(0);
            EXPECT_EQ(cs().Oprnd[1][2], c.slot2);
            EXPECT_EQ(cs().OprndKazu[1], 1) << "the literal is not counted";
            EXPECT_EQ(takeMessages(), english ? c.english : c.japanese);
            EXPECT_EQ(counters(), (Counters{1, 0, 0, 0}));
        }
    }
}

} // namespace
