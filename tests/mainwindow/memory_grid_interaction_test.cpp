// Tests of clicks, wheel and selection on the memory grid: break points, source lines, hints.
#include "foundation/run_state.h"
#include "machine/assembly_listing.h"
#include "platform_ui/editor_text.h"
#include "support/window_machine_fixture.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// The controller with the memory and stack grids, an editor and an enabled
// Assemble button, so grid clicks are taken.
class MemoryGridClickTest : public WindowMachineFixture {
protected:
    // The Assemble button and the editor get their object names before BindFormControls runs.
    // Ready is placed last, since clicks are refused while a run state other than Ready holds.
    // Twenty memory rows and ten stack rows in view fix the last full page of the wheel test and
    // the scroll rows of the stack test.
    MemoryGridClickTest()
    {
        auto* assemble = new QToolButton(&form);
        assemble->setObjectName(u"AssembleToolButton"_s);
        memo = new QPlainTextEdit(&form);
        memo->setObjectName(u"Memo"_s);
        memo->setPlainText(u"PRG START\n  LD GR1,A\n  RET\nA DC 1\n  END"_s);
        controller->BindFormControls(&form);
        currentRunState().place(Busy::Ready);
        mry()->setVisibleRowCount(20);
        stack()->setVisibleRowCount(10);
    }

    // MryStrGridMouseUpExe is called with no sender and gives a code, as these tests read it: 0
    // taken, -1 refused while busy, -5 outside the cells, -2 a word row without a source line.
    int click(int col, int row) { return controller->MryStrGridMouseUpExe(nullptr, col, row); }
    QString selectedText() const { return memo->textCursor().selectedText(); }

    QPlainTextEdit* memo = nullptr;
};

// The second click on the same row clears the mark and the stored row falls back to -1.
TEST_F(MemoryGridClickTest, ColumnZeroTogglesTheBreakPoint)
{
    EXPECT_EQ(click(0, 10), 0);
    EXPECT_EQ(mry()->cell(0, 10), u"BkP"_s);
    EXPECT_EQ(controller->GetBreakPointRow(), 10);
    EXPECT_EQ(click(0, 10), 0);
    EXPECT_TRUE(mry()->cell(0, 10).isEmpty());
    EXPECT_EQ(controller->GetBreakPointRow(), -1);
}

// Only one break point is kept, so marking row 20 wipes the mark on row 10.
TEST_F(MemoryGridClickTest, ANewBreakPointMovesTheMark)
{
    click(0, 10);
    click(0, 20);
    EXPECT_TRUE(mry()->cell(0, 10).isEmpty());
    EXPECT_EQ(mry()->cell(0, 20), u"BkP"_s);
    EXPECT_EQ(controller->GetBreakPointRow(), 20);
}

// The busy check comes first: the click returns -1 and row 10 stays unmarked. A negative column or
// row gives -5.
TEST_F(MemoryGridClickTest, ClicksAreRefusedWhileBusyOrOutsideTheCells)
{
    currentRunState().place(Busy::Working);
    EXPECT_EQ(click(0, 10), -1);
    EXPECT_TRUE(mry()->cell(0, 10).isEmpty());
    currentRunState().place(Busy::Ready);
    EXPECT_EQ(click(-1, 10), -5);
    EXPECT_EQ(click(0, -1), -5);
}

TEST_F(MemoryGridClickTest, ClearingRemovesTheMarkOfAnyRow)
{
    // A mark high in memory goes too, so no stale mark stays after a file is opened.
    for (int row : {6600, 6799, 6999}) {
        click(0, row);
        // The current break-point row is passed, so each mark set by the click is the one removed.
        controller->ClearBreakPoint(controller->GetBreakPointRow());
        EXPECT_TRUE(mry()->cell(0, row).isEmpty()) << row;
        EXPECT_EQ(controller->GetBreakPointRow(), -1);
    }
    // Clearing -1 or a row far past the grid must do nothing and must not fail.
    controller->ClearBreakPoint(-1);
    controller->ClearBreakPoint(70000);
}

TEST_F(MemoryGridClickTest, NoBreakPointIsSetDuringAFastRun)
{
    // In a fast run SetBreakPoint is ignored outright, so no row is stored.
    currentRunState().place(Work::FastRun);
    controller->SetBreakPoint(10);
    EXPECT_EQ(controller->GetBreakPointRow(), -1);
}

TEST_F(MemoryGridClickTest, AWordColumnSelectsItsSourceLine)
{
    // The listing is of the editor's text, as an assembly of it leaves it.
    markEditorLines(memo);
    writableAssemblyListing().TakeEditorLines(editorLines(memo));
    writableAssemblyListing().SetLineOfAdr(2, 1);
    EXPECT_EQ(click(4, 2), 0);
    EXPECT_EQ(selectedText(), u"LD GR1,A"_s);
    // A row without a source line, and a row outside memory, take the highlight away.
    EXPECT_EQ(click(4, 3), -2);
    EXPECT_TRUE(selectedText().isEmpty());
    writableAssemblyListing().SetLineOfAdr(2, 1);
    click(4, 2);
    EXPECT_EQ(click(4, 6800), -2);
    EXPECT_TRUE(selectedText().isEmpty());
}

