// Tests of the widget helpers: grid copying, caret position, grid scrolling, numbers and spaces.
#include "foundation/tool_vcl.h"
#include "platform/clipboard.h"
#include "platform/editor_text.h"
#include "platform/panel_status_bar.h"
#include "platform/string_grid.h"
#include "platform/string_grid_view.h"
#include "support/message_recorder.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(ToClipboard, CopiesTheSelectionRowByRow)
{
    CToolVcl tool;
    StringGrid grid(3, 3);
    grid.setCell(0, 1, u"a1"_s);
    grid.setCell(1, 1, u"b1"_s);
    grid.setCell(0, 2, u"a2"_s);
    grid.setCell(1, 2, u"b2"_s);
    grid.setSelection({0, 1, 1, 2});
    const QString expected = u"a1\tb1\r\na2\tb2\r\n"_s;
    EXPECT_EQ(tool.ToClipboard(grid), expected);
    EXPECT_EQ(clipboardText(), expected);

    grid.setSelection({1, 1, 1, 1});
    EXPECT_EQ(tool.ToClipboard(grid), u"b1\r\n"_s);
}

TEST(ToClipboard, ReportsAnEmptySelectionAndAFailingClipboard)
{
    MessageRecorder boxes;
    CToolVcl tool;
    StringGrid grid(3, 3);
    grid.setSelection({2, 0, 1, 0});
    tool.SetEnglish(1);
    EXPECT_TRUE(tool.ToClipboard(grid).isEmpty());
    tool.SetEnglish(0);
    grid.setSelection({0, 2, 0, 1});
    EXPECT_TRUE(tool.ToClipboard(grid).isEmpty());

    const ClipboardWriter previous = setClipboardWriter([](const QString&) { return false; });
    grid.setSelection({0, 0, 0, 0});
    tool.SetEnglish(1);
    EXPECT_EQ(tool.ToClipboard(grid), u"\r\n"_s);
    setClipboardWriter(previous);

    EXPECT_EQ(boxes.texts, (QStringList{
                               u"No selected text\nCToolVcl::ToClipboard(strGrid);"_s,
                               u"選択範囲がありません。\nCToolVcl::ToClipboard(strGrid);"_s,
                               u"Fail to copy to Clipboard.\nCToolVcl::ToClipboard(strGrid);"_s,
                           }));
}

TEST(MemoCaretPos, ShowsOneBasedLineAndColumnInTheSecondPanel)
{
    CToolVcl tool;
    QPlainTextEdit editor;
    PanelStatusBar status(3);
    editor.setPlainText(u"MAIN\tSTART\n\tLD GR1,A\n"_s);
    tool.SetEnglish(1);
    tool.MemoCaretPos(&editor, &status);
    EXPECT_EQ(status.panelText(1), u"(line, col)=(1, 1)"_s);

    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(14); // line 2, after "\tLD"
    editor.setTextCursor(cursor);
    tool.SetEnglish(0);
    tool.ShowMemoCaretPos(&editor, &status);
    EXPECT_EQ(status.panelText(1), u" 2 行目    4 文字目"_s);
    EXPECT_TRUE(status.panelText(0).isEmpty());
}

TEST(ScrollGridToRow, MovesOnlyRowsOutOfView)
{
    CToolVcl tool;
    StringGrid grid(2, 100);
    grid.setFixedRows(1);
    grid.setVisibleRowCount(20);
    struct Case {
        int row;
        int result;
        int top;
    };
    const Case cases[] = {
        {10, 0, 10}, {5, 0, 5},  {11, 0, 10}, {29, 0, 10}, {30, 0, 30}, {-1, -1, 10},
    };
    for (const Case& c : cases) {
        grid.setTopRow(10);
        EXPECT_EQ(tool.ScrollGridToRow(grid, c.row), c.result) << c.row;
        EXPECT_EQ(grid.topRow(), c.top) << c.row;
    }
}

TEST(SelectGridRow, SelectsColumnsOneToSix)
{
    CToolVcl tool;
    StringGrid grid(8, 10);
    tool.SelectGridRow(grid, 4);
    EXPECT_EQ(grid.selection(), (GridRect{1, 4, 6, 4}));
    // A row past the grid is kept as given; reading there is harmless.
    tool.SelectGridRow(grid, 500);
    EXPECT_EQ(grid.selection().Top, 500);
}

TEST(NumberTexts, NormalizeNumText)
{
    struct Case {
        const char16_t* in;
        const char16_t* out;
    };
    for (const Case& c : {Case{u"#1A", u"0x1A"}, Case{u"-12", u" 12"}, Case{u"ab#12#3", u"0x12 3"},
                          Case{u"1:2", u"1 2"}, Case{u"0XfF", u"0XfF"}})
        EXPECT_EQ(CToolVcl::NormalizeNumText(QString::fromUtf16(c.in)), QString::fromUtf16(c.out));
}

