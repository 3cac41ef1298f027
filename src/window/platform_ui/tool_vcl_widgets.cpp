// The shared tools' operations on widgets: clipboard, caret panel, flat cells, number boxes.
#include "platform_ui/tool_vcl_widgets.h"

#include "foundation/lang_flag.h"
#include "foundation/tool_vcl.h"
#include "platform_ui/clipboard.h"
#include "platform_ui/editor_text.h"
#include "platform_ui/held_bytes.h"
#include "platform/message_box.h"
#include "platform/number_reader.h"
#include "platform_ui/panel_status_bar.h"
#include "platform/string_grid.h"
#include "platform_ui/string_grid_view.h"
#include "platform/text_trim.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {
// Upper-case hexadecimal padded with zeros to four digits: 0x3A gives "003A". The callers mask
// their values to 16 bits first, so the result is always exactly four digits.
QString hex4(uint32_t value)
{
    return QString::number(value, 16).toUpper().rightJustified(4, u'0');
}
} // namespace

QString ToClipboard(const CToolVcl& tool, const StringGrid& grid)
{
    const GridRect sel = grid.selection();
    // A selection whose left lies past its right, or whose top lies past its bottom, holds no
    // cell. The box is shown, an empty string is returned, and the clipboard is left alone.
    if (sel.Left > sel.Right || sel.Top > sel.Bottom) {
        ShowMessage(tool.IsEnglish()
                        ? u"No selected text\nCToolVcl::ToClipboard(strGrid);"_s
                        : u"選択範囲がありません。\nCToolVcl::ToClipboard(strGrid);"_s);
        return QString();
    }
    QString text;
    // Cells in a row are joined by TAB, with none after the last cell, and every row ends in CR
    // LF, the last row included. A 2 x 2 selection holding A B / C D gives "A\tB\r\nC\tD\r\n".
    for (int row = sel.Top; row <= sel.Bottom; ++row) {
        for (int col = sel.Left; col <= sel.Right; ++col) {
            text += grid.cell(col, row);
            if (col < sel.Right)
                text += u'\t';
        }
        text += u"\r\n"_s;
    }
    // A failed copy only shows the box; the text is still returned to the caller.
    if (!setClipboardText(text))
        ShowMessage(
            tool.IsEnglish()
                ? u"Fail to copy to Clipboard.\nCToolVcl::ToClipboard(strGrid);"_s
                : u"クリップボードへのコピーに失敗しました。\nCToolVcl::ToClipboard(strGrid);"_s);
    return text;
}

void MemoCaretPos(const CToolVcl& tool, const QPlainTextEdit* editor, PanelStatusBar* statusBar)
{
    // caretLine and caretColumn count from zero, while the panel shows both counting from one.
    const QString line = QString::number(caretLine(editor) + 1);
    const QString col = QString::number(caretColumn(editor) + 1);
    statusBar->setPanelText(1, tool.IsEnglish()
                                   ? u"(line, col)=("_s + line + u", "_s + col + u")"_s
                                   : u" "_s + line + u" 行目   "_s + u" "_s + col + u" 文字目"_s);
}

void DrawGridCellFlat(const StringGridView* view, QPainter* painter, const QColor& colour, int col,
                      int row, const QRect& rect, const GridDrawState& state)
{
    // Nothing is painted here for a cell that is not selected.
    if (!state.selected)
        return;
    const QFont font = view->font();
    // The font's height counts as its negative pixel size, so the text's top lies half a
    // font above the middle of the default row.
    const int fontHeight = -QFontInfo(font).pixelSize();
    const int x = rect.left() + font.pointSize() / 2;
    // The text's top sits half a default row down and then half a font back up; the ascent is
    // added because drawText(x, y, text) places the baseline at y. With a row height of 24 and a
    // 12-pixel font, fontHeight is -12 and the top lands 12 - 6 = 6 pixels below the cell's top.
    const int y = rect.top() + view->defaultRowHeight() / 2 + fontHeight / 2;
    // save and restore keep the clip, font and pen set here from reaching later painting on the
    // same painter.
    painter->save();
    painter->fillRect(rect, colour);
    // The clip stops a text wider than its cell from running into the neighbouring cells.
    painter->setClipRect(rect);
    painter->setFont(font);
    painter->setPen(Qt::white);
    painter->drawText(x, y + QFontMetrics(font).ascent(), view->grid()->cell(col, row));
    painter->restore();
}

int GetEditNum(QLineEdit* edit)
{
    const QString text = trimBlanks(edit->text());
    if (text.isEmpty()) {
        edit->setText(u"0"_s);
        return 0;
    }
    // A leading '#' is replaced by "0x" before reading. The box is rewritten as '#' followed by
    // four upper-case hex digits of the value cut to 16 bits.
    if (text.startsWith(u'#')) {
        const uint32_t value = strToULong32(u"0x"_s + text.mid(1), 0) & 0xFFFF;
        edit->setText(u"#"_s + hex4(value));
        return static_cast<int>(value);
    }
    // The reading is cut to its low 16 bits, so a text read as -1 gives 65535 and one read as
    // 70000 gives 4464.
    const uint32_t value = static_cast<uint32_t>(strToLong32(text, 0)) & 0xFFFF;
    // A text holding "0x" anywhere, in either case, is rewritten in hex with that prefix; any
    // other text is rewritten as the decimal 16-bit value.
    if (text.contains(u"0x"_s, Qt::CaseInsensitive))
        edit->setText(u"0x"_s + hex4(value));
    else
        edit->setText(QString::number(value));
    return static_cast<int>(value);
}

int NumTextToLabel(const QString& text, QLabel* label)
{
    // An empty result after normalising returns 0 and leaves the label unchanged.
    const QString normal = CToolVcl::NormalizeNumText(trimBlanks(text));
    if (normal.isEmpty())
        return 0;
    int end = 0;
    const int32_t value = strToLong32(normal, 0, &end);
    // end is where the reader stopped. A stop before the end names the first character it could
    // not take; the value read up to that point is returned either way.
    if (end < normal.size())
        label->setText(normal[end] + u"： の文字は数値に変換できない。"_s);
    else
        label->setText(QString::number(value) + u"：　１０進数に変換済み"_s);
    return value;
}

int NumEditToLabel(QLineEdit* edit, QLabel* label)
{
    const QString text = trimBlanks(edit->text());
    // The trimmed text is written back into the box before it is read.
    edit->setText(text);
    return NumTextToLabel(text, label);
}

void ZenToHanSpaceMemo(QPlainTextEdit* editor)
{
    if (editor->isReadOnly())
        return;
    // Trailing blanks are trimmed from the whole text before it is split at line feeds. Each line
    // is then converted by ZenToHanSpaceAtSrc and only afterwards indented by IndentOpcodeLine.
    const QStringList lines = trimRightBlanks(editorText(editor)).split(u'\n');
    QStringList out;
    out.reserve(lines.size());
    for (const QString& line : lines)
        out.append(IndentOpcodeLine(ZenToHanSpaceAtSrc(line)));
    setEditorLines(editor, out);
}

int NewTemplateText(LangFlag& lang, QPlainTextEdit* editor, const QString& path)
{
    QStringList lines;
    const int earlier = lang.NewTemplateText(lines, path);
    // The editor is emptied through setTextCarryingNothing before it is given the template lines.
    setTextCarryingNothing(editor, QString());
    setEditorLines(editor, lines);
    return earlier;
}
