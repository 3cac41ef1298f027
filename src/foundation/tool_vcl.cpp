// The shared control operations: grid to clipboard, caret position, flat cells, grid scrolling.
#include "foundation/tool_vcl.h"
#include "foundation/singleton.h"

#include "platform/clipboard.h"
#include "platform/editor_text.h"
#include "platform/message_box.h"
#include "platform/number_reader.h"
#include "platform/panel_status_bar.h"
#include "platform/string_grid.h"
#include "platform/string_grid_view.h"
#include "platform/text_trim.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <vector>

using namespace Qt::StringLiterals;

// Global access point to the CToolVcl below; its constructor passes this pointer to
// registerInstance together with itself.
CToolVcl* pToolVcl = nullptr;

namespace {
CToolVcl ToolVcl;

// Upper-case hexadecimal, left-padded with zeros to at least four digits, so 0x2A gives "002A".
// rightJustified does not truncate here, so callers mask to 16 bits to keep it at four digits.
QString hex4(uint32_t value)
{
    return QString::number(value, 16).toUpper().rightJustified(4, u'0');
}
} // namespace

CToolVcl::CToolVcl()
{
    registerInstance(pToolVcl, this);
}

// Rows run top to bottom and cells left to right over the inclusive selection rectangle, so a 2x2
// selection holding a, b / c, d gives "a\tb\r\nc\td\r\n". The text is returned even when the
// clipboard write fails.
QString CToolVcl::ToClipboard(const StringGrid& grid) const
{
    const GridRect sel = grid.selection();
    // An inverted rectangle is how the grid reports no selection; the caller then gets an empty
    // string after the message.
    if (sel.Left > sel.Right || sel.Top > sel.Bottom) {
        ShowMessage(englishFlag_ ? u"No selected text\nCToolVcl::ToClipboard(strGrid);"_s
                                 : u"選択範囲がありません。\nCToolVcl::ToClipboard(strGrid);"_s);
        return QString();
    }
    QString text;
    for (int row = sel.Top; row <= sel.Bottom; ++row) {
        for (int col = sel.Left; col <= sel.Right; ++col) {
            text += grid.cell(col, row);
            if (col < sel.Right)
                text += u'\t';
        }
        text += u"\r\n"_s;
    }
    if (!setClipboardText(text))
        ShowMessage(
            englishFlag_
                ? u"Fail to copy to Clipboard.\nCToolVcl::ToClipboard(strGrid);"_s
                : u"クリップボードへのコピーに失敗しました。\nCToolVcl::ToClipboard(strGrid);"_s);
    return text;
}

void CToolVcl::MemoCaretPos(const QPlainTextEdit* editor, PanelStatusBar* statusBar) const
{
    const QString line = QString::number(caretLine(editor) + 1);
    const QString col = QString::number(caretColumn(editor) + 1);
    statusBar->setPanelText(1, englishFlag_
                                   ? u"(line, col)=("_s + line + u", "_s + col + u")"_s
                                   : u" "_s + line + u" 行目   "_s + u" "_s + col + u" 文字目"_s);
}

// Does nothing for unselected cells. The painter state is saved and restored around the fill,
// clip, font and pen changes, so later painting by the view starts from its own state.
void CToolVcl::DrawGridCellFlat(const StringGridView* view, QPainter* painter, const QColor& colour,
                                int col, int row, const QRect& rect,
                                const GridDrawState& state) const
{
    if (!state.selected)
        return;
    const QFont font = view->font();
    // The font's height counts as its negative pixel size, so the text's top lies half a
    // font above the middle of the default row.
    const int fontHeight = -QFontInfo(font).pixelSize();
    // Half the point size is used as a pixel indent: 4 for a 9-point font. For a font set by pixel
    // size, pointSize is -1 and the indent comes out 0.
    const int x = rect.left() + font.pointSize() / 2;
    const int y = rect.top() + view->defaultRowHeight() / 2 + fontHeight / 2;
    painter->save();
    painter->fillRect(rect, colour);
    // The clip keeps text longer than the cell from spilling into its neighbours.
    painter->setClipRect(rect);
    painter->setFont(font);
    painter->setPen(Qt::white);
    // drawText takes a baseline, so the ascent is added to turn y, the text's top, into the
    // baseline.
    painter->drawText(x, y + QFontMetrics(font).ascent(), view->grid()->cell(col, row));
    painter->restore();
}

// With top row 10 and 20 rows visible, rows 11 to 29 leave the view alone. Row 5 or row 30 becomes
// the new top row, and row 10 is set again to no effect.
int CToolVcl::ScrollGridToRow(StringGrid& grid, int row) const
{
    if (row < 0)
        return -1;
    const int top = grid.topRow();
    if (row <= top || row >= top + grid.visibleRowCount())
        grid.setTopRow(row);
    return 0;
}

void CToolVcl::SelectGridRow(StringGrid& grid, int row) const
{
    grid.setSelection(GridRect{1, row, 6, row});
}

// Text before the first '#' is dropped and the '#' becomes "0x". Every remaining character that is
// not a hex digit or x/X becomes a blank, so "#1f;" gives "0x1f " and "12h" gives "12 ".
QString CToolVcl::NormalizeNumText(const QString& text)
{
    QString out = text;
    const qsizetype hash = out.indexOf(u'#');
    if (hash >= 0)
        out = u"0x"_s + out.mid(hash + 1);
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        const bool keep = (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F') ||
                          (u >= u'a' && u <= u'f') || u == u'X' || u == u'x';
        if (!keep)
            c = u' ';
    }
    return out;
}

