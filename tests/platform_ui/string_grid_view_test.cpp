// Tests of the string grid view: its model, batching, scrolling, selection, drawing and sizes.
#include "platform_ui/string_grid_view.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <climits>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Every row count in these tests is turned into pixels with this height.
constexpr int kRowHeight = 20;

// Shows the view with room for exactly `rows` rows of kRowHeight, plus a few pixels that
// do not make another full row.
void showWithRows(StringGridView& view, int rows)
{
    // The row height is set first, so the header overhead measured below already goes with rows of
    // kRowHeight.
    view.setDefaultRowHeight(kRowHeight);
    view.resize(400, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // The overhead is whatever the widget adds around its viewport, such as the frame, the header
    // and a horizontal scroll bar.
    const int overhead = view.height() - view.viewport()->height();
    // With an overhead of 30 and 10 rows, the view is resized to 30 + 200 + 10 = 240, which leaves
    // a viewport of 210: ten full rows and half of another.
    view.resize(400, overhead + rows * kRowHeight + kRowHeight / 2);
    // The resize is only delivered once the event loop runs, so the viewport is read after this.
    QCoreApplication::processEvents();
    // A fatal assertion here leaves only this helper, and the calling test goes on.
    ASSERT_EQ(view.viewport()->height(), rows * kRowHeight + kRowHeight / 2);
}

// A cell the draw hook was called for, with its grid column and row and the state it was drawn
// with.
struct DrawnCell {
    int col;
    int row;
    GridDrawState state;
};

// Searches in drawing order, so a cell drawn twice gives its first record; the result is null if
// the cell was never drawn.
const DrawnCell* findDrawn(const std::vector<DrawnCell>& drawn, int col, int row)
{
    for (const DrawnCell& cell : drawn)
        if (cell.col == col && cell.row == row)
            return &cell;
    return nullptr;
}

TEST(StringGridView, ModelShowsTheScrollableCellsAndFixedOnesInHeaders)
{
    // The constructor takes columns, then rows, matching setCell(col, row).
    StringGrid grid(4, 6);
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.setCell(0, 0, u"corner"_s);
    grid.setCell(2, 0, u"head"_s);
    grid.setCell(0, 3, u"side"_s);
    grid.setCell(2, 3, u"body"_s);
    StringGridView view(&grid);
    const QAbstractItemModel* model = view.model();

    // Fixed rows and columns go to the headers, so the model holds 6 - 1 rows and 4 - 1 columns.
    // Grid cell (2, 3) therefore maps to model row 3 - 1 = 2 and column 2 - 1 = 1.
    EXPECT_EQ(model->rowCount(), 5);
    EXPECT_EQ(model->columnCount(), 3);
    EXPECT_EQ(model->index(2, 1).data().toString(), u"body"_s);
    EXPECT_EQ(view.gridModel()->indexOfCell(2, 3), model->index(2, 1));
    EXPECT_FALSE(view.gridModel()->indexOfCell(2, 0).isValid()) << "fixed cells are headers";
    EXPECT_FALSE(view.horizontalHeader()->isHidden());
    EXPECT_FALSE(view.verticalHeader()->isHidden());

    // A written fixed cell repaints its header section, not the cells.
    QSignalSpy headers(model, &QAbstractItemModel::headerDataChanged);
    QSignalSpy cells(model, &QAbstractItemModel::dataChanged);
    grid.setCell(2, 0, u"new head"_s);
    QCoreApplication::processEvents();
    ASSERT_EQ(headers.count(), 1);
    // The signal's arguments are the orientation and the first and last section. Grid column 2,
    // less the one fixed column, is section 1.
    EXPECT_EQ(headers.at(0).at(0).value<Qt::Orientation>(), Qt::Horizontal);
    EXPECT_EQ(headers.at(0).at(1).toInt(), 1);
    EXPECT_EQ(headers.at(0).at(2).toInt(), 1);
    EXPECT_EQ(cells.count(), 0);

    grid.setFixedRows(0);
    grid.setFixedCols(0);
    // With no fixed rows or columns, every cell is in the model again. The former header cell (2,
    // 0) is now model row 0, column 2, and both headers are hidden.
    EXPECT_EQ(model->rowCount(), 6);
    EXPECT_EQ(model->index(0, 2).data().toString(), u"new head"_s);
    EXPECT_TRUE(view.horizontalHeader()->isHidden());
    EXPECT_TRUE(view.verticalHeader()->isHidden());
}

TEST(StringGridView, ManyCellWritesReachTheViewInOneBatch)
{
    StringGrid grid(35, 7000);
    StringGridView view(&grid);
    QSignalSpy changed(view.model(), &QAbstractItemModel::dataChanged);
    QSignalSpy reset(view.model(), &QAbstractItemModel::modelReset);

    for (int row = 0; row < 7000; ++row)
        grid.setCell(5, row, QString::number(row));
    // The value is read before the event loop runs, so the model must read the grid directly
    // rather than wait for a change notice.
    EXPECT_EQ(view.model()->index(6999, 5).data().toString(), u"6999"_s) << "read live";
    QCoreApplication::processEvents();

    // The 7000 writes arrive as a single dataChanged that spans rows 0 to 6999 of model column 5,
    // with no model reset.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex(), view.model()->index(0, 5));
    EXPECT_EQ(changed.at(0).at(1).toModelIndex(), view.model()->index(6999, 5));
    EXPECT_EQ(reset.count(), 0);

    grid.setRowCount(10);
    // Shrinking the grid must shrink the model at once, without waiting for the event loop.
    EXPECT_EQ(view.model()->rowCount(), 10);
}

TEST(StringGridView, ScrollingSetsTheTopRowAndTheTopRowScrolls)
{
    StringGrid grid(3, 200);
    grid.setFixedRows(1);
    StringGridView view(&grid);
    showWithRows(view, 10);

    view.verticalScrollBar()->setValue(30);
    // The scroll bar counts only scrollable rows, so value 30 is grid row 30 + 1.
    EXPECT_EQ(grid.topRow(), 31) << "the fixed row sits above the scrollable ones";

    grid.setTopRow(120);
    EXPECT_EQ(view.verticalScrollBar()->value(), 119);
    // Point (5, 5) is the top-left corner of the viewport, so the cell there is the new top row,
    // since the fixed row sits in the header.
    EXPECT_EQ(view.cellAt(QPoint(5, 5)), QPoint(0, 120));

    // Near the end the view stops at its last page; the grid keeps the row it was given.
    grid.setTopRow(195);
    // Row 195 of 200 leaves fewer than 10 rows below it, so the bar stops at its maximum while the
    // grid still reports 195.
    EXPECT_EQ(grid.topRow(), 195);
    EXPECT_EQ(view.verticalScrollBar()->value(), view.verticalScrollBar()->maximum());

    // A layout change is not a scroll by the user.
    view.resize(view.width(), view.height() + 3 * kRowHeight);
    QCoreApplication::processEvents();
    // Growing the view by three rows may move the scroll bar, but that move must not be written
    // back as a new top row.
    EXPECT_EQ(grid.topRow(), 195);
}

TEST(StringGridView, TopRowSetBeforeTheViewIsShownIsHonoured)
{
    StringGrid grid(3, 500);
    grid.setTopRow(250);
    StringGridView view(&grid);
    showWithRows(view, 10);
    // With no fixed rows, the scroll value equals the grid row.
    EXPECT_EQ(view.verticalScrollBar()->value(), 250);
    EXPECT_EQ(grid.topRow(), 250);
}

TEST(StringGridView, VisibleRowCountIsTheRowsFullyInView)
{
    StringGrid grid(3, 100);
    StringGridView view(&grid);
    showWithRows(view, 10);
    // The half row that showWithRows adds is only partly in view, so it is not counted.
    EXPECT_EQ(grid.visibleRowCount(), 10);

    view.resize(view.width(), view.height() + 5 * kRowHeight);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.visibleRowCount(), 15);

    // At the end of the grid only the rows that exist count.
    grid.setRowCount(12);
    // Fifteen rows would fit, but the grid now has only 12.
    EXPECT_EQ(grid.visibleRowCount(), 12);
}

