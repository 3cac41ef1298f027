// Tests of the rebuilt register-to-register line and the explanation of a refused form.
#include "assembler/encoders/encoder_fixture.h"
#include "machine/assembly_listing.h"

using namespace Qt::StringLiterals;

namespace {

// Shortens access to the shared listing's line texts, which MakeLineText replaces.
const QStringList& lineTexts()
{
    return assemblyListing().LineTexts();
}

class RegRegFormTest : public EncoderTest {
protected:
    // Each test starts with six line-text entries, so the index checks below have a fixed upper
    // bound.
    RegRegFormTest() { writableAssemblyListing().ResetLineTexts(6); }
};

TEST_F(RegRegFormTest, RebuiltLineShowsLabelMnemonicAndBothRegistersOnly)
{
    setLine(2, u"LOOP"_s, u"LD"_s, {u"GR1"_s, u"GR2"_s, u"XX"_s});
    cs().Oprnd[2][4] = u"REST"_s;
    // r2 empties slots 3 and 4, so MakeLineText rebuilds the line from the label, the mnemonic and
    // the two registers, dropping "XX" and "REST".
    EXPECT_EQ(cs().r2(2), 0);
    EXPECT_EQ(cs().MakeLineText(2, u"LD"_s), 0);
    EXPECT_EQ(lineTexts()[2], u"LOOP LD GR1,GR2"_s);
    EXPECT_TRUE(cs().Oprnd[2][3].isEmpty());
    EXPECT_TRUE(cs().Oprnd[2][4].isEmpty());
    EXPECT_EQ(lineTexts()[1], u" "_s);
    EXPECT_TRUE(cs().mslMsg.isEmpty());
}

TEST_F(RegRegFormTest, RebuiltLineWithoutLabelBeginsWithOneBlank)
{
    // A label of nothing but blanks counts as no label, and the rebuilt text begins with one
    // blank.
    setLine(0, u"   "_s, u"ADDA"_s, {u"GR3"_s, u"GR4"_s});
    cs().MakeLineText(0, u"ADDA"_s);
    EXPECT_EQ(lineTexts()[0], u" ADDA GR3,GR4"_s);
}

TEST_F(RegRegFormTest, LinePastTheEditorHasNoEntryToReplace)
{
    setLine(20, QString(), u"LD"_s, {u"GR1"_s, u"GR2"_s});
    EXPECT_EQ(cs().MakeLineText(20, u"LD"_s), 0);
    EXPECT_EQ(lineTexts().size(), 6);
    EXPECT_EQ(cs().MakeLineText(-1, u"LD"_s), 0);
}

TEST_F(RegRegFormTest, RefusedFormIsExplainedInBothLanguagesWithoutCounting)
{
    // Line index 6 is reported as line=7, and both lines of the explanation name the mnemonic that
    // was passed in.
    cs().DspShiftFormatMsg(6, u"SLL"_s);
    EXPECT_EQ(
        messages(),
        (QStringList{u"Error: line=7"_s, u"    SLL does not take a format of \"SLL r1,r2\"."_s,
                     u"    SLL opcode takes a format of SLL r,adr or SLL r,adr,x."_s}));
    setEnglish(false);
    // Marks where the Japanese messages begin, so only the rows added by the second call are
    // compared.
    const int from = static_cast<int>(cs().mslMsg.size());
    cs().DspShiftFormatMsg(6, u"ST"_s);
    EXPECT_EQ(messages(from),
              (QStringList{u"エラー： 7 行目： "_s, u"    ST 命令は ST r1,r2 形式をとらない。"_s,
                           u"    ST 命令は ST r,adr または ST r,adr,x の形式をとる。"_s}));
    // Neither call moves any counter, whichever language is set.
    EXPECT_EQ(counts(), (MsgCounts{0, 0, 0, 0}));
}

} // namespace
