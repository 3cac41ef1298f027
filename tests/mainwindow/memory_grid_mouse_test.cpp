// A click on the shown memory grid with the real mouse: what stays selected and drawn once the
// button is up, whatever the table itself would make of the press and the release.
#include "controller/tmainform.h"
#include "machine/assembly_listing.h"
#include "machine/comet2.h"
#include "support/quiet_form.h"

#include <QCoreApplication>
#include <QImage>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <array>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kMouseProgram = u"PRG\tSTART\n"
                         u"\tLD\tGR1,A\n"
                         u"\tLD\tGR2,B\n"
                         u"\tRET\n"
                         u"A\tDC\t5\n"
                         u"B\tDC\t7\n"
                         u"\tEND\n"_s;

class MemoryGridMouse : public ::testing::Test, protected QuietForm {
protected:
    void SetUp() override
    {
        form.SetFilenameAtPresent(dir.filePath(u"mouse.txt"_s));
        form.Memo->setPlainText(kMouseProgram);
        form.AssembleActionExecute();
        ASSERT_NE(MainForm->mm, nullptr) << boxes.texts.join(u'|').toStdString();
        // Wide enough for the grid to show its columns 0 to 8 whole.
        form.resize(2000, 800);
        form.show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(viewport()->rect().contains(cellRect(8, 8)));
        grid()->setSelection(GridRect{0, 0, 0, 0});
    }
    void TearDown() override
    {
        if (MainForm && MainForm->mm)
            form.KExitActionExecute();
    }

    StringGrid* grid() const { return form.MryStrGrid->grid(); }
    QWidget* viewport() const { return form.MryStrGrid->viewport(); }
    QRect cellRect(int col, int row) const
    {
        return form.MryStrGrid->visualRect(form.MryStrGrid->gridModel()->indexOfCell(col, row));
    }
    QPoint cellCentre(int col, int row) const { return cellRect(col, row).center(); }

    // Columns 1 to 7 of the rows, and nothing else, are selected in the table and in its grid.
    void expectRowsSelected(int top, int bottom) const
    {
        // Left, top, right, bottom.
        const GridRect rect = grid()->selection();
        EXPECT_EQ((std::array{rect.Left, rect.Top, rect.Right, rect.Bottom}),
                  (std::array{1, top, 7, bottom}));
        const QItemSelectionModel* selection = form.MryStrGrid->selectionModel();
        EXPECT_EQ(selection->selectedIndexes().size(), 7 * (bottom - top + 1));
        for (int row = top; row <= bottom; ++row)
            for (int col = 0; col <= 8; ++col)
                EXPECT_EQ(
                    selection->isSelected(form.MryStrGrid->gridModel()->indexOfCell(col, row)),
                    col >= 1 && col <= 7)
                    << "column " << col << ", row " << row;
    }

    // The cells drawn in the highlight colour in one row, as the grid shows them.
    QList<int> highlightedColumns(int row) const
    {
        const QImage image = viewport()->grab().toImage();
        const QColor highlight = form.palette().color(QPalette::Highlight);
        QList<int> columns;
        for (int col = 0; col <= 8; ++col)
            if (image.pixelColor(cellRect(col, row).topLeft() + QPoint(1, 1)) == highlight)
                columns << col;
        return columns;
    }
};

// Pressed, the row's columns 1 to 7 are highlighted; released, they stay so, whichever column
// was clicked (the break-point column, an address, a word, the execution count).
TEST_F(MemoryGridMouse, AClickLeavesColumnsOneToSevenOfTheRowHighlighted)
{
    const QList<int> oneToSeven{1, 2, 3, 4, 5, 6, 7};
    for (const int col : {0, 2, 4, 7, 8}) {
        SCOPED_TRACE(col);
        const int row = 1 + col / 2;
        QTest::mousePress(viewport(), Qt::LeftButton, {}, cellCentre(col, row));
        expectRowsSelected(row, row);
        EXPECT_EQ(highlightedColumns(row), oneToSeven);
        QTest::mouseRelease(viewport(), Qt::LeftButton, {}, cellCentre(col, row));
        expectRowsSelected(row, row);
        EXPECT_EQ(highlightedColumns(row), oneToSeven);
        // The break-point column's click still sets, and the next clears, the break point.
        if (col == 0)
            QTest::mouseClick(viewport(), Qt::LeftButton, {}, cellCentre(col, row));
    }
    EXPECT_EQ(MainForm->GetBreakPointRow(), -1);
    // The last click, on a word's row, still selected that word's source line.
    const int line = assemblyListing().LineOfAdr(5);
    ASSERT_GE(line, 0);
    EXPECT_EQ(form.Memo->textCursor().selectedText(),
              form.Memo->document()->findBlockByNumber(line).text().trimmed());
}

// A double click keeps the row's columns 1 to 7 too. A click with Shift and a drag still reach
// over the rows from the cell pressed first, as the table selects a range, so that the print of
// the selection can take several rows.
TEST_F(MemoryGridMouse, DoubleClicksKeepTheRowAndShiftAndDragReachOverRows)
{
    QTest::mouseDClick(viewport(), Qt::LeftButton, {}, cellCentre(4, 2));
    expectRowsSelected(2, 2);
    EXPECT_EQ(highlightedColumns(2), (QList<int>{1, 2, 3, 4, 5, 6, 7}));

    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::ShiftModifier, cellCentre(4, 4));
    EXPECT_EQ(grid()->selection().Top, 2);
    EXPECT_EQ(grid()->selection().Bottom, 4);

    QTest::mousePress(viewport(), Qt::LeftButton, {}, cellCentre(2, 6));
    QTest::mouseMove(viewport(), cellCentre(2, 9));
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, cellCentre(2, 9));
    EXPECT_EQ(grid()->selection().Top, 6);
    EXPECT_EQ(grid()->selection().Bottom, 9);
    EXPECT_TRUE(highlightedColumns(8).contains(2));
}

// Another button selects nothing of its own: the row clicked before stays highlighted.
TEST_F(MemoryGridMouse, ARightClickLeavesTheSelectionAsItWas)
{
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, cellCentre(4, 1));
    QTest::mouseClick(viewport(), Qt::RightButton, {}, cellCentre(4, 3));
    expectRowsSelected(1, 1);
}

} // namespace
