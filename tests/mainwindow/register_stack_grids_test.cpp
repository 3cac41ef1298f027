// Tests of the register grid: row layout, rows while running and after, flag titles and hints.
#include "machine/word_text.h"
#include "support/window_machine_fixture.h"

using namespace Qt::StringLiterals;

namespace {

using RegisterGridTest = WindowMachineFixture;

// The grid is 10 columns by 11 rows: row 0 is PR, rows 1 to 8 are GR0 to GR7, row 9 holds the
// flags and row 10 is SP. Column 2 holds the short titles, padded on the left to line them up, and
// column 7 holds the long names. Only the first and last general registers are checked.
TEST_F(RegisterGridTest, LayoutNamesTheRows)
{
    EXPECT_EQ(reg()->colCount(), 10);
    EXPECT_EQ(reg()->rowCount(), 11);
    const std::pair<int, const char16_t*> titles[] = {
        {0, u"     PR"}, {1, u"     GR0"}, {8, u"     GR7"}, {9, u"  Flags"}, {10, u"      SP"}};
    for (const auto& [row, title] : titles)
        EXPECT_EQ(reg()->cell(2, row), QString::fromUtf16(title)) << row;
    EXPECT_EQ(reg()->cell(7, 0), u"PR or PC Program Counter"_s);
    EXPECT_EQ(reg()->cell(7, 1), u"GR0  General Register"_s);
    EXPECT_EQ(reg()->cell(7, 8), u"GR7  General Register"_s);
    EXPECT_EQ(reg()->cell(7, 9), u"OverFlow, Sign, Zero Flags"_s);
    EXPECT_EQ(reg()->cell(7, 10), u"SP Stack Pointer"_s);
    // Columns 3 and 6 are one pixel wide. The two widest columns, 4 and 7, are 200 pixels each.
    const int widths[] = {25, 75, 75, 1, 200, 155, 1, 200, 50, 30};
    for (int col = 0; col < 10; ++col)
        EXPECT_EQ(regView->colWidth(col), widths[col]) << col;
}

// Types -1, 0 and 20 are passed over with no message box. Type 5 raises exactly one box, which
// names both the type and the function. The cell set to "x" shows that neither kind of call
// rewrites the grid.
TEST_F(RegisterGridTest, OtherLayoutTypesChangeNothing)
{
    reg()->setCell(2, 0, u"x"_s);
    for (int type : {-1, 0, 20})
        SetLayoutOfRegStrGridAllType(type, reg(), regView);
    EXPECT_TRUE(boxes.texts.isEmpty());
    SetLayoutOfRegStrGridAllType(5, reg(), regView);
    EXPECT_EQ(reg()->cell(2, 0), u"x"_s);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].contains(u"iType=5"_s));
    EXPECT_TRUE(boxes.texts[0].contains(u"SetLayoutOfRegStrGridAllType"_s));
}

// GR1 is shown on row 2, one below its index, because row 0 is PR. 0x27 is 39 both unsigned and
// signed, and its character column shows an apostrophe. In binary 0x27 is 0000 0000 0010 0111,
// written here as □ for 0 and ■ for 1. SP 0xFE0C is 65036 unsigned, and 65036 − 65536 = −500
// signed. The SP row has no closing colon after its binary column.
TEST_F(RegisterGridTest, RowsWhileTheMachineRuns)
{
    controller->MryDspStyle = 2;
    comet2& m = newMachine();
    m.SetRegVal(1, 0x27);
    m.DspPR(0x41);
    m.DspSP(0xFE0C);
    EXPECT_EQ(reg()->cell(4, 0), u"    : #0041:    65:    +65: "_s);
    // PR keeps its digits in every display style.
    EXPECT_EQ(reg()->cell(5, 0), u" 0000 0000 0100 0001: "_s);
    EXPECT_EQ(reg()->cell(4, 2), u" ''': #0027:    39:    +39: "_s);
    EXPECT_EQ(reg()->cell(5, 2), u" □□□□ □□□□ □□■□ □■■■: "_s);
    EXPECT_EQ(reg()->cell(4, 10), u"    : #FE0C: 65036:   -500:"_s);
    EXPECT_EQ(reg()->cell(5, 10), u" ■■■■ ■■■□ □□□□ ■■□□"_s);
}

