// Tests of resolving address constants: labels, program names, hex constants and literals.
#include "assembler/operands/address_fixture.h"

#include "machine/comet2.h"

using namespace Qt::StringLiterals;

namespace {

// Row of the line under test. Messages count lines from 1, so they name it line=2.
constexpr int kTestLine = 1;
// Planted in BinCode2 after each layout. A case whose bin2 is this value proves the check left the
// second word alone.
constexpr int kUntouched = -7;

// One operand run through a ladder: result is the check's return value, bin2 the expected second
// word, and counts the expected counters.
struct LadderCase {
    const char* name;
    QString op;
    int result;
    int bin2;
    Counters counts;
    // Lines the finding writes, in each language; empty when nothing may be written.
    QStringList english;
    QStringList japanese;
};

// Lines of the undefined-constant finding for op. line=2 is fixed because the line under test is
// always on row 1.
QStringList undefinedEnglish(const QString& op)
{
    return {u"Error: line=2: "_s + op + u"    Undefined address constant:"_s,
            u"    The address constant '"_s + op +
                u"' does not match any label inside the program."_s,
            u"    Labels outside the program can not be used as an address constant."_s,
            u"    Program names outside the program can not be used as an address constant."_s,
            u"Note: Eacn of the CALL and LAD instructions can specify as an address constant any "
            u"program name outside the program."_s};
}

// The Japanese form of the same finding, in four lines.
QStringList undefinedJapanese(const QString& op)
{
    return {
        u"エラー： 2 行目： "_s + op + u"    アドレス定数 "_s + op +
            u" と一致するラベル又はプログラム名が存在しない。"_s,
        u"    アドレス定数として使えるのは、同じプログラムの中のラベルに限る。"_s,
        u"    外部のプログラム名はアドレス定数として使えない。"_s,
        u"    ただし、CALL 命令 とLAD 命令は、外部のプログラム名をアドレス定数として指定できる。"_s};
}

// Constants that both ladders treat alike, with the same wordings.
const std::vector<LadderCase> kSharedCases = {
    {"label of the own program", u"LOOP"_s, 0, 203, {}, {}, {}},
    {"undefined label",
     u"NOWHERE"_s,
     1,
     kUntouched,
     {1, 0, 0, 0},
     undefinedEnglish(u"NOWHERE"_s),
     undefinedJapanese(u"NOWHERE"_s)},
    {"four hexadecimal digits", u"#00FF"_s, 0, 255, {}, {}, {}},
    {"largest hexadecimal constant", u"#FFFF"_s, 0, 65535, {}, {}, {}},
    {"non-hexadecimal character: the value is read up to it",
     u"#01G1"_s,
     0,
     1,
     {1, 0, 0, 0},
     {u"Error: line=2:  '#01G1' "_s, u"    A non-hexadecimal character is found in it."_s,
      u"    Hexadecimal notation uses 0 through 9 and A through F."_s},
     {u"エラー： 2 行目：  '#01G1' "_s, u"    16進数字の中に 0-9 と A-F 以外の文字がある。 "_s}},
    {"decimal 0", u"0"_s, 0, 0, {}, {}, {}},
    {"decimal 65535", u"65535"_s, 0, 65535, {}, {}, {}},
    {"signed -32768", u"-32768"_s, 0, -32768, {}, {}, {}},
    {"signed +65535", u"+65535"_s, 0, 65535, {}, {}, {}},
    {"digit followed by a letter",
     u"12A"_s,
     1,
     kUntouched,
     {1, 0, 0, 0},
     {u"Error: line=2:  '12A' "_s,
      u"    A non-numerical character is found in the decimal number."_s,
      u"    Or the 1st character of a label must be an alphabetical letter. "_s},
     {u"エラー： 2 行目：  '12A' "_s, u"    １０進数の中に数字以外の文字がある。 "_s,
      u"    ラベルであるならば、ラベルの先頭文字は英大文字であること。"_s}},
    {"decimal with a period gets the period note", u"1.5"_s, 1, kUntouched, {1, 0, 1, 0}, {}, {}},
    {"signed decimal followed by a letter",
     u"+1A"_s,
     1,
     kUntouched,
     {1, 0, 0, 0},
     {u"Error: line=2:  '+1A' "_s, u"A non-numerical character is found in the decimal number."_s},
     {u"エラー： 2 行目：  '+1A' "_s, u"１０進数の中に数字以外の文字がある。 "_s}},
    {"sign followed by a letter",
     u"-A"_s,
     1,
     kUntouched,
     {1, 0, 0, 0},
     {u"Error: line=2:  '-A' "_s, u"    -A is neither a literal nor a label."_s},
     {u"エラー： 2 行目：  '-A' "_s, u"    これらの文字 の組み合わせ -A  は、"_s,
      u"    リテラルにもラベルにも読み取れない。"_s, u"    書式に合致していますか？"_s}},
    {"lowercase only is neither literal nor label",
     u"loop"_s,
     1,
     kUntouched,
     {1, 0, 0, 0},
     {u"Error: line=2:  'loop' "_s, u"    loop is neither a literal nor a label."_s},
     {}},
    {"= alone", u"="_s, 1, kUntouched, {1, 0, 0, 0}, {}, {}},
    {"= followed by a letter", u"=A"_s, 1, kUntouched, {1, 0, 0, 0}, {}, {}},
};

// Cases only the general ladder takes. Decimals beyond 16 bits keep their low 16 bits with a
// warning: 65536 gives 0, 70000 gives 70000 - 65536 = 4464, and -32769 gives 0x7FFF = 32767. Hex
// constants of the wrong length are errors yet still write their full value, so #12345 writes
// 0x12345 with result 0. ABCDEFGH resolves to 204, the address of row 3.
const std::vector<LadderCase> kGeneralCases = {
    {"label of exactly eight characters", u"ABCDEFGH"_s, 0, 204, {}, {}, {}},
    {"label of nine characters",
     u"ABCDEFGHI"_s,
     1,
     kUntouched,
     {1, 0, 0, 0},
     {u"Error: line=2: ABCDEFGHI"_s, u"    The address constant is a label."_s,
      u"    A label must be 1 to 8 characters in length."_s,
      u"    (Spec. of CASL2: 2.1 (4) Label)"_s, u"    It has 9 characters."_s},
     {u"エラー： 2 行目： ABCDEFGHI"_s, u"    アドレス定数は 8 文字以内の制限がある。"_s,
      u"    （CASL2 の仕様２．１の（４）のラベル）"_s, u"    9 文字ある。"_s}},
    {"undefined label beginning with O",
     u"OOPS"_s,
     1,
     kUntouched,
     {1, 0, 1, 0},
     undefinedEnglish(u"OOPS"_s) +
         QStringList{u"NOTE: line=2: O"_s,
                     u"    The character 'O' is not a figure zero, but an uppercase alphabetical "
                     u"letter 'O' for Orange."_s,
                     u"    It looks like you might have typed the uppercase letter 'O' (as in "
                     u"Orange) instead of the number zero."_s},
     undefinedJapanese(u"OOPS"_s) +
         QStringList{u"注意： 2 行目： O"_s,
                     u"    記述の文字は英大文字のOrange のO です。数字のゼロ 0 ではない。"_s,
                     u"    数字のゼロのつもりで英大文字のOrange の O を記述していませんか？"_s}},
    {"label with a character outside capitals and digits",
     u"LO_P"_s,
     1,
     kUntouched,
     {2, 0, 0, 0},
     {u"Error: line=2:  'LO_P' "_s,
      u"    The address constant contains characters other than uppercase alphanumeric "
      u"characters."_s,
      u"    They are not allowed to be used in CASL2."_s},
     {u"エラー： 2 行目：  'LO_P' "_s, u"    アドレス定数に英大文字と数字以外の文字がある。"_s}},
    {"label with lowercase letters is still searched for",
     u"Loop"_s,
     1,
     kUntouched,
     {3, 0, 0, 0},
     {u"Error: line=2: Loop"_s, u"    A lowercase letter is found in the address constant."_s,
      u"    A lowercase letter cannot be used in CASL2."_s},
     {u"エラー： 2 行目： Loop"_s, u"    アドレス定数に小文字がある。"_s,
      u"    CASL2 では小文字は使えない。"_s}},
    {"# without digits",
     u"#"_s,
     1,
     kUntouched,
     {1, 0, 0, 0},
     {u"Error: line=2: #"_s, u"    A hexadecimal number must be written in 4 digits. "_s,
      u"    (Spec. of CASL2: 2.3 (4))"_s, u"    Missing a hex value after #."_s},
     {u"エラー： 2 行目： #"_s, u"    １６ 進数は ４ 桁で記述する。"_s,
      u"    (CASL2 の仕様　2.3 (4))"_s, u"    # の右に記述がない。"_s}},
    {"five hexadecimal digits still get their value",
     u"#12345"_s,
     0,
     0x12345,
     {1, 0, 0, 0},
     {u"Error: line=2: #12345"_s, u"    A hexadecimal number must be written in 4 digits. "_s,
      u"    (Spec. of CASL2: 2.3 (4))"_s, u"    It is written in 5 digit(s)."_s},
     {u"エラー： 2 行目： #12345"_s, u"    １６ 進数は ４ 桁で記述する。"_s,
      u"    (CASL2 の仕様　2.3 (4))"_s, u"    5 桁ある。"_s}},
    {"two hexadecimal digits still get their value",
     u"#FF"_s,
     0,
     255,
     {1, 0, 0, 0},
     {u"Error: line=2: #FF"_s, u"    A hexadecimal number must be written in 4 digits."_s,
      u"    (Spec. of CASl2: 2.3 (4))"_s, u"    It has only 2 digits."_s},
     {u"エラー： 2 行目： #FF"_s, u"    １６ 進数は ４ 桁で記述する。"_s,
      u"    (CASL2 の仕様2･3 (4))"_s, u"    2 桁しかない。"_s}},
    {"decimal 65536 keeps its lower 16 bits",
     u"65536"_s,
     0,
     0,
     {0, 1, 0, 0},
     {u"Warning: line=2: 65536"_s, u"    The decimal number is out of range."_s,
      u"    A signed decimal number should be -32768 to 32767."_s,
      u"    When the decimal number exceeds the range,"_s,
      u"    the lower 16 bits are loaded in memory. "_s, u"    (CASL2 Spec: 2.3 (4))"_s},
     {u"警告： 2 行目： 65536"_s, u"    10 進数の記述が -32768 から 32767 までの範囲外にある。"_s,
      u"    その下位 16 ビットが格納される。"_s, u"    (CASL2 の仕様 １・２ 注の２)  "_s}},
    {"decimal 70000 keeps its lower 16 bits", u"70000"_s, 0, 4464, {0, 1, 0, 0}, {}, {}},
    {"decimal beyond 32 bits reads as the limit",
     u"99999999999"_s,
     0,
     0xFFFF,
     {0, 1, 0, 0},
     {},
     {}},
    {"signed -32769 keeps its lower 16 bits",
     u"-32769"_s,
     0,
     32767,
     {0, 1, 0, 0},
     {u"Warning: line=2: -32769"_s, u"    The decimal number is out of range."_s,
      u"    A decimal number must be between -32768 and 32767."_s,
      u"    When the decimal number exceeds the range,"_s,
      u"    the lower 16 bits are loaded in memory. "_s, u"    (CASL2 Spec: 2.3 (4))"_s},
     {u"警告： 2 行目： -32769"_s, u"    10 進数の記述が -32768 から 32767 までの範囲外にある。"_s,
      u"    その下位 16 ビットが格納される。"_s, u"    (CASL2 の仕様： １．２ 注の２)"_s}},
    {"GR8 is warned about and read as a label", u"GR8"_s, 1, kUntouched, {1, 1, 0, 0}, {}, {}},
};

// MAIN at 200 with the line under test on line 1 (line number 2 in the
// texts), LOOP at 203 and ABCDEFGH at 204; SUB at 300 with INNER on line 7.
class AddressConstantTest : public AddressTest {
protected:
    // The addresses bear out the second number of each pair as the row's word count. LOOP lands at
    // 200 + 1 + 2 = 203 and ABCDEFGH at 204. MAIN's rows add up to 6 words, so its first pool word
    // is at 206. MAIN takes rows 0 to 5 and SUB rows 6 to 9, with INNER on row 7.
    void setUpFile(const QString& testLine)
    {
        resetTables();
        layOut({{{{u"MAIN START"_s, 1},
                  {testLine, 2},
                  {u"LOOP NOP"_s, 1},
                  {u"ABCDEFGH NOP"_s, 1},
                  {u" RET"_s, 1},
                  {u" END"_s, 0}},
                 200},
                {{{u"SUB START"_s, 1}, {u"INNER NOP"_s, 1}, {u" RET"_s, 1}, {u" END"_s, 0}}, 300}});
        // Program 0 is the one under examination, so labels are sought from MAIN.
        examine(0);
        // Planted only after the layout, so every run starts from the same sentinel.
        cs().BinCode2[kTestLine] = kUntouched;
    }

