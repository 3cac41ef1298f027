// Tests of the words of DC and DS lines: counts, limits, data words, initial values and resets.
#include "assembler/encoders/dc_ds_fixture.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Adds nothing to the fixture; it names the word-count and data-word tests.
class DcDsWordsTest : public DcDsTest {};

struct CountCase {
    const char* name;
    QStringList rows;
    std::vector<int> words; // word_kazu of lines 1 on
};

// A string counts one word per character, with a doubled apostrophe counted once, so "'It''s'"
// counts 4. A hex constant or a label counts 1. So "'AB',#0001,DATA" gives 2 + 1 + 1 = 4. DS
// counts its decimal operand, with leading zeros read away, so "007" counts 7.
const CountCase kCountCases[] = {
    {"strings, hex and labels", {u"DATA DC 'AB',#0001,DATA"_s}, {4}},
    {"a doubled apostrophe counts once", {u"A DC 'It''s'"_s}, {4}},
    {"decimal constants with signs", {u"A DC 5,-5,+5"_s}, {3}},
    {"DS reserves its operand; DS 0 nothing",
     {u"A DS 0"_s, u"B DS 10"_s, u"C DS 007"_s},
     {0, 10, 7}},
    {"lines mixed", {u"A DC 1"_s, u"B DS 2"_s, u"C DC 'XYZ',1"_s}, {1, 2, 4}},
};

TEST_F(DcDsWordsTest, WordCountsOfEachLine)
{
    for (const CountCase& c : kCountCases) {
        SCOPED_TRACE(c.name);
        resetTables();
        // The walk resets the per-program state and the data memory before CkDCDS, as the counting
        // step expects.
        walk(c.rows);
        // A result of 0 means neither the line limit nor the word limit was hit.
        EXPECT_EQ(cs().DcdsWordKazu(0, &bd()), 0);
        int total = 0;
        for (size_t i = 0; i < c.words.size(); ++i) {
            EXPECT_EQ(cs().GetWordKazu(static_cast<int>(i) + 1), c.words[i]) << i;
            total += c.words[i];
        }
        // The total is the sum of the per-line counts, here built up from the case's expected
        // counts.
        EXPECT_EQ(cs().DcDsWordTotal, total);
        EXPECT_EQ(cs().ErrorKazu, 0);
    }
}

// Builds n identical one-word DC rows for the line-limit test.
QStringList dcLines(int n)
{
    QStringList rows;
    for (int i = 0; i < n; ++i)
        rows << u"A DC 1"_s;
    return rows;
}

TEST_F(DcDsWordsTest, SixtyDcLinesAreTooMany)
{
    // Fifty-nine DC lines plus a DS line stay within the limit, because DS lines do not count
    // towards the DC line total.
    walk(dcLines(59) << u"B DS 1"_s);
    EXPECT_EQ(cs().DcdsWordKazu(0, &bd()), 0);
    EXPECT_EQ(cs().DcLineTotal, 59);
    EXPECT_EQ(cs().GetWordKazu(59), 1);

    inBothLanguages("", [&](bool english) {
        walk(dcLines(60));
        cs().word_kazu[5] = 9;
        // The line-limit failure has its own return value, apart from the one for the word limit.
        EXPECT_EQ(cs().DcdsWordKazu(0, &bd()), -49);
        EXPECT_EQ(cs().ErrorKazu, 1);
        // The counts are left alone when the line limit stops the call.
        EXPECT_EQ(cs().GetWordKazu(5), 9);
        // The message is the same in both languages except for the tail of its second line.
        EXPECT_EQ(
            messages(),
            (QStringList{
                u"エラー： 1番目のプログラムまでに於いてDC の合計行数の制限を超えています。"_s,
                u"    (DC合計行数、最大制限DC行数）=（60, 60"_s +
                    (english ? u") Spec. of CASL2 Vorkenta"_s
                             : u") CASL2 Vorkenta の独自仕様"_s)}));
    });
}

