// Tests of the literal pool: words after the DC/DS area, strings, decimal range, address map.
#include "assembler/checks/line_checks_fixture.h"
#include "machine/assembly_listing.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A program of 10 code words and 3 DC/DS words, its address pass just begun.
class LiteralPoolTest : public LineChecksTest {
protected:
    // Every test starts with an address pass at load address 0; a test that needs another load
    // calls setUpPass again.
    LiteralPoolTest() { setUpPass(0); }

    void setUpPass(int load)
    {
        setPrograms({{0, 40}, {41, 50}});
        cs().SetPrgNrAtPresent(1);
        bd().SetPrgNrAtPresent(1);
        bd().AbAdrAtStart[1] = load;
        cs().CodeWordKazu = 10;
        cs().DcWordKazu = 3;
        cs().LiteMryIndex = 0;
        cs().SrcLineKazu = 60;
    }

    // LD GR1,literal on the line: the literal in operand slot 2.
    static void setLiteral(int line, const QString& literal)
    {
        // The operand index passed to the encoders below is 2, so the literal text sits in operand
        // slot 2.
        setLine(line, u"LD"_s, {u"GR1,"_s, literal});
    }

    // Collects the pool's words in order, up to GetLiteWordKazu.
    static std::vector<int> pool()
    {
        std::vector<int> words;
        for (int i = 0; i < cs().GetLiteWordKazu(); ++i)
            words.push_back(cs().GetLiteMryVal(i));
        return words;
    }

    // Returns the source line the assembly listing holds for an address, or -1 when it holds none.
    static int mapped(int address) { return assemblyListing().LineOfAdr(address); }
};

// Literals are stored one after another in source order. A repeated "=5" gets a word of its own
// rather than sharing the first one.
TEST_F(LiteralPoolTest, LiteralsFollowTheDcDsWordsInSourceOrder)
{
    setLiteral(42, u"=5"_s);
    setLiteral(43, u"=#0010"_s);
    setLiteral(44, u"='AB'"_s);
    setLiteral(45, u"=5"_s);
    EXPECT_EQ(cs().DecLitToMry(42, 2, &bd()), 0);
    EXPECT_EQ(cs().HexLitToMry(43, 2, &bd()), 0);
    EXPECT_EQ(cs().StrLitToMry(44, 2, &bd()), 0);
    EXPECT_EQ(cs().DecLitToMry(45, 2, &bd()), 0);

    EXPECT_EQ(pool(), (std::vector<int>{5, 16, 'A', 'B', 5}));
    EXPECT_EQ(cs().GetLiteWordKazu(), 5);
    EXPECT_EQ(cs().LiteMryIndex, 5);
    EXPECT_EQ(cs().GetBinCode2(42), 13);
    EXPECT_EQ(cs().GetBinCode2(43), 14);
    EXPECT_EQ(cs().GetBinCode2(44), 15);
    EXPECT_EQ(cs().GetBinCode2(45), 17);
    const int lines[] = {42, 43, 44, 44, 45};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(mapped(13 + k), lines[k]) << k;
    // Only the five literal words are mapped. The address after them, 18, has no line.
    EXPECT_EQ(mapped(18), -1);
    EXPECT_TRUE(cs().mslMsg.isEmpty());
}

TEST_F(LiteralPoolTest, TheLoadAddressOfTheProgramUnderExaminationIsAdded)
{
    // With load 1000, the literal address is 1000 + 10 + 3 = 1013, and the listing maps 1013.
    setUpPass(1000);
    setLiteral(42, u"=#FFFF"_s);
    cs().HexLitToMry(42, 2, &bd());
    EXPECT_EQ(pool(), std::vector<int>{0xFFFF});
    EXPECT_EQ(cs().GetBinCode2(42), 1013);
    EXPECT_EQ(mapped(1013), 42);
}