TEST_F(MemoryGridClickTest, WheelSteps)
{
    struct Case {
        int top;
        bool down;
        bool alt;
        bool shift;
        int expected;
    };
    // -1 stands for the last full page, which the rows in view decide.
    const int last = -1;
    // A plain step moves one row, Shift five and Alt ten; Alt wins when both are held (100 goes to
    // 110). Going up stops at 0. Alt down from 6995 stops at the last full page.
    const Case cases[] = {
        {100, true, false, false, 101}, {100, true, true, false, 110},
        {100, true, false, true, 105},  {6995, true, true, false, last},
        {100, false, false, false, 99}, {100, false, true, false, 90},
        {5, false, true, false, 0},     {100, false, false, true, 95},
        {5, false, false, true, 0},     {0, false, false, false, 0},
        {100, true, true, true, 110},
    };
    for (const Case& c : cases) {
        mry()->setTopRow(c.top);
        // With 20 rows in view, the last full page is the grid's row count minus 20.
        const int lastPage = mry()->rowCount() - mry()->visibleRowCount();
        controller->MryStrGridWheel(c.down, c.alt, c.shift);
        EXPECT_EQ(mry()->topRow(), c.expected == last ? std::min(lastPage, 6999) : c.expected)
            << c.top << c.down << c.alt << c.shift;
    }
}

TEST_F(MemoryGridClickTest, SelectionsIgnoreRowsOutsideTheGrid)
{
    controller->SelectMryRow(12);
    // A memory row is selected over columns 1 to 6.
    EXPECT_EQ(mry()->selection(), (GridRect{1, 12, 6, 12}));
    controller->SelectMryRow(-3);
    // memgrid::kRows is one past the last row, so this call and the one with -3 both leave row 12
    // selected.
    controller->SelectMryRow(memgrid::kRows);
    EXPECT_EQ(mry()->selection(), (GridRect{1, 12, 6, 12}));

    controller->SelectStackRow(0xFFFF);
    // SelectStackRow takes an address: 0xFFFF is stack row 499, selected over columns 1 to 7.
    EXPECT_EQ(stack()->selection(), (GridRect{1, 499, 7, 499}));
    // A hand-set SP below the stack area has no row.
    controller->SelectStackRow(100);
    EXPECT_EQ(stack()->selection(), (GridRect{1, 499, 7, 499}));

    controller->ClearGridSelection(mry());
    EXPECT_EQ(mry()->selection(), (GridRect{0, 0, 0, 0}));
}

TEST_F(MemoryGridClickTest, StackScrollKeepsARowAboveTheStackPointer)
{
    // SP 0xFFFF is row 499, so the top becomes 498. 65036 is row 0, where no row above exists, so
    // the top stays 0.
    controller->ScrollStackStrGrid(0xFFFF);
    EXPECT_EQ(stack()->topRow(), 498);
    stack()->setTopRow(0);
    controller->ScrollStackStrGrid(65036);
    EXPECT_EQ(stack()->topRow(), 0);
}

TEST_F(MemoryGridClickTest, CaretLineSelectsItsMemoryRows)
{
    writableAssemblyListing().SetLineAdrOfLine(1, 40, 2);
    QTextCursor cursor(memo->document()->findBlockByNumber(1));
    memo->setTextCursor(cursor);
    EXPECT_EQ(controller->SelectMryRowsOfMemoLine(nullptr), 0);
    EXPECT_EQ(mry()->selection(), (GridRect{1, 40, 7, 41}));
    EXPECT_EQ(mry()->topRow(), 37);

    memo->setTextCursor(QTextCursor(memo->document()->findBlockByNumber(0)));
    EXPECT_EQ(controller->SelectMryRowsOfMemoLine(nullptr), 0);
    EXPECT_EQ(mry()->selection(), (GridRect{0, 6800, 1, 6800}));
}

TEST_F(MemoryGridClickTest, ColumnHints)
{
    controller->setLanguage(1);
    controller->MryStrGridMouseMoveExe(0);
    EXPECT_EQ(mryView->property("hint").toString(),
              u"Main Memory Area| Right-click there to set an address break point, and \"BkP\" "
              u"will appear.  One more click deletes the break point."_s);
    // The tooltip is the part of the hint before '|'.
    EXPECT_EQ(mryView->toolTip(), u"Main Memory Area"_s);
    controller->MryStrGridMouseMoveExe(3);
    EXPECT_EQ(mryView->property("hint").toString(), u"|Col=3"_s);
    controller->setLanguage(0);
    controller->MryStrGridMouseMoveExe(-1);
    EXPECT_EQ(mryView->property("hint").toString(), u"Main Memory Area|メモリー領域："_s);
    controller->MryStrGridMouseMoveExe(8);
    EXPECT_EQ(mryView->property("hint").toString(),
              u"Main Memory Area|機械語命令の実行回数を表示"_s);
}

TEST_F(MemoryGridClickTest, GeneralHintsAndTheirFault)
{
    controller->DspMryGridHint(u'2');
    const QString two = mryView->property("hint").toString();
    EXPECT_TRUE(two.startsWith(u"Main Memory Area|２列目と３列目は"_s));
    controller->DspMryGridHint(u'4');
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts[0],
              u"Prg Error of else: It has happened in HintMryBBMF.\n2AD1BDD78679"_s);
    EXPECT_EQ(mryView->property("hint").toString(), two);
}

} // namespace
