// How the grid view paints cells and fixed headers and batches changed cells.
#include "platform_ui/string_grid_view.h"

#include <QHeaderView>
#include <QItemSelection>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace {
// The largest section a QHeaderView takes by default.
constexpr int kMaxCellSize = 1048575;
} // namespace

// The model shows only the grid's scrollable cells: model row r is grid row r + fixedRows_, model
// column c is grid column c + fixedCols_; the fixed cells are painted by the view's headers and
// corner instead.
StringGridModel::StringGridModel(StringGrid* grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), flushTimer_(new QTimer(this))
{
    // A single-shot timer with no interval fires once control returns to the event loop, so every
    // cellChanged of one pass lands in one flush.
    flushTimer_->setSingleShot(true);
    flushTimer_->setInterval(0);
    connect(flushTimer_, &QTimer::timeout, this, &StringGridModel::flushChanges);
    if (grid_) {
        connect(grid_, &StringGrid::cellChanged, this, &StringGridModel::noteCellChanged);
        connect(grid_, &StringGrid::sizeChanged, this, &StringGridModel::reshape);
        // When the grid is destroyed, the model resets through the same reshape() as a size
        // change.
        connect(grid_, &QObject::destroyed, this, &StringGridModel::reshape);
    }
    // Takes the grid's present shape, or an empty one when there is no grid.
    reshape();
}

int StringGridModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has rows or columns.
    return parent.isValid() ? 0 : rows_;
}

int StringGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : cols_;
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const
{
    if (!grid_ || !index.isValid())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        // gridCol and gridRow turn the model index back into grid coordinates; cell() takes the
        // column first.
        return grid_->cell(gridCol(index), gridRow(index));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    default:
        return QVariant();
    }
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// Grid coordinates to a model index; a fixed cell or one outside the grid gives an invalid index.
// With one fixed row and one fixed column, grid cell (col 3, row 2) becomes model index (row 1,
// column 2).
QModelIndex StringGridModel::indexOfCell(int col, int row) const
{
    const int r = row - fixedRows_;
    const int c = col - fixedCols_;
    if (r < 0 || r >= rows_ || c < 0 || c >= cols_)
        return QModelIndex();
    return index(r, c);
}

void StringGridModel::reshape()
{
    // The reset repaints everything, so a change waiting to be flushed is dropped along with its
    // timer.
    beginResetModel();
    dirty_ = false;
    flushTimer_->stop();
    if (grid_) {
        fixedRows_ = grid_->fixedRows();
        fixedCols_ = grid_->fixedCols();
        rows_ = grid_->rowCount() - fixedRows_;
        cols_ = grid_->colCount() - fixedCols_;
    } else {
        fixedRows_ = fixedCols_ = rows_ = cols_ = 0;
    }
    endResetModel();
}

// The first change since the last flush starts the dirty rectangle and the timer; later ones only
// widen it. Changes at (col 2, row 5) and then (col 4, row 1) give Left 2, Right 4, Top 1, Bottom
// 5.
void StringGridModel::noteCellChanged(int col, int row)
{
    if (!dirty_) {
        dirty_ = true;
        dirtyRect_ = GridRect{col, row, col, row};
        flushTimer_->start();
        return;
    }
    dirtyRect_.Left = std::min(dirtyRect_.Left, col);
    dirtyRect_.Right = std::max(dirtyRect_.Right, col);
    dirtyRect_.Top = std::min(dirtyRect_.Top, row);
    dirtyRect_.Bottom = std::max(dirtyRect_.Bottom, row);
}