TEST_F(LiteralPoolTest, StringLiteralsTakeOneWordPerCharacter)
{
    const struct {
        const char* name;
        QString literal;
        std::vector<int> words;
    } cases[] = {
        {"two letters", u"='AB'"_s, {'A', 'B'}},
        {"a doubled apostrophe is one apostrophe", u"=''''"_s, {39}},
        {"apostrophes inside", u"='It''s'"_s, {'I', 't', 39, 's'}},
        {"a blank and a comma are characters", u"='A ,B'"_s, {'A', ' ', ',', 'B'}},
        {"a character beyond ASCII keeps its code unit", u"='é'"_s, {0xE9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetTables();
        setUpPass(0);
        setLiteral(42, c.literal);
        cs().StrLitToMry(42, 2, &bd());
        EXPECT_EQ(pool(), c.words);
        EXPECT_EQ(cs().GetBinCode2(42), 13);
        for (size_t k = 0; k < c.words.size(); ++k)
            EXPECT_EQ(mapped(13 + static_cast<int>(k)), 42);
    }
}

// A decimal literal, the word it should store, and whether the out-of-range note is expected.
struct DecCase {
    const char* literal;
    int word;
    bool note;
};

// Values from -32768 to 32767 are stored as written, so -1 stays -1 and is not turned into 65535.
// Values outside that range give one note and a 16-bit word: 70000 - 65536 = 4464, -40000 + 65536
// = 25536, -32769 + 65536 = 32767. 32768 and 65535 fit in 16 bits and are kept.
TEST_F(LiteralPoolTest, DecimalLiteralsOutsideTheSignedRangeKeepTheirLow16BitsWithANote)
{
    const DecCase cases[] = {
        {"=-1", -1, false},       {"=+5", 5, false},        {"=-32768", -32768, false},
        {"=32767", 32767, false}, {"=32768", 32768, true},  {"=65535", 65535, true},
        {"=70000", 4464, true},   {"=-40000", 25536, true}, {"=99999999999", 0xFFFF, true},
        {"=-32769", 32767, true},
    };
    for (const DecCase& c : cases) {
        SCOPED_TRACE(c.literal);
        resetTables();
        setUpPass(0);
        setLiteral(42, QString::fromLatin1(c.literal));
        cs().DecLitToMry(42, 2, &bd());
        EXPECT_EQ(pool(), std::vector<int>{c.word});
        EXPECT_EQ(counters(), (Counters{0, 0, c.note ? 1 : 0, 0}));
        // A note takes three message lines.
        EXPECT_EQ(cs().mslMsg.size(), c.note ? 3 : 0);
    }
}

TEST_F(LiteralPoolTest, TheRangeNoteInBothLanguages)
{
    setLiteral(42, u"=70000"_s);
    cs().DecLitToMry(42, 2, &bd());
    EXPECT_EQ(takeMessages(),
              (QStringList{u"NOTE: line=43: 70000 : The literal constant is out of range."_s,
                           u"    It should be between -32768 and 32767."_s,
                           u"    So the lower 16 bits are loaded in memory.  (CASL2 Spec:  2.3 "
                           u"Table (4))"_s}));

    // The second call appends another word to the pool. Counters are not reset, so two notes are
    // counted.
    setEnglish(false);
    cs().DecLitToMry(42, 2, &bd());
    EXPECT_EQ(
        takeMessages(),
        (QStringList{u"注意： 43 行目：  70000 : リテラル定数が範囲外"_s,
                     u"    リテラル 十進定数 70000 が -32768 から 32767 までの範囲にないので、"_s,
                     u"    その下位１６ビットを格納する。 (CASL2 の仕様  表 2.3 (4)) "_s}));
    EXPECT_EQ(counters(), (Counters{0, 0, 2, 0}));
}

TEST_F(LiteralPoolTest, TheAddressMapIsWrittenOnlyForLinesAndAddressesItHolds)
{
    // The editor holds fewer lines than the line number: no entry.
    cs().SrcLineKazu = 41;
    setLiteral(42, u"=1"_s);
    cs().DecLitToMry(42, 2, &bd());
    EXPECT_EQ(mapped(13), -1);
    cs().SrcLineKazu = 42;
    cs().DecLitToMry(42, 2, &bd());
    EXPECT_EQ(mapped(14), 42);

    // Words past the last address still go to the pool, unmapped.
    setUpPass(6786);
    setLiteral(43, u"='ABCDEF'"_s);
    cs().StrLitToMry(43, 2, &bd());
    EXPECT_EQ(cs().GetLiteWordKazu(), 6);
    EXPECT_EQ(cs().GetBinCode2(43), 6799);
    EXPECT_EQ(mapped(6799), 43);
    EXPECT_EQ(mapped(6800), 43);
    // The table ends at 6800. The four words at 6801 to 6804 are in the pool but unmapped.
    EXPECT_EQ(assemblyListing().LineOfAdrTable().size(), 6801u);
}

// Three strings of 95 characters fill 285 pool words. The third starts at 13 + 2 * 95 = 203.
TEST_F(LiteralPoolTest, ThreeLongStringLiteralsOverflowNothing)
{
    const QString body(95, u'X');
    for (int l = 42; l < 45; ++l) {
        setLiteral(l, u"='"_s + body + u"'"_s);
        cs().StrLitToMry(l, 2, &bd());
    }
    EXPECT_EQ(cs().GetLiteWordKazu(), 3 * 95);
    EXPECT_EQ(cs().GetLiteMryVal(3 * 95 - 1), 'X');
    EXPECT_EQ(cs().GetBinCode2(44), 13 + 2 * 95);
}

} // namespace
