// Tests of encoding address operands, in both languages, and the comma flag they leave.
#include "assembler/encoders/encoder_fixture.h"

using namespace Qt::StringLiterals;

namespace {

struct AddressOperandCase {
    const char* name;
    int slot;
    QString a;
    QString b;
    int result;
    QString aAfter;
    LineWords words;
    int commaEnd;
    int errors;
    QStringList english;
    QStringList japanese;
};

// Line 3 (shown as 4) of a program from line 0 to line 10 with the label ONE on line 1.
// The words start as {#1000, 5, 0, 0} and the comma flag at -1, so an untouched one shows.
const AddressOperandCase kAddressOperandCases[] = {
    {"NoIndexFollows", 2, u"DATA"_s, QString(), 9, u"DATA"_s, {0x1000, 0, 2, 2}, 0, 0, {}, {}},
    {"CommaThenIndex", 2, u"DATA,"_s, u"GR2"_s, 0, u"DATA"_s, {0x1000, 0, 2, 3}, 1, 0, {}, {}},
    {"BlankBeforeCommaThenIndex",
     2,
     u"DATA ,"_s,
     u"GR2"_s,
     0,
     u"DATA"_s,
     {0x1000, 0, 2, 3},
     1,
     0,
     {},
     {}},
    {"BlankBeforeCommaAloneIsSilent",
     2,
     u"DATA ,"_s,
     QString(),
     9,
     u"DATA"_s,
     {0x1000, 0, 2, 2},
     1,
     0,
     {},
     {}},
    {"InnerCommaAndBlankArePassedOver",
     1,
     u"A B,C"_s,
     QString(),
     9,
     u"A B,C"_s,
     {0x1000, 0, 2, 2},
     0,
     0,
     {},
     {}},
    {"TrailingCommaWithNothingAfter",
     2,
     u"DATA,"_s,
     QString(),
     9,
     u"DATA"_s,
     {0x1000, 0, 2, 2},
     1,
     1,
     {u"Error: line=4: DATA,"_s,
      u"    An index register is expected at the right side of the last comma."_s,
      u"    Or the comma is of use when an index register is not needed."_s},
     {u"エラー： 4 行目： DATA,"_s, u"    指標レジスターの記述がないのだから "_s,
      u"    2 つ目のオペランドの右のコンマは不要。 あるいは、"_s,
      u"    このコンマに続く指標レジスターの記述が必要です。"_s}},
    {"EmptySecondOperand",
     2,
     QString(),
     QString(),
     0,
     QString(),
     {0x1000, 5, 0, 0},
     -1,
     1,
     {u"Error: line=4"_s, u"    The 2nd operand is expected."_s},
     {u"エラー： 4 行目： "_s, u"    2 つ目のオペランドが必要です。"_s}},
    {"EmptyFirstOperand",
     1,
     QString(),
     QString(),
     0,
     QString(),
     {0x1000, 5, 0, 0},
     -1,
     1,
     {u"Error: line=4"_s, u"    The 1st operand is expected."_s},
     {u"エラー： 4 行目： "_s, u"    1 つ目のオペランドが必要です。"_s}},
    {"EmptyThirdOperand",
     3,
     QString(),
     QString(),
     0,
     QString(),
     {0x1000, 5, 0, 0},
     -1,
     1,
     {u"Error: line=4"_s, u"    The 3rd operand is expected."_s},
     {u"エラー： 4 行目： "_s, u"    3 つ目のオペランドが必要です。"_s}},
    {"LoneComma",
     2,
     u","_s,
     u"GR1"_s,
     0,
     u","_s,
     {0x1000, 5, 0, 0},
     -1,
     1,
     {u"Error: line=4"_s, u"    Duplication of comma!  Or there is no description of an operand "_s,
      u"    at the left side of the comma."_s},
     {u"エラー： 4 行目： "_s, u"    コンマの重複あるいはコンマの前にオペランドの記述がない。"_s}},
    {"BlankAndLoneComma",
     1,
     u" ,"_s,
     QString(),
     0,
     u" ,"_s,
     {0x1000, 5, 0, 0},
     -1,
     1,
     {u"Error: line=4"_s, u"    Duplication of comma!  Or there is no description of an operand "_s,
      u"    at the left side of the comma."_s},
     {u"エラー： 4 行目： "_s, u"    コンマの重複あるいはコンマの前にオペランドの記述がない。"_s}},
    {"MissingCommaBeforeUnknownLabel",
     2,
     u"DATA"_s,
     u"GR2"_s,
     1,
     u"DATA"_s,
     {0x1000, 5, 0, 0},
     0,
     2,
     {u"Error: line=4: GR2"_s,
      u"    A comma is expected at the right side of the 2nd operand DATA."_s,
      u"    Or a semicolon is expected before a comment."_s, u"    "_s,
      u"    A semicolon is always required before a comment."_s,
      u"    This is not Spec. of CASL2, but Spec. of CASL2 Vorkenta."_s, u"Error: line=4 'DATA' "_s,
      u"    No label matches the  'DATA' ."_s,
      u"     'DATA'  is not defined as an address constant."_s},
     {u"エラー： 4 行目： GR2"_s, u"    第 2 オペランド DATA の右にコンマが無いのに"_s,
      u"    第 3 オペランド（指標レジスタ）GR2 の記述がある。"_s,
      u"    コンマが必要あるいはセミコロン;でコメントであることを明示すること。"_s,
      u"エラー： 4 行目：  'DATA' "_s, u"     'DATA'  と一致するラベルが存在しない。"_s,
      u"     'DATA'  は、アドレス定数として定義されていない。"_s}},
    {"MissingCommaAfterKnownLabelOfFirstOperand",
     1,
     u"ONE"_s,
     u"X"_s,
     1,
     u"ONE"_s,
     {0x1000, 5, 0, 0},
     0,
     1,
     {u"Error: line=4: X"_s, u"    A comma is expected at the right side of the 1st operand ONE."_s,
      u"    Or a semicolon is expected before a comment."_s, u"    "_s,
      u"    A semicolon is always required before a comment."_s,
      u"    This is not Spec. of CASL2, but Spec. of CASL2 Vorkenta."_s},
     {u"エラー： 4 行目： X"_s, u"    第 1 オペランド ONE の右にコンマが無いのに"_s,
      u"    第 2 オペランド（指標レジスタ）X の記述がある。"_s,
      u"    コンマが必要あるいはセミコロン;でコメントであることを明示すること。"_s}},
    // A text that does not begin with a capital letter passes the label test.
    {"MissingCommaAfterNumber",
     2,
     u"#0010"_s,
     u"X"_s,
     1,
     u"#0010"_s,
     {0x1000, 5, 0, 0},
     0,
     1,
     {u"Error: line=4: X"_s,
      u"    A comma is expected at the right side of the 2nd operand #0010."_s,
      u"    Or a semicolon is expected before a comment."_s, u"    "_s,
      u"    A semicolon is always required before a comment."_s,
      u"    This is not Spec. of CASL2, but Spec. of CASL2 Vorkenta."_s},
     {u"エラー： 4 行目： X"_s, u"    第 2 オペランド #0010 の右にコンマが無いのに"_s,
      u"    第 3 オペランド（指標レジスタ）X の記述がある。"_s,
      u"    コンマが必要あるいはセミコロン;でコメントであることを明示すること。"_s}},
};

// Lets gtest print a failing case by its name instead of its bytes.
void PrintTo(const AddressOperandCase& c, std::ostream* os)
{
    *os << c.name;
}

// Each case runs twice, once per language, through runIn.
class AdrOperandTest : public EncoderTest, public ::testing::WithParamInterface<AddressOperandCase> {
protected:
    // Runs the case in one language and checks everything it leaves.
    void runIn(bool english)
    {
        const AddressOperandCase& c = GetParam();
        // Fresh tables for each run, so the second language sees none of the first run's words,
        // flags or messages.
        resetTables();
        setEnglish(english);
        // ONE is the only label of the single program, so DATA is unknown and ONE known; this
        // decides which missing-comma cases also get label messages.
        setPrograms({{0, 10}});
        setLabel(1, u"ONE"_s);
        setLine(3, QString(), u"LD"_s);
        // The operand under test and the one after it; only the first may change, when a trailing
        // comma or blank is cut off, for example "DATA ," becomes "DATA".
        cs().Oprnd[3][c.slot] = c.a;
        cs().Oprnd[3][c.slot + 1] = c.b;
        // In each case whose words differ from these, the first word stays 0x1000 and the second
        // becomes 0.
        cs().BinCode1[3] = 0x1000;
        cs().BinCode2[3] = 5;
        EXPECT_EQ(cs().adr_oprnd1(3, c.slot), c.result);
        EXPECT_EQ(cs().Oprnd[3][c.slot], c.aAfter);
        EXPECT_EQ(cs().Oprnd[3][c.slot + 1], c.b);
        EXPECT_EQ(wordsOf(3), c.words);
        EXPECT_EQ(cs().CommaEndFlag, c.commaEnd);
        // Only the error count may be non-zero; the other three counts must stay 0.
        EXPECT_EQ(counts(), (MsgCounts{c.errors, 0, 0, 0}));
        // The whole message list is compared, so an extra or reordered line fails the case.
        EXPECT_EQ(messages(), english ? c.english : c.japanese);
    }
};

TEST_P(AdrOperandTest, English)
{
    runIn(true);
}

TEST_P(AdrOperandTest, Japanese)
{
    runIn(false);
}

// The case name becomes the test suffix, for example English/NoIndexFollows.
INSTANTIATE_TEST_SUITE_P(Encoders, AdrOperandTest, ::testing::ValuesIn(kAddressOperandCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each call examines an operand with a different ending; the flag shows the last one seen,
// whatever the call returns.
TEST_F(EncoderTest, RejectedAddressKeepsTheCommaFlagOfTheLastExaminedOperand)
{
    // The second operand "A," ends in a comma, so the flag is set after the call.
    setLine(0, QString(), u"LD"_s, {u"GR1,"_s, u"A,"_s, u"GR1"_s});
    cs().adr_oprnd1(0, 2);
    EXPECT_TRUE(cs().IsCommaEnd());
    // A lone comma leaves the flag at 1.
    setLine(1, QString(), u"LD"_s, {u"GR1,"_s, u","_s});
    cs().adr_oprnd1(1, 2);
    EXPECT_EQ(cs().CommaEndFlag, 1);
    // B has no comma, so the flag is cleared.
    setLine(2, QString(), u"LD"_s, {u"GR1,"_s, u"B"_s});
    cs().adr_oprnd1(2, 2);
    EXPECT_FALSE(cs().IsCommaEnd());
}

TEST_F(EncoderTest, MissingCommaHandsTheNextOperandAndTheFieldsToTheFullWidthCheck)
{
    setPrograms({{0, 10}});
    setLine(3, QString(), u"JUMP"_s, {u"#0001"_s, u"Ｘ"_s});
    // #0001 and Ｘ have no comma between them: the result is 1 with one error, and the three notes
    // are the two for 'Ｘ' plus one for the joined field '#0001Ｘ'.
    EXPECT_EQ(cs().adr_oprnd1(3, 1), 1);
    // Operand 2 is the next operand and operand 2 at once; the whole field holds it too.
    EXPECT_EQ(counts(), (MsgCounts{1, 0, 3, 0}));
    EXPECT_EQ(cs().mslMsg.filter(u"NOTE: line=4:  'Ｘ' "_s).size(), 2);
    EXPECT_EQ(cs().mslMsg.filter(u"NOTE: line=4:  '#0001Ｘ' "_s).size(), 1);
}

TEST_F(EncoderTest, CommaFlagSetterAndOperandPresence)
{
    setLine(0, QString(), u"LD"_s, {u"GR1,"_s, u"DATA"_s});
    // The flag follows the named operand: "GR1," ends in a comma and gives 1; DATA does not and
    // gives 0.
    cs().SetCommaEndFlag(0, 1);
    EXPECT_EQ(cs().CommaEndFlag, 1);
    cs().SetCommaEndFlag(0, 2);
    EXPECT_EQ(cs().CommaEndFlag, 0);
    EXPECT_TRUE(cs().IsOprndPresent(0, 2));
    EXPECT_FALSE(cs().IsOprndPresent(0, 3));
    EXPECT_FALSE(cs().IsOprndPresent(400, 1));
}

} // namespace
