// Tests of the shared tools' widget operations: grid copying, caret panel, number boxes, cells.
#include "foundation/lang_flag.h"
#include "foundation/tool_vcl.h"
#include "platform_ui/clipboard.h"
#include "platform_ui/editor_text.h"
#include "platform_ui/panel_status_bar.h"
#include "platform/string_grid.h"
#include "platform_ui/string_grid_view.h"
#include "platform_ui/tool_vcl_widgets.h"
#include "support/message_recorder.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The selection {0, 1, 1, 2} spans columns 0 to 1 and rows 1 to 2, so it takes cells a1, b1, a2
// and b2. Cells in a row are joined by tabs, and every row ends with CRLF, the last row included.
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
    EXPECT_EQ(ToClipboard(tool, grid), expected);
    // The returned text and the text written to the clipboard are the same.
    EXPECT_EQ(clipboardText(), expected);

    // A one-cell selection still ends with CRLF.
    grid.setSelection({1, 1, 1, 1});
    EXPECT_EQ(ToClipboard(tool, grid), u"b1\r\n"_s);
}

TEST(ToClipboard, ReportsAnEmptySelectionAndAFailingClipboard)
{
    MessageRecorder boxes;
    CToolVcl tool;
    StringGrid grid(3, 3);
    // Left 2 is greater than right 1, so the selection is empty. The copy returns nothing and
    // shows the English message, because the English flag is 1.
    grid.setSelection({2, 0, 1, 0});
    tool.SetEnglish(1);
    EXPECT_TRUE(ToClipboard(tool, grid).isEmpty());
    tool.SetEnglish(0);
    // Top 2 is greater than bottom 1, so this selection is empty too. This time the message is in
    // Japanese, because the flag is 0.
    grid.setSelection({0, 2, 0, 1});
    EXPECT_TRUE(ToClipboard(tool, grid).isEmpty());

    // The clipboard writer is swapped for one that always fails. The old writer is kept and put
    // back at the end, so later tests use the real clipboard.
    const ClipboardWriter previous = setClipboardWriter([](const QString&) { return false; });
    grid.setSelection({0, 0, 0, 0});
    tool.SetEnglish(1);
    // When the write fails, the text is still returned: the empty cell (0, 0) followed by CRLF.
    // The failure message is shown as well.
    EXPECT_EQ(ToClipboard(tool, grid), u"\r\n"_s);
    setClipboardWriter(previous);

    // The messages come in the order the calls were made: the English empty selection, the
    // Japanese one, then the clipboard failure.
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
    MemoCaretPos(tool, &editor, &status);
    EXPECT_EQ(status.panelText(1), u"(line, col)=(1, 1)"_s);

    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(14); // line 2, after "\tLD"
    editor.setTextCursor(cursor);
    tool.SetEnglish(0);
    ShowMemoCaretPos(tool, &editor, &status);
    EXPECT_EQ(status.panelText(1), u" 2 行目    4 文字目"_s);
    // Only panel 1 is written; panel 0 stays empty.
    EXPECT_TRUE(status.panelText(0).isEmpty());
}

TEST(NumberTexts, NumTextToLabelReportsTheConversion)
{
    QLabel label;
    label.setText(u"untouched"_s);
    // Blank input returns 0 and leaves the label as it was.
    EXPECT_EQ(NumTextToLabel(u"   "_s, &label), 0);
    EXPECT_EQ(label.text(), u"untouched"_s);

    // The text is trimmed and "#10" is read as hex 16. The label then reports that it was
    // converted to decimal.
    EXPECT_EQ(NumTextToLabel(u" #10 "_s, &label), 16);
    EXPECT_EQ(label.text(), u"16：　１０進数に変換済み"_s);
    EXPECT_EQ(NumTextToLabel(u"010"_s, &label), 8);
    // Parsing stops at the bad character, so "12Z" returns 12 and the label reports the character
    // that could not be converted.
    EXPECT_EQ(NumTextToLabel(u"12Z"_s, &label), 12);
    EXPECT_EQ(label.text(), u" ： の文字は数値に変換できない。"_s);
    // A value too large for an int is held at 2147483647.
    EXPECT_EQ(NumTextToLabel(u"99999999999"_s, &label), 2147483647);

    QLineEdit edit;
    edit.setText(u"  0x20  "_s);
    EXPECT_EQ(NumEditToLabel(&edit, &label), 32);
    // The edit's own text is trimmed in place.
    EXPECT_EQ(edit.text(), u"0x20"_s);
}