TEST_F(DcDsWordsTest, SixtyEightHundredWordsAreTooMany)
{
    // A total of 6798 + 1 = 6799 words is still accepted.
    walk({u"A DS 6798"_s, u"B DC 1"_s});
    EXPECT_EQ(cs().DcdsWordKazu(0, &bd()), 0);
    EXPECT_EQ(cs().DcDsWordTotal, 6799);

    const QStringList english = {
        u"Error: 1 program(s) are found. "_s,
        u"    The total memory size needed by DS instruction are beyond the maximum memory size  "
        u"provided by CASL2 Vorkenta."_s,
        u"    (Your Reserved Memory Size, Maximum Memory Size)=(6800, 6800)  (Spec. of CASL2 "
        u"Vorkenta)"_s};
    const QStringList japanese = {
        u"エラー： 1番目のプログラムまでのDCとDS使用の合計メモリ数が制限を超えています。"_s,
        u"    (必要メモリ数、最大制限メモリ数）=（6800, 6800) CASL2 Vorkenta の独自仕様"_s};
    for (bool en : {true, false}) {
        resetTables();
        setEnglish(en);
        // One more DS word makes 6800, which is refused, so the limit is reached at 6800 and not
        // above it.
        walk({u"A DS 6799"_s, u"B DC 1"_s});
        EXPECT_EQ(cs().DcdsWordKazu(0, &bd()), -44);
        EXPECT_EQ(cs().ErrorKazu, 1);
        // Unlike the line limit, the word limit still leaves the per-line counts computed.
        EXPECT_EQ(cs().GetWordKazu(2), 1);
        EXPECT_EQ(messages(), en ? english : japanese);
    }
}

TEST_F(DcDsWordsTest, HugeAreasAreSummedWithoutWrapping)
{
    // The expected total is twice 2147483647, so the first operand counts as 2147483647. A 32-bit
    // int would wrap on this sum.
    walk({u"A DS 99999999999"_s, u"B DS 2147483647"_s});
    EXPECT_EQ(cs().DcdsWordKazu(0, &bd()), -44);
    EXPECT_EQ(cs().DcDsWordTotal, 4294967294LL);
    // Each oversized DS line draws the memory-size error, then the word limit follows.
    EXPECT_EQ(cs().ErrorKazu, 3);
    // The last report quotes the full total beside the limit.
    EXPECT_TRUE(messages().last().contains(u"=(4294967294, 6800)"_s));
}

TEST_F(DcDsWordsTest, EachProgramStartsItsTotalsAgain)
{
    setPrograms({{0, 3}, {4, 7}});
    setRow(1, u"A DC 1"_s);
    setRow(2, u"B DS 6000"_s);
    setRow(5, u"C DC 1"_s);
    setRow(6, u"D DS 6000"_s);
    // Each program has its own def line, one past its START line.
    cs().DefLine = {1, 5};
    for (int p = 0; p < 2; ++p) {
        // Without this reset, the second program would add its 6001 words to the first program's,
        // making 12002 and passing the limit.
        cs().ResetDcPerPrg();
        ASSERT_EQ(cs().CkDCDS(p, &bd()), 0);
        EXPECT_EQ(cs().DcdsWordKazu(p, &bd()), 0) << p;
        EXPECT_EQ(cs().DcLineTotal, 1);
        EXPECT_EQ(cs().DcDsWordTotal, 6001);
    }
}

TEST_F(DcDsWordsTest, InternalReportsRaiseNoCounter)
{
    walk({u"A DC 1"_s});
    cs().Opcode[1] = u"LD"_s;
    EXPECT_EQ(cs().DcdsWordKazu(0, &bd()), 1);
    EXPECT_EQ(messages(),
              (QStringList{u"エラー： 2 行目： "_s,
                           u"@@@ Either DC or DS shoule have been set between ret_line[1] and "
                           u"end_line[1] in dcds_memory_in( );."_s}));

    resetTables();
    walk({u"A DC 1"_s});
    // A constant that no counting rule accepts yields a report, but the call still returns 0.
    cs().operand_dc[0][0] = u"*"_s;
    EXPECT_EQ(cs().DcdsWordKazu(0, &bd()), 0);
    EXPECT_EQ(messages(),
              (QStringList{u"エラー： 2 行目： "_s, u"An unknown error in dc_word_kazu(i);."_s}));
    EXPECT_EQ(cs().ErrorKazu, 0);

    resetTables();
    walk({u"A DC 1"_s});
    // The store step makes its own DC-or-DS check on the opcode and returns 1 when the check
    // fails.
    cs().Opcode[1] = u"DX"_s;
    EXPECT_EQ(cs().dcds_memory_in(0), 1);
    EXPECT_EQ(messages(), (QStringList{u"エラー： 2 行目： "_s,
                                       u"    Either DC or DS shoule have been set between "
                                       u"ret_line[1] and end_line[1] in dcds_memory_in( );."_s}));

    resetTables();
    walk({u"A DC 1,2"_s});
    // The second constant of entry 0 is made unreadable, so the report gives its index as k=1.
    cs().operand_dc[0][1] = u"*"_s;
    EXPECT_EQ(cs().dc_memory_in(1, 0), 1);
    EXPECT_EQ(messages(),
              (QStringList{u"エラー： 2 行目： "_s, u"    An unknown error in dc_memory_in(i);."_s,
                           u"     k=1"_s}));
    EXPECT_EQ(cs().ErrorKazu, 0);
}

