// Tests of the message grids: clicks on a row select its source line, layouts and copy captions.
#include "assemble_fixture.h"
#include "foundation/run_state.h"

#include <QAction>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

using namespace Qt::StringLiterals;

namespace {

// A mouse release over cell (1, row) of a grid view, as the click handlers receive it.
QMouseEvent releaseAt(const StringGridView* view, int row)
{
    // Column 1 is the column every test row writes its text into, so the release lands on that
    // text's cell; QMouseEvent needs the point both in viewport and in global coordinates.
    const QModelIndex index = view->gridModel()->indexOfCell(1, row);
    const QPointF pos = view->visualRect(index).center();
    return QMouseEvent(QEvent::MouseButtonRelease, pos, view->viewport()->mapToGlobal(pos),
                       Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
}

} // namespace

// Drives the grids' mouse-up handlers directly with a built release event instead of a real click,
// and clears the editor's selection so each check starts from none.
class MessageGrids : public AssembleCommandTest {
protected:
    void clickErrorRow(int row)
    {
        QMouseEvent e = releaseAt(form.MsgErrorStrGrid, row);
        form.OnMsgErrorStrGridMouseUp(&e);
    }
    void clickMessageRow(int row)
    {
        // The message grid's release goes to the handler named for warnings, the same one the grid
        // itself uses.
        QMouseEvent e = releaseAt(form.MsgStrGrid, row);
        form.OnMsgWarnStrGridMouseUp(&e);
    }
    void selectNothing()
    {
        // Setting the position with the default move mode drops the anchor as well, so
        // hasSelection() is false afterwards.
        QTextCursor c = form.Memo->textCursor();
        c.setPosition(0);
        form.Memo->setTextCursor(c);
    }
};

TEST_F(MessageGrids, ClickOnAnErrorRowSelectsItsLineOnlyWhenTheMarkerLeadsTheRow)
{
    setLanguage(true);
    form.show();
    StringGrid& grid = *form.MsgErrorStrGrid->grid();
    // Twenty equal lines mean any line number up to 20 names a line, and every selection reads the
    // same; the expected "LD GR1,A" has no leading spaces, so the selection starts after the
    // indentation.
    form.Memo->setPlainText(QStringList(20, u"  LD GR1,A"_s).join(u'\n'));
    struct Case {
        const char* name;
        QString row;
        int line; // -1: nothing selected
    };
    const Case cases[] = {
        {"marker at 6", u"Error: line=12: LDX"_s, 11},
        {"warning marker at 8", u"Warning: line=7: X"_s, 6},
        {"marker at 14 is too late", u"Error: abcdef: line=9: X"_s, -1},
        {"no marker", u"1 error is detected."_s, -1},
        {"line 0 names nothing", u"Error: line=0: X"_s, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One row is rewritten for every case so only the text differs between cases.
        grid.setCell(1, 3, c.row);
        // Without this, a selection left by an earlier case would make a refused row look as if it
        // had selected a line.
        selectNothing();
        clickErrorRow(3);
        if (c.line < 0) {
            EXPECT_FALSE(form.Memo->textCursor().hasSelection());
        } else {
            EXPECT_EQ(selectedLine(), c.line);
            EXPECT_EQ(selectedText(), u"LD GR1,A"_s);
        }
    }
    // In Japanese the marker " 行目" must start within the first 15 characters.
    setLanguage(false);
    grid.setCell(1, 3, u"エラー： 7 行目： X"_s);
    selectNothing();
    clickErrorRow(3);
    EXPECT_EQ(selectedLine(), 6);
    grid.setCell(1, 3, u"エラー：               7 行目： X"_s);
    selectNothing();
    clickErrorRow(3);
    EXPECT_FALSE(form.Memo->textCursor().hasSelection());
}

TEST_F(MessageGrids, AnyMessageRowSelectsTheLineOfItsFirstNumber)
{
    setLanguage(true);
    form.show();
    form.Memo->setPlainText(QStringList(20, u"  NOP"_s).join(u'\n'));
    StringGrid& grid = *form.MsgStrGrid->grid();
    grid.setCell(1, 2, u"NOTE: line=5: a note"_s);
    clickMessageRow(2);
    EXPECT_EQ(selectedLine(), 4);
    // A row without digits names the first line.
    grid.setCell(1, 2, u"Warning(s)"_s);
    clickMessageRow(2);
    EXPECT_EQ(selectedLine(), 0);
    // While the window is busy a click does nothing.
    currentRunState().place(Busy::Working);
    grid.setCell(1, 2, u"line=9"_s);
    clickMessageRow(2);
    EXPECT_EQ(selectedLine(), 0);
    // The run state is shared, so it is set back to Ready to keep it from leaking into later
    // tests.
    currentRunState().place(Busy::Ready);
}

TEST_F(MessageGrids, AssembleJumpTakesOnlyErrorOrWarningRows)
{
    setLanguage(true);
    form.Memo->setPlainText(QStringList(20, u"  NOP"_s).join(u'\n'));
    StringGrid& grid = *form.MsgStrGrid->grid();
    grid.clearCells();
    grid.setCell(1, 1, u"NOTE: line=3: only a note"_s);
    grid.setCell(1, 2, u"Warning: line=6: X"_s);
    EXPECT_EQ(form.JumpToMsgLine(&grid, 1, 1), -1);
    EXPECT_EQ(form.JumpToMsgLine(&grid, 1, 2), 0);
    EXPECT_EQ(selectedLine(), 5);
    // A row past the grid reads the last row.
    grid.setCell(1, grid.rowCount() - 1, u"Error: line=9: X"_s);
    EXPECT_EQ(form.JumpToMsgLine(&grid, 1, grid.rowCount() + 5), 0);
    EXPECT_EQ(selectedLine(), 8);
    setLanguage(false);
    grid.setCell(1, 1, u"注意： 4 行目： X"_s);
    grid.setCell(1, 2, u"警告： 7 行目： X"_s);
    EXPECT_EQ(form.JumpToMsgLine(&grid, 1, 1), -1);
    EXPECT_EQ(form.JumpToFirstMsgLine(&grid), 0);
    EXPECT_EQ(selectedLine(), 6);
}

TEST_F(MessageGrids, LayoutsWheelAndCopyCaptions)
{
    StringGrid& msg = *form.MsgStrGrid->grid();
    EXPECT_EQ(msg.colCount(), 16);
    EXPECT_EQ(form.MsgStrGrid->colWidth(1), 1500);
    EXPECT_EQ(form.MsgStrGrid->colWidth(11), 750);
    // A width of 0 hides column 12 from view.
    EXPECT_EQ(form.MsgStrGrid->colWidth(12), 0);
    EXPECT_EQ(form.MsgErrorStrGrid->colWidth(1), 1000);
    EXPECT_EQ(msg.cell(10, 1), u"エラー："_s);
    EXPECT_EQ(form.iMsgGridCol[6], 11);
    // Type 7 is outside the known layouts, so the call reports it in a box and goes on with type
    // 0.
    form.SetLayoutOfMsgStrGridAllType(7);
    EXPECT_EQ(boxes.texts.value(0), u"Prg Error of else: \n7==iType\nIt is corrected to be zero.\n"
                                    u"SetLayoutOfMsgStrGridAllType(int)\n"_s);

    StringGrid& err = *form.MsgErrorStrGrid->grid();
    err.setVisibleRowCount(10);
    err.setTopRow(0);
    // The wheel handlers do not read their event, so nullptr is enough here; a wheel-up at row 0
    // stays at 0.
    form.OnMsgErrorStrGridMouseWheelUp(nullptr);
    EXPECT_EQ(err.topRow(), 0);
    form.OnMsgErrorStrGridMouseWheelDown(nullptr);
    EXPECT_EQ(err.topRow(), 1);
    err.setTopRow(err.rowCount() - 10);
    // With ten rows visible, rowCount() - 10 is the lowest top row, so a wheel-down there does not
    // move.
    form.OnMsgErrorStrGridMouseWheelDown(nullptr);
    EXPECT_EQ(err.topRow(), err.rowCount() - 10);

    setLanguage(true);
    // A mouse-down sets the copy item's caption in the current language.
    form.OnMsgErrorStrGridMouseDown(nullptr);
    EXPECT_EQ(form.MenuItem_0->text(), u"Copy the selected messages on click"_s);
    setLanguage(false);
    form.OnMsgStrGridMouseDown(nullptr);
    EXPECT_EQ(form.Copytheselectedmessagesonclick1->text(), u"コピーする"_s);
}

// An assembly of a grid's findings shows them from the first row and column, wherever the grid
// was scrolled before.
TEST_F(MessageGrids, AnAssemblyShowsBothGridsFromTheirFirstRow)
{
    struct Case {
        const char* name;
        QStringList source;
        StringGridView* grid; // the grid that shows the findings
    };
    const Case cases[] = {
        {"errors",
         {u"MAIN    START"_s, u"        LDX     GR2,DATA"_s, u"        RET"_s,
          u"DATA    DC      5"_s, u"        END"_s},
         form.MsgErrorStrGrid},
        {"warnings",
         {u"MAIN    START"_s, u"        LD      GR1,DATA"_s, u"UNUSED  LD      GR2,DATA"_s,
          u"        RET"_s, u"DATA    DC      5"_s, u"        END"_s},
         form.MsgStrGrid},
    };
    // The size gives both grids room for a scroll range on each axis.
    form.resize(1280, 800);
    form.show();
    for (bool english : {false, true}) {
        setLanguage(english);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (english ? " English" : " Japanese"));
            assemble(c.source);
            // The student scrolled down and sideways in both grids.
            for (StringGridView* view : {form.MsgErrorStrGrid, form.MsgStrGrid}) {
                view->grid()->setTopRow(12);
                view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
            }
            // If the scroll had not taken effect, the checks after the second assembly would pass
            // without proving anything.
            ASSERT_GT(c.grid->verticalScrollBar()->value(), 0);
            ASSERT_GT(c.grid->horizontalScrollBar()->value(), 0);
            assemble(c.source);
            for (StringGridView* view : {form.MsgErrorStrGrid, form.MsgStrGrid}) {
                EXPECT_EQ(view->grid()->topRow(), 0);
                EXPECT_EQ(view->verticalScrollBar()->value(), 0);
                EXPECT_EQ(view->horizontalScrollBar()->value(), 0);
            }
            // The grid named by the case holds a finding in its first row.
            EXPECT_FALSE(c.grid->grid()->cell(1, 0).isEmpty());
        }
    }
}

