#include "machine/comet2.h"
#include "mainwindow/memory_grid.h"
#include "mainwindow/tmainform.h"
#include "platform/string_grid.h"
#include "support/quiet_form.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// START takes the first word, so ST lies at 10 and 11: LD 1-2, ADDA 3-4, SUBA 5-6,
// ADDA GR1,GR1 7, CPA 8-9.
const QString kSmallProgram = u"PGM\tSTART\n"
                              u"\tLD\tGR1,A\n"
                              u"\tADDA\tGR1,B\n"
                              u"\tSUBA\tGR1,B\n"
                              u"\tADDA\tGR1,GR1\n"
                              u"\tCPA\tGR1,A\n"
                              u"\tST\tGR1,ANS\n"
                              u"\tRET\n"
                              u"A\tDC\t3\n"
                              u"B\tDC\t4\n"
                              u"ANS\tDS\t1\n"
                              u"\tEND\n"_s;
constexpr int kStLine = 6;
constexpr int kStFirstRow = 10;

// The window shown with the small program assembled, so clicks land on laid-out lines.
class EditorMemoryLink : public ::testing::Test, protected QuietForm {
protected:
    void SetUp() override
    {
        form.SetFilenameAtPresent(dir.filePath(u"link.txt"_s));
        form.Memo->setPlainText(kSmallProgram);
        form.AssembleActionExecute();
        ASSERT_NE(MainForm->mm, nullptr) << boxes.texts.join(u"|"_s).toStdString();
        ASSERT_FALSE(form.Memo->document()->isModified());
        form.resize(1280, 800);
        form.show();
        QCoreApplication::processEvents();
        mry()->setSelection(GridRect{0, 0, 0, 0});
    }
    void TearDown() override
    {
        if (MainForm && MainForm->mm)
            form.KExitActionExecute();
    }

    StringGrid* mry() const { return form.MryStrGrid->grid(); }
    // A point inside line n of the editor, in its viewport.
    QPoint pointOnLine(int n) const
    {
        const QTextBlock block = form.Memo->document()->findBlockByNumber(n);
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::EndOfBlock);
        return form.Memo->cursorRect(cursor).center() - QPoint(2, 0);
    }
};

TEST_F(EditorMemoryLink, TheFixtureStoresAtTheRowsTheTestExpects)
{
    // ST GR1 is #1110; its address word follows.
    EXPECT_EQ(MainForm->mm->GetMryVal(kStFirstRow), 0x1110);
    EXPECT_EQ(MainForm->LineAdrOfLine[kStLine], kStFirstRow);
}

TEST_F(EditorMemoryLink, ClickOnALineSelectsItsMemoryRowsOnceTheCaretHasMoved)
{
    QTest::mouseClick(form.Memo->viewport(), Qt::LeftButton, {}, pointOnLine(kStLine));
    EXPECT_EQ(form.Memo->textCursor().blockNumber(), kStLine);
    // The press moves the caret after the handler: the rows follow once the loop runs.
    EXPECT_EQ(mry()->selection(), (GridRect{0, 0, 0, 0}));
    QCoreApplication::processEvents();
    EXPECT_EQ(mry()->selection(), (GridRect{1, kStFirstRow, 7, kStFirstRow + 1}));
    const int top = mry()->topRow();
    EXPECT_TRUE(top <= kStFirstRow && kStFirstRow + 1 < top + mry()->visibleRowCount()) << top;
}

TEST_F(EditorMemoryLink, DoubleClickOnALineSelectsItsMemoryRowsAtOnce)
{
    // The first click of the pair puts the caret on the line, as a real double click does.
    QTest::mouseClick(form.Memo->viewport(), Qt::LeftButton, {}, pointOnLine(kStLine));
    QTest::mouseDClick(form.Memo->viewport(), Qt::LeftButton, {}, pointOnLine(kStLine));
    // The double click itself selects, before the presses' own handling has run.
    EXPECT_EQ(mry()->selection(), (GridRect{1, kStFirstRow, 7, kStFirstRow + 1}));
    QCoreApplication::processEvents();
    EXPECT_EQ(mry()->selection(), (GridRect{1, kStFirstRow, 7, kStFirstRow + 1}));
}

TEST_F(EditorMemoryLink, NothingIsSelectedWhileTheTextIsModified)
{
    form.Memo->document()->setModified(true);
    QTest::mouseClick(form.Memo->viewport(), Qt::LeftButton, {}, pointOnLine(kStLine));
    QTest::mouseDClick(form.Memo->viewport(), Qt::LeftButton, {}, pointOnLine(kStLine));
    QCoreApplication::processEvents();
    EXPECT_EQ(form.Memo->textCursor().blockNumber(), kStLine);
    EXPECT_EQ(mry()->selection(), (GridRect{0, 0, 0, 0}));
}

TEST_F(EditorMemoryLink, ALineWithoutWordsSelectsTheRowBelowMemory)
{
    QTest::mouseClick(form.Memo->viewport(), Qt::LeftButton, {}, pointOnLine(11));
    QCoreApplication::processEvents();
    EXPECT_EQ(mry()->selection(), (GridRect{0, 6800, 1, 6800}));
}

} // namespace