// Moves the dirty rectangle into model coordinates and clips it to the scrollable cells. With one
// fixed row and column, 10 model rows, 5 model columns and a rectangle of columns 0..3, rows 0..2:
// top 0, left 0, bottom 1, right 2, so cells (0,0)-(1,2) change, column headers 0..2 and row
// headers 0..1 repaint, and so does the corner.
void StringGridModel::flushChanges()
{
    if (!dirty_)
        return;
    // Stopping the timer as well lets a direct call leave no flush pending.
    dirty_ = false;
    flushTimer_->stop();
    const int top = std::max(dirtyRect_.Top - fixedRows_, 0);
    const int left = std::max(dirtyRect_.Left - fixedCols_, 0);
    const int bottom = std::min(dirtyRect_.Bottom - fixedRows_, rows_ - 1);
    const int right = std::min(dirtyRect_.Right - fixedCols_, cols_ - 1);
    // An empty range (everything fixed or outside) emits no dataChanged.
    if (top <= bottom && left <= right)
        emit dataChanged(index(top, left), index(bottom, right), {Qt::DisplayRole});
    // Fixed cells live in the headers: repaint the stretch of them that changed.
    if (dirtyRect_.Top < fixedRows_ && left <= right)
        emit headerDataChanged(Qt::Horizontal, left, right);
    // The row header holds the fixed columns beside each scrollable row.
    if (dirtyRect_.Left < fixedCols_ && top <= bottom)
        emit headerDataChanged(Qt::Vertical, top, bottom);
    // Only a change reaching both the fixed rows and the fixed columns touches the corner.
    if (dirtyRect_.Top < fixedRows_ && dirtyRect_.Left < fixedCols_)
        emit cornerChanged();
}

// A header that paints the fixed cells of its section: the fixed rows above a column,
// or the fixed columns beside a row.
class StringGridFixedHeader : public QHeaderView {
public:
    // Sections can't be clicked or highlighted and have a fixed size; a minimum of 0 lets the
    // view's clamped widths and heights of 0 take effect.
    StringGridFixedHeader(Qt::Orientation orientation, StringGridView* view)
        : QHeaderView(orientation, view), view_(view)
    {
        setSectionsClickable(false);
        setHighlightSections(false);
        setMinimumSectionSize(0);
        setSectionResizeMode(QHeaderView::Fixed);
    }

protected:
    // A column section stacks the fixed rows of its grid column, each rowHeight_ tall; a row
    // section lays the fixed columns side by side at their colWidth(). The logical index is a
    // model index, so the fixed counts are added back to reach grid coordinates.
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        const StringGridModel* model = view_->gridModel();
        if (orientation() == Qt::Horizontal) {
            const int col = logicalIndex + model->fixedCols();
            for (int row = 0; row < model->fixedRows(); ++row) {
                const QRect cell(rect.left(), rect.top() + row * view_->rowHeight_, rect.width(),
                                 view_->rowHeight_);
                view_->paintFixedCell(painter, cell, col, row);
            }
        } else {
            const int row = logicalIndex + model->fixedRows();
            int x = rect.left();
            for (int col = 0; col < model->fixedCols(); ++col) {
                const int width = view_->colWidth(col);
                view_->paintFixedCell(painter, QRect(x, rect.top(), width, rect.height()), col,
                                      row);
                x += width;
            }
        }
    }

private:
    StringGridView* view_;
};

// The cells where fixed rows and fixed columns meet, laid over the table's corner button.
class StringGridCorner : public QWidget {
public:
    // Placed and raised over the table's own corner button by StringGridView::updateGeometries().
    explicit StringGridCorner(StringGridView* view) : QWidget(view), view_(view) {}

protected:
    // Paints the block of cells with col < fixedCols and row < fixedRows, columns at their own
    // widths and rows at the shared row height.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const StringGridModel* model = view_->gridModel();
        int x = 0;
        for (int col = 0; col < model->fixedCols(); ++col) {
            const int width = view_->colWidth(col);
            for (int row = 0; row < model->fixedRows(); ++row)
                view_->paintFixedCell(&painter,
                                      QRect(x, row * view_->rowHeight_, width, view_->rowHeight_),
                                      col, row);
            x += width;
        }
    }

private:
    StringGridView* view_;
};

namespace {

// Paints a scrollable cell the default way, then hands it to the owner's hook.
class StringGridDelegate : public QStyledItemDelegate {
public:
    explicit StringGridDelegate(StringGridView* view) : QStyledItemDelegate(view), view_(view) {}

