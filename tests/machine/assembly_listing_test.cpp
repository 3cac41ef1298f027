// Tests of the listing's maps between memory addresses and source lines.
#include "machine/assembly_listing.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(AssemblyListing, ReadsOutsideTheMapsAnswerNoLineAndWritesThereAreDropped)
{
    AssemblyListing listing;
    // The address map holds entries for 0 to 6800; a read outside that range returns the entry of
    // address 0, here 7.
    listing.SetLineOfAdr(0, 7);
    listing.SetLineOfAdr(6800, 3);
    // An address outside the map reads the entry of address 0.
    for (int address : {-1, 6801, 70000})
        EXPECT_EQ(listing.LineOfAdr(address), 7) << address;
    EXPECT_EQ(listing.LineOfAdr(6800), 3);
    // Writes at -1 and 6801 are dropped, so the table keeps its 6801 entries, -1 where unset.
    listing.SetLineOfAdr(-1, 9);
    listing.SetLineOfAdr(6801, 9);
    EXPECT_EQ(listing.LineOfAdrTable(), [] {
        std::vector<int> lines(6801, -1);
        lines[0] = 7;
        lines[6800] = 3;
        return lines;
    }());

    listing.SetLineAdrOfLine(349, 12, 2);
    listing.SetLineAdrOfLine(350, 13, 3);
    listing.SetLineAdrOfLine(-1, 14, 4);
    EXPECT_EQ(listing.LineAdrOfLine(349), 12);
    EXPECT_EQ(listing.WordKazuOfLine(349), 2);
    for (int line : {-1, 350}) {
        EXPECT_EQ(listing.LineAdrOfLine(line), 6800) << line;
        EXPECT_EQ(listing.WordKazuOfLine(line), 1) << line;
    }
}

TEST(AssemblyListing, ANewMachineForgetsTheMemoryAndANewTextTheRowBelowItToo)
{
    AssemblyListing listing;
    auto fill = [&listing] {
        listing.SetLineOfAdr(10, 3);
        listing.SetLineOfAdr(6800, 4);
        listing.SetLineAdrOfLine(2, 10, 2);
    };
    fill();
    // ResetLineMaps clears the line map and the address entries except 6800, which keeps 4; the
    // cleared line reads back as address 6800 with one word.
    listing.ResetLineMaps();
    EXPECT_EQ(listing.LineOfAdr(10), -1);
    EXPECT_EQ(listing.LineOfAdr(6800), 4);
    EXPECT_EQ(listing.LineAdrOfLine(2), 6800);
    EXPECT_EQ(listing.WordKazuOfLine(2), 1);
    fill();
    // ForgetLinesOfMemory clears entry 6800 as well, and the line map again reads address 6800.
    listing.ForgetLinesOfMemory();
    EXPECT_EQ(listing.LineOfAdr(10), -1);
    EXPECT_EQ(listing.LineOfAdr(6800), -1);
    EXPECT_EQ(listing.LineAdrOfLine(2), 6800);
}

TEST(AssemblyListing, AnAssemblyTakesItsTextAndANewTextForgetsIt)
{
    AssemblyListing listing;
    EXPECT_FALSE(listing.HoldsText());
    // Source views alone do not count as a text; taking the editor lines does, even an empty list,
    // and that clears the memo spans.
    listing.SetSourceViews({u"A"_s}, {u"\tA"_s});
    // An empty editor is a text too.
    listing.TakeEditorLines({});
    EXPECT_TRUE(listing.HoldsText());
    // The spans of the last assembly go with it.
    EXPECT_TRUE(listing.MemoSpans().isEmpty());
    listing.TakeEditorLines({u"\tLD GR1,A"_s, u"B"_s});
    listing.SetSourceViews({u"  LD GR1,A"_s, u"B"_s}, {u"\tLD GR1,A"_s, u"B"_s});
    listing.SetLineOfAdr(10, 0);
    listing.SetLineOfAdr(6800, 1);
    listing.SetLineAdrOfLine(0, 10, 2);
    EXPECT_EQ(listing.EditorLines(), (QStringList{u"\tLD GR1,A"_s, u"B"_s}));
    // ForgetText drops the editor lines, the spans and every address entry including 6800, and
    // resets the line map, but keeps the display lines.
    listing.ForgetText();
    EXPECT_FALSE(listing.HoldsText());
    EXPECT_TRUE(listing.EditorLines().isEmpty());
    EXPECT_TRUE(listing.MemoSpans().isEmpty());
    EXPECT_EQ(listing.LineOfAdr(10), -1);
    EXPECT_EQ(listing.LineOfAdr(6800), -1);
    EXPECT_EQ(listing.LineAdrOfLine(0), 6800);
    // The memory grid still shows the program in memory.
    EXPECT_EQ(listing.DspLines(), (QStringList{u"  LD GR1,A"_s, u"B"_s}));
}

TEST(AssemblyListing, RebuiltLinesStayWithinTheEditorsLines)
{
    AssemblyListing listing;
    // ResetLineTexts(3) makes three single-blank lines; writes at 3 or -1 are dropped, and a
    // negative count leaves the list empty.
    listing.ResetLineTexts(3);
    EXPECT_EQ(listing.LineTexts(), (QStringList{u" "_s, u" "_s, u" "_s}));
    listing.SetLineText(1, u"L LD GR1,GR2");
    listing.SetLineText(3, u"past");
    listing.SetLineText(-1, u"before");
    EXPECT_EQ(listing.LineTexts(), (QStringList{u" "_s, u"L LD GR1,GR2"_s, u" "_s}));
    listing.ResetLineTexts(-2);
    EXPECT_TRUE(listing.LineTexts().isEmpty());
}

} // namespace
