// Tests that lines split into fields and then encoded give the expected words and errors.
#include "assembler/encoders/encoder_fixture.h"

using namespace Qt::StringLiterals;

namespace {

// Operand fields as written, cut by the field split, then encoded: the
// encoders read the slots in the form the split leaves them.
struct SplitEncodeCase {
    const char* name;
    QString opcode;
    QString field;
    LineWords words;
    int errors;
};

const SplitEncodeCase kSplitThenEncodeCases[] = {
    {"AddressForm", u"LD"_s, u"GR1,DATA"_s, {0x1010, 0, 2, 2}, 0},
    {"AddressAndIndex", u"LD"_s, u"GR1,DATA,GR2"_s, {0x1012, 0, 2, 3}, 0},
    {"BlankBeforeTheIndexComma", u"LD"_s, u"GR1,DATA ,GR2"_s, {0x1012, 0, 2, 3}, 0},
    {"BlanksAfterCommas", u"ST"_s, u"GR4, DATA, GR5"_s, {0x1145, 0, 2, 3}, 0},
    // The split's count of two operands stays with the other register pairs.
    {"RegisterPair", u"ADDA"_s, u"GR1,GR2"_s, {0x2412, 0, 1, 2}, 0},
    {"RegisterPairOfLoad", u"LD"_s, u"GR1,GR2"_s, {0x1412, 0, 1, 2}, 0},
    // The missing comma is reported; the register after it is still the index.
    {"BlankForTheIndexComma", u"LD"_s, u"GR1,DATA GR2"_s, {0x0012, 0, 2, 3}, 1},
    {"JumpWithIndex", u"JUMP"_s, u"DATA,GR7"_s, {0x6407, 0, 2, 2}, 0},
    {"Pop", u"POP"_s, u"GR3"_s, {0x7130, 0, 1, 1}, 0},
    {"ShiftByNumber", u"SRL"_s, u"GR7,15"_s, {0x5370, 0, 2, 2}, 0},
};

void PrintTo(const SplitEncodeCase& c, std::ostream* os)
{
    *os << c.name;
}

class SplitThenEncodeTest : public EncoderTest, public ::testing::WithParamInterface<SplitEncodeCase> {};

TEST_P(SplitThenEncodeTest, WordsAndErrors)
{
    const SplitEncodeCase& c = GetParam();
    setPrograms({{0, 3}});
    cs().DefLine[0] = 2;
    setLine(0, u"PRG"_s, u"START"_s);
    setLine(1, QString(), c.opcode);
    cs().Oprnd[1][0] = c.field;
    setLine(2, u"DATA"_s, u"DC"_s, {u"1"_s});
    setLine(3, QString(), u"END"_s);
    cs().SplitOprnds(0);
    cs().OpCk(0);
    EXPECT_EQ(wordsOf(1), c.words);
    EXPECT_EQ(cs().ErrorKazu, c.errors) << qPrintable(cs().mslMsg.join(u'\n'));
    EXPECT_EQ(cs().WarningKazu, 0);
}

INSTANTIATE_TEST_SUITE_P(Encoders, SplitThenEncodeTest, ::testing::ValuesIn(kSplitThenEncodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
