// Tests of the string grid: cell addressing, resizing, fixed counts, top row, signals, selection.
#include "platform/string_grid.h"

#include <QSignalSpy>
#include <cctype>
#include <climits>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// GoogleTest names a case by letters, digits and underscores only.
template <typename Info> std::string caseName(const Info& info)
{
    std::string name = info.param.name;
    // Each character that is not a letter or digit becomes an underscore, so "negative column"
    // gives negative_column; the cast to unsigned char keeps std::isalnum defined for bytes above
    // 0x7F.
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
}

struct OutsideCase {
    const char* name;
    int col;
    int row;
};

// GoogleTest calls this to print a parameter, so a failure shows the case by its name.
void PrintTo(const OutsideCase& c, std::ostream* os)
{
    *os << c.name;
}

// The grid in these cases is 5 columns by 4 rows, so valid columns are 0 to 4 and valid rows 0 to
// 3; 5 and 4 are the first addresses past the end, and INT_MIN and INT_MAX are the farthest
// addresses in each direction.
const OutsideCase kOutside[] = {
    {"negative column", -1, 0},          {"negative row", 0, -1},
    {"column just past the last", 5, 0}, {"row just past the last", 0, 4},
    {"both far off", INT_MIN, INT_MAX},  {"both far past", INT_MAX, INT_MAX},
};

class StringGridOutside : public ::testing::TestWithParam<OutsideCase> {};

TEST_P(StringGridOutside, WriteIsIgnoredAndReadIsEmpty)
{
    const OutsideCase& c = GetParam();
    StringGrid grid(5, 4);
    QSignalSpy changed(&grid, &StringGrid::cellChanged);

    grid.setCell(c.col, c.row, u"stray"_s);

    EXPECT_EQ(grid.cell(c.col, c.row), QString());
    EXPECT_EQ(changed.count(), 0);
    // Every cell inside the grid must still be empty, so a write out of range cannot land in some
    // other cell.
    for (int row = 0; row < grid.rowCount(); ++row)
        for (int col = 0; col < grid.colCount(); ++col)
            EXPECT_TRUE(grid.cell(col, row).isEmpty()) << col << "," << row;
}

INSTANTIATE_TEST_SUITE_P(StringGrid, StringGridOutside, ::testing::ValuesIn(kOutside),
                         caseName<::testing::TestParamInfo<OutsideCase>>);

TEST(StringGrid, CellsAreAddressedColumnFirst)
{
    // A grid of 3 columns by 6 rows: (2, 5) is its last cell, with the column given before the
    // row.
    StringGrid grid(3, 6);
    grid.setCell(2, 5, u"last"_s);
    grid.setCell(0, 1, u"一"_s);

    EXPECT_EQ(grid.cell(2, 5), u"last"_s);
    EXPECT_EQ(grid.cell(0, 1), u"一"_s);
    EXPECT_EQ(grid.cell(1, 0), QString());
}

TEST(StringGrid, ResizingKeepsTheCellsThatStayInside)
{
    StringGrid grid(5, 5);
    grid.setCell(0, 0, u"a"_s);
    grid.setCell(2, 3, u"b"_s);
    grid.setCell(4, 4, u"c"_s);
    QSignalSpy resized(&grid, &StringGrid::sizeChanged);

    // Cutting to 3 columns drops columns 3 and 4 and with them "c" at (4, 4); growing to 7 rows
    // adds rows that are empty.
    grid.setColCount(3);
    grid.setRowCount(7);
    EXPECT_EQ(resized.count(), 2);
    EXPECT_EQ(grid.cell(0, 0), u"a"_s);
    EXPECT_EQ(grid.cell(2, 3), u"b"_s);
    EXPECT_EQ(grid.cell(2, 6), QString());

    // Cells cut off do not come back when the grid grows again.
    grid.setColCount(5);
    // Cutting to 3 rows and growing back to 5 empties rows 3 and 4, so "b" at (2, 3) is gone as
    // well.
    grid.setRowCount(3);
    grid.setRowCount(5);
    EXPECT_EQ(grid.cell(0, 0), u"a"_s);
    EXPECT_EQ(grid.cell(4, 4), QString());
    EXPECT_EQ(grid.cell(2, 3), QString());

    grid.setRowCount(5);
    // Asking again for the same 5 rows emits nothing: the 2 earlier resizes plus 3 here (5
    // columns, 3 rows, 5 rows) make 5.
    EXPECT_EQ(resized.count(), 5) << "an unchanged size is no change";
}

