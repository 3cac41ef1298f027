// The table model and the view that show a StringGrid, with its fixed rows and columns.
#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QTableView>
#include <functional>
#include <vector>

#include "platform/string_grid.h"

class QPainter;
class QTimer;
class StringGridFixedHeader;
class StringGridCorner;

// How a cell is being painted, as handed to the owner-draw hook.
struct GridDrawState {
    bool selected = false;
    bool focused = false; // the current cell while the view has the keyboard focus
    bool fixed = false;   // a cell of a fixed row or column
};

// The scrollable cells of a StringGrid as a table: model row r is grid row
// fixedRows() + r, model column c is grid column fixedCols() + c. The fixed rows and
// columns are not part of it; the view paints them in its headers. Texts are read from
// the grid when painted, so nothing is copied; changed cells are reported to the view in
// one batch per turn of the event loop, since the machine rewrites thousands per step.
class StringGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit StringGridModel(StringGrid* grid, QObject* parent = nullptr);

    StringGrid* grid() const { return grid_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The model index of a grid cell; invalid for fixed cells and cells outside the grid.
    QModelIndex indexOfCell(int col, int row) const;
    int gridCol(const QModelIndex& index) const { return index.column() + fixedCols_; }
    int gridRow(const QModelIndex& index) const { return index.row() + fixedRows_; }
    int fixedRows() const { return fixedRows_; }
    int fixedCols() const { return fixedCols_; }

    // Reports the cells changed since the last batch at once.
    void flushChanges();

signals:
    // A cell where fixed rows and fixed columns meet changed.
    void cornerChanged();

private:
    void reshape();
    void noteCellChanged(int col, int row);

    QPointer<StringGrid> grid_;
    // The shape as last announced, so the counts the view was told stay true until a reset.
    int rows_ = 0;
    int cols_ = 0;
    int fixedRows_ = 0;
    int fixedCols_ = 0;
    QTimer* flushTimer_ = nullptr;
    bool dirty_ = false;
    GridRect dirtyRect_; // grid coordinates
};

// Shows a StringGrid. Fixed rows are drawn frozen in the horizontal header (one band of
// the default row height per fixed row) and fixed columns in the vertical header (one band
// per fixed column, of that column's width), with the shared corner drawn over the
// table's corner button; a header is hidden while there are no fixed cells for it. The
// header texts are the grid's own cells, so a fixed cell is written like any other.
//
// The grid's top row follows the user's scrolling and the view scrolls to a top row the
// program sets; near the end, where the view cannot scroll that far, the grid keeps the
// row it was given. The grid's visible row count is the number of rows fully in view.
// The selection is one rectangle of cells, kept in step with the grid's both ways.
class StringGridView : public QTableView {
    Q_OBJECT
public:
    // Called after the default painting of every cell, fixed ones included; the rectangle
    // is in the coordinates of the painter.
    using DrawCellHook = std::function<void(QPainter* painter, int col, int row, const QRect& rect,
                                            GridDrawState state)>;

    // Without a grid the view makes one of its own (5 x 5, owned by the view).
    explicit StringGridView(StringGrid* grid = nullptr, QWidget* parent = nullptr);
    ~StringGridView() override;

    StringGrid* grid() const { return model_ ? model_->grid() : nullptr; }
    StringGridModel* gridModel() const { return model_; }

    int defaultRowHeight() const { return rowHeight_; }
    void setDefaultRowHeight(int height);
    // Setting it resets every column to this width, those set one by one included.
    int defaultColWidth() const { return defaultColWidth_; }
    void setDefaultColWidth(int width);
    // Width of a grid column, fixed or not; 0 for a column outside the grid.
    int colWidth(int col) const;
    void setColWidth(int col, int width);

    void setDrawCellHook(DrawCellHook hook);
    const DrawCellHook& drawCellHook() const { return drawHook_; }

    // The grid cell at a point of the viewport as (col, row); (-1, -1) where there is none.
    QPoint cellAt(const QPoint& pos) const;

    // Whether a mouse button's press and release without Shift select the cell under it, as
    // a table's do (the default). Off, they leave the selection to the owner's mouse
    // handlers, whose selection then stays when the button comes up; a drag and a click
    // with Shift still reach over the cells as before.
    bool plainClickSelects() const { return plainClickSelects_; }
    void setPlainClickSelects(bool selects) { plainClickSelects_ = selects; }

protected:
    void updateGeometries() override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    friend class StringGridFixedHeader;
    friend class StringGridCorner;

    void paintFixedCell(QPainter* painter, const QRect& rect, int col, int row) const;
    void applyShape();
    void applyHeaderSizes();
    void applyTopRow();
    void applySelection();
    void takeSelection();
    void onScrolled(int value);
    void updateVisibleRows();

    StringGridModel* model_ = nullptr;
    StringGridFixedHeader* colHeader_ = nullptr; // the fixed rows
    StringGridFixedHeader* rowHeader_ = nullptr; // the fixed columns
    StringGridCorner* corner_ = nullptr;
    DrawCellHook drawHook_;
    std::vector<int> colWidths_; // one per grid column
    int rowHeight_ = 24;
    int defaultColWidth_ = 64;
    // Set while the view itself moves the scroll bar or the selection to follow the grid,
    // so that the move is not reported back as the user's.
    bool following_ = false;
    bool plainClickSelects_ = true;
};