    // The constant is LD's second operand, hence operand index 2 on the test row.
    int runGeneral(const QString& op)
    {
        setUpFile(u" LD GR1,"_s + op);
        return cs().AdrCkGeneOp(kTestLine, 2, &bd());
    }

    // CALL takes its constant as operand 1, checked within program 0.
    int runCall(const QString& op)
    {
        setUpFile(u" CALL "_s + op);
        return cs().AdrCkCALL(0, kTestLine, 1, &bd());
    }

    // Each case once in each language: result, second word, counters, and the
    // finding's lines where the case gives them.
    template <class Run> void checkCases(const std::vector<LadderCase>& cases, Run run)
    {
        // Each case runs twice, once per language. Each run lays the file out afresh through
        // runGeneral or runCall, so no reference count or message carries over between runs.
        for (const LadderCase& c : cases) {
            for (const bool english : {true, false}) {
                SCOPED_TRACE(std::string(c.name) + (english ? " (English)" : " (Japanese)"));
                setEnglish(english);
                EXPECT_EQ(run(c.op), c.result);
                EXPECT_EQ(cs().BinCode2[kTestLine], c.bin2);
                EXPECT_EQ(counters(), c.counts);
                const QStringList& lines = english ? c.english : c.japanese;
                const QStringList all = cs().mslMsg;
                // Empty messages are demanded only when the case expects no counters at all.
                if (c.counts == Counters{}) {
                    EXPECT_TRUE(all.isEmpty()) << all.join(u'\n').toStdString();
                }
                EXPECT_TRUE(hasBlock(all, lines)) << all.join(u'\n').toStdString();
            }
        }
    }
};

} // namespace