TEST(StringGridView, SelectingInTheViewReachesTheGrid)
{
    StringGrid grid(6, 20);
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    StringGridView view(&grid);
    showWithRows(view, 10);

    const QModelIndex from = view.gridModel()->indexOfCell(1, 2);
    const QModelIndex to = view.gridModel()->indexOfCell(3, 4);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(from).center());
    // GridRect is given as left column, top row, right column, bottom row. A plain click selects
    // the single cell.
    EXPECT_EQ(grid.selection(), (GridRect{1, 2, 1, 2}));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      view.visualRect(to).center());
    // A shift-click extends the selection from the first cell to the second.
    EXPECT_EQ(grid.selection(), (GridRect{1, 2, 3, 4}));
    EXPECT_EQ(view.cellAt(view.visualRect(to).center()), QPoint(3, 4));
}

TEST(StringGridView, GridSelectionShowsInTheView)
{
    StringGrid grid(6, 20);
    grid.setFixedRows(1);
    StringGridView view(&grid);
    showWithRows(view, 10);
    const StringGridModel* model = view.gridModel();

    grid.setSelection(GridRect{1, 5, 3, 6});
    const QModelIndexList selected = view.selectionModel()->selectedIndexes();
    // Columns 1 to 3 across rows 5 and 6 give 3 × 2 = 6 selected indexes.
    EXPECT_EQ(selected.size(), 6);
    EXPECT_TRUE(view.selectionModel()->isSelected(model->indexOfCell(1, 5)));
    EXPECT_TRUE(view.selectionModel()->isSelected(model->indexOfCell(3, 6)));
    // The current index is the selection's top-left cell.
    EXPECT_EQ(view.currentIndex(), model->indexOfCell(1, 5));
    // Setting the view's selection fires its own selection signals, and these must not write a
    // changed rectangle back into the grid.
    EXPECT_EQ(grid.selection(), (GridRect{1, 5, 3, 6})) << "not changed by its own echo";

    // A selection parked outside the grid shows nothing and stays as given.
    grid.setSelection(GridRect{5, 7000, 5, 7000});
    // Row 7000 is past the grid's 20 rows, so no index can be selected.
    EXPECT_TRUE(view.selectionModel()->selectedIndexes().isEmpty());
    EXPECT_EQ(grid.selection(), (GridRect{5, 7000, 5, 7000}));

    // Reaching into the fixed row shows the scrollable part.
    grid.setSelection(GridRect{0, 0, 0, 2});
    // Rows 0 to 2 of column 0 are asked for. Row 0 is the fixed header row, so only rows 1 and 2
    // are selected.
    EXPECT_EQ(view.selectionModel()->selectedIndexes().size(), 2);
    EXPECT_EQ(grid.selection(), (GridRect{0, 0, 0, 2}));
}