    // The highlight is filled before the default painting, and the hook paints last over both,
    // with the painter saved and restored around it so its changes reach no later cell.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        // Styles highlight only behind the text, which leaves an empty selected cell blank.
        if (option.state.testFlag(QStyle::State_Selected)) {
            // The active highlight while the window is active, the inactive one otherwise.
            const QPalette::ColorGroup group =
                option.state.testFlag(QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
            painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
        }
        QStyledItemDelegate::paint(painter, option, index);
        const StringGridView::DrawCellHook& hook = view_->drawCellHook();
        if (!hook)
            return;
        GridDrawState state;
        state.selected = option.state.testFlag(QStyle::State_Selected);
        state.focused = option.state.testFlag(QStyle::State_HasFocus);
        painter->save();
        hook(painter, view_->gridModel()->gridCol(index), view_->gridModel()->gridRow(index),
             option.rect, state);
        painter->restore();
    }

private:
    StringGridView* view_;
};

} // namespace

// Without a grid, the view makes a 5 by 5 one of its own as its child. The fixed headers are
// installed before setModel() so that they receive the model.
StringGridView::StringGridView(StringGrid* grid, QWidget* parent) : QTableView(parent)
{
    if (!grid)
        grid = new StringGrid(5, 5, this);
    model_ = new StringGridModel(grid, this);

    colHeader_ = new StringGridFixedHeader(Qt::Horizontal, this);
    rowHeader_ = new StringGridFixedHeader(Qt::Vertical, this);
    setHorizontalHeader(colHeader_);
    setVerticalHeader(rowHeader_);
    setModel(model_);
    setItemDelegate(new StringGridDelegate(this));
    corner_ = new StringGridCorner(this);
    // The corner button is disabled; StringGridCorner covers its place.
    setCornerButtonEnabled(false);

    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A contiguous selection, so the view holds one rectangle, as the grid does.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Row by row: the scroll bar's value is then the top row less the fixed rows.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    rowHeader_->setDefaultSectionSize(rowHeight_);
    colHeader_->setDefaultSectionSize(defaultColWidth_);

    // The model hears of a new shape first (it connected first) and has reset by now.
    connect(grid, &StringGrid::sizeChanged, this, &StringGridView::applyShape);
    connect(grid, &StringGrid::topRowChanged, this, &StringGridView::applyTopRow);
    connect(grid, &StringGrid::selectionChanged, this, &StringGridView::applySelection);
    // The scroll bar drives the grid's top row (onScrolled), and a selection made in the view
    // becomes the grid's (takeSelection).
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &StringGridView::onScrolled);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &StringGridView::takeSelection);
    connect(model_, &StringGridModel::cornerChanged, corner_, qOverload<>(&QWidget::update));
    // Takes the grid's present shape, top row and selection.
    applyShape();
}

// Disconnecting first keeps a signal from the grid from reaching this view or its model while they
// are torn down; the model is deleted explicitly, before the QTableView base.
StringGridView::~StringGridView()
{
    // The model goes while the table still stands, and the grid no longer calls either.
    if (StringGrid* g = grid()) {
        g->disconnect(this);
        g->disconnect(model_);
    }
    delete std::exchange(model_, nullptr);
}

// colWidths_ keeps the widths of columns that stay and gives new ones the default width.
// Scrollable columns become column-header sections; fixed columns set the width of the row header
// instead.
void StringGridView::applyShape()
{
    const StringGrid* g = grid();
    const int cols = g ? g->colCount() : 0;
    colWidths_.resize(static_cast<size_t>(cols), defaultColWidth_);
    for (int col = model_->fixedCols(); col < cols; ++col)
        colHeader_->resizeSection(col - model_->fixedCols(), colWidths_[static_cast<size_t>(col)]);

    applyHeaderSizes();
    // The row header shows the fixed columns, so it is hidden when there are none; likewise the
    // column header when there are no fixed rows.
    rowHeader_->setVisible(model_->fixedCols() > 0);
    colHeader_->setVisible(model_->fixedRows() > 0);
    corner_->setVisible(model_->fixedRows() > 0 && model_->fixedCols() > 0);
    corner_->update();

    // After the model's reset, the grid's top row and selection are applied again.
    applyTopRow();
    applySelection();
    updateGeometries();
}

// The row header is as wide as all fixed columns together, the column header as tall as all fixed
// rows, each capped at QWIDGETSIZE_MAX.
void StringGridView::applyHeaderSizes()
{
    // Summed in 64 bits: many wide fixed cells must not overflow a widget size.
    qint64 width = 0;
    for (int col = 0; col < model_->fixedCols(); ++col)
        width += colWidths_[static_cast<size_t>(col)];
    const qint64 height = qint64(model_->fixedRows()) * rowHeight_;
    rowHeader_->setFixedWidth(static_cast<int>(std::min<qint64>(width, QWIDGETSIZE_MAX)));
    colHeader_->setFixedHeight(static_cast<int>(std::min<qint64>(height, QWIDGETSIZE_MAX)));
}