namespace {

// Cases only the CALL ladder takes. CALL accepts a program name, either its own (MAIN, 200) or
// another (SUB, 300). Yet INNER, a label that only SUB defines, is undefined here. The other
// entries repeat general cases with CALL's own wording.
const std::vector<LadderCase> kCallCases = {
    {"name of another program", u"SUB"_s, 0, 300, {}, {}, {}},
    {"name of the own program", u"MAIN"_s, 0, 200, {}, {}, {}},
    {"label that only another program defines",
     u"INNER"_s,
     1,
     kUntouched,
     {1, 0, 0, 0},
     undefinedEnglish(u"INNER"_s),
     undefinedJapanese(u"INNER"_s)},
    {"label of nine characters",
     u"ABCDEFGHI"_s,
     1,
     kUntouched,
     {1, 0, 0, 0},
     {u"Error: line=2: ABCDEFGHI"_s, u"    The address constant is a label."_s,
      u"    A label must be 1 to 8 characters in length."_s,
      u"    (Spec. of CASL2: 2.1 (4) Label)"_s, u"    There are 9 characters in it."_s},
     {u"エラー： 2 行目： ABCDEFGHI"_s, u"    アドレス定数は 8 文字以内の制限がある。"_s,
      u"    （CASL2 の仕様２．１の（４）のラベル）"_s, u"    9 文字ある。"_s}},
    {"undefined label beginning with O",
     u"OOPS"_s,
     1,
     kUntouched,
     {1, 0, 1, 0},
     undefinedEnglish(u"OOPS"_s) +
         QStringList{
             u"NOTE: line=2: O"_s,
             u"    The character 'O' is not a figure zero but a uppercase alphabetical "
             u"letter 'O' for Orange."_s,
             u"    You might have written the uppercase letter 'O' (for \"Orange\") instead "
             u"of the numeral zero."_s},
     undefinedJapanese(u"OOPS"_s) +
         QStringList{u"注意： 2 行目： O"_s,
                     u"    記述の文字は英大文字のOrange のO です。数字のゼロ 0 ではない。"_s,
                     u"    数字のゼロのつもりで英大文字のOrange の O を記述していませんか？"_s}},
    {"label with a character outside capitals and digits",
     u"LO_P"_s,
     1,
     kUntouched,
     {2, 0, 0, 0},
     {u"Error: line=2:  'LO_P' "_s,
      u"    The address constant contains characters other than uppercase alphanumeric "
      u"characters."_s,
      u"    They are not allowed to be used in CASl2."_s},
     {u"エラー： 2 行目：  'LO_P' "_s, u"    アドレス定数に英大文字と数字以外の文字がある。"_s}},
    {"label with lowercase letters",
     u"Loop"_s,
     1,
     kUntouched,
     {3, 0, 0, 0},
     {u"Error: line=2: Loop"_s, u"    A small letter is found in the address constant."_s,
      u"    A lowercase letter cannot be used in CASL2."_s},
     {u"エラー： 2 行目： Loop"_s, u"    アドレス定数に小文字がある。"_s,
      u"    CASL2 では小文字は使えない。"_s}},
    {"# without digits",
     u"#"_s,
     1,
     kUntouched,
     {1, 0, 0, 0},
     {u"Error: line=2: #"_s, u"    A hexadecimal number is written in 4 digits. "_s,
      u"    (Spec. of CASL2: 2.3 (4))"_s, u"    Missing a hex value after #."_s},
     {u"エラー： 2 行目： #"_s, u"    １６ 進数は ４ 桁で記述する。"_s,
      u"    (CASL2 の仕様2･3 (4))"_s, u"    # の右に数値の記述がない。"_s}},
    {"five hexadecimal digits still get their value",
     u"#12345"_s,
     0,
     0x12345,
     {1, 0, 0, 0},
     {u"Error: line=2: #12345"_s, u"    A hexadecimal number is written in 4 digits. "_s,
      u"    (Spec. of CASL2: 2.3 (4))"_s, u"    It is written in 5 digit(s)."_s},
     {u"エラー： 2 行目： #12345"_s, u"    １６ 進数は ４ 桁で記述する。"_s,
      u"    (CASL2 の仕様2･3 (4))"_s, u"    5 桁ある。"_s}},
    {"two hexadecimal digits still get their value",
     u"#FF"_s,
     0,
     255,
     {1, 0, 0, 0},
     {u"Error: line=2: #FF"_s, u"    A hexadecimal number is written in 4 digits."_s,
      u"    (Spec. of CASL2: 2.3 (4))"_s, u"    There are only 2 digits in it."_s},
     {u"エラー： 2 行目： #FF"_s, u"    １６ 進数は ４ 桁で記述する。"_s, u"    (仕様2･3 (4)) "_s,
      u"    2 桁しかない。"_s}},
    {"decimal 70000 keeps its lower 16 bits",
     u"70000"_s,
     0,
     4464,
     {0, 1, 0, 0},
     {u"Warning: line=2: 70000"_s, u"    The decimal number is out of range."_s,
      u"    A signed decimal number should be between -32768 and 32767."_s,
      u"    When the decimal number exceeds the range,"_s,
      u"    the lower 16 bits are loaded in memory. "_s, u"    (CASl2 Spec: 2.3 (4))"_s},
     {u"警告： 2 行目： 70000"_s, u"    10 進数の記述が -32768 から 32767 までの範囲外にある。"_s,
      u"    その下位 16 ビットが格納される。(仕様 １・２、 注の２)  "_s}},
    {"signed -32769 keeps its lower 16 bits",
     u"-32769"_s,
     0,
     32767,
     {0, 1, 0, 0},
     {u"Warning: line=2: -32769"_s, u"    The decimal number is out of range."_s,
      u"    A decimal number in casl2 must be between -32768 and 32767."_s,
      u"    When the decimal number exceeds the range,"_s,
      u"    the lower 16 bits are loaded in a memory. "_s, u"    (CASL2 Spec: 2.3 (4))"_s},
     {u"警告： 2 行目： -32769"_s, u"    10 進数の記述が -32768 から 32767 までの範囲外にある。"_s,
      u"    その下位 16 ビットが格納される。(仕様 １・２、 注の２)  "_s}},
};

TEST_F(AddressConstantTest, GeneralLadderResolvesOrReportsEachKindOfConstant)
{
    // Each ladder runs the shared cases first, then its own.
    checkCases(kSharedCases, [this](const QString& op) { return runGeneral(op); });
    checkCases(kGeneralCases, [this](const QString& op) { return runGeneral(op); });
}

TEST_F(AddressConstantTest, CallLadderHasItsOwnWordingsAndLabelRule)
{
    checkCases(kSharedCases, [this](const QString& op) { return runCall(op); });
    checkCases(kCallCases, [this](const QString& op) { return runCall(op); });
}

TEST_F(AddressConstantTest, OwnLabelIsCountedOncePerResolution)
{
    // Each run lays the file out again, so LOOP on row 2 shows exactly one reference after each
    // resolution rather than an accumulated two.
    runGeneral(u"LOOP"_s);
    EXPECT_EQ(cs().RefKazu[2], 1);
    runCall(u"LOOP"_s);
    EXPECT_EQ(cs().RefKazu[2], 1);
    // A rejected nine-character label leaves every row from 0 to 9 unreferenced.
    runGeneral(u"ABCDEFGHI"_s);
    for (int l = 0; l < 10; ++l)
        EXPECT_EQ(cs().RefKazu[l], 0) << l;
}

TEST_F(AddressConstantTest, GeneralNameOfALaterProgramResolvesByTheNameTable)
{
    // First run over the file: SUB's labels are not there yet.
    setUpFile(u" LD GR1,SUB"_s);
    // Only program 0's labels are visible, as on the first run, so SUB can be found only as a
    // program name.
    showLabelsUpTo(0);
    EXPECT_EQ(cs().AdrCkGeneOp(kTestLine, 2, &bd()), 0);
    EXPECT_EQ(cs().BinCode2[kTestLine], 300);
    // Row 6 is SUB's START line. The general ladder also marks program 1 as in use and counts a
    // reference to it.
    EXPECT_EQ(cs().RefKazu[6], 1);
    EXPECT_EQ(pt().Record(1).InUse, 1);
    EXPECT_EQ(bd().GetPrgRefKazu(1), 1);
    EXPECT_TRUE(cs().mslMsg.isEmpty());
}

TEST_F(AddressConstantTest, CallNameOfALaterProgramCountsOnlyTheNameLine)
{
    setUpFile(u" CALL SUB"_s);
    showLabelsUpTo(0);
    EXPECT_EQ(cs().AdrCkCALL(0, kTestLine, 1, &bd()), 0);
    EXPECT_EQ(cs().BinCode2[kTestLine], 300);
    EXPECT_EQ(cs().RefKazu[6], 1);
    // Unlike the general ladder, CALL leaves program 1's record and reference count untouched;
    // only the name line's count rises.
    EXPECT_EQ(pt().Record(1).InUse, 0);
    EXPECT_EQ(bd().GetPrgRefKazu(1), 0);
}

TEST_F(AddressConstantTest, CallLabelOfALaterProgramInTheFirstRunIsUndefined)
{
    setUpFile(u" CALL INNER"_s);
    showLabelsUpTo(0);
    // INNER on row 7 belongs to SUB, whose labels are hidden. It is therefore undefined, and row 7
    // gets no reference.
    EXPECT_EQ(cs().AdrCkCALL(0, kTestLine, 1, &bd()), 1);
    EXPECT_EQ(counters(), (Counters{1, 0, 0, 0}));
    EXPECT_EQ(cs().RefKazu[7], 0);
}

TEST_F(AddressConstantTest, LabelOfAnEarlierProgramIsFoundFirst)
{
    // Both programs define SAME; the line under test is in SUB, at 300.
    resetTables();
    // Rows 0 to 3 are MAIN at 100, with SAME on row 1. Rows 4 to 9 are SUB at 300, with SAME on
    // row 7.
    layOut({{{{u"MAIN START"_s, 1}, {u"SAME NOP"_s, 1}, {u" RET"_s, 1}, {u" END"_s, 0}}, 100},
            {{{u"SUB START"_s, 1},
              {u" JUMP SAME"_s, 2},
              {u" CALL SAME"_s, 2},
              {u"SAME NOP"_s, 1},
              {u" RET"_s, 1},
              {u" END"_s, 0}},
             300}});
    examine(1);
    // A general instruction takes MAIN's line, counted from SUB's own start.
    EXPECT_EQ(cs().AdrCkGeneOp(5, 1, &bd()), 0);
    // MAIN's SAME on row 1 lies before SUB's START on row 4. Such a line gives SUB's load address
    // alone, 300.
    EXPECT_EQ(cs().BinCode2[5], 300);
    EXPECT_EQ(cs().RefKazu[1], 1);
    EXPECT_EQ(cs().RefKazu[7], 0);
    // CALL takes its own program's label.
    EXPECT_EQ(cs().AdrCkCALL(1, 6, 1, &bd()), 0);
    // SUB's SAME on row 7 follows 1 + 2 + 2 words from SUB's start, giving 305.
    EXPECT_EQ(cs().BinCode2[6], 305);
    EXPECT_EQ(cs().RefKazu[7], 1);
    EXPECT_EQ(cs().RefKazu[1], 1);
}

TEST_F(AddressConstantTest, CalcLabelAdrCountsFromTheProgramUnderExamination)
{
    setUpFile(u" LD GR1,LOOP"_s);
    EXPECT_EQ(cs().CalcLabelAdr(kTestLine, 3, &bd()), 0);
    // Row 3, ABCDEFGH, resolves to 204, and the address is written to the test row's second word.
    EXPECT_EQ(cs().BinCode2[kTestLine], 204);
    // A line before the program's START gives its load address alone.
    examine(1);
    // With program 1 under examination, row 2 lies before SUB's START on row 6, so only 300 is
    // written.
    cs().CalcLabelAdr(kTestLine, 2, &bd());
    EXPECT_EQ(cs().BinCode2[kTestLine], 300);
}

TEST_F(AddressConstantTest, HexConstantOfAnyLengthIsReadWhole)
{
    setUpFile(u" LD GR1,#ABCD"_s);
    cs().HexAdrConstToMry(kTestLine, 2);
    EXPECT_EQ(cs().BinCode2[kTestLine], 0xABCD);
    // Twenty digits: far more than a short text holds; the reading clamps.
    cs().Oprnd[kTestLine][2] = u"#"_s + QString(20, u'F');
    cs().HexAdrConstToMry(kTestLine, 2);
    // The clamped reading shows in BinCode2 as -1.
    EXPECT_EQ(cs().BinCode2[kTestLine], -1);
    cs().Oprnd[kTestLine][2] = u"#0000000000000000001"_s;
    // Leading zeros do not push the reading to that clamp: nineteen digits ending in 1 read as 1.
    cs().HexAdrConstToMry(kTestLine, 2);
    EXPECT_EQ(cs().BinCode2[kTestLine], 1);
}

TEST_F(AddressConstantTest, LiteralsGetTheirPoolWordsBehindTheCode)
{
    struct LiteralCase {
        QString op;
        std::vector<int> words;
    };
    // A quoted literal gives one pool word per character, so 'AB' gives 0x41 and 0x42. A number
    // gives a single word, with its sign kept as in -5.
    const LiteralCase cases[] = {{u"=#0010"_s, {16}},
                                 {u"=12"_s, {12}},
                                 {u"=-5"_s, {-5}},
                                 {u"=+7"_s, {7}},
                                 {u"='AB'"_s, {0x41, 0x42}}};
    // Every literal goes through both ladders, and both must give the same pool words and address.
    for (const bool call : {false, true}) {
        for (const LiteralCase& c : cases) {
            SCOPED_TRACE(c.op.toStdString() + (call ? " (CALL)" : " (LD)"));
            setUpFile(call ? u" CALL "_s + c.op : u" LD GR1,"_s + c.op);
            // MAIN's six code words, then the pool from its start.
            cs().CodeWordKazu = 6;
            cs().LiteMryIndex = 0;
            const int result = call ? cs().AdrCkCALL(0, kTestLine, 1, &bd())
                                    : cs().AdrCkGeneOp(kTestLine, 2, &bd());
            EXPECT_EQ(result, 0);
            EXPECT_EQ(cs().BinCode2[kTestLine], 206);
            // LiteMryIndex ends at the number of pool words written, so it doubles as the bound
            // for reading them back.
            ASSERT_EQ(cs().LiteMryIndex, static_cast<int>(c.words.size()));
            for (int i = 0; i < cs().LiteMryIndex; ++i)
                EXPECT_EQ(cs().GetLiteMryVal(i), c.words[i]) << i;
            EXPECT_EQ(counters(), Counters{});
        }
    }
}

} // namespace