TEST(NumberTexts, NumTextToLabelReportsTheConversion)
{
    QLabel label;
    label.setText(u"untouched"_s);
    EXPECT_EQ(CToolVcl::NumTextToLabel(u"   "_s, &label), 0);
    EXPECT_EQ(label.text(), u"untouched"_s);

    EXPECT_EQ(CToolVcl::NumTextToLabel(u" #10 "_s, &label), 16);
    EXPECT_EQ(label.text(), u"16：　１０進数に変換済み"_s);
    EXPECT_EQ(CToolVcl::NumTextToLabel(u"010"_s, &label), 8);
    EXPECT_EQ(CToolVcl::NumTextToLabel(u"12Z"_s, &label), 12);
    EXPECT_EQ(label.text(), u" ： の文字は数値に変換できない。"_s);
    EXPECT_EQ(CToolVcl::NumTextToLabel(u"99999999999"_s, &label), 2147483647);

    QLineEdit edit;
    edit.setText(u"  0x20  "_s);
    EXPECT_EQ(CToolVcl::NumEditToLabel(&edit, &label), 32);
    EXPECT_EQ(edit.text(), u"0x20"_s);
}

TEST(NumberTexts, GetEditNumKeepsTheNotationTyped)
{
    struct Case {
        const char16_t* typed;
        int value;
        const char16_t* shown;
    };
    const Case cases[] = {
        {u"", 0, u"0"},           {u"#ff", 255, u"#00FF"},      {u"0x1234F", 9039, u"0x234F"},
        {u"-1", 65535, u"65535"}, {u"70000", 4464, u"4464"},    {u"65539", 3, u"3"},
        {u"010", 8, u"8"},        {u"abc", 0, u"0"},            {u"10x", 10, u"0x000A"},
        {u" #12345 ", 0x2345, u"#2345"},
    };
    QLineEdit edit;
    for (const Case& c : cases) {
        edit.setText(QString::fromUtf16(c.typed));
        EXPECT_EQ(CToolVcl::GetEditNum(&edit), c.value) << QString::fromUtf16(c.typed).toStdString();
        EXPECT_EQ(edit.text(), QString::fromUtf16(c.shown));
    }
}

TEST(ZenToHanSpace, FullWidthCharactersOutsideConstantsAndComments)
{
    struct Case {
        const char16_t* in;
        const char16_t* out;
    };
    const Case cases[] = {
        {u"\tLD\u3000GR1,A", u"\tLD GR1,A"},
        {u"\tDC\t'あ\u3000い'", u"\tDC\t'あ\u3000い'"},
        {u"\tRET\u3000;コメント\u3000", u"\tRET ;コメント\u3000"},
        {u"\tDC\t'a''あ'\u3000", u"\tDC\t'a''あ' "},
        {u"\tDC\t'open\u3000", u"\tDC\t'open\u3000"},
        {u"  ;全角\u3000", u"  ;全角\u3000"},
        {u"", u""},
        {u"ＡＢ", u"  "},
        {u"\t\u3000", u"\t "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZenToHanSpaceAtSrc(QString::fromUtf16(c.in)), QString::fromUtf16(c.out));
}

TEST(ZenToHanSpace, IndentOpcodeLine)
{
    struct Case {
        const char16_t* in;
        const char16_t* out;
    };
    const Case cases[] = {
        {u"RET", u"\tRET"},         {u"LD GR1,A", u"\tLD GR1,A"}, {u"OUT\tA,B", u"\tOUT\tA,B"},
        {u"\tLD GR1,A", u"\tLD GR1,A"}, {u"ld GR1,A", u"ld GR1,A"}, {u"RETRY LD GR1,A", u"RETRY LD GR1,A"},
        {u"ENDLOOP NOP", u"ENDLOOP NOP"}, {u"START", u"START"},   {u"RET;", u"RET;"},
        {u"LD", u"LD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IndentOpcodeLine(QString::fromUtf16(c.in)), QString::fromUtf16(c.out));
}

TEST(ZenToHanSpace, MemoCommandTrimsConvertsAndIndents)
{
    CToolVcl tool;
    QPlainTextEdit editor;
    editor.setPlainText(u"MAIN\tSTART\nLD\u3000GR1,A\nRET\n\n  \n"_s);
    tool.ZenToHanSpaceMemo(&editor);
    EXPECT_EQ(editorLines(&editor), (QStringList{u"MAIN\tSTART"_s, u"\tLD GR1,A"_s, u"\tRET"_s}));
}

} // namespace

namespace {

TEST(DrawGridCellFlat, PaintsOnlySelectedCellsFlat)
{
    CToolVcl tool;
    StringGrid grid(2, 2);
    grid.setCell(1, 1, u"#0010"_s);
    StringGridView view(&grid);
    QImage image(80, 30, QImage::Format_RGB32);
    const QRect rect(0, 0, 80, 30);

    image.fill(Qt::green);
    {
        QPainter painter(&image);
        tool.DrawGridCellFlat(&view, &painter, QColor(0, 0, 128), 1, 1, rect, GridDrawState{});
    }
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::green));

    GridDrawState selected;
    selected.selected = true;
    {
        QPainter painter(&image);
        tool.DrawGridCellFlat(&view, &painter, QColor(0, 0, 128), 1, 1, rect, selected);
    }
    EXPECT_EQ(image.pixelColor(79, 29), QColor(0, 0, 128));
    // The text is drawn in white somewhere inside the cell.
    bool white = false;
    for (int y = 0; y < 30 && !white; ++y)
        for (int x = 0; x < 80 && !white; ++x)
            white = image.pixelColor(x, y).lightness() > 200;
    EXPECT_TRUE(white);
}

} // namespace