// The field "words" holds the data words in store order, as read back through GetDcMryVal.
struct DataCase {
    const char* name;
    QStringList rows;
    std::vector<int> words;
};

const DataCase kDataCases[] = {
    {"a doubled apostrophe is one", {u"A DC 'A''B'"_s}, {0x41, 0x27, 0x42}},
    {"hexadecimal and signed decimal",
     {u"A DC #FFFF,-1,32767,-32768,+7"_s},
     {65535, -1, 32767, -32768, 7}},
    {"line order across DC and DS",
     {u"A DC 1,2"_s, u"B DS 2"_s, u"C DC 'X'"_s},
     {1, 2, 0, 0, 0x58}},
    {"DS 0 adds nothing", {u"A DS 0"_s, u"B DC 3"_s}, {3}},
    {"a label stores its absolute address", {u"A DC B,A"_s, u"B DS 1"_s}, {0x1235, 0x1234, 0}},
};

TEST_F(DcDsWordsTest, DataWordsInLineOrder)
{
    for (const DataCase& c : kDataCases) {
        SCOPED_TRACE(c.name);
        resetTables();
        walk(c.rows);
        // Label addresses are set by line number after the walk and before the store step reads
        // them.
        bd().SetLabelAbAdr(1, 0x1234);
        bd().SetLabelAbAdr(2, 0x1235);
        ASSERT_EQ(cs().DcdsWordKazu(0, &bd()), 0);
        EXPECT_EQ(cs().dcds_memory_in(0), 0);
        EXPECT_EQ(dataWords(), c.words);
        EXPECT_TRUE(messages().isEmpty());
    }
}

TEST_F(DcDsWordsTest, LabelConstantsCountReferencesAndConstantsAreCounted)
{
    walk({u"A DC B,1,'XY',#0001"_s, u"B DS 1"_s});
    const int refs = cs().RefKazu[2];
    cs().dcds_memory_in(0);
    EXPECT_EQ(cs().RefKazu[2], refs + 1);
    EXPECT_EQ(cs().OprndKazu[1], 4);
}

TEST_F(DcDsWordsTest, DecimalsOutsideSixteenBitsKeepTheirLowerBitsWithANote)
{
    inBothLanguages("", [&](bool english) {
        walk({u"A DC 70000,-40000"_s});
        cs().dcds_memory_in(0);
        // The lower 16 bits are kept: 70000 - 65536 = 4464, and -40000 + 65536 = 25536.
        EXPECT_EQ(dataWords(), (std::vector<int>{4464, 25536}));
        // Each out-of-range value adds a note and no error.
        EXPECT_EQ(cs().NoteKazu, 2);
        EXPECT_EQ(cs().ErrorKazu, 0);
        const QString tail =
            english ? QString() : u" 十進定数 が -32768 から 32767 までの範囲にないので、"_s;
        const QStringList lines =
            english
                ? QStringList{u"    A signed decimal number should be between -32768 and "
                              u"+32767."_s,
                              u"    If a decimal number exceeds the range, the lower 16 bits "
                              u"are stored in memory.  CASL2 Spec:  2.3 (4)"_s}
                : QStringList{u"    その下位１６ビットをメモリに配置する。（仕様2・3（４））  "_s};
        const QString head1 = english ? u"NOTE: line=2: nd Constant: 1: 70000"_s
                                      : u"注意： 2 行目： 1 番目の定数： 70000"_s + tail;
        const QString head2 = english ? u"NOTE: line=2: nd Constant: 2: -40000"_s
                                      : u"注意： 2 行目： 2 番目の定数： -40000"_s + tail;
        EXPECT_EQ(messages(), QStringList{head1} + lines + QStringList{head2} + lines);
    });
}

TEST_F(DcDsWordsTest, DsWordsTakeTheViewsInitialValue)
{
    // The window chooses what a DS area holds; the DC words between stay.
    view.dsFill = 0xABCD;
    walk({u"A DS 3"_s, u"B DC 1"_s});
    cs().dcds_memory_in(0);
    EXPECT_EQ(dataWords(), (std::vector<int>{0xABCD, 0xABCD, 0xABCD, 1}));

    view.dsFill = 0x0123;
    resetTables();
    walk({u"A DC 5"_s, u"B DS 2"_s, u"C DC 6"_s, u"D DS 1"_s});
    cs().dcds_memory_in(0);
    EXPECT_EQ(dataWords(), (std::vector<int>{5, 0x0123, 0x0123, 6, 0x0123}));
}

