// Sizing the text grid and reading and writing its cells.
#include "platform/string_grid.h"

#include <algorithm>
#include <utility>

// Negative counts become 0, and the cells start as cols × rows empty texts: the defaults of 5 and
// 5 give 25.
StringGrid::StringGrid(int colCount, int rowCount, QObject* parent)
    : QObject(parent), cols_(std::max(colCount, 0)), rows_(std::max(rowCount, 0))
{
    // Both sides are cast before multiplying, so the product is computed in size_t, not int.
    cells_.resize(static_cast<size_t>(cols_) * static_cast<size_t>(rows_));
}

QString StringGrid::cell(int col, int row) const
{
    // A read outside the grid returns an empty text instead of indexing the vector.
    if (!inside(col, row))
        return QString();
    // Row-major index row × cols + col: with 5 columns, cell(2, 3) is slot 17.
    return cells_[static_cast<size_t>(row) * static_cast<size_t>(cols_) + static_cast<size_t>(col)];
}

void StringGrid::setColCount(int count)
{
    count = std::max(count, 0);
    if (count == cols_)
        return;
    // Row-major storage: a new column count moves every row to a new place.
    std::vector<QString> cells(static_cast<size_t>(count) * static_cast<size_t>(rows_));
    // Each row keeps its first min(count, cols) cells. Going from 5 columns to 3 keeps columns
    // 0–2; going from 3 to 5 adds two empty cells at each row's end.
    const int kept = std::min(count, cols_);
    for (int row = 0; row < rows_; ++row) {
        const size_t from = static_cast<size_t>(row) * static_cast<size_t>(cols_);
        const size_t to = static_cast<size_t>(row) * static_cast<size_t>(count);
        for (int col = 0; col < kept; ++col)
            cells[to + static_cast<size_t>(col)] =
                std::move(cells_[from + static_cast<size_t>(col)]);
    }
    cells_ = std::move(cells);
    // The stamp is bumped before the signals, so listeners already read the new value.
    changeStamp_ = ++lastStamp_;
    cols_ = count;
    const bool topMoved = clampFixedAndTop();
    emit sizeChanged();
    if (topMoved)
        emit topRowChanged(topRow_);
}

void StringGrid::setRowCount(int count)
{
    count = std::max(count, 0);
    if (count == rows_)
        return;
    // Because storage is row-major, resize keeps the leading rows as they are and only drops or
    // appends whole rows at the end.
    cells_.resize(static_cast<size_t>(count) * static_cast<size_t>(cols_));
    changeStamp_ = ++lastStamp_;
    rows_ = count;
    // With 10 rows and top row 8, shrinking to 4 clamps the top to 3, and topRowChanged follows
    // sizeChanged.
    const bool topMoved = clampFixedAndTop();
    emit sizeChanged();
    if (topMoved)
        emit topRowChanged(topRow_);
}

void StringGrid::setFixedRows(int count)
{
    // Only the view layout changes, not any cell text, so the stamp stays.
    count = std::clamp(count, 0, rows_);
    if (count == fixedRows_)
        return;
    fixedRows_ = count;
    const bool topMoved = clampFixedAndTop();
    emit sizeChanged();
    if (topMoved)
        emit topRowChanged(topRow_);
}

void StringGrid::setFixedCols(int count)
{
    count = std::clamp(count, 0, cols_);
    if (count == fixedCols_)
        return;
    fixedCols_ = count;
    emit sizeChanged();
}

bool StringGrid::clampFixedAndTop()
{
    fixedRows_ = std::clamp(fixedRows_, 0, rows_);
    fixedCols_ = std::clamp(fixedCols_, 0, cols_);
    // The top stays between fixedRows and max(fixedRows, rows − 1). With every row fixed or no
    // rows at all, the top equals fixedRows; with 0 rows it is 0.
    const int top = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, rows_ - 1));
    if (top == topRow_)
        return false;
    topRow_ = top;
    return true;
}

void StringGrid::setTopRow(int row)
{
    // This is the same range that clampFixedAndTop() keeps.
    row = std::clamp(row, fixedRows_, std::max(fixedRows_, rows_ - 1));
    if (row == topRow_)
        return;
    topRow_ = row;
    emit topRowChanged(topRow_);
}

void StringGrid::setVisibleRowCount(int count)
{
    // The count is only stored; no signal is emitted.
    visibleRows_ = std::max(count, 0);
}

void StringGrid::setSelection(const GridRect& rect)
{
    // Kept as given: callers park the selection outside the grid so that no row looks selected.
    if (rect == selection_)
        return;
    selection_ = rect;
    emit selectionChanged();
}

void StringGrid::clearCells()
{
    for (int row = 0; row < rows_; ++row) {
        for (int col = 0; col < cols_; ++col) {
            QString& slot = cells_[static_cast<size_t>(row) * static_cast<size_t>(cols_) +
                                   static_cast<size_t>(col)];
            // Empty cells are skipped, so only cells that held text bump the stamp and get their
            // own cellChanged.
            if (slot.isEmpty())
                continue;
            slot.clear();
            changeStamp_ = ++lastStamp_;
            emit cellChanged(col, row);
        }
    }
}
