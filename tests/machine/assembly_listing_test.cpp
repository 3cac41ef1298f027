// Tests of the listing's maps between memory addresses and source lines.
#include "machine/assembly_listing.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(AssemblyListing, ReadsOutsideTheMapsAnswerNoLineAndWritesThereAreDropped)
{
    AssemblyListing listing;
    listing.SetLineOfAdr(0, 7);
    listing.SetLineOfAdr(6800, 3);
    // An address outside the map reads the entry of address 0.
    for (int address : {-1, 6801, 70000})
        EXPECT_EQ(listing.LineOfAdr(address), 7) << address;
    EXPECT_EQ(listing.LineOfAdr(6800), 3);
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
    listing.ResetLineMaps();
    EXPECT_EQ(listing.LineOfAdr(10), -1);
    EXPECT_EQ(listing.LineOfAdr(6800), 4);
    EXPECT_EQ(listing.LineAdrOfLine(2), 6800);
    EXPECT_EQ(listing.WordKazuOfLine(2), 1);
    fill();
    listing.ForgetLinesOfMemory();
    EXPECT_EQ(listing.LineOfAdr(10), -1);
    EXPECT_EQ(listing.LineOfAdr(6800), -1);
    EXPECT_EQ(listing.LineAdrOfLine(2), 6800);
}

TEST(AssemblyListing, RebuiltLinesStayWithinTheEditorsLines)
{
    AssemblyListing listing;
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
