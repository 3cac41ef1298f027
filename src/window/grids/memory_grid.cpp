// Laying out the memory and stack grids' views: addresses and column widths.
#include "grids/memory_grid.h"

#include "machine/comet2.h"
#include "machine/word_text.h"
#include "platform/message_box.h"
#include "platform/string_grid.h"
#include "platform_ui/string_grid_view.h"

using namespace Qt::StringLiterals;

namespace {

// One width for each of the ten columns, applied in order to both the memory view and the stack
// view, so the two views keep their columns aligned.
constexpr int kColWidths[10] = {25, 50, 100, 1, 200, 155, 1, 200, 75, 30};

} // namespace

void SetLayoutOfMryStrGridAllType(int iType, StringGrid* mryGrid, StringGridView* mryView,
                                  StringGrid* stackGrid, StringGridView* stackView)
{
    if (iType < 0)
        return;
    // Type 10 only clears the memory grid's fixed rows and columns; it writes no cells and leaves
    // the stack grid and both views as they are.
    if (iType == 10) {
        if (mryGrid) {
            mryGrid->setFixedCols(0);
            mryGrid->setFixedRows(0);
        }
        return;
    }
    // Any other positive type shows this message and then carries on with the type 0 layout below.
    if (iType != 0)
        ShowMessage(u"Prg Error of else: \n"_s + QString::number(iType) +
                    u"==iType\nIt is corrected to be zero.\nSetLayoutOfMryStrGridAllType(int)\n"_s);
    if (mryGrid) {
        mryGrid->setFixedCols(0);
        mryGrid->setFixedRows(0);
        // Row r stands for address r: column 1 gets "#" and hex16(r), column 2 gets the decimal
        // and ": ", so row 255 reads "#" + hex16(255) and "255: ".
        for (int r = 0; r < mryGrid->rowCount(); ++r) {
            mryGrid->setCell(1, r, u"#"_s + wordtext::hex16(r));
            mryGrid->setCell(2, r, QString::number(r) + u": "_s);
        }
    }
    if (stackGrid) {
        for (int r = 0; r < stackGrid->rowCount(); ++r) {
            // Stack rows start at kStackGridFirstAdr, so row r shows address kStackGridFirstAdr +
            // r, in the memory grid's format.
            const int address = comet2::kStackGridFirstAdr + r;
            stackGrid->setCell(1, r, u"#"_s + wordtext::hex16(address));
            stackGrid->setCell(2, r, QString::number(address) + u": "_s);
        }
    }
    if (mryView) {
        // The default width is set first; the loop then overrides columns 0 to 9.
        mryView->setDefaultColWidth(20);
        for (int col = 0; col < 10; ++col)
            mryView->setColWidth(col, kColWidths[col]);
    }
    if (stackView) {
        stackView->setDefaultColWidth(3);
        for (int col = 0; col < 10; ++col)
            stackView->setColWidth(col, kColWidths[col]);
    }
}