TEST(StringGridView, DrawHookSeesSelectedAndFixedCells)
{
    StringGrid grid(4, 30);
    grid.setFixedRows(1);
    grid.setCell(2, 0, u"head"_s);
    StringGridView view(&grid);
    std::vector<DrawnCell> drawn;
    view.setDrawCellHook(
        [&drawn](QPainter* painter, int col, int row, const QRect& rect, GridDrawState state) {
            ASSERT_NE(painter, nullptr);
            EXPECT_TRUE(rect.isValid());
            drawn.push_back({col, row, state});
        });
    showWithRows(view, 10);
    grid.setTopRow(15);
    grid.setSelection(GridRect{2, 16, 2, 16});
    // The window is made active so the current cell can be drawn with focus.
    view.activateWindow();
    view.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));

    // Draws from showing the window are dropped, so only what grab() paints below is checked.
    drawn.clear();
    view.grab();

    const DrawnCell* selected = findDrawn(drawn, 2, 16);
    ASSERT_NE(selected, nullptr);
    EXPECT_TRUE(selected->state.selected);
    EXPECT_TRUE(selected->state.focused) << "the selection's top-left is the current cell";
    EXPECT_FALSE(selected->state.fixed);
    const DrawnCell* plain = findDrawn(drawn, 1, 16);
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->state.selected);
    EXPECT_FALSE(plain->state.focused);
    const DrawnCell* header = findDrawn(drawn, 2, 0);
    ASSERT_NE(header, nullptr) << "the fixed row stays in view while scrolled";
    EXPECT_TRUE(header->state.fixed);
    EXPECT_FALSE(header->state.selected);
    // With row 15 at the top, the scrollable row 1 is out of view, while the fixed row 0 is still
    // drawn.
    EXPECT_EQ(findDrawn(drawn, 2, 1), nullptr) << "rows above the top row are out of view";
}