// The jump to a finding's line, after an assembly or by a click on its row, shows the line from
// its start even when the line is longer than the editor is wide.
TEST_F(MessageGrids, AJumpToASourceLineShowsTheLineFromItsStart)
{
    setLanguage(true);
    form.resize(1280, 800);
    form.show();
    // 300 characters make the line wider than the editor, so the editor gets a horizontal scroll
    // range.
    const QString longComment = u"; "_s + QString(300, u'x');
    assemble({u"MAIN    START"_s, u"        LD      GR1,DATA"_s,
              u"        LDX     GR2,DATA   "_s + longComment, u"        RET"_s,
              u"DATA    DC      5"_s, u"        END"_s});
    ASSERT_GT(form.iAsmErrorKazu, 0);
    QScrollBar* sideways = form.Memo->horizontalScrollBar();
    ASSERT_GT(sideways->maximum(), 0);
    EXPECT_EQ(selectedLine(), 2);
    EXPECT_EQ(sideways->value(), 0);

    selectNothing();
    // The editor is scrolled fully right so the click has to bring it back to 0.
    sideways->setValue(sideways->maximum());
    ASSERT_TRUE(errorRows().value(2).startsWith(u"Error: line=3: "_s));
    clickErrorRow(2);
    EXPECT_EQ(selectedLine(), 2);
    EXPECT_TRUE(selectedText().startsWith(u"LDX     GR2,DATA"_s));
    EXPECT_EQ(sideways->value(), 0);
}