TEST(NumberTexts, GetEditNumKeepsTheNotationTyped)
{
    struct Case {
        const char16_t* typed;
        int value;
        const char16_t* shown;
    };
    // Values wrap to 16 bits: -1 gives 65535, and 70000 - 65536 gives 4464. "0x1234F" keeps its
    // low 16 bits, 0x234F = 9039. Hex input is shown again in four digits, in the notation that
    // was typed.
    const Case cases[] = {
        {u"", 0, u"0"},           {u"#ff", 255, u"#00FF"},      {u"0x1234F", 9039, u"0x234F"},
        {u"-1", 65535, u"65535"}, {u"70000", 4464, u"4464"},    {u"65539", 3, u"3"},
        {u"010", 8, u"8"},        {u"abc", 0, u"0"},            {u"10x", 10, u"0x000A"},
        {u" #12345 ", 0x2345, u"#2345"},
    };
    QLineEdit edit;
    for (const Case& c : cases) {
        edit.setText(QString::fromUtf16(c.typed));
        EXPECT_EQ(GetEditNum(&edit), c.value) << QString::fromUtf16(c.typed).toStdString();
        EXPECT_EQ(edit.text(), QString::fromUtf16(c.shown));
    }
}

TEST(ZenToHanSpace, MemoCommandTrimsConvertsAndIndents)
{
    QPlainTextEdit editor;
    editor.setPlainText(u"MAIN\tSTART\nLD\u3000GR1,A\nRET\n\n  \n"_s);
    // Full-width spaces become ASCII spaces, and "LD" and "RET" gain a leading tab. The empty and
    // all-space lines at the end are dropped.
    ZenToHanSpaceMemo(&editor);
    EXPECT_EQ(editorLines(&editor), (QStringList{u"MAIN\tSTART"_s, u"\tLD GR1,A"_s, u"\tRET"_s}));
}

TEST(DrawGridCellFlat, PaintsOnlySelectedCellsFlat)
{
    StringGrid grid(2, 2);
    grid.setCell(1, 1, u"#0010"_s);
    StringGridView view(&grid);
    QImage image(80, 30, QImage::Format_RGB32);
    const QRect rect(0, 0, 80, 30);

    image.fill(Qt::green);
    {
        QPainter painter(&image);
        // With the default, unselected state nothing is painted, so the pixel stays green.
        DrawGridCellFlat(&view, &painter, QColor(0, 0, 128), 1, 1, rect, GridDrawState{});
    }
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::green));

    GridDrawState selected;
    selected.selected = true;
    {
        QPainter painter(&image);
        DrawGridCellFlat(&view, &painter, QColor(0, 0, 128), 1, 1, rect, selected);
    }
    // A selected cell is filled with the given colour out to its far corner.
    EXPECT_EQ(image.pixelColor(79, 29), QColor(0, 0, 128));
    // The text is drawn in white somewhere inside the cell.
    bool white = false;
    // The scan stops at the first light pixel it finds.
    for (int y = 0; y < 30 && !white; ++y)
        for (int x = 0; x < 80 && !white; ++x)
            white = image.pixelColor(x, y).lightness() > 200;
    EXPECT_TRUE(white);
}

TEST(LangFlag, NewTemplateTextReplacesTheEditorsText)
{
    LangFlag lang;
    lang.SetLang(1);
    QPlainTextEdit editor;
    editor.setPlainText(u"old text"_s);
    for (int call = 0; call < 4; ++call) {
        // The return value counts the calls from 0. Calls 0 and 3 give a 21-line template and
        // calls 1 and 2 give 13 lines; every template starts the same way.
        EXPECT_EQ(NewTemplateText(lang, &editor, u"ignored"_s), call);
        const QStringList lines = editorLines(&editor);
        ASSERT_EQ(lines.size(), call % 3 == 0 ? 21 : 13) << call;
        EXPECT_EQ(lines[0], u"MAIN\tSTART"_s);
        EXPECT_EQ(lines[12], u";--------------"_s);
    }
    LangFlag japanese;
    // A LangFlag made with the default constructor gives the Japanese template, here with the
    // third argument left out.
    NewTemplateText(japanese, &editor);
    EXPECT_EQ(editorLines(&editor)[13], u"; 小文字でタイピングをする便利な方法があります。"_s);
}

} // namespace