TEST(StringGrid, NegativeCountsMakeAnEmptyGrid)
{
    // Negative counts are clamped to 0, so every cell of this grid is out of range.
    StringGrid grid(-3, -1);
    EXPECT_EQ(grid.colCount(), 0);
    EXPECT_EQ(grid.rowCount(), 0);
    grid.setCell(0, 0, u"x"_s);
    EXPECT_EQ(grid.cell(0, 0), QString());

    grid.setColCount(2);
    grid.setRowCount(2);
    grid.setCell(1, 1, u"x"_s);
    // A negative row count also clamps to 0, and (1, 1) then lies outside the grid and reads as
    // empty.
    grid.setRowCount(-5);
    EXPECT_EQ(grid.rowCount(), 0);
    EXPECT_EQ(grid.cell(1, 1), QString());
    grid.setColCount(-5);
    EXPECT_EQ(grid.colCount(), 0);
}

TEST(StringGrid, FixedCountsStayInsideTheGrid)
{
    StringGrid grid(4, 6);
    // Fixed counts are clamped into 0 to the count: asking for 9 fixed rows out of 6 gives 6, and
    // -2 fixed columns give 0.
    grid.setFixedRows(9);
    grid.setFixedCols(-2);
    EXPECT_EQ(grid.fixedRows(), 6);
    EXPECT_EQ(grid.fixedCols(), 0);

    grid.setFixedCols(2);
    // Shrinking the grid pulls the fixed counts down with it: 2 fixed columns become 1 when 1
    // column is left, and 6 fixed rows become 3.
    grid.setColCount(1);
    grid.setRowCount(3);
    EXPECT_EQ(grid.fixedCols(), 1);
    EXPECT_EQ(grid.fixedRows(), 3);
}

struct TopRowCase {
    const char* name;
    int rows;
    int fixedRows;
    int asked;
    int expected;
};

void PrintTo(const TopRowCase& c, std::ostream* os)
{
    *os << c.name;
}

// The top row is clamped into fixedRows to rows - 1, with the lower bound winning: 10 rows with 1
// fixed turn 100 into 9 and 0 into 1; 3 rows all fixed give 3, past the last row; an empty grid
// gives 0.
const TopRowCase kTopRows[] = {
    {"inside stays", 10, 1, 5, 5},
    {"last row is allowed", 10, 1, 9, 9},
    {"past the last clamps to it", 10, 1, 100, 9},
    {"above the scrollable rows clamps to the first", 10, 1, 0, 1},
    {"negative clamps to the first", 10, 0, -5, 0},
    {"all rows fixed keeps the fixed count", 3, 3, 2, 3},
    {"empty grid stays at 0", 0, 0, 4, 0},
};

class StringGridTopRow : public ::testing::TestWithParam<TopRowCase> {};

