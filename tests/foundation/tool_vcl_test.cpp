// Tests of the shared grid and text tools: grid scrolling, row selection, numbers and spaces.
#include "foundation/tool_vcl.h"
#include "platform/string_grid.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(ScrollGridToRow, MovesOnlyRowsOutOfView)
{
    CToolVcl tool;
    // With one fixed row, 20 visible rows and the top at row 10, rows 10 to 29 are in view.
    StringGrid grid(2, 100);
    grid.setFixedRows(1);
    grid.setVisibleRowCount(20);
    struct Case {
        int row;
        int result;
        int top;
    };
    // Rows 11 and 29 are in view and leave the top at 10; 5 and 30 become the new top; -1 returns
    // -1 and moves nothing.
    const Case cases[] = {
        {10, 0, 10}, {5, 0, 5},  {11, 0, 10}, {29, 0, 10}, {30, 0, 30}, {-1, -1, 10},
    };
    for (const Case& c : cases) {
        grid.setTopRow(10);
        EXPECT_EQ(tool.ScrollGridToRow(grid, c.row), c.result) << c.row;
        EXPECT_EQ(grid.topRow(), c.top) << c.row;
    }
}

TEST(SelectGridRow, SelectsColumnsOneToSix)
{
    CToolVcl tool;
    StringGrid grid(8, 10);
    // The selection covers columns 1 to 6 of the chosen row only.
    tool.SelectGridRow(grid, 4);
    EXPECT_EQ(grid.selection(), (GridRect{1, 4, 6, 4}));
    // A row past the grid is kept as given; reading there is harmless.
    tool.SelectGridRow(grid, 500);
    EXPECT_EQ(grid.selection().Top, 500);
}

TEST(NumberTexts, NormalizeNumText)
{
    struct Case {
        const char16_t* in;
        const char16_t* out;
    };
    // A # becomes 0x and a minus sign or colon a blank; in ab#12#3 the leading ab is dropped, the
    // first # becomes 0x and the second a blank, while 0XfF is kept as it is.
    for (const Case& c : {Case{u"#1A", u"0x1A"}, Case{u"-12", u" 12"}, Case{u"ab#12#3", u"0x12 3"},
                          Case{u"1:2", u"1 2"}, Case{u"0XfF", u"0XfF"}})
        EXPECT_EQ(CToolVcl::NormalizeNumText(QString::fromUtf16(c.in)), QString::fromUtf16(c.out));
}

TEST(ZenToHanSpace, FullWidthCharactersOutsideConstantsAndComments)
{
    struct Case {
        const char16_t* in;
        const char16_t* out;
    };
    // Full-width blanks turn into ASCII blanks only outside quoted constants and ; comments; a
    // doubled quote stays within the constant, an unclosed quote keeps the rest of the line, and
    // other full-width characters such as ＡＢ also turn into one blank each.
    const Case cases[] = {
        {u"\tLD\u3000GR1,A", u"\tLD GR1,A"},
        {u"\tDC\t'あ\u3000い'", u"\tDC\t'あ\u3000い'"},
        {u"\tRET\u3000;コメント\u3000", u"\tRET ;コメント\u3000"},
        {u"\tDC\t'a''あ'\u3000", u"\tDC\t'a''あ' "},
        {u"\tDC\t'open\u3000", u"\tDC\t'open\u3000"},
        {u"  ;全角\u3000", u"  ;全角\u3000"},
        {u"", u""},
        {u"ＡＢ", u"  "},
        {u"\t\u3000", u"\t "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZenToHanSpaceAtSrc(QString::fromUtf16(c.in)), QString::fromUtf16(c.out));
}

TEST(ZenToHanSpace, IndentOpcodeLine)
{
    struct Case {
        const char16_t* in;
        const char16_t* out;
    };
    // Only an uppercase opcode at the line's start gains a tab: RET alone does, but LD alone does
    // not; lowercase text, labels that begin like opcodes, START and RET; stay unchanged.
    const Case cases[] = {
        {u"RET", u"\tRET"},         {u"LD GR1,A", u"\tLD GR1,A"}, {u"OUT\tA,B", u"\tOUT\tA,B"},
        {u"\tLD GR1,A", u"\tLD GR1,A"}, {u"ld GR1,A", u"ld GR1,A"}, {u"RETRY LD GR1,A", u"RETRY LD GR1,A"},
        {u"ENDLOOP NOP", u"ENDLOOP NOP"}, {u"START", u"START"},   {u"RET;", u"RET;"},
        {u"LD", u"LD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IndentOpcodeLine(QString::fromUtf16(c.in)), QString::fromUtf16(c.out));
}

} // namespace