// Every result is masked to 16 bits, so a value read as -1 returns 65535 and the box shows
// "65535". In the same way, "#1ffff" comes back as "#FFFF".
int CToolVcl::GetEditNum(QLineEdit* edit)
{
    const QString text = trimBlanks(edit->text());
    if (text.isEmpty()) {
        edit->setText(u"0"_s);
        return 0;
    }
    if (text.startsWith(u'#')) {
        const uint32_t value = strToULong32(u"0x"_s + text.mid(1), 0) & 0xFFFF;
        edit->setText(u"#"_s + hex4(value));
        return static_cast<int>(value);
    }
    const uint32_t value = static_cast<uint32_t>(strToLong32(text, 0)) & 0xFFFF;
    // The check is made anywhere in the text and ignores case, so "0X10" is also rewritten as
    // "0x0010".
    if (text.contains(u"0x"_s, Qt::CaseInsensitive))
        edit->setText(u"0x"_s + hex4(value));
    else
        edit->setText(QString::number(value));
    return static_cast<int>(value);
}

// Blank text returns 0 and leaves the label as it was. Otherwise end receives where strToLong32
// stopped reading. If that is before the end, the label names the character there, and the value
// read up to that point is still returned.
int CToolVcl::NumTextToLabel(const QString& text, QLabel* label)
{
    const QString normal = NormalizeNumText(trimBlanks(text));
    if (normal.isEmpty())
        return 0;
    int end = 0;
    const int32_t value = strToLong32(normal, 0, &end);
    if (end < normal.size())
        label->setText(normal[end] + u"： の文字は数値に変換できない。"_s);
    else
        label->setText(QString::number(value) + u"：　１０進数に変換済み"_s);
    return value;
}

int CToolVcl::NumEditToLabel(QLineEdit* edit, QLabel* label)
{
    const QString text = trimBlanks(edit->text());
    // The trimmed text is written back first, so the box shows exactly what was read.
    edit->setText(text);
    return NumTextToLabel(text, label);
}

// The text's trailing blanks go first. Each line then has its full-width blanks replaced before
// indentation, so a mnemonic followed by a full-width space already has the ASCII blank that
// IndentOpcodeLine looks for.
void CToolVcl::ZenToHanSpaceMemo(QPlainTextEdit* editor) const
{
    const QStringList lines = trimRightBlanks(editor->toPlainText()).split(u'\n');
    QStringList out;
    out.reserve(lines.size());
    for (const QString& line : lines)
        out.append(IndentOpcodeLine(ZenToHanSpaceAtSrc(line)));
    setEditorLines(editor, out);
}

// Empty lines, all-space lines and lines whose first non-space character is ';' come back
// unchanged. Otherwise, each unmarked character above U+2FFF becomes one ASCII space. A full-width
// space (U+3000) between LD and GR1 turns into ' ', while the same character inside a quoted
// constant or a ';' comment stays.
QString ZenToHanSpaceAtSrc(const QString& line)
{
    qsizetype first = 0;
    // Only ASCII spaces are skipped here. A line beginning with a tab is scanned, but a ';' found
    // in the scan marks its comment anyway.
    while (first < line.size() && line[first] == u' ')
        ++first;
    if (first == line.size() || line[first] == u';')
        return line;

    std::vector<bool> keep(line.size(), false);
    bool inConst = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (inConst) {
            if (c == u'\'') {
                // A doubled quote inside a constant stands for one quote, so both are kept, the
                // second is skipped, and the constant goes on. 'It''s' stays one constant.
                if (i + 1 < line.size() && line[i + 1] == u'\'') {
                    keep[i] = keep[i + 1] = true;
                    ++i;
                    continue;
                }
                inConst = false;
                continue;
            }
            keep[i] = true;
        } else if (c == u'\'') {
            inConst = true;
            keep[i] = true;
        } else if (c == u';') {
            // The ';' and everything after it are kept, and the scan can stop here.
            for (qsizetype k = i; k < line.size(); ++k)
                keep[k] = true;
            break;
        }
    }
    // Replacement is one character for one, so the indices in keep stay aligned with out.
    QString out = line;
    for (qsizetype i = 0; i < out.size(); ++i)
        if (!keep[i] && out[i].unicode() > 0x2FFF)
            out[i] = u' ';
    return out;
}

// A line starting in its first column with a table name followed by a space or tab gets one
// leading tab. The separator rule stops prefix matches, so "LDX GR1" is left as it is while "LD
// GR1,A" becomes "\tLD GR1,A". Lines that start with a label or a blank are returned unchanged.
QString IndentOpcodeLine(const QString& line)
{
    static const char16_t* const kMnemonics[] = {
        u"LAD", u"LD",   u"ST",  u"ADDA", u"ADDL", u"SUBA", u"SUBL",  u"AND",  u"OR",
        u"XOR", u"CPA",  u"CPL", u"SLA",  u"SLL",  u"SRA",  u"SRL",   u"JMI",  u"JNZ",
        u"JZE", u"JUMP", u"JPL", u"JOV",  u"PUSH", u"POP",  u"RPUSH", u"RPOP", u"CALL",
        u"SVC", u"RET",  u"NOP", u"DC",   u"DS",   u"END",  u"IN",    u"OUT",
    };
    for (const char16_t* m : kMnemonics) {
        const QString name = QString::fromUtf16(m);
        if (line.size() > name.size() && line.startsWith(name) &&
            (line[name.size()] == u' ' || line[name.size()] == u'\t'))
            return u'\t' + line;
    }
    // These names are also matched as the whole line, because the loop above needs a separator
    // after the name.
    if (line == u"NOP" || line == u"RPUSH" || line == u"RPOP" || line == u"RET" || line == u"END")
        return u'\t' + line;
    return line;
}
