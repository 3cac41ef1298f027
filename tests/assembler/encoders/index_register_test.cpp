// Tests of encoding the index register operand, in both languages.
#include "assembler/encoders/encoder_fixture.h"

using namespace Qt::StringLiterals;

namespace {

struct XregCase {
    const char* name;
    int slot;
    // The table uses 1, 0 and -1. With -1 or 0 and an empty index slot nothing is reported, the
    // same as after a comma-free address.
    int commaEnd; // as the address operand step left it
    QString adr;  // the slot before the index register
    QString x;
    QString next;
    // xreg's expected return value: 0 when accepted, 1 for each refusal in this table.
    int result;
    QString xAfter;
    QString nextAfter;
    // On success the words become 2 and the operand count becomes `slot` when an index register is
    // present, or `slot - 1` when it is not: slot 3 with GR2 gives 3, and no register gives 2. On
    // a refusal both stay 0.
    LineWords words;
    MsgCounts counts;
    QStringList english; // the lines of this step; other checks may follow
    QStringList japanese;
    // Set for GR8 and the full-width "GR１", where the register rules append more lines after this
    // step's own.
    bool othersFollow;
};

// Line 3 (shown as 4); the words start as {#1010, 0, 0, 0}.
const XregCase kIndexRegisterCases[] = {
    {"NoIndexRegister",
     3,
     0,
     u"DATA"_s,
     QString(),
     QString(),
     0,
     QString(),
     QString(),
     {0x1010, 0, 2, 2},
     {0, 0, 0, 0},
     {},
     {},
     false},
    {"FlagNeverSetAndNoIndex",
     3,
     -1,
     u"DATA"_s,
     QString(),
     QString(),
     0,
     QString(),
     QString(),
     {0x1010, 0, 2, 2},
     {0, 0, 0, 0},
     {},
     {},
     false},
    {"IndexAfterComma",
     3,
     1,
     u"DATA"_s,
     u"GR2"_s,
     u"REST"_s,
     0,
     u"GR2"_s,
     QString(),
     {0x1012, 0, 2, 3},
     {0, 0, 0, 0},
     {},
     {},
     false},
    {"IndexOfAddressFirstForm",
     2,
     1,
     u"LOOP"_s,
     u"GR7"_s,
     QString(),
     0,
     u"GR7"_s,
     QString(),
     {0x1017, 0, 2, 2},
     {0, 0, 0, 0},
     {},
     {},
     false},
    {"IndexWithoutCommaStandingAlone",
     3,
     0,
     u"DATA"_s,
     u"GR2"_s,
     QString(),
     0,
     u"GR2"_s,
     QString(),
     {0x1012, 0, 2, 3},
     {0, 0, 0, 0},
     {},
     {},
     false},
    {"IndexFollowedByBlankAndText",
     3,
     1,
     u"DATA"_s,
     u"GR5 X"_s,
     QString(),
     0,
     u"GR5"_s,
     QString(),
     {0x1015, 0, 2, 3},
     {0, 0, 0, 0},
     {},
     {},
     false},
    {"CommaAfterIndexRegister",
     3,
     1,
     u"DATA"_s,
     u"GR2,"_s,
     QString(),
     0,
     u"GR2"_s,
     QString(),
     {0x1012, 0, 2, 3},
     {0, 0, 1, 0},
     {u"NOTE: line=4: GR2,"_s,
      u"    A comma at the right side of the index register is of no use."_s},
     {u"注意： 4 行目： GR2,"_s, u"    指標レジスターの右のコンマは不要です。"_s},
     false},
    {"GR0IsNoIndexRegister",
     3,
     1,
     u"DATA"_s,
     u"GR0"_s,
     QString(),
     1,
     u"GR0"_s,
     QString(),
     {0x1010, 0, 0, 0},
     {1, 0, 0, 0},
     {u"Error: line=4: GR0"_s, u"    GR0 cannot be used as an index register. "_s,
      u"    (Spec. of comet2: Note 2)"_s},
     {u"エラー： 4 行目： GR0"_s, u"    指標レジスターに GR0 は使えない。 "_s,
      u"    COMET2 の仕様の注の２番目"_s},
     false},
    {"CommaWithoutIndexRegister",
     3,
     1,
     u"DATA"_s,
     QString(),
     QString(),
     1,
     QString(),
     QString(),
     {0x1010, 0, 0, 0},
     {1, 0, 0, 0},
     {u"Error: line=4: DATA"_s,
      u"    Although there is a comma, there is not an operand at the right side of the comma."_s},
     {u"エラー： 4 行目： DATA"_s, u"    コンマの右にオペランドがない。"_s},
     false},
    {"IndexRegisterWithoutComma",
     3,
     0,
     u"DATA"_s,
     u"GR2"_s,
     u"X"_s,
     1,
     u"GR2"_s,
     u"X"_s,
     {0x1010, 0, 0, 0},
     {1, 0, 0, 0},
     {u"Error: line=4: GR2"_s,
      u"    Although there is not a comma at the right side of the 2nd operand, "_s,
      u"    there is a description of an index register."_s,
      u"    A comma is expected at the left side of the index register."_s},
     {u"エラー： 4 行目： GR2"_s, u"    二つめのオペランドの右にコンマが無いのに"_s,
      u"    指標レジスタの記述がある。"_s, u"    指標レジスタの左にコンマが必要"_s},
     false},
    // The register rules then explain GR8: one more error.
    {"GR8IsNoIndexRegister",
     3,
     1,
     u"DATA"_s,
     u"GR8"_s,
     QString(),
     1,
     u"GR8"_s,
     QString(),
     {0x1010, 0, 0, 0},
     {2, 0, 0, 0},
     {u"Error: line=4: GR8"_s,
      u"    **1 An exact description of the index register (GR1-GR7) is expected."_s},
     {u"エラー： 4 行目： GR8"_s, u"    ** 指標レジスター GR1-GR7 が正しく記述されていない。"_s},
     true},
    {"FullWidthIndexRegister",
     3,
     1,
     u"DATA"_s,
     u"GR１"_s,
     QString(),
     1,
     u"GR１"_s,
     QString(),
     {0x1010, 0, 0, 0},
     {1, 0, 1, 0},
     {u"Error: line=4: GR１"_s,
      u"    **1 An exact description of the index register (GR1-GR7) is expected."_s},
     {u"エラー： 4 行目： GR１"_s, u"    ** 指標レジスター GR1-GR7 が正しく記述されていない。"_s},
     true},
};

// Lets gtest print a failing parameter by its case name rather than as raw bytes.
void PrintTo(const XregCase& c, std::ostream* os)
{
    *os << c.name;
}

// Runs each XregCase once per language, with all table state reset between runs.
class XregTest : public EncoderTest, public ::testing::WithParamInterface<XregCase> {
protected:
    void runIn(bool english)
    {
        const XregCase& c = GetParam();
        // Resetting first keeps counters and messages from the previous case or language out of
        // this run's comparisons.
        resetTables();
        setEnglish(english);
        // setLine clears every operand slot, so only the three slots written below hold text.
        setLine(3, QString(), u"LD"_s);
        cs().Oprnd[3][c.slot - 1] = c.adr;
        cs().Oprnd[3][c.slot] = c.x;
        cs().Oprnd[3][c.slot + 1] = c.next;
        // Preset first word with opcode LD and r = GR1. xreg puts the register number in the low
        // four bits, so GR2 gives #1012 and GR7 gives #1017. A refusal leaves #1010 as it is.
        cs().BinCode1[3] = 0x1010;
        // Whether the address operand ended with a comma. With 0, GR2 alone is accepted, but GR2
        // followed by "X" in the next slot is refused for the missing comma.
        cs().CommaEndFlag = c.commaEnd;
        EXPECT_EQ(cs().xreg(3, c.slot), c.result);
        EXPECT_EQ(cs().Oprnd[3][c.slot], c.xAfter);
        EXPECT_EQ(cs().Oprnd[3][c.slot + 1], c.nextAfter);
        EXPECT_EQ(wordsOf(3), c.words);
        EXPECT_EQ(counts(), c.counts);
        const QStringList& expected = english ? c.english : c.japanese;
        const QStringList m = messages();
        // When other checks follow, only a longer list is required; otherwise the list must hold
        // exactly this step's lines.
        if (c.othersFollow)
            EXPECT_GT(m.size(), expected.size());
        else
            EXPECT_EQ(m.size(), expected.size());
        // Compares the leading lines only, which for exact cases is the whole list.
        EXPECT_EQ(m.mid(0, expected.size()), expected);
    }
};

TEST_P(XregTest, English)
{
    runIn(true);
}

TEST_P(XregTest, Japanese)
{
    runIn(false);
}

// Test names come from the case names, so each must be unique and a valid gtest name.
INSTANTIATE_TEST_SUITE_P(Encoders, XregTest, ::testing::ValuesIn(kIndexRegisterCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
