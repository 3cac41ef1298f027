// Tests of the literal checks: their forms, quotes, full-width notes and where the scan stops.
#include "assembler/checks/line_checks_fixture.h"

using namespace Qt::StringLiterals;

namespace {

// One program: START on line 0, code rows 1 to 3, its def line 4, END on 5.
class LiteralChecksTest : public LineChecksTest {
protected:
    // The constructor calls setUpProgram, so each test starts with the program's rows and DefLine
    // already in place; the table test calls it again after every resetTables.
    LiteralChecksTest() { setUpProgram(); }

    // The DC row 4 holds "=#zz", a hexadecimal literal that would be reported if it were checked.
    // Every case below that expects no message therefore also shows that the scan does not reach
    // row 4.
    void setUpProgram()
    {
        setPrograms({{0, 5}});
        // DefLine[0] = 4 is where the DC/DS area starts. The tests expect CkLiteral to look only
        // at rows before it; rows 2 and 3 stay empty unless a test fills them.
        cs().DefLine[0] = 4;
        bd().SrcRow[0] = u"PROG START"_s;
        bd().SrcRow[4] = u"X DC =#zz"_s;
        bd().SrcRow[5] = u" END"_s;
    }

    // Reads the source row back after the check, so a test can see whether CkLiteral rewrote the
    // row's tail or left it alone.
    static QString row(int line) { return bd().SrcRow[line]; }
};

struct FormCase {
    const char* name;
    QString row;
    QString rowAfter; // empty: the row stays as it was
    // Expected messages when the test runs in English. Each header says "line=2" for row 1,
    // because the reported line is one-based.
    QStringList english;
    QStringList japanese;
    // The counters go errors, warnings, notes, then one more. The cases move the first, second and
    // third: one error per faulty form and one note per full-width or letter-O note.
    Counters counted;
    // No case sets this field, so every form case expects 0. Only an unrecognised literal makes
    // CkLiteral return 1, as the tests further down show.
    int result = 0;
};

// Reported when a string literal has no closing apostrophe, or when characters follow the closing
// one, as in "='AB'C".
const QStringList kNotClosedE = {
    u"Error: line=2"_s,
    u"    A literal character string constant is not correctly closed."_s,
    u"    If you want an apostrophe to appear within a character string constant,"_s,
    u"    you must type two apostrophes('') in a row."_s,
    u"    Example: LD GR1, ='My mother''s picture'"_s,
    u"    Spec. 2.3 (4) String Constant"_s};
// The Japanese text for an unclosed string has five lines against the English six; it carries no
// example line.
const QStringList kNotClosedJ = {
    u"エラー： 2 行目： "_s, u"    リテラル文字定数が正しく閉じていない。アポストロフィに着目。"_s,
    u"    文字定数の中にアポストロフィを入れるには、"_s,
    u"    アポストロフィ(')を２個連続('')して記述する。"_s, u"    仕様 2.3 (4) 文字定数"_s};
// Reported for "=''". With "=''X" it comes after kNotClosedE, which makes two errors for one
// literal.
const QStringList kZeroE = {
    u"Error: line=2"_s,
    u"    The length of a literal character string constant must be more than zero."_s,
    u"    It is not allowed the length of a literal character string constant is zero."_s};
const QStringList kZeroJ = {u"エラー： 2 行目： "_s,
                            u"    リテラルの文字数は１個以上必要。０個は不可。"_s};
// Reported whenever the part after '#' is not four characters. The cases cover three digits, five
// digits, a blank after the hash and a hash alone.
const QStringList kDigitsE = {u"Error: line=2"_s,
                              u"    A hexadecimal number must be written in 4 digits. "_s,
                              u"    (CASL2 Spec: 2.3 (4))"_s};
const QStringList kDigitsJ = {u"エラー： 2 行目： "_s, u"    リテラル16進定数は 4 桁で記述する。"_s,
                              u"    (CASL2 の仕様 2.3 (4))"_s};

TEST_F(LiteralChecksTest, FormsOfLiterals)
{
    // In the separator cases, the leading blank, the blank after LD and each comma count as
    // separators. In " LD a,b,c,=#zz" the '=' follows the fifth separator and is checked; one more
    // comma puts it after the sixth, and it is not looked at.
    const FormCase cases[] = {
        {"a large decimal passes", u" LD GR1,=65535"_s, {}, {}, {}, {}},
        {"a negative decimal passes", u" LD GR1,=-40000"_s, {}, {}, {}, {}},
        {"four hexadecimal digits pass", u" LD GR1,=#00FF"_s, {}, {}, {}, {}},
        {"a doubled apostrophe alone passes", u" LD GR1,=''''"_s, {}, {}, {}, {}},
        {"small hexadecimal letters",
         u" LD GR1,=#00ff"_s,
         {},
         {u"Error: line=2"_s,
          u"    A literal hexadecimal number should be written in 0-9 and A-F."_s},
         {u"エラー： 2 行目： "_s,
          u"    +リテラル16進定数は 0 - 9 の数字 と  A - F の英大文字を使う。"_s},
         {1, 0, 0, 0}},
        {"three hexadecimal digits", u" LD GR1,=#123"_s, {}, kDigitsE, kDigitsJ, {1, 0, 0, 0}},
        {"five hexadecimal digits", u" LD GR1,=#12345"_s, {}, kDigitsE, kDigitsJ, {1, 0, 0, 0}},
        {"a blank after the hash", u" LD GR1,=# 1234"_s, {}, kDigitsE, kDigitsJ, {1, 0, 0, 0}},
        {"a hash alone", u" LD GR1,=#"_s, {}, kDigitsE, kDigitsJ, {1, 0, 0, 0}},
        {"a letter in a decimal",
         u" LD GR1,=1A"_s,
         {},
         {u"Error: line=2"_s,
          u"    A non-numeric character is found in the literal decimal constant."_s},
         {u"エラー： 2 行目： "_s, u"    リテラル10進定数に 数字以外の文字がある。"_s},
         {1, 0, 0, 0}},
        {"a letter O in a decimal adds its note",
         u" LD GR1,=1O"_s,
         {},
         {u"Error: line=2"_s,
          u"    A non-numeric character is found in the literal decimal constant."_s,
          u"NOTE: line=2: 1O"_s,
          u"    A uppercase alphabetical letter O(Oh) is found in the decimal number."_s,
          u"    The 'O' is for Orange."_s},
         {u"エラー： 2 行目： "_s, u"    リテラル10進定数に 数字以外の文字がある。"_s,
          u"注意： 2 行目： 1O"_s, u"    十進数の英数字の中に英大文字の O(Oh) が混じっている。"_s},
         {1, 0, 1, 0}},
        {"a letter O in a hexadecimal adds its note",
         u" LD GR1,=#0O12"_s,
         {},
         {u"Error: line=2"_s,
          u"    A literal hexadecimal number should be written in 0-9 and A-F."_s,
          u"NOTE: line=2: 0O12"_s,
          u"    A uppercase alphabetical letter 'O' is found in a hexadecimal number."_s,
          u"    The 'O' is for Orange."_s},
         {u"エラー： 2 行目： "_s,
          u"    +リテラル16進定数は 0 - 9 の数字 と  A - F の英大文字を使う。"_s,
          u"注意： 2 行目： 0O12"_s, u"    16進数の英数字の中に英大文字の 'O' が混じっている。"_s},
         {1, 0, 1, 0}},
        {"an empty string", u" LD GR1,=''"_s, {}, kZeroE, kZeroJ, {1, 0, 0, 0}},
        {"an empty string closed by a letter",
         u" LD GR1,=''X"_s,
         {},
         kNotClosedE + kZeroE,
         kNotClosedJ + kZeroJ,
         {2, 0, 0, 0}},
        {"a string never closed", u" LD GR1,='AB"_s, {}, kNotClosedE, kNotClosedJ, {1, 0, 0, 0}},
        {"a string followed by a letter",
         u" LD GR1,='AB'C"_s,
         {},
         kNotClosedE,
         kNotClosedJ,
         {1, 0, 0, 0}},
        {"a letter before the equals sign starts no literal", u" LD GR1,X=#zz"_s, {}, {}, {}, {}},
        {"only the first literal of a line", u" LD GR1,=#00FF,=#zz"_s, {}, {}, {}, {}},
        {"a literal after the sixth separator is not looked at",
         u" LD a,b,c,d,=#zz"_s,
         {},
         {},
         {},
         {}},
        {"a literal after the fifth separator is",
         u" LD a,b,c,=#zz"_s,
         {},
         QStringList{u"Error: line=2"_s,
                     u"    A literal hexadecimal number should be written in 0-9 and A-F."_s},
         QStringList{u"エラー： 2 行目： "_s,
                     u"    +リテラル16進定数は 0 - 9 の数字 と  A - F の英大文字を使う。"_s},
         {1, 0, 0, 0}},
        {"a string tail keeps one blank before the comma",
         u" LD GR1,='AB'   ,GR2"_s,
         u" LD GR1,='AB' ,GR2"_s,
         {},
         {},
         {}},
        {"a semicolon after a decimal cuts the row",
         u" LD GR1,=5 \t ;comment  x"_s,
         u" LD GR1,=5 "_s,
         {},
         {},
         {}},
        {"a hexadecimal tail is tidied",
         u" LD GR1,=#00FF\t\t,GR2  ; c"_s,
         u" LD GR1,=#00FF ,GR2 "_s,
         {},
         {},
         {}},
        {"the literal itself is never changed",
         u" LD GR1,='A  ;B'  ;c"_s,
         u" LD GR1,='A  ;B' "_s,
         {},
         {},
         {}},
        {"a tidy tail stays as it is", u" LD GR1,=5 ,GR2"_s, {}, {}, {}, {}},
        {"a row is read up to its NUL",
         u" LD GR1,=5  ,GR2"_s + QChar() + u"  x"_s,
         u" LD GR1,=5 ,GR2"_s,
         {},
         {},
         {}},
        {"a tail ending in blanks keeps one",
         u" LD GR1,=#00FF,GR2 \t "_s,
         u" LD GR1,=#00FF,GR2 "_s,
         {},
         {},
         {}},
        {"a letter in a decimal before a NUL",
         u" LD GR1,=1A"_s + QChar() + u"9"_s,
         {},
         {u"Error: line=2"_s,
          u"    A non-numeric character is found in the literal decimal constant."_s},
         {u"エラー： 2 行目： "_s, u"    リテラル10進定数に 数字以外の文字がある。"_s},
         {1, 0, 0, 0}},
        {"a faulty literal leaves its row",
         u" LD GR1,=#12  ;c"_s,
         {},
         kDigitsE,
         kDigitsJ,
         {1, 0, 0, 0}},
    };
    // The lambda itself checks only the return value and the row. The expected messages and
    // counters in each case are handed, with the case, to checkInBothLanguages.
    checkInBothLanguages(cases, [this](const FormCase& c) {
        // Tables and counters are cleared before every case. Without this, the row, messages or
        // counters of the previous case would carry into the next one.
        resetTables();
        setUpProgram();
        bd().SrcRow[1] = c.row;
        EXPECT_EQ(cs().CkLiteral(0, &bd()), c.result);
        // An empty rowAfter means the row must come back unchanged, as it does for every faulty
        // literal.
        EXPECT_EQ(row(1), c.rowAfter.isEmpty() ? c.row : c.rowAfter);
    });
}

// "=-A" is neither a decimal, a hexadecimal nor a string literal. CkLiteral returns 1 and stops
// the scan, so row 2's "=#zz" is never reported: the message list holds one error.
TEST_F(LiteralChecksTest, AnUnrecognisedLiteralEndsTheScanOfTheProgram)
{
    bd().SrcRow[1] = u" LD GR1,=-A"_s;
    bd().SrcRow[2] = u" LD GR2,=#zz"_s;
    EXPECT_EQ(cs().CkLiteral(0, &bd()), 1);
    EXPECT_EQ(takeMessages(),
              (QStringList{u"Error: line=2:  LD GR1,=-A"_s,
                           u"    The = and the following letters -A are not recognized as a "
                           u"literal constant or a label.  "_s,
                           u"    This assembler does not support any literal address constant at "
                           u"present."_s}));
    EXPECT_EQ(counters(), (Counters{1, 0, 0, 0}));

    // The tables are not reset here, so row 2 still holds "=#zz". Row 1 becomes a bare '=', which
    // is unrecognised too, and its Japanese header quotes the row.
    setEnglish(false);
    bd().SrcRow[1] = u" LD GR1,="_s;
    EXPECT_EQ(cs().CkLiteral(0, &bd()), 1);
    EXPECT_EQ(takeMessages(),
              (QStringList{u"エラー： 2 行目：  LD GR1,="_s, u"    = と その直後の文字 "_s,
                           u"     の組み合わせは、リテラルにもラベルにも読み取れない。"_s}));
}

// A double-quoted string is unrecognised in the same way, returning 1. Three more lines then
// suggest apostrophes.
TEST_F(LiteralChecksTest, DoubleQuotesGetTheLinesAboutApostrophes)
{
    bd().SrcRow[1] = u" LD GR1,=\"AB\""_s;
    EXPECT_EQ(cs().CkLiteral(0, &bd()), 1);
    EXPECT_EQ(takeMessages(),
              (QStringList{u"Error: line=2:  LD GR1,=\"AB\""_s,
                           u"    The = and the following letters \"AB\" are not recognized as a "
                           u"literal constant or a label.  "_s,
                           u"    This assembler does not support any literal address constant at "
                           u"present."_s,
                           u"Both ends of a literal character string constant should be enclosed"_s,
                           u"not by a quatation mark (\") but by a apostrophe (')."_s,
                           u"Example:  LD GR7,='Blue Sky'"_s}));

    // The same row is checked again in Japanese. Nothing is reset between the two calls, so the
    // error counter ends at 2.
    setEnglish(false);
    EXPECT_EQ(cs().CkLiteral(0, &bd()), 1);
    EXPECT_EQ(
        takeMessages(),
        (QStringList{u"エラー： 2 行目：  LD GR1,=\"AB\""_s, u"    = と その直後の文字 \"AB\""_s,
                     u"     の組み合わせは、リテラルにもラベルにも読み取れない。"_s,
                     u"リテラル文字定数ならば \" ではなくアポストロフィ ' で文字定数を囲む。"_s,
                     u"例：  LD GR7,='Blue Sky'"_s}));
    EXPECT_EQ(counters(), (Counters{2, 0, 0, 0}));
}

// A full-width '２' in a decimal literal gives the two-line non-numeric error followed by a
// four-line note. The note's header quotes the whole row in apostrophes and adds to the third
// counter.
TEST_F(LiteralChecksTest, AFullWidthCharacterInAFaultyLiteralGetsItsNote)
{
    bd().SrcRow[1] = u" LD GR1,=1２"_s;
    cs().CkLiteral(0, &bd());
    const QStringList messages = takeMessages();
    ASSERT_EQ(messages.size(), 2 + 4);
    EXPECT_EQ(messages[2], u"NOTE: line=2:  ' LD GR1,=1２' "_s);
    EXPECT_EQ(counters(), (Counters{1, 0, 1, 0}));
}

// Each form error is counted, but CkLiteral still returns 0 and goes on to the next row. Rows 1 to
// 3 each give one error header, and the DC row's "=#zz" gives none, so exactly three headers are
// filtered out.
TEST_F(LiteralChecksTest, FormErrorsDoNotStopTheScanAndTheDcAreaIsLeftAlone)
{
    bd().SrcRow[1] = u" LD GR1,=#1"_s;
    bd().SrcRow[2] = u" LD GR1,=''"_s;
    bd().SrcRow[3] = u" ST GR1,=1X"_s;
    EXPECT_EQ(cs().CkLiteral(0, &bd()), 0);
    const QStringList messages = takeMessages();
    EXPECT_EQ(messages.filter(u"Error: "_s),
              (QStringList{u"Error: line=2"_s, u"Error: line=3"_s, u"Error: line=4"_s}));
    EXPECT_EQ(counters(), (Counters{3, 0, 0, 0}));
}

} // namespace