TEST_P(StringGridTopRow, IsClampedIntoTheScrollableRows)
{
    const TopRowCase& c = GetParam();
    StringGrid grid(2, c.rows);
    grid.setFixedRows(c.fixedRows);
    grid.setTopRow(c.asked);
    EXPECT_EQ(grid.topRow(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(StringGrid, StringGridTopRow, ::testing::ValuesIn(kTopRows),
                         caseName<::testing::TestParamInfo<TopRowCase>>);

TEST(StringGrid, TopRowFollowsAShrinkingGridAndNewFixedRows)
{
    StringGrid grid(2, 100);
    grid.setTopRow(80);
    QSignalSpy moved(&grid, &StringGrid::topRowChanged);

    // Cutting 100 rows to 50 leaves a top row of 80 past the end, so it moves to the new last row,
    // 49, and topRowChanged is emitted once with that value.
    grid.setRowCount(50);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.at(0).at(0).toInt(), 49);
    EXPECT_EQ(grid.topRow(), 49);

    grid.setTopRow(0);
    // Fixing 2 rows above a top row of 0 pushes the top row down to 2, the first row that scrolls.
    grid.setFixedRows(2);
    EXPECT_EQ(grid.topRow(), 2);
}

TEST(StringGrid, SignalsOnlyWhenSomethingChanges)
{
    StringGrid grid(3, 3);
    QSignalSpy cells(&grid, &StringGrid::cellChanged);
    QSignalSpy top(&grid, &StringGrid::topRowChanged);
    QSignalSpy selection(&grid, &StringGrid::selectionChanged);
    QSignalSpy size(&grid, &StringGrid::sizeChanged);

    // A null string and an empty string count as the same empty text, so neither write signals.
    grid.setCell(1, 2, QString());
    grid.setCell(1, 2, u""_s);
    EXPECT_EQ(cells.count(), 0) << "empty over empty";
    grid.setCell(1, 2, u"x"_s);
    // Writing the same text again signals nothing, and the one signal carries the column first and
    // then the row.
    grid.setCell(1, 2, u"x"_s);
    ASSERT_EQ(cells.count(), 1);
    EXPECT_EQ(cells.at(0).at(0).toInt(), 1);
    EXPECT_EQ(cells.at(0).at(1).toInt(), 2);

    grid.setTopRow(0);
    grid.setTopRow(-1); // clamps to the row it already is
    EXPECT_EQ(top.count(), 0);
    grid.setTopRow(2);
    EXPECT_EQ(top.count(), 1);

    // The default rectangle equals the grid's starting selection, so setting it signals nothing.
    grid.setSelection(GridRect{});
    EXPECT_EQ(selection.count(), 0);
    grid.setSelection(GridRect{1, 1, 2, 2});
    grid.setSelection(GridRect{1, 1, 2, 2});
    EXPECT_EQ(selection.count(), 1);

    // None of these calls changes a value, and sizeChanged must stay silent.
    grid.setFixedRows(0);
    grid.setFixedCols(0);
    grid.setColCount(3);
    EXPECT_EQ(size.count(), 0);
}

TEST(StringGrid, ClearCellsReportsOnlyTheCellsThatHeldText)
{
    StringGrid grid(4, 4);
    grid.setCell(0, 0, u"a"_s);
    grid.setCell(3, 2, u"b"_s);
    QSignalSpy cells(&grid, &StringGrid::cellChanged);

    // clearCells signals only for the cells that held text, 2 of the 16 here, and keeps the grid's
    // size.
    grid.clearCells();

    EXPECT_EQ(cells.count(), 2);
    EXPECT_EQ(grid.cell(0, 0), QString());
    EXPECT_EQ(grid.cell(3, 2), QString());
    EXPECT_EQ(grid.rowCount(), 4);
}

TEST(StringGrid, SelectionOutsideTheGridIsKeptAsGiven)
{
    StringGrid grid(5, 5);
    // The selection is stored as given, even far outside a 5 by 5 grid, and reading a cell at its
    // corner gives empty text.
    const GridRect parked{34, 7000, 34, 7000};
    grid.setSelection(parked);
    EXPECT_EQ(grid.selection(), parked);
    EXPECT_EQ(grid.cell(parked.Left, parked.Top), QString());

    const GridRect reversed{3, 2, 1, 0};
    // A rectangle with reversed corners is also kept as given, not reordered.
    grid.setSelection(reversed);
    EXPECT_EQ(grid.selection(), reversed);
}

TEST(StringGrid, VisibleRowCountIsNeverNegative)
{
    StringGrid grid;
    // A negative visible row count is stored as 0.
    grid.setVisibleRowCount(-4);
    EXPECT_EQ(grid.visibleRowCount(), 0);
    grid.setVisibleRowCount(20);
    EXPECT_EQ(grid.visibleRowCount(), 20);
}

TEST(StringGrid, HoldsAFullMemoryGrid)
{
    // 35 columns by 7000 rows make 245,000 cells; each gets its own number, row * 35 + col, so a
    // misplaced write shows up as a mismatch.
    StringGrid grid(35, 7000);
    int changes = 0;
    QObject::connect(&grid, &StringGrid::cellChanged, [&changes] { ++changes; });

    for (int row = 0; row < 7000; ++row)
        for (int col = 0; col < 35; ++col)
            grid.setCell(col, row, QString::number(row * 35 + col));

    EXPECT_EQ(changes, 7000 * 35);
    int wrong = 0;
    for (int row = 0; row < 7000; ++row)
        for (int col = 0; col < 35; ++col)
            wrong += grid.cell(col, row) != QString::number(row * 35 + col);
    EXPECT_EQ(wrong, 0);

    // Dropping to 10 columns keeps column 9 of the last row: 6999 * 35 + 9 = 244974.
    grid.setColCount(10);
    EXPECT_EQ(grid.cell(9, 6999), QString::number(6999 * 35 + 9));
}

} // namespace
