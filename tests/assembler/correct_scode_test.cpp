// Tests of the source code tables: start, def and end lines, accessors, word buffers and resets.
#include "asm_tables_fixture.h"

using namespace Qt::StringLiterals;

namespace {

// Adds nothing to AsmTablesTest; the tests use its tables, its recorded message boxes and its
// setPrograms helper.
class CorrectScodeTest : public AsmTablesTest {};

// Expected box text for a rejected program number; arg fills %1 with the number passed, so p = -1
// gives "prgNr=-1".
const QString kStartLineBox = u"Prg Error about Arg:\nprgNr=%1\nGetPrgKazuInFile() < prgNr or "
                              u"prgNr < 0\nIt is corrected to be zero.\n"_s;

// One row of the GetStartLine table: p is the number passed, expected is the start line read back,
// and box says whether exactly one box text must appear.
struct StartLineCase {
    const char* name;
    int p;
    int expected;
    bool box;
};

TEST_F(CorrectScodeTest, GetStartLineAcceptsTheCountAndCorrectsOtherNumbersToZero)
{
    // With two programs, 1 reads program 1's start 10, and 2, the count itself, reads the entry
    // written directly below; -1, 3 and 40 all read program 0's start 3 and show the box.
    const StartLineCase cases[] = {
        {"a program of the file", 1, 10, false},
        {"the count itself is accepted", 2, 77, false},
        {"a negative number reads program 0", -1, 3, true},
        {"a number past the count reads program 0", 3, 3, true},
        {"a number past the table reads program 0", 40, 3, true},
    };
    setPrograms({{3, 8}, {10, 15}});
    // Entry 2 is one past the last program, so only this direct write can make the p = 2 row read
    // 77.
    cs().StartLine[2] = 77;
    for (const StartLineCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each row, so each row checks only the boxes of its own call.
        boxes.texts.clear();
        EXPECT_EQ(cs().GetStartLine(c.p), c.expected);
        if (c.box)
            EXPECT_EQ(boxes.texts, QStringList{kStartLineBox.arg(c.p)});
        else
            EXPECT_TRUE(boxes.texts.isEmpty());
    }
}

TEST_F(CorrectScodeTest, DefAndEndLineReadProgramZeroSilentlyOutsideTheFile)
{
    setPrograms({{0, 8}, {10, 15}});
    cs().DefLine = {6, 13};
    for (int p : {-5, 2, 9, 1000}) {
        EXPECT_EQ(cs().GetEndLine(p), 8) << p;
        EXPECT_EQ(cs().GetDefLine(p), 6) << p;
    }
    EXPECT_EQ(cs().GetEndLine(1), 15);
    // Neither getter shows a box for any of the corrected numbers.
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(CorrectScodeTest, InvalidProgramNumbersOfSettersWriteEntryZeroOrShowTheirBox)
{
    setPrograms({{0, 8}, {10, 15}});
    // The value comes first and the program number second; -1 and 12, which is past the count of
    // 2, both write entry 0.
    cs().SetStartLine(44, -1);
    cs().SetEndLine(55, 12);
    EXPECT_EQ(cs().StartLine[0], 44);
    EXPECT_EQ(cs().EndLine[0], 55);

    // A negative number or count shows one box each, yet is stored anyway, as the reads below
    // expect.
    cs().SetPrgNrAtPresent(-2);
    cs().SetPrgKazuInFile(-3);
    EXPECT_EQ(boxes.texts, (QStringList{u"Prg Error: k < 0\nSetPrgNrAtPresent(k)\nGetSetCS"_s,
                                        u"Prg Error: k < 0\nSetPrgKazuInFile(k)\nGetSetCS"_s}));
    EXPECT_EQ(cs().GetPrgNrAtPresent(), -2);
    EXPECT_EQ(cs().GetPrgKazuInFile(), -3);
}

TEST_F(CorrectScodeTest, LineAccessorsClampOrReadNeutralValuesOutsideTheTables)
{
    cs().BinCode1[0] = 0x1100;
    cs().BinCode1[350] = 0x8100;
    cs().Oprnd[4][5] = u"spare"_s;
    cs().RefKazu[4] = -1;
    // Index -5 reads the entry at 0 and index 400 the one written at 350; slot 9 reads the text
    // written at slot 5.
    EXPECT_EQ(cs().GetBinCode1(-5), 0x1100);
    EXPECT_EQ(cs().GetBinCode1(400), 0x8100);
    EXPECT_EQ(cs().GetOprnd(4, 9), u"spare"_s);
    // RefKazu holds -1 and reads back as 65535, the same 16 bits taken as unsigned.
    EXPECT_EQ(cs().GetRefKazu(4), 65535);
    EXPECT_TRUE(cs().GetLabelAtLine(-1).isEmpty());
    EXPECT_TRUE(cs().GetOprnd(353, 1).isEmpty());
    EXPECT_EQ(cs().GetLabelChar(1000, 0), QChar());
    EXPECT_EQ(cs().GetWordKazu(-1), 0);
    // These setters get indices outside their tables; the reads below expect 0 from both
    // word-count tables.
    cs().SetBinCode2(-1, 7);
    cs().SetPrgDcWordKazu(-1, 7);
    cs().SetPrgLiteWordKazu(9, 7);
    EXPECT_EQ(cs().GetPrgDcWordKazu(-1), 0);
    EXPECT_EQ(cs().GetPrgLiteWordKazu(9), 0);
}

TEST_F(CorrectScodeTest, GetDcLineFindsTheEntryOrTheEndMark)
{
    cs().DcLine[0] = 5;
    cs().DcLine[1] = 9;
    cs().DcLine[2] = -1;
    cs().DcKazu = 2;
    // The search returns 1 for 9; for 7, which is absent, it returns 2, where the -1 mark sits and
    // which equals DcKazu.
    EXPECT_EQ(cs().GetDcLine(9), 1);
    EXPECT_EQ(cs().GetDcLine(7), cs().DcKazu);
    EXPECT_TRUE(cs().mslMsg.isEmpty());
}

TEST_F(CorrectScodeTest, GetDcLineWithoutEndMarkStopsInsideTheTableWithTheInternalError)
{
    cs().DcLine.fill(1);
    const int e = cs().GetDcLine(40);
    EXPECT_TRUE(CorrectScode::IsDcEntryIndex(e));
    EXPECT_EQ(cs().operand_dc[e][0], QString());
    EXPECT_EQ(cs().mslMsg,
              QStringList{u"エラー： 41 行目： An unknown error has happened in GetDcLine(i,b) "
                          u"between dcdsWordKazu30 and dcdsMemoryIn.  "_s});
    EXPECT_EQ(cs().ErrorKazu, 0);
}

TEST_F(CorrectScodeTest, WordBuffersHoldWhatTheSourceNeeds)
{
    // Seventeen IN lines expand to 204 words, more than the 200 a fixed buffer would hold.
    const int macroWords = 17 * 12;
    for (int i = 0; i < macroWords; ++i)
        cs().SetMacroMryVal(i, 0x1000 + i);
    for (int i = 0; i < 500; ++i)
        cs().SetLiteMryVal(i, i);
    // DC index 7000 and 500 literal words must fit as well; reads at -1 and 100000 are expected to
    // give 0.
    cs().SetDcMryVal(7000, 42);
    EXPECT_EQ(cs().GetMacroMryVal(macroWords - 1), 0x1000 + macroWords - 1);
    EXPECT_EQ(cs().GetLiteMryVal(499), 499);
    EXPECT_EQ(cs().GetDcMryVal(7000), 42);
    EXPECT_EQ(cs().GetMacroMryVal(-1), 0);
    EXPECT_EQ(cs().GetLiteMryVal(100000), 0);

    // ResetAll must zero the words written above.
    cs().ResetAll();
    EXPECT_EQ(cs().GetMacroMryVal(macroWords - 1), 0);
    EXPECT_EQ(cs().GetLiteMryVal(499), 0);
}

TEST_F(CorrectScodeTest, ResetAllClearsTheTablesButKeepsRelativeAddressesAndRegisterNames)
{
    setLabel(3, u"LOOP"_s);
    cs().LabelRelAdr[3] = 12;
    cs().LabelRelAdrCopy[3] = 12;
    cs().word_kazu[3] = 2;
    cs().CommaEndFlag = 1;
    cs().ErrorKazu = 4;
    cs().ResetAll();
    EXPECT_TRUE(cs().Label[3].isEmpty());
    EXPECT_EQ(cs().LabelRelAdr[3], 12);
    // The raw field keeps 12 while the getter reads 0, so GetLabelRelAdr does not return
    // LabelRelAdr as it stands after a reset.
    EXPECT_EQ(cs().GetLabelRelAdr(3), 0);
    EXPECT_EQ(cs().word_kazu[3], 0);
    EXPECT_EQ(cs().CommaEndFlag, -1);
    EXPECT_EQ(cs().ErrorKazu, 0);
    // Register names survive the reset: entry 7 is GR7 and entry 8 is empty.
    EXPECT_EQ(cs().RegName[7], u"GR7"_s);
    EXPECT_TRUE(cs().RegName[8].isEmpty());
}

TEST_F(CorrectScodeTest, ResetBeforeAssembleClearsOnlyTheMainList)
{
    cs().mslMsg.append(u"old"_s);
    cs().mslMsgLimited.append(u"kept"_s);
    cs().WarningKazu = 2;
    // The language is taken from the view at reset: language 0 leaves the English flag false.
    view.setLanguage(0);
    cs().ResetBeforeAssemble();
    EXPECT_TRUE(cs().mslMsg.isEmpty());
    EXPECT_EQ(cs().mslMsgLimited, QStringList{u"kept"_s});
    EXPECT_EQ(cs().WarningKazu, 2);
    EXPECT_FALSE(cs().GetEnglishFlag());
}

TEST_F(CorrectScodeTest, IsLabelOfPrgAtPresentLooksOnlyInTheCurrentProgram)
{
    setPrograms({{0, 4}, {5, 9}});
    setLabel(2, u"LOOP"_s);
    setLabel(6, u"DATA"_s);
    setLabel(4, u"AFTER"_s);
    cs().SetPrgNrAtPresent(0);
    EXPECT_TRUE(cs().IsLabelOfPrgAtPresent(0, u"LOOP"_s));
    EXPECT_FALSE(cs().IsLabelOfPrgAtPresent(0, u"DATA"_s));
    EXPECT_FALSE(cs().IsLabelOfPrgAtPresent(0, u"AFTER"_s));
    // Names are compared whole: LOO does not match LOOP.
    EXPECT_FALSE(cs().IsLabelOfPrgAtPresent(0, u"LOO"_s));
    // A text not starting with a capital letter passes as true.
    EXPECT_TRUE(cs().IsLabelOfPrgAtPresent(0, u"#0010"_s));
    // Switching the current program to 1 makes its label DATA found.
    cs().SetPrgNrAtPresent(1);
    EXPECT_TRUE(cs().IsLabelOfPrgAtPresent(0, u"DATA"_s));
}

} // namespace