// Every row shares this height, clamped to 0..kMaxCellSize; an unchanged value does nothing.
void StringGridView::setDefaultRowHeight(int height)
{
    height = std::clamp(height, 0, kMaxCellSize);
    if (height == rowHeight_)
        return;
    rowHeight_ = height;
    rowHeader_->setDefaultSectionSize(height);
    applyHeaderSizes();
    corner_->update();
    updateGeometries();
}

// Resets every column to the new width, including those given their own with setColWidth().
void StringGridView::setDefaultColWidth(int width)
{
    defaultColWidth_ = std::clamp(width, 0, kMaxCellSize);
    colHeader_->setDefaultSectionSize(defaultColWidth_);
    std::fill(colWidths_.begin(), colWidths_.end(), defaultColWidth_);
    applyShape();
}

// A column outside the grid has width 0.
int StringGridView::colWidth(int col) const
{
    if (col < 0 || col >= static_cast<int>(colWidths_.size()))
        return 0;
    return colWidths_[static_cast<size_t>(col)];
}

// A column outside the grid is ignored. A scrollable column resizes its section; a fixed column
// widens or narrows the row header and repaints it.
void StringGridView::setColWidth(int col, int width)
{
    if (col < 0 || col >= static_cast<int>(colWidths_.size()))
        return;
    width = std::clamp(width, 0, kMaxCellSize);
    colWidths_[static_cast<size_t>(col)] = width;
    if (col >= model_->fixedCols()) {
        colHeader_->resizeSection(col - model_->fixedCols(), width);
        return;
    }
    applyHeaderSizes();
    rowHeader_->viewport()->update();
    updateGeometries();
}

// Repaints the cells, both headers and the corner so that the new hook draws at once.
void StringGridView::setDrawCellHook(DrawCellHook hook)
{
    drawHook_ = std::move(hook);
    viewport()->update();
    colHeader_->viewport()->update();
    rowHeader_->viewport()->update();
    corner_->update();
}

// Takes viewport coordinates; a fixed cell or empty space gives (-1, -1).
QPoint StringGridView::cellAt(const QPoint& pos) const
{
    const QModelIndex index = indexAt(pos);
    if (!index.isValid())
        return QPoint(-1, -1);
    return QPoint(model_->gridCol(index), model_->gridRow(index));
}

// Fixed cells are painted like buttons, with a line on the right and bottom edges only, so
// neighbouring cells share one line. The text is inset 3 pixels on the left, 2 on the right and 1
// at the bottom; the hook then draws with fixed set.
void StringGridView::paintFixedCell(QPainter* painter, const QRect& rect, int col, int row) const
{
    const QPalette& pal = palette();
    painter->save();
    painter->fillRect(rect, pal.button());
    painter->setPen(pal.color(QPalette::Mid));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->setPen(pal.color(QPalette::ButtonText));
    painter->setFont(font());
    const QRect textRect = rect.adjusted(3, 0, -2, -1);
    if (const StringGrid* g = grid())
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          g->cell(col, row));
    painter->restore();
    if (drawHook_) {
        painter->save();
        GridDrawState state;
        state.fixed = true;
        drawHook_(painter, col, row, rect, state);
        painter->restore();
    }
}

// While QTableView lays itself out, following_ makes onScrolled() leave the grid's top row alone.
// The corner is then set over where the two headers meet, and the grid's top row is applied again
// in case the layout clamped the scroll bar.
void StringGridView::updateGeometries()
{
    // Layout clamps the scroll bar to a new range: that is not the user scrolling.
    {
        const QScopedValueRollback<bool> following(following_, true);
        QTableView::updateGeometries();
    }
    if (corner_) {
        corner_->setGeometry(rowHeader_->x(), colHeader_->y(), rowHeader_->width(),
                             colHeader_->height());
        corner_->raise();
    }
    applyTopRow();
}