TEST_F(DcDsWordsTest, ADsAreaPastMemoryEndsTheDataWords)
{
    // DS 6800 runs past the end of the data memory.
    walk({u"A DC 1"_s, u"B DS 6800"_s, u"C DC 2"_s});
    EXPECT_EQ(cs().dcds_memory_in(0), 2);
    EXPECT_EQ(cs().ErrorKazu, 1);
    EXPECT_EQ(cs().GetDcWordKazu(), 1);
}

TEST_F(DcDsWordsTest, ResetsClearTheStateOfThePreviousProgram)
{
    walk({u"A DC 1,2"_s});
    cs().DcdsWordKazu(0, &bd());
    cs().dcds_memory_in(0);
    cs().SetLiteMryVal(3, 9);
    cs().LiteMryIndex = 4;
    cs().LiteWordKazu = 4;

    // The per-program reset clears the counts and the entry table but not the stored words, so
    // word 1 still reads 2.
    cs().ResetDcPerPrg();
    EXPECT_EQ(cs().DcLineTotal, 0);
    EXPECT_EQ(cs().DcDsWordTotal, 0);
    EXPECT_EQ(cs().DcKazu, 0);
    EXPECT_EQ(cs().GetDcWordKazu(), 0);
    EXPECT_EQ(cs().DcLine[0], 0);
    EXPECT_TRUE(cs().operand_dc[0][0].isEmpty());
    EXPECT_EQ(cs().GetDcMryVal(1), 2);

    // Only this call zeroes the data memory itself.
    cs().ClearDcMryVal();
    // Every word of the memory reads 0 again, and a store anywhere in it is kept.
    for (int i = 0; i < CorrectScode::kDcMryWords; ++i)
        ASSERT_EQ(cs().GetDcMryVal(i), 0) << i;
    cs().SetDcMryVal(CorrectScode::kDcMryWords - 1, 7);
    EXPECT_EQ(cs().GetDcMryVal(CorrectScode::kDcMryWords - 1), 7);
    EXPECT_EQ(cs().GetDcMryVal(CorrectScode::kDcMryWords - 2), 0);

    // The literal memory, its index and its word count are reset together.
    cs().ClearLiteMryVal();
    EXPECT_EQ(cs().GetLiteMryVal(3), 0);
    EXPECT_EQ(cs().LiteMryIndex, 0);
    EXPECT_EQ(cs().GetLiteWordKazu(), 0);
}

} // namespace

namespace {

TEST_F(DcDsWordsTest, ConstantsOutsideTheTableReadEmpty)
{
    cs().operand_dc[0][0] = u"1"_s;
    EXPECT_EQ(cs().GetDcConstant(0, 0), u"1"_s);
    // Indices below 0 or at a table's size, on either axis, return an empty string.
    for (auto [e, k] : {std::pair{-1, 0},
                        {CorrectScode::kDcEntrySlots, 0},
                        {0, -1},
                        {0, CorrectScode::kDcConstSlots}})
        EXPECT_TRUE(cs().GetDcConstant(e, k).isEmpty()) << e << ' ' << k;
}

} // namespace

namespace {

// Rows as the intake's pre-pass leaves them: one blank before the opcode and
// before the operand, comments still there.
TEST_F(DcDsWordsTest, RawAreaThroughEveryStepToItsWords)
{
    // Row 2 carries a TAB, blanks around its comma and a comment, so every precheck sweep has work
    // to do.
    setProgram({u" NOP"_s, u"L DC 'AB' ,\t#0001  ; text"_s, u"M DS 2  ; area"_s, u"N DC M,-2"_s},
               2);
    bd().SetLabelAbAdr(3, 0x0100);
    cs().ResetDcPerPrg();
    cs().ClearDcMryVal();
    // Each step reads what the step before it left: the tidied rows, then the entries, then the
    // counts.
    ASSERT_EQ(cs().CkStrConst(0, &bd()), 0);
    ASSERT_EQ(cs().CkDCDS(0, &bd()), 0);
    ASSERT_EQ(cs().DcdsWordKazu(0, &bd()), 0);
    ASSERT_EQ(cs().dcds_memory_in(0), 0);
    EXPECT_EQ(row(2), u"L DC 'AB',#0001"_s);
    // Reading the words: 'AB' gives 0x41 and 0x42, #0001 gives 1, DS 2 gives two fill words, and
    // then come M's address and -2.
    EXPECT_EQ(dataWords(), (std::vector<int>{0x41, 0x42, 1, 0, 0, 0x0100, -2}));
    EXPECT_EQ(cs().GetWordKazu(2), 3);
    EXPECT_EQ(cs().GetWordKazu(3), 2);
    EXPECT_EQ(cs().GetWordKazu(4), 2);
    EXPECT_EQ(cs().RefKazu[3], 2);
    EXPECT_TRUE(messages().isEmpty());
}

} // namespace