// Once the machine is reset, the row is written in the compact form. The number fields are
// narrower ("  65:" rather than "    65:") and there is no trailing ": ". 0x41 is 65, which shows
// as 'A'.
TEST_F(RegisterGridTest, CompactRowsAfterTheMachineIsGone)
{
    comet2& m = newMachine();
    m.SetRegWord(1, 0x41);
    machine.reset();
    EXPECT_EQ(reg()->cell(4, 2), u" 'A': #0041:  65:  +65:"_s);
    EXPECT_EQ(reg()->cell(5, 2), u" 0000 0000 0100 0001"_s);
    // The next machine writes them in the running form again.
    newMachine();
    EXPECT_EQ(reg()->cell(4, 2), wordtext::wordColumnText(0));
}

// From the calls, the three numbers are OF, SF and ZF. SetFlags(6), binary 110, shows OVF 1, SF 1,
// ZF 0. In the other language, the overflow title becomes a symbol and the signs become 正/負, but
// "NonZ" stays in English.
TEST_F(RegisterGridTest, FlagRowTitlesByLanguage)
{
    EXPECT_EQ(flagTitlesText(true, 1, 1, 0), u"OverFl:  -  :  NonZ:"_s);
    EXPECT_EQ(flagTitlesText(true, 0, 0, 1), u"UnderF:  +  :  Zero:"_s);
    EXPECT_EQ(flagTitlesText(false, 0, 0, 1), u"   ○ :   正:  ゼロ:"_s);
    EXPECT_EQ(flagTitlesText(false, 1, 1, 0), u"   ☆ :   負:  NonZ:"_s);
    controller->Language = 1;
    comet2& m = newMachine();
    m.SetFlags(6);
    m.DspFlags();
    EXPECT_EQ(reg()->cell(4, 9), u"OverFl:  -  :  NonZ:"_s);
    EXPECT_EQ(reg()->cell(5, 9), u" OVF 1: SF 1:  ZF 0:"_s);
}

// Selecting register 7 selects columns 2 to 7 on row 8, because row 0 is PR. Clearing the
// selection leaves the all-zero rect.
TEST_F(RegisterGridTest, HighlightOfARegisterRow)
{
    selectRegRow(*reg(), 7);
    EXPECT_EQ(reg()->selection(), (GridRect{2, 8, 7, 8}));
    clearRegSelection(*reg());
    EXPECT_EQ(reg()->selection(), (GridRect{0, 0, 0, 0}));
}

// Each hint starts with "|", or is nullopt when there is none. With the flag true, only the title
// cells of PR and SP give text in these cases. With it false, the value and binary columns give
// their texts, and column 2 of a GR row and the off-grid cell (-1,-1) give a bare "|". Column 8
// and row 11 give nothing.
TEST_F(RegisterGridTest, HintsByLanguage)
{
    struct Case {
        int col, row;
        bool english;
        std::optional<QString> hint;
    };
    const Case cases[] = {
        {2, 0, true, u"|PR(Program Register) or PC(Program Counter)"_s},
        {4, 3, true, std::nullopt},
        {-1, -1, true, std::nullopt},
        {2, 10, true, u"|Stack Pointer SP area"_s},
        {4, 3, false,
         u"|A register value in Mozi, Hexadecimal, Unsinged Decimal and Signed Decimal (right "
         u"to left): they are all the same in binary code."_s},
        {5, 3, false, u"|A register value in Binary Code"_s},
        {2, 3, false, u"|"_s},
        {-1, -1, false, u"|"_s},
        {4, 9, false,
         u"|Three Flag Registers: OVF(Overflow Flag), ZF(Zero Flag) and  SF(Sign Flag) "
         u"Registers/"_s},
        {8, 3, false, std::nullopt},
        {2, 11, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.col << "," << c.row << "," << c.english);
        EXPECT_EQ(regGridHint(c.col, c.row, c.english), c.hint);
    }
    // The one-pixel column 3 of the flag row still carries a hint.
    EXPECT_EQ(regGridHint(3, 9, true),
              u"|Flag Register is a kind of General Register. OVF(Overflow Register), ZR(Zero "
              u"Flag Register) and  SF(Sign Flag Register)."_s);
}

} // namespace