// With one fixed row, grid top row 4 becomes scroll value 3. following_ stops the resulting
// valueChanged from writing back to the grid.
void StringGridView::applyTopRow()
{
    if (const StringGrid* g = grid()) {
        const QScopedValueRollback<bool> following(following_, true);
        verticalScrollBar()->setValue(g->topRow() - model_->fixedRows());
    }
    updateVisibleRows();
}

// Only a scroll by the user moves the grid's top row: value 3 with one fixed row sets top row 4.
void StringGridView::onScrolled(int value)
{
    if (!following_) {
        if (StringGrid* g = grid())
            g->setTopRow(value + model_->fixedRows());
    }
    updateVisibleRows();
}

// The number of whole rows in the viewport, at most the rows left below the top one. A 200 pixel
// viewport with 24 pixel rows holds 8; with 20 model rows and scroll value 15 only 5 remain, so 5
// is reported. A row height of 0 reports 0.
void StringGridView::updateVisibleRows()
{
    StringGrid* g = grid();
    if (!g)
        return;
    const int inView = rowHeight_ > 0 ? viewport()->height() / rowHeight_ : 0;
    const int below = model_->rowCount() - verticalScrollBar()->value();
    g->setVisibleRowCount(std::max(std::min(inView, below), 0));
}

// Unless plainClickSelects_ is set, a mouse press, release or double-click without Shift leaves
// the selection as it is; Shift clicks and the keyboard select as QTableView does.
QItemSelectionModel::SelectionFlags StringGridView::selectionCommand(const QModelIndex& index,
                                                                     const QEvent* event) const
{
    if (!plainClickSelects_ && event) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (!(static_cast<const QMouseEvent*>(event)->modifiers() & Qt::ShiftModifier))
                return QItemSelectionModel::NoUpdate;
            break;
        default:
            break;
        }
    }
    return QTableView::selectionCommand(index, event);
}

void StringGridView::applySelection()
{
    const StringGrid* g = grid();
    QItemSelectionModel* selection = selectionModel();
    if (!g || !selection)
        return;
    const GridRect rect = g->selection();
    // Only the part inside the scrollable cells can be shown.
    const QModelIndex topLeft = model_->indexOfCell(std::max(rect.Left, model_->fixedCols()),
                                                    std::max(rect.Top, model_->fixedRows()));
    const QModelIndex bottomRight = model_->indexOfCell(std::min(rect.Right, g->colCount() - 1),
                                                        std::min(rect.Bottom, g->rowCount() - 1));
    // following_ keeps takeSelection() from writing this selection back to the grid.
    const QScopedValueRollback<bool> following(following_, true);
    if (rect.Left > rect.Right || rect.Top > rect.Bottom || !topLeft.isValid() ||
        !bottomRight.isValid()) {
        selection->clearSelection();
    } else {
        selection->select(QItemSelection(topLeft, bottomRight),
                          QItemSelectionModel::ClearAndSelect);
        // The current cell moves along for the keyboard, but scrolling stays the program's.
        const bool scrolls = hasAutoScroll();
        setAutoScroll(false);
        selection->setCurrentIndex(topLeft, QItemSelectionModel::NoUpdate);
        setAutoScroll(scrolls);
    }
}

// Gives the grid the bounding rectangle of the view's selected ranges, moved into grid
// coordinates. With one fixed row and column, model columns 0..2 and rows 1..3 become grid columns
// 1..3 and rows 2..4.
void StringGridView::takeSelection()
{
    StringGrid* g = grid();
    if (following_ || !g)
        return;
    const QItemSelection ranges = selectionModel()->selection();
    // A grid always has a selection: an emptied one in the view leaves the grid's as it was.
    if (ranges.isEmpty())
        return;
    GridRect rect{ranges.first().left(), ranges.first().top(), ranges.first().right(),
                  ranges.first().bottom()};
    for (const QItemSelectionRange& range : ranges) {
        rect.Left = std::min(rect.Left, range.left());
        rect.Top = std::min(rect.Top, range.top());
        rect.Right = std::max(rect.Right, range.right());
        rect.Bottom = std::max(rect.Bottom, range.bottom());
    }
    rect.Left += model_->fixedCols();
    rect.Right += model_->fixedCols();
    rect.Top += model_->fixedRows();
    rect.Bottom += model_->fixedRows();
    g->setSelection(rect);
}
