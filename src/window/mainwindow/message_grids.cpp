// The two message grids: their layout, the jump from a diagnostic row to its
// source line, wheel scrolling one row at a time and the copy of selected rows.
#include "mainwindow/tmform.h"

#include "controller/tmainform.h"
#include "foundation/lang_flag.h"
#include "foundation/tool_vcl.h"
#include "platform/message_box.h"
#include "platform/string_grid.h"
#include "platform_ui/tool_vcl_widgets.h"

#include <QAction>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QString layoutFaultText(int type, const QString& routine)
{
    return u"Prg Error of else: \n"_s + QString::number(type) +
           u"==iType\nIt is corrected to be zero.\n"_s + routine + u"\n"_s;
}

// The cell under a mouse event, or an empty text.
QString cellUnderMouse(const StringGridView* view, const QMouseEvent* event)
{
    // A null view or event gives an empty text, and so does a point outside every cell, where
    // cellAt() gives a column below zero.
    if (!view || !event)
        return {};
    const QPoint cell = view->cellAt(event->position().toPoint());
    return cell.x() < 0 ? QString() : view->grid()->cell(cell.x(), cell.y());
}

// One row per wheel notch, kept inside the rows that can come into view.
void scrollOneRow(StringGrid* grid, bool down)
{
    if (!grid)
        return;
    // Scrolling down stops once the top row reaches rowCount - visibleRowCount: with 20 rows and 8
    // visible, the top stops at 12, so the last row stays at the bottom.
    const int top = grid->topRow();
    if (down) {
        if (top < grid->rowCount() - grid->visibleRowCount())
            grid->setTopRow(top + 1);
    } else if (top > 0) {
        grid->setTopRow(top - 1);
    }
}

QString copyItemText(bool english)
{
    return english ? u"Copy the selected messages on click"_s : u"コピーする"_s;
}

// Accepting the event keeps it from passing on to the parent widget.
void takeWheel(QWheelEvent* event)
{
    if (event)
        event->accept();
}

} // namespace

void TMForm::SetLayoutOfMsgErrorStrGridAllType(int type)
{
    // A negative type or type 10 leaves the layout as it is; any other nonzero type is reported in
    // a box, then laid out like type 0.
    if (type < 0 || type == 10)
        return;
    if (type != 0)
        ShowMessage(layoutFaultText(type, u"SetLayoutOfMsgErrorStrGridAllType(int)"_s));
    setMryStackPanelHeight(3);
    setMsgWarnPanelHeight(3);
    MsgErrorStrGrid->setColWidth(0, 30);
    MsgErrorStrGrid->setColWidth(1, 1000);
    MsgStrGrid->setColWidth(0, 30);
    MsgStrGrid->setColWidth(1, 1500);
}

void TMForm::SetLayoutOfMsgStrGridAllType(int type)
{
    if (type < 0)
        return;
    // Any type other than 0 and 10 is reported and then treated as 0. Type 0 sets 16 columns,
    // while type 10 keeps the current column count.
    if (type != 0 && type != 10) {
        ShowMessage(layoutFaultText(type, u"SetLayoutOfMsgStrGridAllType(int)"_s));
        type = 0;
    }
    StringGrid* grid = MsgStrGrid->grid();
    if (type == 0)
        grid->setColCount(16);
    for (int i = 0; i < kMsgGridColWords; ++i)
        iMsgGridCol[i] = 5 + i;
    const int cols = grid->colCount();
    // Every column except 7, 10 and 11 gets width 0, which hides it. With 16 columns, that hides
    // 0–6, 8, 9 and 12–15.
    for (int col = 0; col < cols; ++col)
        if (col <= 6 || col >= 12 || col == 8 || col == 9)
            MsgStrGrid->setColWidth(col, 0);
    MsgStrGrid->setColWidth(7, 50);
    MsgStrGrid->setColWidth(10, 110);
    MsgStrGrid->setColWidth(11, 750);
    // Row 1 gets a sample number, kind and text in the three visible columns, and rows 2 and 3
    // continue the text in column 11.
    grid->setCell(7, 1, u"28"_s);
    grid->setCell(10, 1, u"エラー："_s);
    grid->setCell(11, 1, u"文字定数が正しく閉じていない。"_s);
    grid->setCell(11, 2, u"文字定数の中に１個のアポストロフィを記述する時は、"_s);
    grid->setCell(11, 3, u"２個の連続したアポストロフィ（''）を書く。  "_s);
}

