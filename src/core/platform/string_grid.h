// A grid of texts addressed column first, usable without any window.
#pragma once

#include <QObject>
#include <QString>
#include <vector>

// The rectangle of selected cells, inclusive on all sides.
struct GridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const GridRect&) const = default;
};

// A grid of texts addressed column first, as cell(col, row). It holds the
// cells without one object per cell and works without any window, so the
// machine and the assembler can fill it in tests; a StringGridView shows it.
// Rows and columns outside the grid are ignored on writing and read as an
// empty text: a stray index never crashes.
class StringGrid : public QObject {
    Q_OBJECT
public:
    explicit StringGrid(int colCount = 5, int rowCount = 5, QObject* parent = nullptr);

    QString cell(int col, int row) const;
    // Inline: a refill of the memory grid writes tens of thousands of mostly unchanged cells.
    void setCell(int col, int row, const QString& text)
    {
        if (!inside(col, row))
            return;
        QString& slot = cells_[static_cast<size_t>(row) * static_cast<size_t>(cols_) +
                               static_cast<size_t>(col)];
        // The machine rewrites the same texts at every step; unchanged cells must not repaint.
        // Shared texts are the same at once, without comparing their characters.
        if ((slot.size() == text.size() && slot.constData() == text.constData()) || slot == text)
            return;
        slot = text;
        changeStamp_ = ++lastStamp_;
        emit cellChanged(col, row);
    }
    // Changes with every change of a cell's text or of the size, and no two grids
    // ever share a value: equal stamps mean the cells are as they were then.
    quint64 changeStamp() const { return changeStamp_; }

    int colCount() const { return cols_; }
    int rowCount() const { return rows_; }
    // Resizing keeps the cells that stay inside the grid.
    void setColCount(int count);
    void setRowCount(int count);

    int fixedRows() const { return fixedRows_; }
    void setFixedRows(int count);
    int fixedCols() const { return fixedCols_; }
    void setFixedCols(int count);

    // The first scrollable row in view; kept between fixedRows() and the last row.
    int topRow() const { return topRow_; }
    void setTopRow(int row);
    // Rows of the scrollable part that fit in the view; a view keeps it current.
    int visibleRowCount() const { return visibleRows_; }
    void setVisibleRowCount(int count);

    GridRect selection() const { return selection_; }
    void setSelection(const GridRect& rect);

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Every cell of the grid becomes empty; the size stays.
    void clearCells();

signals:
    // Only when the text of a cell inside the grid really changes.
    void cellChanged(int col, int row);
    // The row or column count, or the fixed rows or columns, changed.
    void sizeChanged();
    void topRowChanged(int row);
    void selectionChanged();

private:
    bool inside(int col, int row) const
    {
        return col >= 0 && col < cols_ && row >= 0 && row < rows_;
    }
    // Brings the fixed counts and the top row back into the grid; true when the top row moved.
    bool clampFixedAndTop();

    int cols_ = 0;
    int rows_ = 0;
    int fixedRows_ = 0;
    int fixedCols_ = 0;
    int topRow_ = 0;
    int visibleRows_ = 0;
    int tag_ = 0;
    GridRect selection_;
    std::vector<QString> cells_; // row-major: rows grow more often than columns
    quint64 changeStamp_ = ++lastStamp_;
    inline static quint64 lastStamp_ = 0;
};