TEST(StringGridView, SelectedEmptyCellIsFilledAcross)
{
    StringGrid grid(3, 10);
    grid.setCell(0, 2, u"text"_s);
    StringGridView view(&grid);
    showWithRows(view, 5);
    grid.setSelection(GridRect{0, 2, 2, 2});

    const QImage image = view.viewport()->grab().toImage();
    const QRect empty = view.visualRect(view.gridModel()->indexOfCell(2, 2));
    // The window is never activated here, so the inactive group's highlight is used for
    // comparison.
    const QColor highlight = view.palette().color(QPalette::Inactive, QPalette::Highlight);
    // Cell (2, 2) holds no text but is inside the selection, so its centre must still be painted
    // with the highlight.
    EXPECT_EQ(QColor(image.pixel(empty.center())), highlight);
    const QRect unselected = view.visualRect(view.gridModel()->indexOfCell(2, 3));
    EXPECT_NE(QColor(image.pixel(unselected.center())), highlight);
}

TEST(StringGridView, ColumnWidthsAndRowHeight)
{
    StringGrid grid(5, 10);
    grid.setFixedCols(1);
    StringGridView view(&grid);
    view.setDefaultRowHeight(23);
    view.setColWidth(0, 33);
    view.setColWidth(3, 120);
    view.setColWidth(5, 99); // outside: ignored

    EXPECT_EQ(view.defaultRowHeight(), 23);
    EXPECT_EQ(view.rowHeight(0), 23);
    EXPECT_EQ(view.colWidth(0), 33);
    // Column 0 is fixed, so its width is the width of the vertical header.
    EXPECT_EQ(view.verticalHeader()->width(), 33);
    EXPECT_EQ(view.colWidth(3), 120);
    // Grid column 3 is view column 2, because one column is fixed.
    EXPECT_EQ(view.columnWidth(2), 120);
    EXPECT_EQ(view.colWidth(5), 0);
    EXPECT_EQ(view.colWidth(-1), 0);

    grid.setColCount(7);
    EXPECT_EQ(view.colWidth(3), 120) << "widths survive a new column count";
    // Columns added by the new column count start at the default width.
    EXPECT_EQ(view.colWidth(6), view.defaultColWidth());

    view.setColWidth(1, -7);
    // A negative width reads back as 0.
    EXPECT_EQ(view.colWidth(1), 0);
    grid.setFixedCols(3);
    view.setColWidth(0, INT_MAX);
    view.setColWidth(1, INT_MAX);
    // Three fixed columns, two of them at INT_MAX, are summed into the header width, and the
    // header must still come out positive.
    EXPECT_GT(view.verticalHeader()->width(), 0) << "huge widths are kept from overflowing";

    view.setDefaultColWidth(20);
    // After the default width changes, column 3 reads 20 even though it was set to 120 above.
    EXPECT_EQ(view.colWidth(3), 20);
    EXPECT_EQ(view.columnWidth(3), 20) << "grid column 6 after three fixed ones";
}

TEST(StringGridView, OutlivesItsGridAndMakesOneWhenGivenNone)
{
    StringGridView own;
    // A view built without a grid makes its own.
    ASSERT_NE(own.grid(), nullptr);
    own.grid()->setCell(1, 1, u"x"_s);
    EXPECT_EQ(own.model()->index(1, 1).data().toString(), u"x"_s);

    auto grid = std::make_unique<StringGrid>(3, 3);
    StringGridView view(grid.get());
    grid.reset();
    // Destroying the grid must clear the view's pointer and leave an empty model, and the grab
    // below must still paint without it.
    EXPECT_EQ(view.grid(), nullptr);
    EXPECT_EQ(view.model()->rowCount(), 0);
    view.grab();
}

} // namespace