int TMForm::JumpToMsgLine(StringGrid* grid, int col, int row)
{
    if (!grid || grid->rowCount() < 1)
        return -1;
    // A row past the last one is clamped to the last row, so row 9 of a 4-row grid reads row 3.
    const QString text = grid->cell(col, std::min(row, grid->rowCount() - 1));
    if (text.isEmpty())
        return -1;
    // Only a cell that holds both the language's line marker and an error or warning word names a
    // line. Language flag 1 chooses the English words.
    const bool names = GetLangFlag() == 1
                           ? text.contains(u": line="_s) &&
                                 (text.contains(u"Error:"_s) || text.contains(u"Warning:"_s))
                           : text.contains(u" 行目："_s) &&
                                 (text.contains(u"エラー"_s) || text.contains(u"警告："_s));
    if (!names)
        return -1;
    // The first number in the text is taken as a 1-based line. SelectMemoLine takes a 0-based
    // index, so 12 selects index 11.
    const int n = LangFlag::GetFirstNumber(text);
    if (n <= 0 || !MainForm)
        return -1;
    MainForm->SelectMemoLine(n - 1);
    return 0;
}

int TMForm::JumpToFirstMsgLine(StringGrid* grid)
{
    // Rows 1 to 9 of column 1 are tried in order, and the first row that names a line is jumped
    // to.
    for (int row = 1; row <= 9; ++row)
        if (JumpToMsgLine(grid, 1, row) == 0)
            return 0;
    return -1;
}

void TMForm::ShowFirstMsgRows()
{
    // Both grids go back to their first row and their leftmost column.
    for (StringGridView* view : {MsgErrorStrGrid, MsgStrGrid}) {
        view->grid()->setTopRow(0);
        view->horizontalScrollBar()->setValue(0);
    }
}

void TMForm::OnMsgErrorStrGridMouseUp(QMouseEvent* event)
{
    const QString text = cellUnderMouse(MsgErrorStrGrid, event);
    // Only a marker near the start of the row is a diagnostic's head line.
    const bool english = MainForm && MainForm->getLanguage() == 1;
    // indexOf gives -1 when the marker is absent, so at becomes 0 and fails both ranges. In
    // "Error: line=3", ": line=" is found at 5, so at is 6 and the row passes.
    const qsizetype at = text.indexOf(english ? u": line="_s : u" 行目"_s) + 1;
    const bool names = english ? at >= 5 && at <= 12 : at >= 1 && at <= 15;
    if (names) {
        const int n = LangFlag::GetFirstNumber(text);
        if (n > 0 && MainForm)
            MainForm->SelectMemoLine(n - 1);
    }
    // Focus goes back to the editor whether or not a line was selected.
    Memo->setFocus();
}

void TMForm::OnMsgWarnStrGridMouseUp(QMouseEvent* event)
{
    // Nothing happens unless MayClickGrids allows clicks on this grid.
    if (!MainForm || !MainForm->MayClickGrids(MsgStrGrid))
        return;
    // Any row names a line here: a row without digits names the first.
    const int n = LangFlag::GetFirstNumber(cellUnderMouse(MsgStrGrid, event));
    MainForm->SelectMemoLine(n - 1);
}

void TMForm::OnMsgErrorStrGridMouseWheelDown(QWheelEvent* event)
{
    takeWheel(event);
    scrollOneRow(MsgErrorStrGrid->grid(), true);
}

void TMForm::OnMsgErrorStrGridMouseWheelUp(QWheelEvent* event)
{
    takeWheel(event);
    scrollOneRow(MsgErrorStrGrid->grid(), false);
}

void TMForm::MsgStrGridMouseWheelDown(QWheelEvent* event)
{
    takeWheel(event);
    scrollOneRow(MsgStrGrid->grid(), true);
}

void TMForm::MsgStrGridMouseWheelUp(QWheelEvent* event)
{
    takeWheel(event);
    scrollOneRow(MsgStrGrid->grid(), false);
}

void TMForm::OnMsgErrorStrGridMouseDown(QMouseEvent*)
{
    // The copy item's text follows the language flag as it stands at each mouse down.
    MenuItem_0->setText(copyItemText(GetLangFlag() == 1));
}

void TMForm::OnMsgStrGridMouseDown(QMouseEvent*)
{
    Copytheselectedmessagesonclick1->setText(copyItemText(GetLangFlag() == 1));
}

void TMForm::MenuItem_0Click()
{
    // Copies the error grid's selected rows to the clipboard through pToolVcl.
    ToClipboard(*pToolVcl, *MsgErrorStrGrid->grid());
}

void TMForm::OnCopytheselectedmessagesonclick1Click()
{
    ToClipboard(*pToolVcl, *MsgStrGrid->grid());
}

void TMForm::OnMsgErrorStrGridMouseEnter()
{
}

void TMForm::OnMsgErrorStrGridKeyUp(QKeyEvent*)
{
}
